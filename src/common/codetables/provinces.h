#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "value/value.h"

namespace rd {

// Provinces with their two-digit code, their jurisdiction number (901 to 924) and whether they
// belong to the Patagonian region of Ley 23272. Rows are in jurisdiction order, not code order.
class TPcia {
 public:
  struct Province {
    std::string code;
    int jurisdiction;
    bool patagonian;
    std::string name;
  };

  TPcia();

  std::string cTitulo = "Provincias";
  const std::vector<Province>& rows() const { return rows_; }
  int size() const { return static_cast<int>(rows_.size()); }

  // The codes as texts ("00" ...), or as numbers with kind "N".
  std::vector<Value> aCodigos(std::string_view kind = "") const;
  // The names; with `addEmpty`, "" appended as a last choice.
  std::vector<std::string> aNombres(bool addEmpty = false) const;
  std::vector<int> aJurisd() const;
  // The rows in code order as code + "-" + name ("00-CAPITAL FEDERAL"); "" appended when asked.
  std::vector<std::string> aNombresLibroLey(bool addEmpty = false) const;
  // The code at a position of the code order; "00" outside the rows.
  std::string cCodigoLibroLey(int position) const;
  // The code at a position of the jurisdiction order; "00" outside the rows.
  std::string cCodigo(int position) const;
  // The position of a code (a number is written as two digits); 0, no province, when the code
  // is not in the table.
  int Valida(const Value& code) const;
  // The name of the province with that numeric code; a code given as text finds nothing. Blanks
  // as long as the first name when not found.
  std::string cNombre(const Value& code) const;
  // The jurisdiction of a code (number or text, right-aligned with zeros to two); 0 when none.
  int nJurisd(const Value& code) const;
  // The position of a jurisdiction; 0, no province, when it is not in the table.
  int ValidaJurisd(int jurisdiction) const;
  // The jurisdiction at a position; the position itself outside the rows.
  int nCodJurisd(int position) const;
  // The jurisdiction of the row with exactly that name; 0 for "" or when none has it.
  int n_CodJurisd(std::string_view name) const;
  // The name of a jurisdiction; blanks as long as the first name when not found.
  std::string cNombreJurisd(int jurisdiction) const;
  // The code of a jurisdiction; two blanks for 0 or when not found.
  std::string cJurisdACod(int jurisdiction) const;
  // Whether the province of that code (number or text) is Patagonian; false when not found.
  bool lLey23272(const Value& code) const;

 private:
  const Province* byCode(const std::string& code) const;
  const Province* byJurisdiction(int jurisdiction) const;
  std::vector<Province> sortedByCode() const;
  std::string blankName() const;

  std::vector<Province> rows_;
};

}  // namespace rd

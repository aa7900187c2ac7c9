#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/codetables/code_table.h"
#include "value/value.h"

namespace rd {

// Numeric-code tables with validity periods, shown as code + "-" + name and, when the row's
// validity has ended, " Hasta:" + valid-to ("4-Menor Anterior Hasta:1996/07").
class ValidityCodeTable : public NumericCodeTable {
 protected:
  using NumericCodeTable::NumericCodeTable;
  std::string displayName(const CodeRow& row) const override;
};

// Activity codes of the social-security declaration. Code 9 appears twice; lookups find the
// first row (the one in force).
class TActividad : public ValidityCodeTable {
 public:
  TActividad();
  int nActividad(int code) const { return positionOfCode(code); }
};

// Condition codes of the social-security declaration.
class TCondicion : public ValidityCodeTable {
 public:
  TCondicion();
  int nCondicion(int code) const { return positionOfCode(code); }
};

// Employer types (valid-from written "mm/yyyy").
class TEmpleador : public ValidityCodeTable {
 public:
  TEmpleador();
  int nEmpleador(int code) const { return positionOfCode(code); }
};

// Injured-worker codes.
class TSiniestro : public ValidityCodeTable {
 public:
  TSiniestro();
  int nSiniestro(int code) const { return positionOfCode(code); }
};

// Contract modalities, with the contract kind of the rural-workers register.
class TRebProm : public ValidityCodeTable {
 public:
  TRebProm();
  int nRebProm(int code) const { return positionOfCode(code); }
  // The name alone; blanks as long as the first name when the code is not found.
  std::string cNombre(int code) const;
  // code + "-" + name without the end of validity; blanks when the code is not found.
  std::string cNombreConCod(int code) const;
  // The contract kind ("PERMANENTE", "DE TEMPORADA" ...); blanks when the code is not found.
  std::string cNombreRenatea(int code) const;
};

// Employment situations. Codes are two characters right-aligned (" 1", "50"); the first row is
// an empty choice shown as "-". Codes may be given as numbers or texts.
class TSitRev : public TextCodeTable {
 public:
  TSitRev();
  // The code right-aligned to two characters: 1 and "1" give " 1".
  static std::string normalizeCode(const Value& code);
  std::string cNombre(const Value& code) const { return displayNameOf(normalizeCode(code)); }
  int nSitRev(const Value& code) const { return positionOf(normalizeCode(code)); }

 protected:
  std::string displayName(const CodeRow& row) const override;
};

// Zones of the social-security contribution reduction: code (two characters), name and
// percentage, shown as "01-Capital Federal. (Reducción: 30%)". A zone whose percentage is not
// known shows no reduction at all ("03-Buenos Aires"), so that it never reads as 0 %; a known 0
// shows the reduction text without a number.
class TZonas : public TextCodeTable {
 public:
  TZonas();
  int nZona(std::string_view code) const { return positionOf(code); }

 protected:
  std::string displayName(const CodeRow& row) const override;
};

// Localities with their zone. The list shown in a combo may be limited to one zone: aNombres
// remembers that selection, and nCodigo / nLoc work on it.
class TLocalidadesGeograficas : public NumericCodeTable {
 public:
  TLocalidadesGeograficas();

  // The names (name + " Hasta:" part) of the rows of that zone, or of every row for "";
  // remembers their codes and names as the current selection.
  std::vector<std::string> aNombres(std::string_view zone = "");
  // The code at a position of the current selection; 0 outside it.
  int nCodigo(int position) const;
  // The position of a code in the current selection; 0 when not there.
  int nLoc(int code) const;
  // The position of a code in the whole table.
  int nLocalidadesGeograficas(int code) const { return positionOfCode(code); }
  // The name alone, from the whole table; blanks when not found.
  std::string cNombre(int code) const;

  const std::vector<int>& aCod() const { return selectedCodes_; }
  const std::vector<std::string>& aNom() const { return selectedNames_; }

 protected:
  std::string displayName(const CodeRow& row) const override;

 private:
  std::vector<int> selectedCodes_;
  std::vector<std::string> selectedNames_;
};

}  // namespace rd

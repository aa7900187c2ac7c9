#pragma once

// TConAfip: the tax agency's wage-concept codes of the digital wage book ("AFIP: Conceptos"),
// six-digit codes in ascending order with their published names. The concept screen offers
// them as the combo of a concept's AFIP code; the main menu shows them as a read-only list.

#include <string>
#include <vector>

namespace rd {

class TConAfip {
 public:
  std::string cTitulo = "AFIP: Conceptos";

  struct Fila {
    std::string codigo;
    std::string nombre;
  };
  const std::vector<Fila>& aConAfip() const;

  std::vector<std::string> aCodigos() const;
  // Code + " - " + name of every row: the combo's items.
  std::vector<std::string> aNombres() const;
  // The 1-based row of the code. A code below the first row gives 1 and one above the last
  // gives the last row; a code inside the range that is not in the table has no row: 0, so the
  // combo shows nothing and the code stored with the concept is kept as it is.
  int Valida(const std::string& cCodigo) const;
  // The code at the 1-based position, "" out of range.
  std::string cCodigo(int nPos) const;
  // The name of the code, "" when unknown.
  std::string cNombre(const std::string& cCodigo) const;
};

}  // namespace rd

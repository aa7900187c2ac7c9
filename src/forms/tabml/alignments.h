#pragma once

// TAlin: the text alignments the layout screens offer, with the printer object's codes.

#include <string>
#include <vector>

namespace rd {

class TAlin {
 public:
  std::string cTitulo = "Alineación";

  // {0, 6, 2}: left, centre, right.
  std::vector<int> aCodigos() const;
  // {"Izquierda", "Centro", "Derecha"}: the combo items.
  std::vector<std::string> aNombres() const;
  // The code at combo position nPos; 0 when out of range.
  int nCodigo(int nPos) const;
  // The name of a code; "" when unknown.
  std::string cNombre(int nCode) const;
  // The combo position of a code; 0 when unknown.
  int nAlin(int nCode) const;
};

}  // namespace rd

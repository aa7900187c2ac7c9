#pragma once

// Columns of the period window's grids, each as wide as its title and as what it shows.

#include <string>
#include <vector>

#include "kit/gui/gui.h"

namespace rd {

// What a column shows, which decides how narrow it may be and its alignment.
enum class Contenido {
  Marca,   // the picture of a deleted row
  Codigo,  // a code of up to six digits, at the left
  Numero,  // a number of up to six digits, at the right
  Nombre,  // a person's or a concept's name, some 35 letters
  Tabla,   // the name of a code of a table, some 30 letters
  Texto,   // a short name, some 15 letters
  Importe  // an amount of millions, at the right
};

struct ColumnaGrid {
  const char* titulo;
  int ancho;  // relative width
  Contenido contenido;
};

// The columns of a grid `gridWidth` pixels wide on window `win`: the relative widths shared out
// as AnchosGrid does, each column widened to its title and its content in the window's font
// (the grid scrolls sideways when the window is too narrow for all of them).
std::vector<kit::GridColumn> columnasLegibles(const std::string& win,
                                              const std::vector<ColumnaGrid>& columnas,
                                              int gridWidth);

}  // namespace rd

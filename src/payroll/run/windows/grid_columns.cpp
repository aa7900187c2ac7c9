#include "payroll/run/windows/grid_columns.h"

#include <algorithm>

#include "forms/base/layout.h"

namespace rd {

namespace {

// What a cell or a title takes beside its text: the margins of the header and of the cells.
constexpr int kMargen = 12;

// The widest text a column of each kind must show whole.
const char* muestra(Contenido c) {
  switch (c) {
    case Contenido::Codigo:
    case Contenido::Numero:
      return "999999";
    case Contenido::Nombre:
      return "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn";
    case Contenido::Tabla:
      return "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn";
    case Contenido::Texto:
      return "nnnnnnnnnnnnnnn";
    case Contenido::Importe:
      return "9.999.999,99";
    case Contenido::Marca:
      break;
  }
  return "";
}

}  // namespace

std::vector<kit::GridColumn> columnasLegibles(const std::string& win,
                                              const std::vector<ColumnaGrid>& columnas,
                                              int gridWidth) {
  std::vector<int> anchos, minimos;
  for (const ColumnaGrid& c : columnas) {
    anchos.push_back(c.ancho);
    minimos.push_back(kMargen + std::max(kit::textWidth(win, c.titulo),
                                         kit::textWidth(win, muestra(c.contenido))));
  }
  AnchosGrid(anchos, minimos, gridWidth);
  std::vector<kit::GridColumn> out;
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    const Contenido c = columnas[i].contenido;
    const bool derecha = c == Contenido::Numero || c == Contenido::Importe;
    out.push_back({columnas[i].titulo, anchos[i], derecha ? kit::Align::Right : kit::Align::Left});
  }
  return out;
}

}  // namespace rd

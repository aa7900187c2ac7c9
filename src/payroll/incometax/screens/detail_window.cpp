/*
 * Shows the income-tax detail of one computation in the modal window "Form_Gcias".
 * Gcias_DetalleRecibo first recomputes the receipt with Gcias_Actualiza, then Gcias_Grid builds
 * the window top to bottom. The order is a notice label, a line, the detail grid Grid_3, for
 * payment dates before 29-02-2016 a twelve-month grid Grid_4, and the exit button. The grids take
 * their cells from callbacks that hold their own copies of the data, so they show the values as
 * they were when the window opened. The final activate call returns once the Salir button releases
 * the window.
 */
#include "payroll/incometax/screens/detail_window.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/helpers/dates.h"
#include "common/helpers/pictures.h"
#include "core/app/app_gral.h"
#include "forms/base/form_base.h"
#include "kit/gui/gui.h"
#include "payroll/incometax/withholding/sj01_gcias.h"

namespace rd {
namespace {

constexpr const char* kWin = "Form_Gcias";

// Maps a grid column to a cell. Column 1 carries only a picture, and only when marca is 1. Column
// numbers outside 2 to 6 give an empty cell.
kit::GridCell detailCell(const FilaGcias& f, int column) {
  kit::GridCell cell;
  switch (column) {
    case 1:
      if (f.marca == 1) cell.picture = "nav_next";
      break;
    case 2:
      cell.text = f.Texto;
      break;
    case 3:
      cell.text = CPICSINCEROS(f.Periodo);
      break;
    case 4:
      cell.text = CPICSINCEROS(f.Acumulado);
      break;
    case 5:
      cell.text = CPICSINCEROS(f.Calculo);
      break;
    case 6:
      cell.text = f.Detalle;
      break;
  }
  return cell;
}

}  // namespace

void Gcias_Grid(const Sj01Gcias& gcias, bool periodoCuentaGanancias, Date fPago) {
  if (!periodoCuentaGanancias) return;
  const AppGral& app = oApp();
  // The size falls back to 1024 by 700 when the application reports zero or less.
  const int width = app.nWidth > 0 ? app.nWidth : 1024;
  const int height = app.nHeight > 0 ? app.nHeight : 700;
  // This one comparison decides both whether Grid_4 exists and whether space is reserved for it.
  const bool con2013 = fPago < Date::fromYmd(2016, 2, 29);

  FormBase f;
  f.FormMovs(kWin, width, height, "Liquidación");
  const int inner = width - 2 * f.wBorder - 10;
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Detalle",
                   .rect = {f.y, f.x, inner, f.h},
                   .caption = "Se mostrará el detalle del cálculo de Ganancias 4ta Categoría solo "
                              "si se ha asignado el concepto Retención Ganancias al Recibo"});
  f.Kx_Linea();
  // bottom is where the button row sits. The space above it is split between Grid_3 and, when
  // present, Grid_4 (100 high plus a 5 gap).
  const int bottom = height - f.hTitle - f.hBut - 2 * f.h;
  const int grid4Height = con2013 ? 100 + 5 : 0;
  // f.x advances down the window here. For example, with bottom 600, f.x 80 and Grid_4 shown,
  // Grid_3 gets max(100, 600 - 80 - 105) = 415. It never drops below 100, even if that overlaps
  // what follows.
  const int grid3Height = std::max(100, bottom - f.x - grid4Height);
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = "Grid_3", .rect = {f.y, f.x, inner, grid3Height}});
  kit::setGridColumns(kWin, "Grid_3",
                      {{"", 10},
                       {"Concepto", 400},
                       {"Periodo", 90, kit::Align::Right},
                       {"Acumulado", 90, kit::Align::Right},
                       {"Cálculo Ret.", 90, kit::Align::Right},
                       {"Detalle", 800}});
  const std::vector<FilaGcias> rows = gcias.aGcias;
  // Rows outside 1 to rows.size() give empty cells.
  kit::setGridSource(kWin, "Grid_3", [rows](int row, int column) {
    return row >= 1 && row <= static_cast<int>(rows.size()) ? detailCell(rows[row - 1], column)
                                                            : kit::GridCell();
  });
  f.x += grid3Height + 5;
  if (con2013) {
    kit::addControl(
        {.kind = kit::ControlKind::Grid, .name = "Grid_4", .rect = {f.y, f.x, inner / 2, 100}});
    kit::setGridColumns(kWin, "Grid_4",
                        {{"", 10}, {"Mes", 150}, {"Imponible", 120, kit::Align::Right}});
    // Grid_4 has twelve fixed rows, one per month of 2013. Row r shows the name of month r with
    // "-2013" and months[r - 1].
    const std::array<double, 12> months = gcias.aSujRet2013;
    kit::setGridSource(kWin, "Grid_4", [months](int row, int column) -> kit::GridCell {
      if (row < 1 || row > 12) return {};
      if (column == 2) return NOMBREDELMES(row) + "-2013";
      if (column == 3) return CPICSINCEROS(months[row - 1]);
      return {};
    });
  }
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Salir",
                   .rect = {5, bottom + f.h / 2, f.wBut, f.hBut},
                   .caption = "&Salir (Esc)",
                   .picture = "Exit"});
  kit::bind(kWin, "Salir", kit::EventKind::Click, [](kit::Event&) { kit::release(kWin); });
  kit::endDefine();
  // The starting row is 1, or 0 when there are no rows to select.
  kit::gridRefresh(kWin, "Grid_3", static_cast<int>(rows.size()), rows.empty() ? 0 : 1, false);
  if (con2013) kit::gridRefresh(kWin, "Grid_4", 12, 1, false);
  kit::activate(kWin);
}

void Gcias_DetalleRecibo(Sj01Gcias& gcias, PayrollRunState& run, int fila) {
  gcias.Gcias_Actualiza(fila, 0, run.header.F_Pago, run.header.NroLiq);
  Gcias_Grid(gcias, run.header.lGanancias, run.header.F_Pago);
}

}  // namespace rd

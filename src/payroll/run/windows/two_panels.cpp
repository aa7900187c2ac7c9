/*
 * Builds a two-grid chooser on a form: two captions, two grids side by side, and a column of
 * buttons between them bound to their actions, plus hotkeys. agregaDosPaneles lays everything out
 * from the form's row cursor `form.x` and leaves that cursor below the grids, so controls added
 * afterwards go underneath. refrescaPanel caps the selection to the row count before redrawing,
 * and the F3/F4 handlers use it to focus a grid on its last row.
 */
#include "payroll/run/windows/two_panels.h"

#include <algorithm>

namespace rd {

void refrescaPanel(const std::string& win, const char* grid, int rows, int selected) {
  kit::gridRefresh(win, grid, rows, std::min(selected, rows), false);
}

void agregaDosPaneles(FormBase& form, const std::string& win, int width, int height,
                      const DosPaneles& p) {
  // The 120 pixels cover the left margin, the button column and the gaps. For example, width 820
  // gives gridW 350: the second grid starts at 460 and the 80-wide buttons sit at 370.
  const int gridW = (width - 120) / 2, gridH = height - 260;
  int& x = form.x;
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Grid_1",
                   .rect = {10, x, gridW, form.h},
                   .caption = p.titulo1});
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Grid_2",
                   .rect = {gridW + 110, x, gridW, form.h},
                   .caption = p.titulo2});
  x += form.h;
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = "Grid_1", .rect = {10, x, gridW, gridH}});
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = "Grid_2", .rect = {gridW + 110, x, gridW, gridH}});
  // The caller's extra buttons are copied first, so they sit above the two arrow buttons, which
  // always come last.
  std::vector<FormBase::ButtonItem> botones = p.otros;
  botones.push_back({"Agrega", ">", p.agrega, ""});
  botones.push_back({"Quita", "<", p.quita, ""});
  int row = x + 40;
  for (const FormBase::ButtonItem& b : botones) {
    kit::addControl({.kind = kit::ControlKind::Button,
                     .name = b.name,
                     .rect = {gridW + 20, row, 80, form.hBut},
                     .caption = b.caption});
    // The action is copied out because `b` refers into the local `botones`, which is gone when the
    // click fires.
    auto action = b.action;
    kit::bind(win, b.name, kit::EventKind::Click, [action](kit::Event&) { action(); });
    row += form.hBut + 10;
  }
  x += gridH + 10;
  kit::setGridColumns(win, "Grid_1", p.columnas1);
  kit::setGridColumns(win, "Grid_2", p.columnas2);
  kit::setGridSource(win, "Grid_1", p.celdas1);
  kit::setGridSource(win, "Grid_2", p.celdas2);
  kit::addHotKey(win, "Right", p.agrega);
  kit::addHotKey(win, "Left", p.quita);
  // filas() runs when the key is pressed, not now. Its value is passed as both the row count and
  // the selection, so the grid is focused on its current last row.
  const auto foco = [win](const char* grid, std::function<int()> filas) {
    return [win, grid, filas] {
      kit::setFocus(win, grid);
      refrescaPanel(win, grid, filas(), filas());
    };
  };
  kit::addHotKey(win, "F3", foco("Grid_1", p.filas1));
  kit::addHotKey(win, "F4", foco("Grid_2", p.filas2));
}

}  // namespace rd

#pragma once

// The two-panel choosers of the period window (employees, concepts): a left grid of what can be
// chosen, a right grid of what was chosen, arrow buttons between them, F3/F4 to focus a panel on
// its last row, Right and Left arrows to move the selected row across.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "forms/base/form_base.h"
#include "kit/gui/gui.h"

namespace rd {

struct DosPaneles {
  std::string titulo1, titulo2;  // captions over the grids ("(F3)...", "(F4)...")
  std::vector<kit::GridColumn> columnas1, columnas2;
  kit::CellSource celdas1, celdas2;
  std::function<int()> filas1, filas2;  // current row counts
  std::function<void()> agrega, quita;
  // Extra buttons above the arrows (the employee chooser's "Todo (F2)").
  std::vector<FormBase::ButtonItem> otros;
};

// Adds both grids and the buttons at the form's row cursor, sized to the window, and binds the
// keys; the row cursor moves below the grids.
void agregaDosPaneles(FormBase& form, const std::string& win, int width, int height,
                      const DosPaneles& paneles);

// Redraws a panel with `rows` rows and the selection at `selected` (capped to the last row).
void refrescaPanel(const std::string& win, const char* grid, int rows, int selected);

// Moves the selected row of one panel to the end of the other; the selection stays at its
// position, or on the last row when that position is gone. False when no row is selected.
template <typename T>
bool mueveFila(const std::string& win, const char* grid, std::vector<T>& from, std::vector<T>& to,
               const char* otherGrid) {
  const int sel = static_cast<int>(kit::getValue(win, grid).number());
  if (sel < 1 || sel > static_cast<int>(from.size())) return false;
  to.push_back(std::move(from[sel - 1]));
  from.erase(from.begin() + (sel - 1));
  refrescaPanel(win, grid, static_cast<int>(from.size()), sel);
  refrescaPanel(win, otherGrid, static_cast<int>(to.size()), static_cast<int>(to.size()));
  return true;
}

}  // namespace rd

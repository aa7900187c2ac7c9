/*
 * Lists the pre-printed receipt positions in a grid, with add and modify buttons beside it, and
 * edits one position at a time in a dialog. refresh reads the stored positions into rows_, which
 * the grid source reads on every redraw. Adding and modifying share the dialog, told apart by the
 * adding flag. Adding checks that the chosen variable has no stored position yet. After a
 * successful save, confirm patches rows_ in memory instead of reading the store again.
 */
#include "payroll/tables/receiptlayouteditor/positions_editor.h"

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "forms/abml/grid_keys.h"
#include "payroll/tables/receiptlayout/alignments.h"
#include "payroll/tables/receiptlayout/print_element.h"
#include "payroll/tables/receiptlayout/receipt_variables.h"

namespace rd {

PrePrintedPositionsEditor::PrePrintedPositionsEditor(std::string title)
    : dataTitle_(std::move(title)) {}

void PrePrintedPositionsEditor::place(const Placement& at, bool addKeys) {
  host_ = at.window;
  const kit::Rect& a = at.area;
  const int buttonWidth = 120;
  // The grid takes the area's width minus the button column and a 5-pixel gap; the two buttons
  // stack at the right edge.
  placeControl(at, {.kind = kit::ControlKind::Grid,
                    .name = kGrid,
                    .rect = {a.left, a.top, a.width - buttonWidth - 5, a.height}});
  kit::setGridColumns(host_, kGrid,
                      {{"Fila", 60, kit::Align::Right},
                       {"Columna", 60, kit::Align::Right},
                       {"Dato a Imprimir", 220, kit::Align::Left},
                       {"Alineación", 90, kit::Align::Left}});
  kit::setGridSource(host_, kGrid, [this](int row, int column) -> kit::GridCell {
    if (row < 1 || row > static_cast<int>(rows_.size())) return {};
    const PrePrintedPosition& p = rows_[static_cast<std::size_t>(row - 1)];
    switch (column) {
      case 1:
        return std::to_string(static_cast<long>(p.row));
      case 2:
        return std::to_string(static_cast<long>(p.col));
      case 3:
        // An unknown variable number shows an empty caption.
        return FUNCRECI(p.variable);
      default:
        return SJPARAM_NOMALIN(p.align);
    }
  });
  const int left = a.left + a.width - buttonWidth;
  placeControl(at, {.kind = kit::ControlKind::Button,
                    .name = kAddButton,
                    .rect = {left, a.top, buttonWidth, hBut},
                    .caption = "&Altas(+)"});
  placeControl(at, {.kind = kit::ControlKind::Button,
                    .name = kModifyButton,
                    .rect = {left, a.top + hBut + 5, buttonWidth, hBut},
                    .caption = oApp().BtnModif});
  kit::bind(host_, kAddButton, kit::EventKind::Click, [this](kit::Event&) { openAdd(); });
  kit::bind(host_, kModifyButton, kit::EventKind::Click, [this](kit::Event&) { openModify(); });
  kit::bind(host_, kGrid, kit::EventKind::DoubleClick, [this](kit::Event&) { openModify(); });
  // With addKeys, the "+" key also opens the add dialog.
  if (addKeys) {
    // "+" adds while the grid has the focus; typed in a box of the host it stays a "+".
    bindGridAddKey(host_, {kGrid}, [this](const std::string&) { openAdd(); });
  }
  refresh();
}

void PrePrintedPositionsEditor::refresh(int selected) {
  rows_ = readPrePrintedPositions();
  redraw(selected);
}

void PrePrintedPositionsEditor::redraw(int selected) {
  kit::gridRefresh(host_, kGrid, static_cast<int>(rows_.size()), selected, false);
}

void PrePrintedPositionsEditor::openAdd() {
  // A new position starts at variable 1, row and column 0, aligned left.
  openDialog(true, PrePrintedPosition{0, 0, 1, kAlignLeft});
}

void PrePrintedPositionsEditor::openModify() {
  const int selected = static_cast<int>(kit::getValue(host_, kGrid).number());
  // Without a selected row nothing opens.
  if (selected < 1 || selected > static_cast<int>(rows_.size())) return;
  openDialog(false, rows_[static_cast<std::size_t>(selected - 1)]);
}

void PrePrintedPositionsEditor::openDialog(bool adding, const PrePrintedPosition& start) {
  // A dialog already open is left as it is, so add and modify never stack.
  if (kit::windowExists(kDialog)) return;
  cTitulo = "Ubicación en el Recibo";
  FormMovs(kDialog, 480, 250, cTitulo, [this, adding] { confirm(adding); });
  CB_ComboBox("CB_Vari", std::string("&Dato a Imprimir"), receiptVariableNames(), 250,
              start.variable, [this, adding] {
                // The duplicate check runs on each variable change, but only when adding; a
                // modified position keeps its own variable.
                if (adding) variableIsFree();
              });
  Txb_Numero("Fila", std::string("Fila (mm)"), "9999", {}, start.row);
  Txb_Numero("Colu", std::string("Columna (mm)"), "9999", {}, start.col);
  CB_ComboBox("CB_Alin", std::string("Alineación"), alignmentNames(), 120,
              SJPARAM_CODALIN(start.align));
  FinFormMovs(kDialog, [this, adding] { confirm(adding); });
  KXACTIVATE(kDialog);
}

bool PrePrintedPositionsEditor::variableIsFree() {
  const int variable = static_cast<int>(kit::getValue(kDialog, "CB_Vari").number());
  // Old messages are cleared first, so a stale error does not linger once a free variable is
  // chosen.
  BorraMensajes();
  if (!hasPrePrintedPosition(variable)) return true;
  MensajeError(kDialog, "CB_Vari", "El Código de: " + dataTitle_ + ". Ya Existe");
  kit::setFocus(kDialog, "CB_Vari");
  return false;
}

void PrePrintedPositionsEditor::confirm(bool adding) {
  // Checked again here because the combo's change handler never fires if the user keeps the
  // starting variable 1.
  if (adding && !variableIsFree()) return;
  PrePrintedPosition p;
  p.variable = static_cast<int>(kit::getValue(kDialog, "CB_Vari").number());
  // A variable below 1 or a failed save returns with the dialog still open and rows_ unchanged.
  if (p.variable < 1) return;
  p.row = kit::getValue(kDialog, "Fila").number();
  p.col = kit::getValue(kDialog, "Colu").number();
  p.align = SJPARAM_WINPRINTALIN(static_cast<int>(kit::getValue(kDialog, "CB_Alin").number()));
  if (!savePrePrintedPosition(p)) return;
  // The grid shows the variable's row changed in place, or the new row appended and selected.
  int selected = 0;
  // The loop does not stop at the first match, so any row with this variable is replaced and the
  // last one becomes the selection. For example, modifying variable 5 in rows for 3, 5 and 9
  // selects row 2.
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].variable == p.variable) {
      rows_[i] = p;
      selected = static_cast<int>(i) + 1;
    }
  }
  if (selected == 0) {
    rows_.push_back(p);
    selected = static_cast<int>(rows_.size());
  }
  kit::release(kDialog);
  redraw(selected);
}

}  // namespace rd

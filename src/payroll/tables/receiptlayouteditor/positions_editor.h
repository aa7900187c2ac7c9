#pragma once

// The editor of the pre-printed receipt's positions: a grid of the WFormu rows with "&Altas(+)"
// and "&Modificar" beside it, placed on a host window (the company parameters window), and the
// dialog "Ubicación en el Recibo" that adds or changes one position. Every confirmed position is
// written at once; positions are never deleted here.

#include <string>
#include <vector>

#include "forms/base/form_base.h"
#include "payroll/tables/receiptlayout/positions_store.h"
#include "payroll/tables/receiptlayouteditor/placement.h"

namespace rd {

class PrePrintedPositionsEditor : public FormBase {
 public:
  static constexpr const char* kGrid = "oBrowse";
  static constexpr const char* kAddButton = "Btn_AltaFormu";
  static constexpr const char* kModifyButton = "Btn_ModifFormu";
  static constexpr const char* kDialog = "Form_Ubicacion";

  // `title` names the host's data in the duplicate-key message.
  explicit PrePrintedPositionsEditor(std::string title = "Datos de la Empresa y Parámetros");

  // Places the grid and its buttons on the host and fills the grid from WFormu. With `addKeys`
  // "+" adds a position while the grid has the focus. F3 is the host's to bind (openAdd): a host
  // with pages may give it to a page as well.
  void place(const Placement& at, bool addKeys = true);
  // Reads the rows again and redraws the grid, selecting `selected` (1-based, 0 none).
  void refresh(int selected = 1);

  // The dialog: empty for a new position; on the selected row for a change (nothing happens
  // when no row is selected).
  void openAdd();
  void openModify();

  const std::vector<PrePrintedPosition>& rows() const { return rows_; }

 private:
  void openDialog(bool adding, const PrePrintedPosition& start);
  // The duplicate check of a new position: false (message, focus on the combo) when taken.
  bool variableIsFree();
  void confirm(bool adding);
  void redraw(int selected);

  std::string host_;
  std::string dataTitle_;
  std::vector<PrePrintedPosition> rows_;
};

}  // namespace rd

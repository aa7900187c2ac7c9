#include "exports/afipmenu/conceptos_afip_view.h"

#include "common/codetables/conceptos_afip.h"
#include "core/app/app_gral.h"
#include "forms/base/form_base.h"
#include "kit/gui/gui.h"

namespace rd {

void muestraConceptosAfip() {
  static const TConAfip table;
  constexpr const char* kWin = "TConAfip";
  FormBase form;
  const int width = 660, height = 500;
  form.FormMovs(kWin, width, height, table.cTitulo);
  const int gridHeight = height - form.hTitle - form.hBut - 4 * form.h - form.x;
  kit::addControl({.kind = kit::ControlKind::Grid,
                   .name = "Grid_1",
                   .rect = {form.y, form.x, width - 30, gridHeight}});
  kit::setGridColumns(kWin, "Grid_1",
                      {{"Cod", 100, kit::Align::Left}, {"Nombre", 500, kit::Align::Left}});
  kit::setGridSource(kWin, "Grid_1", [](int row, int col) {
    const auto& rows = table.aConAfip();
    if (row < 1 || row > static_cast<int>(rows.size())) return kit::GridCell(std::string());
    const TConAfip::Fila& f = rows[static_cast<std::size_t>(row - 1)];
    return kit::GridCell(col == 1 ? f.codigo : f.nombre);
  });
  kit::setProperty(kWin, "Grid_1", "FontName", oApp().cFontBrowse);
  form.FinFormMovs(kWin);
  kit::gridRefresh(kWin, "Grid_1", static_cast<int>(table.aConAfip().size()), 1, false);
  kit::setFocus(kWin, "Grid_1");
  kit::activate(kWin);
}

}  // namespace rd

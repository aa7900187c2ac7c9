// Page 2 of the period window: the receipts grid, the period totals, the page change and the
// receipt order.

#include <algorithm>
#include <string>
#include <vector>

#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "kit/gui/defining_page.h"
#include "kit/ini/ini_file.h"
#include "payroll/run/receipt_edits.h"
#include "payroll/run/windows/grid_columns.h"
#include "payroll/run/windows/receipt_texts.h"
#include "payroll/run/windows/sj01.h"
#include "value/rounding.h"

namespace rd {

namespace {

// The tab created by defineVentanaPeriodo in sj01.cpp under the same name; page 2 of it holds this
// grid and the totals, and the page-change handler below reads its value as the current page
// number.
constexpr const char* kTab = "Tab_1";
constexpr const char* kGridRecibos = "Grid_1";

// Pairs a caption with the name of the label that shows its value; the caption's own label is
// named "L_" plus that value name, and TotalesLiq writes amounts into the value names.
struct TotalPeriodo {
  const char* caption;
  const char* value;
};
// The two columns are read together by index, so row i shows kTotalesIzq[i] beside kTotalesDer[i];
// the layout loop runs i < 3, so each array must keep exactly three entries.
constexpr TotalPeriodo kTotalesIzq[] = {{"(+)Sujeto a Retenciones", "LL_Suj_Ret"},
                                        {"(+)Salario Familiar", "LL_SAL_FAM"},
                                        {"(+)Haberes Exentos", "LL_HAB_EXE"}};
constexpr TotalPeriodo kTotalesDer[] = {
    {"(-)Retenciones", "LL_RETENC"}, {"(+)Redondeo", "LL_REDOND"}, {"(=)TOTAL", "LL_TOTAL"}};

// The key of a receipt under each order of "&3.Orden".
const std::string& claveTexto(const ReceiptHeader& h, int orden) {
  // Orders 2 and 3 are numeric and are settled in antes before this is reached. Any other order
  // not listed, 7 included (Ordena allows 1 to 7), keys on cNomLug.
  switch (orden) {
    case 1:
      return h.Nom;
    case 4:
      return h.cNomCat;
    case 5:
      return h.cNomSec;
    case 6:
      return h.cNomCar;
    default:
      return h.cNomLug;
  }
}

// Number keys compare as numbers: under order 2, file 9 sorts before file 10. Text keys compare
// character by character with std::string's operator<, so leading blanks and letter case change
// the order.
bool antes(const ReceiptHeader& a, const ReceiptHeader& b, int orden) {
  if (orden == 2) return a.Legajo < b.Legajo;
  if (orden == 3) return a.Nro_Rec < b.Nro_Rec;
  return claveTexto(a, orden) < claveTexto(b, orden);
}

// Sorts the receipts as a stable sort would. Their positions are sorted, and each header then
// moved once, in place: a header has dozens of texts, and a period tens of thousands of
// receipts.
void ordenaRecibos(ReceiptHeaders& recibos, int orden) {
  // from[i]: the position of the header that goes to position i.
  std::vector<std::size_t> from(recibos.size());
  // The positions start as the identity. stable_sort keeps receipts with equal keys in their
  // current relative order, so sorting again by the same key moves nothing.
  for (std::size_t i = 0; i < from.size(); ++i) from[i] = i;
  std::stable_sort(from.begin(), from.end(), [&recibos, orden](std::size_t a, std::size_t b) {
    return antes(recibos[a], recibos[b], orden);
  });
  // Each cycle of the permutation: the first header is held while the others move up.
  for (std::size_t start = 0; start < from.size(); ++start) {
    // Worked cycle: from = {2,0,1}. For start 0, h0 is held, h2 moves to slot 0, h1 moves to slot
    // 2, and h0 lands in slot 1, giving {h2,h0,h1}. Positions already in place are skipped.
    if (from[start] == start) continue;
    ReceiptHeader held = std::move(recibos[start]);
    std::size_t to = start;
    while (from[to] != start) {
      const std::size_t next = from[to];
      recibos[to] = std::move(recibos[next]);
      // Marking a slot as placed lets the outer loop skip every position that an earlier cycle has
      // already filled.
      from[to] = to;
      to = next;
    }
    recibos[to] = std::move(held);
    from[to] = to;
  }
}

}  // namespace

// Has to run while the window is still being defined, between defineVentanaPeriodo's
// setDefiningPage and endDefine, because the controls are added onto page 2 of the tab. The top
// argument is not used.
void Sj01::paginaRecibos(int top, int width, int height) {
  const std::string win = cFormDatos;
  kit::setDefiningPage(kTab, 2);
  const int rowH = h;
  // Leaves 40 px and four row heights for the totals, with a floor of 100. For example, height 600
  // with h = 20 gives 600 - 40 - 80 = 480.
  const int gridH = std::max(100, height - 40 - 4 * rowH);
  const int gridW = width - 20;
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = kGridRecibos, .rect = {5, 5, gridW, gridH}});
  // The order of these fourteen columns must match the nCol cases 1..14 in LlenaGridRecibos.
  const std::vector<kit::GridColumn> cols =
      columnasLegibles(win,
                       {{"Ok", 4, Contenido::Marca},
                        {"Legajo", 12, Contenido::Numero},
                        {"Nombre", 45, Contenido::Nombre},
                        {"Nº de Recibo", 10, Contenido::Numero},
                        {"Total Recibo", 15, Contenido::Importe},
                        {"Sujeto a Retenciones", 15, Contenido::Importe},
                        {"Salario Familiar", 15, Contenido::Importe},
                        {"Haberes Exentos", 15, Contenido::Importe},
                        {"Retenciones", 15, Contenido::Importe},
                        {"Redondeo", 15, Contenido::Importe},
                        {"Categoría", 15, Contenido::Tabla},
                        {"Sección", 15, Contenido::Texto},
                        {"Cargo", 15, Contenido::Tabla},
                        {"Lugar de Pago", 25, Contenido::Tabla}},
                       gridW);
  // The totals under the grid, in two columns of caption and value.
  int fila = 5 + gridH + 5;
  // Each column is a 180-wide caption, then a 140-wide right-aligned value, then a 40 px gap. The
  // right column's caption therefore starts at 5 + 180 + 140 + 40 = 365.
  const int colW = 180, valW = 140;
  for (std::size_t i = 0; i < 3; ++i) {
    const int rowTop = fila + static_cast<int>(i) * rowH;
    const TotalPeriodo* lados[] = {&kTotalesIzq[i], &kTotalesDer[i]};
    int left = 5;
    for (const TotalPeriodo* t : lados) {
      kit::addControl({.kind = kit::ControlKind::Label,
                       .name = std::string("L_") + t->value,
                       .rect = {left, rowTop, colW, rowH},
                       .caption = t->caption});
      kit::addControl({.kind = kit::ControlKind::Label,
                       .name = t->value,
                       .rect = {left + colW, rowTop, valW, rowH},
                       .align = kit::Align::Right});
      left += colW + valW + 40;
    }
  }
  // Page definition ends here; the settings and bindings below act on controls that now exist.
  kit::setDefiningPage("", 0);
  (void)top;

  // The grid keeps no copy of the receipts. It asks LlenaGridRecibos for each cell, so any change
  // to run.aRecibos needs a gridRefresh with the new row count.
  kit::setGridColumns(win, kGridRecibos, cols);
  kit::setGridSource(win, kGridRecibos, [this](int r, int c) { return LlenaGridRecibos(r, c); });
  kit::setProperty(win, "LL_TOTAL", "FontBold", true);
  kit::bind(win, kGridRecibos, kit::EventKind::Enter, [this](kit::Event&) { Recibo(); });
  kit::bind(win, kGridRecibos, kit::EventKind::DoubleClick, [this](kit::Event&) { Recibo(); });
  // CambiaPage sets cambiandoPagina_ while it moves the tab itself. This handler therefore runs
  // CambiaPage(2) only when the clerk changes the page, not a second time for the programmatic
  // change.
  kit::bind(win, kTab, kit::EventKind::Change, [this, win](kit::Event&) {
    const int page = static_cast<int>(kit::getValue(win, kTab).number());
    if (page == 2 && !cambiandoPagina_) CambiaPage(2);
  });
  kit::addHotKey(win, "F1", [this] { CambiaPage(1); });
  kit::addHotKey(win, "F2", [this] { CambiaPage(2); });
  // Delete acts on the receipts only while their grid has the focus.
  kit::addHotKey(win, "Del", [this, win] {
    if (kit::activeWindow() != win || kit::focusedControl() != kGridRecibos) return;
    // A result of 0 means no valid row is selected, so there is nothing to delete.
    const int pos = reciboSeleccionado();
    if (pos == 0) return;
    if (BajaRecibo(run, pos)) {
      // The grid is redrawn at the same row. Totals are recomputed because TotalesLiq skips
      // receipts whose nBaja is set.
      kit::gridRefresh(win, kGridRecibos, static_cast<int>(run.aRecibos().size()), pos, false);
      TotalesLiq();
    }
  });
  // The first row is selected when there are receipts; otherwise the selection is 0.
  kit::gridRefresh(win, kGridRecibos, static_cast<int>(run.aRecibos().size()),
                   run.aRecibos().empty() ? 0 : 1, false);
}

// Returns 0 when the window is gone. Page 0 only reports the current page without changing it.
// Moving to page 2 first checks the reference date; then, if there are no receipts and no
// selection window is open, it opens the receipt filter.
int Sj01::CambiaPage(int page) {
  const std::string win = cFormDatos;
  if (!kit::windowExists(win)) return 0;
  if (page == 0) return static_cast<int>(kit::getValue(win, kTab).number());
  if (static_cast<int>(kit::getValue(win, kTab).number()) != page) {
    // The flag is raised around setValue so the Change handler bound in paginaRecibos ignores the
    // event this call raises.
    cambiandoPagina_ = true;
    kit::setValue(win, kTab, page);
    cambiandoPagina_ = false;
  }
  if (page != 2) return page;
  if (!ChequeaDatosEncabezado()) return page;
  // While Form_SelEmple or Form_Sel is open, no second selection is started.
  if (run.aRecibos().empty() && !kit::windowExists("Form_SelEmple") &&
      !kit::windowExists("Form_Sel")) {
    SjAltaReciboFiltro(true);
    kit::gridRefresh(win, kGridRecibos, static_cast<int>(run.aRecibos().size()),
                     run.aRecibos().empty() ? 0 : 1, false);
    TotalesLiq();
  }
  kit::setFocus(win, kGridRecibos);
  return page;
}

// Rows and columns are 1-based. Rows outside the receipt list, and unknown columns, get an empty
// cell, so a grid count that is briefly stale draws blanks instead of reading past the vector.
kit::GridCell Sj01::LlenaGridRecibos(int nRow, int nCol) {
  const auto& recibos = run.aRecibos();
  if (nRow < 1 || nRow > static_cast<int>(recibos.size())) return kit::GridCell(std::string());
  const ReceiptHeader& r = recibos[nRow - 1];
  switch (nCol) {
    case 1: {
      kit::GridCell cell{std::string()};
      // Column 1 holds no text; receipts marked deleted show the "delete" picture.
      if (r.nBaja != 0) cell.picture = "delete";
      return cell;
    }
    case 2:
      return kit::GridCell(CPICCEROSENTERO(r.Legajo));
    case 3:
      return kit::GridCell(trimBlanks(r.Nom));
    case 4:
      return kit::GridCell(CPICCEROSENTERO(r.Nro_Rec));
    case 5:
      return kit::GridCell(CPICSINCEROS(r.Total));
    case 6:
      return kit::GridCell(CPICSINCEROS(r.Suj_Ret));
    case 7:
      return kit::GridCell(CPICSINCEROS(r.Sal_Fam));
    case 8:
      return kit::GridCell(CPICSINCEROS(r.Hab_Exe));
    case 9:
      return kit::GridCell(CPICSINCEROS(r.Tot_Ret));
    case 10:
      return kit::GridCell(CPICSINCEROS(r.Redond));
    case 11:
      return kit::GridCell(trimBlanks(r.cNomCat));
    case 12:
      return kit::GridCell(trimBlanks(r.cNomSec));
    case 13:
      return kit::GridCell(trimBlanks(r.cNomCar));
    case 14:
      return kit::GridCell(trimBlanks(r.cNomLug));
    default:
      return kit::GridCell(std::string());
  }
}

// Amounts are converted to whole cents before adding, so the sums are exact integers. Example:
// 1000.00 + 50.00 + 0 - 170.00 + 0.40 gives LL_TOTAL = 88040 cents, shown as 880.40.
void Sj01::TotalesLiq() {
  const std::string win = cFormDatos;
  if (!kit::windowExists(win)) return;
  // Summed in cents over the active receipts.
  std::int64_t suj = 0, sal = 0, hab = 0, ret = 0, red = 0;
  for (const ReceiptHeader& r : run.aRecibos()) {
    if (r.nBaja != 0) continue;
    suj += toCents(r.Suj_Ret);
    sal += toCents(r.Sal_Fam);
    hab += toCents(r.Hab_Exe);
    ret += toCents(r.Tot_Ret);
    red += toCents(r.Redond);
  }
  const std::pair<const char*, std::int64_t> valores[] = {
      {"LL_Suj_Ret", suj}, {"LL_SAL_FAM", sal}, {"LL_HAB_EXE", hab},
      {"LL_RETENC", ret},  {"LL_REDOND", red},  {"LL_TOTAL", suj + sal + hab - ret + red}};
  for (const auto& [control, cents] : valores)
    kit::setValue(win, control, Value(CPICCEROS(fromCents(cents))));
}

void Sj01::Ordena(int nOrden) {
  auto& recibos = run.aRecibos();
  if (recibos.empty()) return;
  AppGral& app = oApp();
  // Orders outside 1..7, such as 0, fall back to the saved app.nOrdenRec, clamped into range. A
  // stored 9 becomes 7.
  const int orden = nOrden >= 1 && nOrden <= 7 ? nOrden : std::clamp(app.nOrdenRec, 1, 7);
  const int pos = reciboSeleccionado();
  // The selected receipt is remembered by Nro_Rec, not by position, because sorting moves its row.
  const double nroRecibo = pos > 0 ? recibos[pos - 1].Nro_Rec : 0;
  app.nOrdenRec = orden;
  ordenaRecibos(recibos, orden);
  const std::string win = cFormDatos;
  if (kit::controlExists(win, kOrdenBoton)) {
    // Only menu item i == orden is checked, so exactly one order shows as current.
    for (int i = 1; i <= 7; ++i) kit::setProperty(win, kOrdenBoton, "MenuChecked", i == orden, i);
  }
  // The order is saved in the parameters file under General/OrdenRecibos, so the next period opens
  // with the same order.
  kit::iniWriteString(app.Path + app.ArchIniParam, "General", "OrdenRecibos",
                      std::to_string(orden));
  int nueva = 0;
  // Runs only when a row was selected. If several receipts share the number, the last match wins;
  // with no match the grid falls back to row 1.
  for (std::size_t i = 0; i < recibos.size() && pos > 0; ++i)
    if (recibos[i].Nro_Rec == nroRecibo) nueva = static_cast<int>(i + 1);
  if (kit::windowExists(win))
    kit::gridRefresh(win, kGridRecibos, static_cast<int>(recibos.size()), nueva > 0 ? nueva : 1,
                     false);
}

int Sj01::reciboSeleccionado() const {
  if (!kit::windowExists(cFormDatos)) return 0;
  const int row = static_cast<int>(kit::getValue(cFormDatos, kGridRecibos).number());
  // Rows outside 1..size, and any row while the list is empty, give 0, which callers read as no
  // selection.
  return row >= 1 && row <= static_cast<int>(run.lists.aRecibos.size()) ? row : 0;
}

void Sj01::xMsgNoHayRecibos() {
  AgregaError(kNoHayLegajos);
}

// Disables the tab and every toolbar and tool button during long work, so no other action can
// start on the receipts. The message line switches between "Procesando..." and the normal title.
void Sj01::HabilitaFormDatos(bool lHabilita) {
  const std::string win = cFormDatos;
  if (!kit::windowExists(win)) return;
  kit::setEnabled(win, kTab, lHabilita);
  for (const std::string& c : kit::controlNames(win))
    if (kit::controlKind(win, c) == kit::ControlKind::ToolBar ||
        kit::controlKind(win, c) == kit::ControlKind::ToolButton)
      kit::setEnabled(win, c, lHabilita);
  if (lHabilita)
    MuestraMensajes(kDatosYRecibos);
  else
    MuestraMensajes("Procesando...", false, true);
}

// Does the same for the browse window: its grid and every tool button, while toolbars stay as they
// are.
void Sj01::HabilitaForm_Sj01(bool lHabilita) {
  if (!kit::windowExists(oForm)) return;
  kit::setEnabled(oForm, "oBrowse", lHabilita);
  for (const std::string& c : kit::controlNames(oForm))
    if (kit::controlKind(oForm, c) == kit::ControlKind::ToolButton)
      kit::setEnabled(oForm, c, lHabilita);
}

}  // namespace rd

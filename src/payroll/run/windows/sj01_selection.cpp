// The employee filter "Form_Sel" and the two-panel chooser "Form_SelEmple" of the period window.

#include <algorithm>
#include <iterator>

#include "core/app/app_gral.h"
#include "kit/gui/gui.h"
#include "payroll/run/windows/employee_choice.h"
#include "payroll/run/windows/sj01.h"
#include "payroll/run/windows/two_panels.h"
#include "value/rounding.h"

namespace rd {

namespace {

constexpr const char* kFiltro = "Form_Sel";
constexpr const char* kChooser = "Form_SelEmple";

// One employee range of the filter: `name` gives the box names "d" and "h" plus name that
// SjAltaRecibo reads, `column` the Temple column the range applies to, `width` the box width.
struct Rango {
  const char* name;
  const char* caption;
  int width;
  const char* column;  // of Temple
  const char* table;   // whose browse picks a code
};
constexpr Rango kRangos[] = {
    {"Leg", "&Legajo", 4, "Cod", "Temple"},      {"Cat", "Ca&tegoría", 3, "Cat", "TCat"},
    {"Sec", "S&ección", 3, "Sec", "TSec"},       {"Con", "C&onvenio", 4, "CodCon", "TCon"},
    {"Sin", "S&indicato", 4, "CodSind", "TSin"}, {"Car", "Car&go", 3, "Car", "TCar"},
    {"Lug", "&Lugar de Pago", 4, "Lug", "TLug"}};

// Answers 0 when the control does not hold a number, so an empty or unset combo reads as 0.
double numberIn(const std::string& win, const std::string& ctrl) {
  const Value v = kit::getValue(win, ctrl);
  return v.isNumber() ? v.number() : 0;
}

// One chooser cell from a 1-based row: columns 1 to 3 are Cod, Nom and CUIL, and any row outside
// 1..size or other column gives an empty text.
kit::GridCell celda(const ResultSet& rows, int row, int col) {
  if (row < 1 || row > static_cast<int>(rows.size())) return kit::GridCell(std::string());
  const Row& r = rows[row - 1];
  switch (col) {
    case 1:
      return kit::GridCell(plainNumber(r.get("Cod").number()));
    case 2:
      return kit::GridCell(r.get("Nom").text());
    case 3:
      return kit::GridCell(r.get("CUIL").text());
    default:
      return kit::GridCell(std::string());
  }
}

void refresca(const char* grid, const ResultSet& rows, int selected) {
  refrescaPanel(kChooser, grid, static_cast<int>(rows.size()), selected);
}

}  // namespace

// Builds the range filter: one pair of from and to code boxes per entry of kRangos, each with a
// lookup on its table. F10 and the closing confirm both run SjAltaRecibo with the same lLiquida,
// and the first show puts the focus on "dLeg".
void Sj01::SjAltaReciboFiltro(bool lLiquida) {
  FormMovs(kFiltro, 440, 320, "Filtro de Legajos", [this, lLiquida] { SjAltaRecibo(lLiquida); });
  for (const Rango& r : kRangos)
    Txb_dCod_hCod(r.name, r.width, r.caption, registeredLookup(r.table));
  Kx_StatusBar();
  FinFormMovs(kFiltro, [this, lLiquida] { SjAltaRecibo(lLiquida); });
  kit::bind(kFiltro, "", kit::EventKind::FirstShow,
            [](kit::Event&) { kit::setFocus(kFiltro, "dLeg"); });
  kit::activate(kFiltro);
}

// Reads every from/to pair into rangos before the filter window is released, then builds the left
// panel with the employees that match.
void Sj01::SjAltaRecibo(bool lLiquida) {
  std::vector<RangoFiltro> rangos;
  for (const Rango& r : kRangos)
    rangos.push_back({r.column, codeIn(kFiltro, std::string("d") + r.name).number(),
                      codeIn(kFiltro, std::string("h") + r.name).number()});
  kit::release(kFiltro);
  // Must run before candidatos, which uses run.header.F_Ref and Per_Liq; the existing receipts are
  // passed as well.
  leeEncabezado();  // the reference date in force and the period type shown
  aIzquierda = candidatos(rangos, run.header.F_Ref, run.header.Per_Liq, run.aRecibos());
  // Clears any picks left from an earlier chooser, so only this filter's rows can reach
  // SjAltaRecibo_Selecciona.
  aDerecha.clear();
  if (aIzquierda.empty()) {
    xMsgInfo("No hay Legajos disponibles para agregar a la liquidación");
    return;
  }
  const AppGral& app = oApp();
  // A non-positive application size falls back to 1024 by 700 for the chooser window.
  const int width = app.nWidth > 0 ? app.nWidth : 1024;
  const int height = app.nHeight > 0 ? app.nHeight : 700;
  FormMovs(kChooser, width, height,
           "Resultado del Filtro. Seleccione los Legajos a Liquidar del panel Izquierdo. Presione "
           "F2 para seleccionar Todos.",
           [this, lLiquida] { SjAltaRecibo_Selecciona(lLiquida); });
  kit::setProperty(kChooser, "L_Mensajes", "Caption",
                   "Resultado del Filtro. Seleccione los Legajos a Liquidar del panel Izquierdo. "
                   "Presione la Tecla F2 para seleccionar Todos los Legajos del Panel Izquierdo. "
                   "Tecla cursor flecha derecha: Agregar legajos. Tecla cursor flecha izquierda: "
                   "Quitar legajos. Tecla F3: Panel Izquierdo. Tecla F4: Panel Derecho.  Tecla "
                   "F10: Confirmar.");
  CB_ComboBox("CB_Orden", "Legajos Ordenado por:", {"Código", "Nombre"}, 150, 2,
              [this] { SjAltaRecibo_Orden(); });
  const std::vector<kit::GridColumn> cols{{"Legajo", 60, kit::Align::Right},
                                          {"Nombre", 300, kit::Align::Left},
                                          {"C.U.I.L.", 120, kit::Align::Right}};
  agregaDosPaneles(*this, kChooser, width, height,
                   {.titulo1 = "(F3).Legajos",
                    .titulo2 = "(F4).Legajos Seleccionados para Liquidar",
                    .columnas1 = cols,
                    .columnas2 = cols,
                    .celdas1 = [this](int r, int c) { return celda(aIzquierda, r, c); },
                    .celdas2 = [this](int r, int c) { return celda(aDerecha, r, c); },
                    .filas1 = [this] { return static_cast<int>(aIzquierda.size()); },
                    .filas2 = [this] { return static_cast<int>(aDerecha.size()); },
                    .agrega = [this] { SjAltaRecibo_Agrega(); },
                    .quita = [this] { SjAltaRecibo_Quita(); },
                    .otros = {{"Todo", "Todo (F2)", [this] { SjAltaRecibo_Todos(); }, ""}}});
  kit::addHotKey(kChooser, "F2", [this] { SjAltaRecibo_Todos(); });
  FinFormMovs(kChooser, [this, lLiquida] { SjAltaRecibo_Selecciona(lLiquida); });
  // The left grid starts with the selection index set to its row count; the right grid starts with
  // 0.
  refresca("Grid_1", aIzquierda, static_cast<int>(aIzquierda.size()));
  refresca("Grid_2", aDerecha, 0);
  kit::activate(kChooser);
}

void Sj01::SjAltaRecibo_Orden() {
  // A combo value of 1 sorts by the numeric Cod and any other value by the Nom text. Because the
  // sort is stable, rows with equal keys keep their current relative order.
  const bool porCodigo = numberIn(kChooser, "CB_Orden") == 1;
  std::stable_sort(aIzquierda.begin(), aIzquierda.end(), [porCodigo](const Row& a, const Row& b) {
    return porCodigo ? a.get("Cod").number() < b.get("Cod").number()
                     : a.get("Nom").text() < b.get("Nom").text();
  });
  refresca("Grid_1", aIzquierda, static_cast<int>(aIzquierda.size()));
}

// mueveFila answers false when no row of the source grid is selected, and then only the message is
// shown.
void Sj01::SjAltaRecibo_Agrega() {
  if (!mueveFila(kChooser, "Grid_1", aIzquierda, aDerecha, "Grid_2"))
    xMsgInfo("Debe seleccionar un Legajo");
}

void Sj01::SjAltaRecibo_Quita() {
  if (!mueveFila(kChooser, "Grid_2", aDerecha, aIzquierda, "Grid_1"))
    xMsgInfo("Debe seleccionar un Legajo");
}

// Appends every left row after the ones already chosen, keeping their order, then empties the left
// panel and redraws both grids.
void Sj01::SjAltaRecibo_Todos() {
  aDerecha.insert(aDerecha.end(), std::make_move_iterator(aIzquierda.begin()),
                  std::make_move_iterator(aIzquierda.end()));
  aIzquierda.clear();
  refresca("Grid_1", aIzquierda, 0);
  refresca("Grid_2", aDerecha, static_cast<int>(aDerecha.size()));
}

// An empty right panel releases the chooser without creating receipts. Otherwise the receipts are
// created for the employee codes in right-panel order.
void Sj01::SjAltaRecibo_Selecciona(bool lLiquida) {
  if (aDerecha.empty()) {
    xMsgInfo("No ha seleccionado Legajos para Liquidar");
    kit::release(kChooser);
    return;
  }
  // Its controls show disabled while the receipts are made; the keys pressed meanwhile are
  // dropped by the loop's passes of the events.
  kit::setEnabled(kChooser, "", false);
  std::vector<double> legajos;
  for (const Row& r : aDerecha) legajos.push_back(r.get("Cod").number());
  // The new receipts are evaluated with the period as the window shows it (its reference and
  // payment dates, its ticks for the bonus and the income tax), saved or not.
  leeEncabezado();
  // Each new receipt is evaluated through evaluator.LiqFormulas. Its errors are then moved into
  // the message list, and an empty period after this step also gets its own explanation.
  agregaRecibos(run, legajos, lLiquida, [this] { evaluator.LiqFormulas(); });
  for (std::string& e : evaluator.takeErrors()) AgregaError(e);
  if (run.aRecibos().empty())
    AgregaError(
        "No hay Legajos que cumplan con el Tipo de Liquidación selecionada, ó no existen "
        "Legajos Ingresados. Ingrese a Archivos, luego a Legajos y Familiares y verifique que "
        "existan y los datos de los mismos sean correctos");
  run.nPosGrid1 = -1;
  kit::release(kChooser);
  // The new receipts show at once, in the saved receipt order, from the first, with the
  // period totals.
  Ordena();
  if (kit::windowExists(cFormDatos))
    kit::setValue(cFormDatos, "Grid_1", run.aRecibos().empty() ? 0 : 1);
  TotalesLiq();
  MuestraErrores();
  // Once the period holds receipts, copiaRecibosDesde would copy nothing, so the "DesdeNroLiq" box
  // is disabled.
  if (!run.aRecibos().empty() && kit::windowExists(cFormDatos))
    kit::setEnabled(cFormDatos, "DesdeNroLiq", false);
}

}  // namespace rd

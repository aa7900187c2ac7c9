// Several concepts at once: the chooser "Form_Concep" with its value dialog, adding the chosen
// concepts to the shown receipt or to every active receipt of the period.
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/helpers/convert.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/run_status.h"
#include "payroll/run/windows/sj01.h"
#include "payroll/run/windows/two_panels.h"
#include "value/rounding.h"

namespace rd {

namespace {

// Window names of the concept chooser and of the dialog that asks for a concept's values.
constexpr const char* kChooser = "Form_Concep";
constexpr const char* kValores = "Form_AltaVariosConceptos";
// Operation code handed to ValidaConcepto for every concept added to all receipts.
constexpr int kAlta = 107;

// Columns of a chooser row.
enum { kCod, kNom, kCant, kUnit, kTotal, kPideCant, kPideUnit, kPideTotal };

using FilaConcepto = std::vector<std::string>;

// The boxes of the value dialog, in the order shown, with the flag that asks for each.
struct CajaValor {
  const char* name;
  const char* caption;
  const char* mask;
  // Column of the chooser row where the box's value is kept.
  int col;
  // Column of the chooser row whose "S" makes the dialog show this box.
  int pide;
};
// Only boxes whose flag column holds "S" are shown, in this order, so the first flagged one takes
// the focus.
constexpr CajaValor kCajas[] = {
    {"Cantidad", "&Cantidad", "99999999.99", kCant, kPideCant},
    {"Unitario", "&Valor Unitario", "9999999.999999", kUnit, kPideUnit},
    {"Total", "&Total para el Concepto", "99999999.999", kTotal, kPideTotal}};

// Reads every TConce row and keeps the active concepts that have no line in `yaEnRecibo`; since
// T2REC also holds deleted lines, a concept deleted from the receipt is left out too. The value
// columns start empty (read as 0) and each flag becomes "S" or "".
std::vector<FilaConcepto> conceptosActivos(const ConceptLines& yaEnRecibo) {
  std::vector<FilaConcepto> out;
  for (const Row& r :
       SQLSELECT("TConce", {"Cod", "Nom", "lActivo", "InfCan", "InfUni", "InfTot"})) {
    if (!r.get("lActivo").logical()) continue;
    const double cod = r.get("Cod").number();
    if (std::any_of(yaEnRecibo.begin(), yaEnRecibo.end(),
                    [cod](const ConceptLinePtr& l) { return l->Concep == cod; }))
      continue;
    auto flag = [&r](const char* col) { return r.get(col).logical() ? "S" : ""; };
    out.push_back({plainNumber(cod), r.get("Nom").text(), "", "", "", flag("InfCan"),
                   flag("InfUni"), flag("InfTot")});
  }
  return out;
}

// Stable, so equal keys keep their order; by code the comparison is numeric ("9" before "10"), by
// name it is a plain string comparison.
void ordena(std::vector<FilaConcepto>& filas, bool porCodigo) {
  std::stable_sort(filas.begin(), filas.end(), [porCodigo](const auto& a, const auto& b) {
    return porCodigo ? leadingNumber(a[kCod]) < leadingNumber(b[kCod]) : a[kNom] < b[kNom];
  });
}

kit::GridCell celda(const std::vector<FilaConcepto>& filas, int row, int col) {
  // Grid rows and columns are 1-based and only code, name, quantity, unit and total are shown;
  // anything outside gives an empty cell.
  if (row < 1 || row > static_cast<int>(filas.size()) || col < 1 || col > 5) return {};
  return kit::GridCell(filas[row - 1][col - 1]);
}

// A value the chooser keeps as text: written in plain form, so reading it back does not depend
// on the user's decimal separator; empty is 0.
double valor(const FilaConcepto& fila, int col) {
  return leadingNumber(fila[col]);
}

// A new line of the chosen concept for the employee, with the values of the chooser row.
ConceptLinePtr lineaNueva(const FilaConcepto& fila, double legajo) {
  const double cod = leadingNumber(fila[kCod]);
  Row w;
  w.set("Cod", cod);
  const ResultSet conc = SQLSELECT("TConce", {}, w);
  ConceptLinePtr line = newConceptLine();
  line->Legajo = legajo;
  line->Unidad = valor(fila, kCant);
  line->ValUni = valor(fila, kUnit);
  line->Import = valor(fila, kTotal);
  // When the code is no longer in TConce the line gets its concept data with no table row.
  copiaDatosConcepto(*line, cod, conc.empty() ? nullptr : &conc.front());
  return line;
}

void refresca(const char* grid, const std::vector<FilaConcepto>& filas, int sel) {
  refrescaPanel(kChooser, grid, static_cast<int>(filas.size()), sel);
}

}  // namespace

void Sj01::SjAltaVariosConceptos() {
  // The receipt shown in the receipt window, else the one selected in the receipts grid.
  const int pos = nReciboMostrado_ > 0 ? nReciboMostrado_ : reciboSeleccionado();
  if (pos == 0) {
    xMsgNoHayRecibos();
    MuestraErrores();
    return;
  }
  nLegajoConc = run.aRecibos()[pos - 1].Legajo;
  ConceptLines& t2 = run.T2REC();
  // T2REC is kept when it already holds this employee, so unsaved edits of the shown receipt
  // survive; otherwise it is rebuilt from aTmpRec.
  if (t2.empty() || t2.front()->Legajo != nLegajoConc) CargaRecibo(run, nLegajoConc);
  // Tells ventanaConceptos which confirmation path to wire.
  lConcATodos = false;
  aConcIzq = conceptosActivos(t2);
  aConcDer.clear();
  if (aConcIzq.empty()) {
    xMsgInfo("No hay Conceptos disponibles para agregar al Recibo");
    return;
  }
  ventanaConceptos();
}

void Sj01::SjAltaVariosConceptosATodos() {
  lConcATodos = true;
  // No lines to exclude against: every active concept is offered, and each receipt is checked
  // later by ValidaConcepto.
  aConcIzq = conceptosActivos({});
  aConcDer.clear();
  if (aConcIzq.empty()) {
    xMsgInfo("No hay Conceptos disponibles para agregar");
    return;
  }
  ventanaConceptos();
}

// The chooser window of either family.
void Sj01::ventanaConceptos() {
  // Copied so the confirmation lambda keeps the family chosen when the window was built.
  const bool todos = lConcATodos;
  ordena(aConcIzq, false);
  const AppGral& app = oApp();
  // Fallback size when the application has no window size.
  const int width = app.nWidth > 0 ? app.nWidth : 1024;
  const int height = app.nHeight > 0 ? app.nHeight : 700;
  auto confirma = [this, todos] {
    if (todos)
      SjAltaVariosConceptosATodos_Selecciona();
    else
      SjAltaVariosConceptos_Selecciona();
  };
  FormMovs(kChooser, width, height,
           todos ? "Seleccione los Conceptos para agregar a TODOS los Recibos"
                 : "Seleccione los Conceptos para agregar al Recibo",
           confirma);
  kit::setProperty(kChooser, "L_Mensajes", "Caption",
                   "Seleccione los Conceptos a Agregar del panel Izquierdo. Tecla cursor flecha "
                   "derecha: Agregar concepto. Tecla cursor flecha izquierda: Quitar concepto. "
                   "Tecla F3: Panel Izquierdo. Tecla F4: Panel Derecho.  Tecla F10: Confirmar.");
  CB_ComboBox("CB_Orden", "Conceptos Ordenados por", {"Código", "Nombre"}, 150, 2,
              [this] { SjAltaVariosConceptos_Orden(); });
  agregaDosPaneles(
      *this, kChooser, width, height,
      {.titulo1 = "(F3).Conceptos",
       .titulo2 = todos ? "(F4).Conceptos Seleccionados para agregar a Todos los Recibos"
                        : "(F4).Conceptos Seleccionados para agregar al Recibo",
       .columnas1 = {{"Cod", 60, kit::Align::Right}, {"Nombre", 450, kit::Align::Left}},
       .columnas2 = {{"Cod", 60, kit::Align::Right},
                     {"Nombre", 450, kit::Align::Left},
                     {"Cant", 100, kit::Align::Right},
                     {"Unit", 100, kit::Align::Right},
                     {"Total", 100, kit::Align::Right}},
       .celdas1 = [this](int r, int c) { return celda(aConcIzq, r, c); },
       .celdas2 = [this](int r, int c) { return celda(aConcDer, r, c); },
       .filas1 = [this] { return static_cast<int>(aConcIzq.size()); },
       .filas2 = [this] { return static_cast<int>(aConcDer.size()); },
       .agrega = [this] { SjAltaVariosConceptos_Agrega(); },
       .quita = [this] { SjAltaVariosConceptos_Quita(); }});
  FinFormMovs(kChooser, confirma);
  refresca("Grid_1", aConcIzq, static_cast<int>(aConcIzq.size()));
  refresca("Grid_2", aConcDer, 0);
  kit::activate(kChooser);
}

void Sj01::SjAltaVariosConceptos_Orden() {
  // Combo position 1 sorts by code; any other position sorts by name.
  ordena(aConcIzq, KXGETVALUE(kChooser, "CB_Orden").number() == 1);
  refresca("Grid_1", aConcIzq, static_cast<int>(aConcIzq.size()));
}

void Sj01::SjAltaVariosConceptos_Agrega() {
  // The grid's value is the 1-based selected row.
  const int sel = static_cast<int>(kit::getValue(kChooser, "Grid_1").number());
  if (sel < 1 || sel > static_cast<int>(aConcIzq.size())) {
    xMsgInfo("Debe seleccionar un Concepto");
    return;
  }
  // Remembered so SjAltaVariosConceptos_Confirma knows which row the dialog's values belong to.
  nFilaConc = sel - 1;
  const FilaConcepto& fila = aConcIzq[nFilaConc];
  bool pideAlgo = false;
  std::string primero;
  // Example: flags "", "S", "" show only the Valor Unitario box, prefilled with the row's unit
  // value, and that box takes the focus.
  for (const CajaValor& c : kCajas) pideAlgo = pideAlgo || fila[c.pide] == "S";
  if (pideAlgo) {
    auto confirma = [this] { SjAltaVariosConceptos_Confirma(); };
    FormMovs(kValores, 470, 180, "El concepto requiere el ingreso del/los siguiente(s) valor(es)",
             confirma);
    for (const CajaValor& c : kCajas) {
      if (fila[c.pide] != "S") continue;
      Txb_Numero(c.name, std::string(c.caption), c.mask, {}, valor(fila, c.col));
      if (primero.empty()) primero = c.name;
    }
    FinFormMovs(kValores, confirma);
    // Focus goes to the first shown box once the dialog first appears.
    kit::bind(kValores, "", kit::EventKind::FirstShow,
              [primero](kit::Event&) { kit::setFocus(kValores, primero); });
    kit::activate(kValores);
  }
  // Confirmed or left, the concept moves to the chosen ones.
  mueveFila(kChooser, "Grid_1", aConcIzq, aConcDer, "Grid_2");
}

void Sj01::SjAltaVariosConceptos_Quita() {
  if (!mueveFila(kChooser, "Grid_2", aConcDer, aConcIzq, "Grid_1"))
    xMsgInfo("Debe seleccionar un Concepto");
}

void Sj01::SjAltaVariosConceptos_Confirma() {
  // Index checked again, since the row may have moved between panels after the dialog opened.
  if (nFilaConc >= 0 && nFilaConc < static_cast<int>(aConcIzq.size())) {
    FilaConcepto& fila = aConcIzq[nFilaConc];
    for (const CajaValor& c : kCajas) {
      if (fila[c.pide] != "S") continue;
      const Value v = kit::getValue(kValores, c.name);
      // Stored in plain form so valor reads it back whatever the decimal separator; a non-number
      // box gives 0.
      fila[c.col] = plainNumber(v.isNumber() ? v.number() : 0);
    }
  }
  kit::release(kValores);
}

void Sj01::SjAltaVariosConceptos_Selecciona() {
  if (aConcDer.empty()) {
    xMsgInfo("No ha seleccionado Conceptos para agregar al Recibo");
    kit::release(kChooser);
    return;
  }
  // Keeps the user out of the chooser while the lines are added.
  FORMDISABLEALLCONTROLS(kChooser);
  for (const FilaConcepto& fila : aConcDer) {
    // One new line per chosen row; LiqFormulas runs after each append. The lines stay in T2REC
    // only, and lModif marks the receipt as changed.
    run.T2REC().push_back(lineaNueva(fila, nLegajoConc));
    evaluator.LiqFormulas();
  }
  // The lines grid and totals are redrawn only when the receipt window is open.
  if (kit::windowExists(kFormRecibo)) {
    refrescaLineas(static_cast<int>(run.T2REC().size()));
    muestraTotalesRecibo();
  }
  run.lModif = true;
  run.nPosGrid1 = -1;
  kit::release(kChooser);
  muestraErroresEvaluacion();
}

// For each chosen concept, every active receipt is loaded into T2REC, checked, given the new line,
// evaluated and stored. Concepts are the outer loop, so 3 concepts over 200 active receipts make
// up to 600 load, evaluate and store rounds.
void Sj01::SjAltaVariosConceptosATodos_Selecciona() {
  if (aConcDer.empty()) {
    xMsgInfo("No ha seleccionado Conceptos para agregar a los Recibos");
    kit::release(kChooser);
    return;
  }
  FORMDISABLEALLCONTROLS(kChooser);
  // Read once for the whole loop: the employees' kind of pay and each concept's row.
  std::unordered_map<double, std::string> mj;
  for (const Row& r : SQLSELECT("Temple", {"Cod", "MJ"}))
    mj.emplace(r.get("Cod").number(), r.get("MJ").text());
  for (const FilaConcepto& fila : aConcDer) {
    const double cod = leadingNumber(fila[kCod]);
    WhereMap where;
    where.set("Cod", cod);
    const ResultSet concepto = SQLSELECT("TConce", {}, where);
    // Empty row handed to ValidaConcepto when the concept code is no longer in TConce; declared
    // before the inner loop so the reference stays valid throughout.
    const Row sinConcepto;
    for (std::size_t i = 0; i < run.aRecibos().size(); ++i) {
      const ReceiptHeader& h = run.aRecibos()[i];
      // Receipts with a nonzero nBaja are skipped.
      if (h.nBaja != 0) continue;
      const double legajo = h.Legajo;
      runStatus("Legajo: " + plainNumber(legajo));
      runEvents();
      CargaRecibo(run, legajo);
      const auto pago = mj.find(legajo);
      if (!ValidaConcepto(cod, legajo, 0, kAlta, concepto.empty() ? sinConcepto : concepto.front(),
                          pago == mj.end() ? std::nullopt : std::optional(pago->second)))
        continue;
      run.T2REC().push_back(lineaNueva(fila, legajo));
      evaluator.LiqFormulas();
      // GuardaRecibo takes the 1-based position, hence i + 1; it stores T2REC back and recomputes
      // that header's totals.
      GuardaRecibo(run, static_cast<int>(i) + 1);
    }
  }
  runStatus("");
  // Every stored receipt may have new totals, so the receipts grid is redrawn once at the end.
  redibujaRecibos();
  run.nPosGrid1 = -1;
  kit::release(kChooser);
  muestraErroresEvaluacion();
}

}  // namespace rd

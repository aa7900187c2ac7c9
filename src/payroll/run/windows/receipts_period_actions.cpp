// Actions of the period window on every receipt: re-evaluating them all and deleting one
// concept from all of them ("Form_4").

#include <algorithm>
#include <numeric>
#include <vector>

#include "kit/ui/ui_host.h"
#include "payroll/run/model/receipt_freshness.h"
#include "payroll/run/receipt_edits.h"
#include "payroll/run/run_status.h"
#include "payroll/run/windows/sj01.h"
#include "value/rounding.h"

namespace rd {

namespace {

// The window for deleting one concept from every receipt; SjBajaConcepto builds it and
// SjBajaConcepto_Confirma releases it.
constexpr const char* kBaja = "Form_4";
constexpr const char* kGridRecibos = "Grid_1";

}  // namespace

// Concept data is reloaded before evaluating, so the formulas use current definitions. The data
// window stays disabled for the whole run, and the previous grid row is kept, or row 1 when there
// are receipts.
void Sj01::ReLiquidaRecibos() {
  auto& recibos = run.aRecibos();
  HabilitaFormDatos(false);
  RecargaDatosConceptos(run);
  if (!recibos.empty()) liquidaRecibos();
  if (recibos.empty()) {
    xMsgInfo("No hay Recibos en la Liquidación.");
  } else {
    runStatus("Re-Liquidación de Recibos. Terminada...");
    xMsgInfo("Re-Liquidación de Recibos. Terminada.");
  }
  HabilitaFormDatos(true);
  if (kit::windowExists(cFormDatos)) {
    kit::gridRefresh(cFormDatos, kGridRecibos, static_cast<int>(recibos.size()),
                     std::max(reciboSeleccionado(), recibos.empty() ? 0 : 1), false);
    TotalesLiq();
  }
  muestraErroresEvaluacion();
}

void Sj01::liquidaRecibos() {
  // Builds the 1-based positions {1, 2, ..., n} of every receipt, the form the overload below
  // expects.
  std::vector<int> todos(run.aRecibos().size());
  std::iota(todos.begin(), todos.end(), 1);
  liquidaRecibos(todos);
}

// For each position, the receipt is loaded by Legajo, evaluated, and saved back to the same
// position. Status shows every 10 receipts, e.g. "20 de 35", and runEvents keeps the window
// responsive. Afterwards the working lines are cleared and nPosGrid1 is set to -1.
void Sj01::liquidaRecibos(const std::vector<int>& posiciones) {
  auto& recibos = run.aRecibos();
  const int total = static_cast<int>(posiciones.size());
  for (int i = 1; i <= total; ++i) {
    const int pos = posiciones[i - 1];
    CargaRecibo(run, recibos[pos - 1].Legajo);
    evaluator.LiqFormulas();
    GuardaRecibo(run, pos);
    if (i % 10 == 0)
      runStatus("Reliquidando Recibos..." + std::to_string(i) + " de " + std::to_string(total));
    runEvents();
  }
  run.T2REC().clear();
  run.nPosGrid1 = -1;
}

// The header is read from the window first, so staleness is judged against what the clerk sees.
// Confirmed periods are never re-evaluated. Returns true only when some receipt was re-evaluated.
bool Sj01::reliquidaDesactualizados() {
  leeEncabezado();
  if (run.lConfirmada) return false;
  const StaleReceipts desactualizados = staleReceipts(run);
  if (desactualizados.positions.empty()) return false;
  liquidaRecibos(desactualizados.positions);
  redibujaRecibos();
  const std::string aviso = reevaluatedNotice(desactualizados);
  showMessageIn(cFormDatos, aviso);
  runStatus(aviso);
  muestraErroresEvaluacion();
  return true;
}

void Sj01::SjBajaConcepto() {
  // The concepts of the period's lines, in order of first appearance.
  aConcBaja_.clear();
  std::vector<std::string> items;
  for (const ConceptLinePtr& line : run.aTmpRec()) {
    const double code = line->Concep;
    if (std::any_of(aConcBaja_.begin(), aConcBaja_.end(),
                    [code](const auto& c) { return c.first == code; }))
      continue;
    items.push_back(plainNumber(code) + " - " + line->Nom);
    aConcBaja_.emplace_back(code, items.back());
  }
  formMovsUnaLinea(
      kBaja, 600, 200, "Baja de un Concepto de todos los Recibos",
      [this] { SjBajaConcepto_Confirma(); }, true);
  CB_ComboBox("CB_Concep", "&Dar de Baja el Concepto", items, 380);
  FinFormMovs(kBaja, [this] { SjBajaConcepto_Confirma(); });
  kit::bind(kBaja, "", kit::EventKind::FirstShow,
            [](kit::Event&) { kit::setFocus(kBaja, "CB_Concep"); });
  kit::activate(kBaja);
  MuestraErrores();
}

void Sj01::SjBajaConcepto_Confirma() {
  if (!kit::windowExists(kBaja)) return;
  const int item = static_cast<int>(kit::getValue(kBaja, "CB_Concep").number());
  if (run.aRecibos().empty() || item < 1 || item > static_cast<int>(aConcBaja_.size())) return;
  // The code is the one kept with the item, never read back from the item's text.
  const auto& [concep, texto] = aConcBaja_[item - 1];
  if (!xMsgYesNo("!!! Esta a punto de borrar definitivamente el Concepto: " + plainNumber(concep) +
                 "-" + texto + " de TODOS los Recibos"))
    return;
  kit::setEnabled(kBaja, "", false);
  auto& recibos = run.aRecibos();
  for (int pos = 1; pos <= static_cast<int>(recibos.size()); ++pos) {
    const ReceiptHeader& h = recibos[pos - 1];
    // Receipts already deleted are skipped, and so are lines already marked. Receipts without the
    // concept are neither re-evaluated nor saved.
    if (h.nBaja != 0) continue;
    runStatus("Legajo: " + plainNumber(h.Legajo));
    runEvents();
    CargaRecibo(run, h.Legajo);
    bool cambia = false;
    for (const ConceptLinePtr& line : run.T2REC()) {
      if (line->Concep != concep || line->nBaja != 0) continue;
      // The line is marked as deleted and modified, not removed, so GuardaRecibo saves the change.
      line->nBaja = 1;
      line->lModificado = true;
      cambia = true;
    }
    if (!cambia) continue;
    evaluator.LiqFormulas();
    GuardaRecibo(run, pos);
  }
  run.T2REC().clear();
  runStatus("");
  if (kit::windowExists(cFormDatos)) {
    kit::doMethod(cFormDatos, kGridRecibos, "Refresh");
    TotalesLiq();
  }
  // The window is released only after the whole run; evaluation errors are then moved into the
  // error list.
  kit::release(kBaja);
  run.nPosGrid1 = -1;
  for (std::string& e : evaluator.takeErrors()) AgregaError(e);
}

}  // namespace rd

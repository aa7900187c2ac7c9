/*
 * Carries out the run window's edits on the receipts held in PayrollRunState, asking or informing
 * the user through message boxes. Lines are looked up in the run's line list by binary search on
 * the employee, so that list must stay sorted by Legajo. History lines are built apart and then
 * inserted after the employee's existing lines. Leave loading works receipt by receipt:
 * CargaRecibo fills T2REC, the leave line is edited there, the optional evaluator runs, and
 * GuardaRecibo stores the receipt back with fresh totals. Deleting a receipt also marks every line
 * of its employee, so the save sees both.
 */
#include "payroll/run/receipt_edits.h"

#include <algorithm>
#include <optional>

#include "common/wrappers/wrappers.h"
#include "data/sql/sql.h"
#include "kit/ui/ui_host.h"
#include "payroll/run/concept_fit.h"
#include "payroll/run/header_fill.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/period_load.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/run_status.h"
#include "value/rounding.h"

namespace rd {

namespace {

void inform(const std::string& text) {
  kit::ui().messageBox(kit::MsgKind::Information, "", text);
}

bool ask(const std::string& text) {
  return kit::ui().messageBox(kit::MsgKind::Question, "", text) == kit::MsgAnswer::Yes;
}

// The line of an employee and concept in aTmpRec (sorted by employee), deleted or not.
const ConceptLine* lineaDe(const ConceptLines& lines, double legajo, double concep) {
  // lower_bound needs the list sorted by Legajo; it finds the employee's first line, and the loop
  // scans only that contiguous run.
  auto first = std::lower_bound(lines.begin(), lines.end(), legajo,
                                [](const ConceptLinePtr& l, double v) { return l->Legajo < v; });
  for (auto it = first; it != lines.end() && (*it)->Legajo == legajo; ++it)
    if ((*it)->Concep == concep) return it->get();
  return nullptr;
}

}  // namespace

bool CargoHRec2(PayrollRunState& st, ReceiptHeader& h, const ConceptTable* conceptos) {
  // A deleted receipt gets no history lines, yet the result is still true.
  if (h.nBaja != 0) return true;
  WhereMap byEmployee;
  byEmployee.set("Legajo", h.Legajo);
  insertaLineasDelLegajo(st.lists,
                         lineasDeHistoria(st, h, SQLSELECT("HRec2", {}, byEmployee), conceptos));
  return true;
}

ConceptLines lineasDeHistoria(PayrollRunState& st, ReceiptHeader& h, const ResultSet& history,
                              const ConceptTable* conceptos) {
  ConceptLines added;
  if (h.nBaja != 0) return added;
  runStatus("Cargando Movimientos de Recibos...");
  // Without history rows the receipt keeps its days worked and its notes; both are set only below.
  if (history.empty()) return added;

  if (st.l30DiasSitRev) h.DiasTra = 30;
  if (st.header.NroLiqNotas != 0) {
    WhereMap notes;
    notes.set("NroLiq", st.header.NroLiqNotas);
    notes.set("Legajo", h.Legajo);
    ResultSet prior = SQLSELECT("MRec", {"Notas"}, notes);
    if (!prior.empty()) h.Notas = prior.front().get("Notas").text();
  }

  // Only when no table is given is one built; the optional lives until the function returns, so
  // the reference stays valid through the loop.
  std::optional<ConceptTable> read;
  const ConceptTable& table = conceptos ? *conceptos : read.emplace();
  for (const Row& r : history) {
    const double concep = r.get("Concep").number();
    // A concept the employee already has as a line, deleted or not, is skipped; among history rows
    // of one concept only the first makes a line.
    if (lineaDe(st.aTmpRec(), h.Legajo, concep)) continue;
    bool duplicate =
        std::any_of(added.begin(), added.end(), [concep](auto& l) { return l->Concep == concep; });
    if (duplicate) continue;
    if (!AgregaLiq(st.header.Per_Liq, table.find(concep), ModoAgrega::Historico)) continue;
    ConceptLinePtr line = table.nuevaLinea(concep);
    // The line arrives as loaded, not as edited by the user.
    line->lModificado = false;
    line->Legajo = h.Legajo;
    lineAmountsFromRow(*line, r);
    added.push_back(std::move(line));
  }
  return added;
}

void CargaLicencias(PayrollRunState& st, const EvaluaRecibo& liquidar) {
  if (!ask("Toma los datos de las licencias ingresadas en Empleados, solapa 4.-Licencias ?\n"
           "Se tomarán las licencias teniendo que la fecha de inicio esté en el mismo período que "
           "el de la "
           "fecha de referencia de la liquidación"))
    return;
  const Date fRef = st.header.F_Ref;
  // With no reference date nothing is read and aLicen keeps its previous leaves, since it is
  // cleared only after this point.
  if (fRef.empty()) return;
  WhereMap range;
  // The range runs from the first of the reference month to the reference date itself; for a
  // reference date of 15 March, leaves starting from 1 to 15 March are taken.
  range.set("F_Ini >=", Date::fromYmd(fRef.year(), fRef.month(), 1));
  range.set("F_Ini <=", fRef);
  ResultSet leaves = SQLSELECT("Licen", {}, range);

  // Only leaves that are free (NroLiq 0) or already stamped with this period, whose employee has
  // an active receipt, are kept; posicionRecibo is 1-based and gives 0 when the employee is
  // absent.
  st.aLicen.clear();
  for (Row& l : leaves) {
    double nro = l.get("NroLiq").number();
    if (nro != 0 && nro != st.header.NroLiq) continue;
    int pos = posicionRecibo(st.aRecibos(), l.get("Cod").number());
    if (pos == 0 || st.aRecibos()[pos - 1].nBaja != 0) continue;
    st.aLicen.push_back(std::move(l));
  }

  // One line per employee and leave concept; its quantity is the days of every leave it takes.
  struct LeaveLine {
    double legajo, concep, dias;
  };
  // A linear search keeps the order of first appearance; two leaves of 3 and 5 days with the same
  // employee and concept become one entry of 8 days.
  std::vector<LeaveLine> leaveLines;
  for (const Row& l : st.aLicen) {
    const double legajo = l.get("Cod").number(), concep = l.get("Concep").number();
    auto same = [&](const LeaveLine& x) { return x.legajo == legajo && x.concep == concep; };
    auto it = std::find_if(leaveLines.begin(), leaveLines.end(), same);
    if (it == leaveLines.end())
      leaveLines.push_back({legajo, concep, l.get("Dias").number()});
    else
      it->dias += l.get("Dias").number();
  }

  // The concept table is built once and then serves every leave line.
  ConceptTable conceptos;
  for (const LeaveLine& leave : leaveLines) {
    const double legajo = leave.legajo, concep = leave.concep;
    runStatus("Legajo: " + plainNumber(legajo));
    runEvents();
    // This loads the employee's lines into T2REC; an existing line of the concept is reused,
    // otherwise a new one joins T2REC and reaches aTmpRec through GuardaRecibo.
    CargaRecibo(st, legajo);
    auto& t2 = st.T2REC();
    auto it =
        std::find_if(t2.begin(), t2.end(), [concep](auto& line) { return line->Concep == concep; });
    ConceptLinePtr line;
    if (it != t2.end()) {
      line = *it;
    } else {
      line = newConceptLine();
      t2.push_back(line);
    }
    // The leaves are stamped with this period at save, so their line must count.
    line->nBaja = 0;
    line->lModificado = true;
    line->Legajo = legajo;
    const Row* row = conceptos.find(concep);
    // For a concept missing from the table, the quantity and unit value stay as they were.
    if (row) {
      line->Unidad = leave.dias;
      line->ValUni = row->get("ValGen").number();
    }
    copiaDatosConcepto(*line, concep, row);
    // An empty evaluator skips evaluation; the receipt is stored with totals from its lines as
    // they stand.
    if (liquidar) liquidar(st);
    GuardaRecibo(st, posicionRecibo(st.aRecibos(), legajo));
  }
  runStatus("");
  st.nPosGrid1 = -1;
}

bool licenciaLiquidada(const PayrollRunState& st, const Row& leave) {
  const double legajo = leave.get("Cod").number();
  const int pos = posicionRecibo(st.lists.aRecibos, legajo);
  // A missing or deleted receipt means the leave counts as not paid.
  if (pos == 0 || st.lists.aRecibos[pos - 1].nBaja != 0) return false;
  const ConceptLine* line = lineaDe(st.lists.aTmpRec, legajo, leave.get("Concep").number());
  return line && line->nBaja == 0;
}

void RecargaTempleRecibo(PayrollRunState& st, int position) {
  // An out-of-range position returns silently, without a message.
  if (position < 1 || position > static_cast<int>(st.aRecibos().size())) return;
  ReceiptHeader& h = st.aRecibos()[position - 1];
  Row temple = templeRow(h.Legajo);
  // If the employee file has no row, the header stays unchanged, but the message is still shown.
  if (!temple.empty()) {
    ReferenceNames names;
    DatosTemple(h, temple, names);
  }
  inform("Recarga de los datos del Recibo desde el archivo de Legajos. Terminada.");
}

void RecargaTempleRecibos(PayrollRunState& st) {
  if (st.aRecibos().empty()) {
    inform("No hay Recibos en la Liquidación.");
    return;
  }
  // The form stays disabled until the end; nothing between here and the re-enable returns early.
  KXDISABLE(kFormPeriodo);
  ReferenceNames names;
  // The employee file is read once and indexed by Cod; with duplicate codes, emplace keeps the
  // first row.
  std::unordered_map<double, Row> temple;
  for (Row& r : SQLSELECT("Temple", kColumnasDatosTemple)) {
    double cod = r.get("Cod").number();
    temple.emplace(cod, std::move(r));
  }
  for (ReceiptHeader& h : st.aRecibos()) {
    runStatus("Legajo: " + plainNumber(h.Legajo));
    runEvents();
    if (auto it = temple.find(h.Legajo); it != temple.end()) DatosTemple(h, it->second, names);
  }
  const std::string done =
      "Recarga de los datos de todos los Recibos desde el archivo de Legajos. Terminada.";
  runStatus(done);
  inform(done);
  KXENABLE(kFormPeriodo);
}

void RecargaDatosConceptos(PayrollRunState& st) {
  ConceptTable conceptos;
  auto& lines = st.aTmpRec();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    runProgress("Recargando Datos Recibos...", i + 1, lines.size());
    copiaDatosConcepto(*lines[i], lines[i]->Concep, conceptos.find(lines[i]->Concep));
  }
  runStatus("");
}

bool BajaRecibo(PayrollRunState& st, int position) {
  if (position < 1 || position > static_cast<int>(st.aRecibos().size())) return false;
  ReceiptHeader& h = st.aRecibos()[position - 1];
  // The confirmation toggles the receipt: an active one is deleted and a deleted one re-enabled.
  const bool deleting = h.nBaja == 0;
  if (!ask(deleting ? "¿¿¿ CONFIRMA LA BAJA DEL RECIBO ???"
                    : "¿¿¿ CONFIRMA LA RE-HABILITACION DEL RECIBO ???"))
    return false;
  h.nBaja = deleting ? 1 : 0;
  h.lModificado = true;
  // Every line of the employee, including lines already deleted, takes the header's state and is
  // marked modified so the save writes it.
  for (auto& line : st.aTmpRec()) {
    if (line->Legajo != h.Legajo) continue;
    line->nBaja = h.nBaja;
    line->lModificado = true;
  }
  inform(deleting ? "Recibo Borrado" : "Recibo Rehabilitado");
  return true;
}

}  // namespace rd

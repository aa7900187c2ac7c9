#include "payroll/run/period_save.h"

#include <map>

#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "kit/ui/ui_host.h"
#include "payroll/run/journal_entry.h"
#include "payroll/run/run_status.h"

namespace rd {

namespace {

constexpr const char* kCompany = "MLiq";  // any company table names the company database

void inform(const std::string& text) {
  kit::ui().messageBox(kit::MsgKind::Information, "", text);
}

std::vector<std::string> columnsOf(const Row& r) {
  std::vector<std::string> names;
  for (const auto& [k, v] : r) names.push_back(k);
  return names;
}

// Batches take their columns from the first row, so rows with other columns go in a batch of
// their own.
bool insertBatches(const char* table, const std::vector<Row>& rows) {
  std::map<std::vector<std::string>, std::vector<Row>> groups;
  for (const Row& r : rows) groups[columnsOf(r)].push_back(r);
  bool ok = true;
  for (const auto& [cols, group] : groups) ok = SQLINSERTLOTE(table, group) && ok;
  return ok;
}

bool updateBatches(const char* table, const std::vector<Row>& rows, const std::vector<Row>& keys) {
  std::map<std::vector<std::string>, std::pair<std::vector<Row>, std::vector<WhereMap>>> groups;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto& g = groups[columnsOf(rows[i])];
    g.first.push_back(rows[i]);
    g.second.push_back(keys[i]);
  }
  bool ok = true;
  for (const auto& [cols, group] : groups)
    ok = SQLUPDATELOTE(table, group.first, group.second) && ok;
  return ok;
}

// Deletes first, then updates, then inserts: every key a batch frees is free before another
// batch writes it.
bool runWrites(const char* table, const TableWrites& w) {
  bool ok = w.deleteKeys.empty() || SQLDELETELOTE(table, w.deleteKeys);
  ok = ok && (w.updates.empty() || updateBatches(table, w.updates, w.updateKeys));
  ok = ok && (w.inserts.empty() || insertBatches(table, w.inserts));
  return ok;
}

HistoryKeys storedHistoryKeys(bool* ok) {
  HistoryKeys keys;
  for (const Row& r :
       SQLQUERY("HRec2", "SELECT \"Legajo\", \"Concep\" FROM \"HRec2\"", nullptr, ok))
    keys.insert({r.get("Legajo").number(), r.get("Concep").number()});
  return keys;
}

bool periodExists(double nroLiq, bool* confirmed) {
  WhereMap w;
  w.set("NroLiq", nroLiq);
  ResultSet rows = SQLSELECT("MLiq", {"Confirm"}, w);
  if (confirmed) *confirmed = !rows.empty() && rows.front().get("Confirm").logical();
  return !rows.empty();
}

// The flags of a period just read back: what was written is stored and unmodified, what was
// deleted is gone from the database.
void markSaved(PayrollRunState& st) {
  for (ReceiptHeader& h : st.aRecibos()) {
    if (!h.lModificado && !st.lGuardaRecibo) continue;
    h.nGrabado = h.nBaja == 0 ? 1 : 0;
    h.lModificado = false;
  }
  for (auto& l : st.aTmpRec()) {
    if (!l->lModificado) continue;
    l->nGrabado = l->nBaja == 0 ? 1 : 0;
    l->nConcepGrabado = l->nBaja == 0 ? l->Concep : 0;
    l->lModificado = false;
  }
  for (Row& l : st.aLicen) l.set("NroLiq", st.header.NroLiq);
  st.lGuardaRecibo = false;
  st.lNueva = false;
  st.lLiqGuardada = true;
  st.lDentroLiq = false;
}

const char* const kConfirmada = "la Liquidación fue confirmada con anterioridad";

}  // namespace

SaveResult GuardaLiquidacion(PayrollRunState& st) {
  if (st.lConfirmada) {
    inform(kConfirmada);
    st.lLiqGuardada = true;
    return SaveResult::Confirmed;
  }
  if (st.header.F_Ref.empty()) {
    kit::ui().messageBox(
        kit::MsgKind::Stop, "",
        "Debe Ingresar una Fecha de Referencia de la Liquidación en la Solapa: Datos");
    return SaveResult::NoReferenceDate;
  }
  if (kit::ui().messageBox(kit::MsgKind::Question, "",
                           "¿¿¿ Guarda Las Modificaciones Realizadas a La Liquidacion ???") !=
      kit::MsgAnswer::Yes)
    return SaveResult::Declined;
  if (st.lNueva && periodExists(st.header.NroLiq, nullptr)) {
    inform("El Registro ya existe.");
    return SaveResult::Exists;
  }

  AppGral& app = oApp();
  if (!SQLINICIATRANSACTION(kCompany)) {
    inform(
        "No se pudo iniciar la grabación de la liquidación. Los datos siguen sin guardar; intente "
        "nuevamente.");
    return SaveResult::Failed;
  }
  runStatus("Datos y Recibos de la Liquidación");

  // Another workstation may have confirmed or created the period since it was opened here.
  bool confirmedNow = false;
  bool exists = periodExists(st.header.NroLiq, &confirmedNow);
  if (confirmedNow || (st.lNueva && exists)) {
    SQLDESHACERTRANSACCION(kCompany);
    runStatus("");
    if (confirmedNow) {
      inform(kConfirmada);
      st.lConfirmada = true;
      st.lLiqGuardada = true;
      return SaveResult::Confirmed;
    }
    inform("El Registro ya existe.");
    return SaveResult::Exists;
  }

  bool ok = true;
  const bool withEntry = app.lAsientos && st.header.lAsiento;
  HistoryKeys history;
  if (st.header.HRec) history = storedHistoryKeys(&ok);
  runStatus("Preparando Encabezados de Recibos...");
  SavePlan plan = planSave(st, history, withEntry);

  const double oldNroAsi = st.nNroAsi, oldNroAut = st.nNroAut;
  std::optional<EntryBackup> entryBackup;
  if (ok && withEntry) {
    entryBackup = writeJournalEntry(plan.entry, marcaAsiento(st.header.NroLiq), st.header.F_Ref,
                                    app.cDescripAsientoSJ, st.nNroAsi, st.nNroAut);
    ok = entryBackup.has_value();
    plan.mliq.set("NroAut", st.nNroAut);
  }

  if (ok) {
    ok = runWrites("MRec", plan.mrec) && runWrites("MRec2", plan.mrec2) &&
         runWrites("HRec2", plan.hrec2) && runWrites("MSitRev", plan.msitrev) &&
         runWrites("Licen", plan.licen) && runWrites("Temple", plan.temple);
  }
  if (ok) {
    runStatus("Actualización Finalizada");
    if (st.lNueva) {
      ok = SQLINSERT("MLiq", plan.mliq);
    } else {
      WhereMap w;
      w.set("NroLiq", st.header.NroLiq);
      ok = SQLUPDATE("MLiq", plan.mliq, w);
    }
  }
  if (ok) {
    ok = SQLFINTRANSACTION(kCompany);
  } else {
    SQLDESHACERTRANSACCION(kCompany);
  }
  runStatus("");

  if (!ok) {
    if (entryBackup) undoJournalEntry(*entryBackup);
    st.nNroAsi = oldNroAsi;
    st.nNroAut = oldNroAut;
    inform(
        "No se pudo guardar la liquidación: no se grabó ningún dato y los recibos siguen en "
        "pantalla sin "
        "guardar. Revise el error informado e intente nuevamente.");
    return SaveResult::Failed;
  }

  kit::iniWriteString(app.Path + app.ArchIniParam, "General", "NroRecibo",
                      std::to_string(app.nRecibo));
  markSaved(st);
  return SaveResult::Saved;
}

}  // namespace rd

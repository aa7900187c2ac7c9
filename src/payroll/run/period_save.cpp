#include "payroll/run/period_save.h"

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "kit/ui/ui_host.h"
#include "payroll/run/journal_entry.h"
#include "payroll/run/model/period_key.h"
#include "payroll/run/receipt_store.h"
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

// The stored rows of a table that a save may rewrite, by the values of their key columns. Updates
// and deletes then address each row by its row id: the tables carry no index on their keys, so a
// keyed statement per row would read the whole table each time.
class StoredRows {
 public:
  StoredRows(const char* table, std::vector<std::string> keyColumns, const std::string& where,
             const std::vector<Value>& params, bool* ok)
      : keyColumns_(std::move(keyColumns)) {
    std::string sql = "SELECT rowid AS \"_RowId\"";
    for (const auto& c : keyColumns_) sql += ", \"" + c + "\"";
    sql += std::string(" FROM \"") + table + "\"" + where;
    bool read = true;
    for (const Row& r : SQLQUERY(table, sql, params, nullptr, &read))
      ids_[keyOf(r)].push_back(number(r.get("_RowId")));
    if (!read) *ok = false;
  }

  // Turns keyed updates and deletes into updates and deletes by row id. An update whose row is
  // no longer stored becomes an insert, so that nothing of the period is lost.
  void resolve(TableWrites& w) const {
    std::vector<Row> updates, updateKeys, deleteKeys;
    for (std::size_t i = 0; i < w.updates.size(); ++i) {
      const std::vector<double>* ids = find(w.updateKeys[i]);
      if (!ids) {
        w.inserts.push_back(w.updates[i]);
        continue;
      }
      for (double id : *ids) {
        updates.push_back(w.updates[i]);
        updateKeys.push_back(Row{{"rowid", id}});
      }
    }
    for (const Row& k : w.deleteKeys)
      if (const std::vector<double>* ids = find(k))
        for (double id : *ids) deleteKeys.push_back(Row{{"rowid", id}});
    w.updates = std::move(updates);
    w.updateKeys = std::move(updateKeys);
    w.deleteKeys = std::move(deleteKeys);
  }

  bool has(const Row& key) const { return find(key) != nullptr; }

 private:
  // Expressions read back as text or as numbers, depending on the engine's report of their type.
  static double number(const Value& v) {
    return v.isNumber() ? v.number() : std::atof(v.text().c_str());
  }
  std::string keyOf(const Row& r) const {
    std::string k;
    for (const auto& c : keyColumns_) k += SQLSTRINGQUERY(r.get(c)) + "|";
    return k;
  }
  const std::vector<double>* find(const Row& key) const {
    auto it = ids_.find(keyOf(key));
    return it == ids_.end() ? nullptr : &it->second;
  }

  std::vector<std::string> keyColumns_;
  std::unordered_map<std::string, std::vector<double>> ids_;
};

HistoryKeys historyKeysOf(const PayrollRunState& st, const StoredRows& history) {
  HistoryKeys keys;
  for (const auto& l : st.lists.aTmpRec)
    for (double concep : {l->Concep, l->nConcepGrabado})
      if (history.has(Row{{"Legajo", l->Legajo}, {"Concep", concep}}))
        keys.insert({l->Legajo, concep});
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

// The save itself; GuardaLiquidacion wraps it in the disabling of the period window.
SaveResult guardaLiquidacion(PayrollRunState& st) {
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
  const std::vector<Value> byPeriod{Value(st.header.NroLiq)};
  const std::string wherePeriod = " WHERE \"NroLiq\" = ?";
  StoredRows mrec("MRec", {"Legajo"}, wherePeriod, byPeriod, &ok);
  StoredRows mrec2("MRec2", {"Legajo", "Concep"}, wherePeriod, byPeriod, &ok);
  StoredRows hrec2("HRec2", {"Legajo", "Concep"}, "", {}, &ok);
  StoredRows msitrev("MSitRev", {"Legajo"}, " WHERE \"Periodo\" = ?",
                     {Value(periodoMes(st.header.F_Ref))}, &ok);
  runStatus("Preparando Encabezados de Recibos...");
  SavePlan plan = planSave(st, historyKeysOf(st, hrec2), withEntry);
  mrec.resolve(plan.mrec);
  mrec2.resolve(plan.mrec2);
  hrec2.resolve(plan.hrec2);
  msitrev.resolve(plan.msitrev);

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
    // A period row deleted meanwhile from another workstation is written again with its receipts.
    if (st.lNueva || !exists) {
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
        "pantalla sin guardar. Revise el error informado e intente nuevamente.");
    return SaveResult::Failed;
  }

  kit::iniWriteString(app.Path + app.ArchIniParam, "General", "NroRecibo",
                      std::to_string(app.nRecibo));
  markSaved(st);
  return SaveResult::Saved;
}

}  // namespace

SaveResult GuardaLiquidacion(PayrollRunState& st) {
  KXDISABLE(kFormPeriodo);
  SaveResult result = guardaLiquidacion(st);
  // The window closes after a save (or a refusal of a confirmed period); on every other outcome
  // the user goes on working in it.
  if (result != SaveResult::Saved && result != SaveResult::Confirmed) KXENABLE(kFormPeriodo);
  return result;
}

}  // namespace rd

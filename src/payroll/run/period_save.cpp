#include "payroll/run/period_save.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "kit/ui/ui_host.h"
#include "payroll/run/journal_entry.h"
#include "payroll/run/journal_pending.h"
#include "payroll/run/model/period_key.h"
#include "payroll/run/model/receipt_freshness.h"
#include "payroll/run/receipt_edits.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/run_status.h"

namespace rd {

namespace {

constexpr const char* kCompany = "MLiq";   // any company table names the company database
constexpr const char* kAsient = "Asient";  // the accounting database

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

// The stored rows of a table that a save may rewrite, by employee and concept (MRec, MRec2 and
// HRec2; MSitRev by employee), with their row ids, found by one read of the period's (or the
// month's) rows. Updates and deletes then address each row by its row id: HRec2 carries no
// index on its key, and a keyed statement per row would search again what this read found.
// Held as one sorted list of plain numbers, since a company's whole concept history may be in
// it.
class StoredRows {
 public:
  StoredRows(const char* table, const char* second, const std::string& where,
             const std::vector<Value>& params, bool* ok) {
    std::string sql = "SELECT rowid AS \"_RowId\", \"Legajo\"";
    if (second) sql += std::string(", \"") + second + "\"";
    sql += std::string(" FROM \"") + table + "\"" + where;
    bool read = true;
    for (const Row& r : SQLQUERY(table, sql, params, nullptr, &read))
      rows_.push_back({number(r.get("Legajo")), second ? number(r.get(second)) : 0,
                       static_cast<std::int64_t>(number(r.get("_RowId")))});
    if (!read) *ok = false;
    std::sort(rows_.begin(), rows_.end());
  }

  bool has(double legajo, double concep) const {
    auto [first, last] = range(legajo, concep);
    return first != last;
  }

  // Turns keyed updates and deletes into updates and deletes by row id. An update whose row is
  // no longer stored becomes an insert, so that nothing of the period is lost.
  template <class Record>
  void resolve(PeriodWrites<Record>& w, std::vector<std::int64_t>& updateIds,
               std::vector<std::int64_t>& deleteIds) const {
    std::vector<const Record*> updates;
    for (std::size_t i = 0; i < w.updates.size(); ++i) {
      auto [first, last] = range(w.updateKeys[i].legajo, w.updateKeys[i].concep);
      if (first == last) w.inserts.push_back(w.updates[i]);
      for (auto it = first; it != last; ++it) {
        updates.push_back(w.updates[i]);
        updateIds.push_back(it->rowid);
      }
    }
    for (const StoredKey& k : w.deleteKeys) {
      auto [first, last] = range(k.legajo, k.concep);
      for (auto it = first; it != last; ++it) deleteIds.push_back(it->rowid);
    }
    w.updates = std::move(updates);
    w.updateKeys.clear();
    w.deleteKeys.clear();
  }

  // The same for rows kept whole, keyed by their employee.
  void resolve(TableWrites& w) const {
    std::vector<Row> updates, updateKeys, deleteKeys;
    for (std::size_t i = 0; i < w.updates.size(); ++i) {
      auto [first, last] = range(number(w.updateKeys[i].get("Legajo")), 0);
      if (first == last) w.inserts.push_back(w.updates[i]);
      for (auto it = first; it != last; ++it) {
        updates.push_back(w.updates[i]);
        updateKeys.push_back(Row{{"rowid", static_cast<double>(it->rowid)}});
      }
    }
    for (const Row& k : w.deleteKeys) {
      auto [first, last] = range(number(k.get("Legajo")), 0);
      for (auto it = first; it != last; ++it)
        deleteKeys.push_back(Row{{"rowid", static_cast<double>(it->rowid)}});
    }
    w.updates = std::move(updates);
    w.updateKeys = std::move(updateKeys);
    w.deleteKeys = std::move(deleteKeys);
  }

 private:
  struct Stored {
    double legajo, concep;
    std::int64_t rowid;
    bool operator<(const Stored& o) const {
      if (legajo != o.legajo) return legajo < o.legajo;
      if (concep != o.concep) return concep < o.concep;
      return rowid < o.rowid;
    }
  };
  // Expressions read back as text or as numbers, depending on the engine's report of their type.
  static double number(const Value& v) {
    return v.isNumber() ? v.number() : std::atof(v.text().c_str());
  }
  using Iterator = std::vector<Stored>::const_iterator;
  std::pair<Iterator, Iterator> range(double legajo, double concep) const {
    auto byKey = [](const Stored& a, const Stored& b) {
      return a.legajo != b.legajo ? a.legajo < b.legajo : a.concep < b.concep;
    };
    return std::equal_range(rows_.begin(), rows_.end(), Stored{legajo, concep, 0}, byKey);
  }

  std::vector<Stored> rows_;
};

// The writes of a table with a row per receipt or line, resolved to row ids, a chunk of rows at
// a time: deletes, then updates (their rows made by `makeUpdate`), then inserts.
template <class Record, class MakeRow, class MakeUpdate>
bool runWrites(const char* table, const PeriodWrites<Record>& w, const MakeRow& makeRow,
               const MakeUpdate& makeUpdate, const std::vector<std::int64_t>& updateIds,
               const std::vector<std::int64_t>& deleteIds) {
  constexpr std::size_t kChunk = 1024;
  auto byId = [](std::int64_t id) { return Row{{"rowid", static_cast<double>(id)}}; };
  bool ok = true;
  std::vector<Row> rows, keys;
  // The windows repaint between chunks: a large period writes for seconds.
  for (std::size_t first = 0; ok && first < deleteIds.size(); first += kChunk) {
    keys.clear();
    for (std::size_t i = first; i < std::min(deleteIds.size(), first + kChunk); ++i)
      keys.push_back(byId(deleteIds[i]));
    ok = SQLDELETELOTE(table, keys);
    runEvents();
  }
  for (std::size_t first = 0; ok && first < w.updates.size(); first += kChunk) {
    rows.clear();
    keys.clear();
    for (std::size_t i = first; i < std::min(w.updates.size(), first + kChunk); ++i) {
      rows.push_back(makeUpdate(*w.updates[i]));
      keys.push_back(byId(updateIds[i]));
    }
    ok = updateBatches(table, rows, keys);
    runEvents();
  }
  for (std::size_t first = 0; ok && first < w.inserts.size(); first += kChunk) {
    rows.clear();
    for (std::size_t i = first; i < std::min(w.inserts.size(), first + kChunk); ++i)
      rows.push_back(makeRow(*w.inserts[i]));
    ok = insertBatches(table, rows);
    runEvents();
  }
  return ok;
}

bool periodExists(double nroLiq, bool* confirmed) {
  WhereMap w;
  w.set("NroLiq", nroLiq);
  ResultSet rows = SQLSELECT("MLiq", {"Confirm"}, w);
  if (confirmed) *confirmed = !rows.empty() && rows.front().get("Confirm").logical();
  return !rows.empty();
}

// The flags of a period just read back: what was written is stored and unmodified, what was
// deleted is gone from the database. A receipt written under the header's month reads its
// situation there now, the one it took along or the one the month held (`monthHeld`).
void markSaved(PayrollRunState& st, const StoredSituations& monthHeld) {
  for (ReceiptHeader& h : st.aRecibos()) {
    if (!h.lModificado && !storedRowOutOfDate(h, st.header)) continue;
    const bool held = monthHeld(h.Legajo);
    if (h.nBaja == 0 && (held || situationToWrite(h, st.header, held)))
      h.mesSituacion = periodoMes(st.header.F_Ref);
    h.nGrabado = h.nBaja == 0 ? 1 : 0;
    h.lModificado = false;
    h.filaGuardada = storedColumnsOf(st.header);
  }
  for (auto& l : st.aTmpRec()) {
    if (!l->lModificado) continue;
    l->nGrabado = l->nBaja == 0 ? 1 : 0;
    l->nConcepGrabado = l->nBaja == 0 ? l->Concep : 0;
    l->lModificado = false;
  }
  for (Row& l : st.aLicen) l.set("NroLiq", licenciaLiquidada(st, l) ? st.header.NroLiq : 0.0);
  st.lNueva = false;
  st.lLiqGuardada = true;
  st.lDentroLiq = false;
}

const char* const kConfirmada = "la Liquidación fue confirmada con anterioridad";

// Why the database refused the save, in the clerk's words (": el disco está lleno ..."): the
// failure that lost the company's transaction or, when the save wrote the entry, the accounting
// database's; "" when neither told one. What failed elsewhere meanwhile is not the save's cause.
std::string porque(bool entryTried) {
  int code = sqlTransactionFailure(kCompany);
  if (code == 0 && entryTried) code = sqlTransactionFailure(kAsient);
  const std::string cause = sqlFailureCause(code);
  return cause.empty() ? "" : ": " + cause;
}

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
  // A failure of the disk, the file or another program is told once, below, with its cause.
  const SqlCauseToldByWriter toldBelow;
  if (!SQLINICIATRANSACTION(kCompany)) {
    inform("No se pudo iniciar la grabación de la liquidación" + porque(false) +
           ". Los datos siguen sin guardar; intente nuevamente.");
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
  StoredRows mrec("MRec", nullptr, " WHERE \"NroLiq\" = ?", {Value(st.header.NroLiq)}, &ok);
  std::vector<Value> linesParams;
  const std::string linesOfPeriod = " WHERE " + lineasDelPeriodo(st.header.NroLiq, linesParams);
  StoredRows mrec2("MRec2", "Concep", linesOfPeriod, linesParams, &ok);
  StoredRows hrec2("HRec2", "Concep", "", {}, &ok);
  StoredRows msitrev("MSitRev", nullptr, " WHERE \"Periodo\" = ?",
                     {Value(periodoMes(st.header.F_Ref))}, &ok);
  const std::vector<Row> stampedLeaves =
      SQLSELECT("Licen", {"Cod", "Concep", "F_Ini", "F_Fin"}, Row{{"NroLiq", st.header.NroLiq}});
  runStatus("Preparando Encabezados de Recibos...");
  const StoredSituations monthHolds = [&msitrev](double legajo) { return msitrev.has(legajo, 0); };
  SavePlan plan = planSave(
      st, [&hrec2](double legajo, double concep) { return hrec2.has(legajo, concep); }, withEntry,
      stampedLeaves, monthHolds);
  std::vector<std::int64_t> mrecUpdates, mrecDeletes, mrec2Updates, mrec2Deletes, hrec2Updates,
      hrec2Deletes;
  mrec.resolve(plan.mrec, mrecUpdates, mrecDeletes);
  mrec2.resolve(plan.mrec2, mrec2Updates, mrec2Deletes);
  hrec2.resolve(plan.hrec2, hrec2Updates, hrec2Deletes);
  msitrev.resolve(plan.msitrev);

  const double oldNroAsi = st.nNroAsi, oldNroAut = st.nNroAut;
  if (ok) {
    const double nroLiq = st.header.NroLiq;
    auto receiptRow = [&st](const ReceiptHeader& h) { return mrecRow(st, h); };
    auto receiptUpdate = [&st](const ReceiptHeader& h) { return mrecUpdateRow(st, h); };
    auto lineRowOf = [nroLiq](const ConceptLine& l) { return lineRow(nroLiq, l); };
    ok = runWrites("MRec", plan.mrec, receiptRow, receiptUpdate, mrecUpdates, mrecDeletes) &&
         runWrites("MRec2", plan.mrec2, lineRowOf, lineUpdateRow, mrec2Updates, mrec2Deletes) &&
         runWrites("HRec2", plan.hrec2, lineRowOf, lineRowOf, hrec2Updates, hrec2Deletes) &&
         runWrites("MSitRev", plan.msitrev) && runWrites("Licen", plan.licen) &&
         runWrites("Temple", plan.temple);
  }
  // The entry is written in a transaction of the accounting database that stays open until the
  // company's has committed, with the note that the entry is pending (journal_pending.h).
  bool entryBegun = false;
  const bool entryTried = ok && withEntry;
  if (entryTried) {
    const std::string marca = marcaAsiento(st.header.NroLiq);
    entryBegun = SQLINICIATRANSACTION(kAsient);
    ok = entryBegun &&
         writeJournalEntry(plan.entry, marca, st.header.F_Ref, app.cDescripAsientoSJ, st.nNroAsi,
                           st.nNroAut) &&
         notePendingEntry(st.header.NroLiq, false);
    plan.mliq.set("NroAut", st.nNroAut);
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
  bool entryPending = false;
  if (entryBegun && !ok) SQLDESHACERTRANSACCION(kAsient);
  if (entryBegun && ok) {
    entryPending = !SQLFINTRANSACTION(kAsient);
    if (!entryPending) clearPendingEntry(st.header.NroLiq);
  }
  runStatus("");

  if (!ok) {
    st.nNroAsi = oldNroAsi;
    st.nNroAut = oldNroAut;
    const std::string why = porque(entryTried);
    inform(why.empty() ? "No se pudo guardar la liquidación: no se grabó ningún dato y los "
                         "recibos siguen en pantalla sin guardar. Revise el error informado e "
                         "intente nuevamente."
                       : "No se pudo guardar la liquidación" + why +
                             ". No se grabó ningún dato y los recibos siguen en pantalla sin "
                             "guardar, como estaban liquidados. Intente nuevamente una vez "
                             "resuelto ese problema.");
    return SaveResult::Failed;
  }
  if (entryPending)
    inform(
        "La liquidación se guardó, pero su asiento no pudo grabarse en Contabilidad. Se grabará "
        "al abrir nuevamente la empresa.");

  kit::iniWriteString(app.Path + app.ArchIniParam, "General", "NroRecibo",
                      std::to_string(app.nRecibo));
  markSaved(st, monthHolds);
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

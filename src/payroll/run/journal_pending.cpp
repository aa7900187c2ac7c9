#include "payroll/run/journal_pending.h"

#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "payroll/run/journal_entry.h"
#include "payroll/run/period_load.h"
#include "payroll/run/receipt_store.h"

namespace rd {

namespace {

constexpr const char* kCompany = "MLiq";  // any company table names the company database

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS \"AsiPend\" (\"NroLiq\" INTEGER DEFAULT 0, \"Baja\" BOOL DEFAULT "
    "0, \"NroAut\" INTEGER DEFAULT 0, \"MarcaAut\" TEXT DEFAULT '')";

bool pendingTableExists() {
  return !SQLQUERY(kCompany,
                   "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'AsiPend'")
              .empty();
}

WhereMap byNroLiq(double nroLiq) {
  WhereMap w;
  w.set("NroLiq", nroLiq);
  return w;
}

// Writes the entry of a saved period again and gives its period row the automatic number used.
// A period that is gone, or that posts no entry, has nothing to write.
bool rewriteEntry(double nroLiq) {
  const ResultSet liq = SQLSELECT("MLiq", {"F_Ref", "lAsiento", "NroAut"}, byNroLiq(nroLiq));
  if (!sqlLastReadOk()) return false;
  if (liq.empty() || !liq.front().get("lAsiento").logical()) return true;
  const double stored = liq.front().get("NroAut").number();
  double nroAsi = 0, nroAut = stored;
  // Lines that could not be read would write the entry empty: it stays pending instead.
  bool read = false;
  const JournalEntry entry = storedPeriodEntry(nroLiq, &read);
  if (!read || !writeJournalEntry(entry, marcaAsiento(nroLiq), liq.front().get("F_Ref").date(),
                                  oApp().cDescripAsientoSJ, nroAsi, nroAut))
    return false;
  return nroAut == stored || SQLUPDATE("MLiq", Row{{"NroAut", nroAut}}, byNroLiq(nroLiq));
}

}  // namespace

bool notePendingEntry(double nroLiq, bool baja, double nroAut, const std::string& marca) {
  return SQLEXEC(kCompany, kCreate, "crear Tabla") &&
         SQLEXEC(kCompany, "DELETE FROM \"AsiPend\" WHERE \"NroLiq\" = ?", {Value(nroLiq)},
                 "borrar") &&
         SQLEXEC(kCompany,
                 "INSERT INTO \"AsiPend\" (\"NroLiq\", \"Baja\", \"NroAut\", \"MarcaAut\") VALUES "
                 "(?, ?, ?, ?)",
                 {Value(nroLiq), Value(baja), Value(nroAut), Value(marca)}, "insertar");
}

bool clearPendingEntry(double nroLiq) {
  return SQLEXEC(kCompany, "DELETE FROM \"AsiPend\" WHERE \"NroLiq\" = ?", {Value(nroLiq)},
                 "borrar");
}

JournalEntry storedPeriodEntry(double nroLiq, bool* read) {
  ReceiptLists lists;
  const bool linesRead = cargaLineasLiq(lists.aTmpRec, nroLiq);
  if (read) *read = linesRead;
  ordenaTmpRec(lists);
  JournalEntry entry;
  for (const auto& line : lists.aTmpRec) addEntryLine(entry, *line);
  return entry;
}

void finishPendingEntries() {
  if (!oApp().lAsientos || !pendingTableExists()) return;
  const ResultSet notes = SQLQUERY(kCompany, "SELECT * FROM \"AsiPend\" ORDER BY \"NroLiq\"");
  // A missing accounting database is reported once here; its notes wait for the next opening.
  if (notes.empty() || !SQLDB("Asient", false)) return;
  for (const Row& note : notes) {
    const double nroLiq = note.get("NroLiq").number();
    const bool done = note.get("Baja").logical() ? removeJournalEntry(note.get("NroAut").number(),
                                                                      note.get("MarcaAut").text())
                                                 : rewriteEntry(nroLiq);
    if (done) clearPendingEntry(nroLiq);
  }
}

}  // namespace rd

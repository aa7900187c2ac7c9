/*
 * Deletes a period's MLiq row, lines, receipts and leave stamps in one transaction; its journal
 * entry is removed only after the commit, and the pending note written inside the transaction
 * covers a failed removal.
 */
#include "payroll/run/windows/period_delete.h"

#include "data/sql/sql.h"
#include "payroll/run/journal_entry.h"
#include "payroll/run/journal_pending.h"
#include "payroll/run/run_status.h"

namespace rd {

namespace {

Row byNroLiq(double nroLiq) {
  Row w;
  w.set("NroLiq", nroLiq);
  return w;
}

}  // namespace

bool borraMovimientos(double nroLiq) {
  const Row w = byNroLiq(nroLiq);
  // Lines (MRec2) go before receipts (MRec); the first failure stops the rest, and
  // borraLiquidacion then rolls back.
  if (!SQLDELETE("MRec2", w) || !SQLDELETE("MRec", w)) return false;
  runStatus("Rehabilitando licencias de la Liquidación...");
  Row libre;
  libre.set("NroLiq", 0.0);
  // Leave rows stamped with this period get NroLiq 0, tying them to no period.
  return SQLUPDATE("Licen", libre, w);
}

PeriodDeleteResult borraLiquidacion(double nroLiq, bool withEntry) {
  if (!SQLINICIATRANSACTION("MLiq")) return PeriodDeleteResult::Failed;
  const ResultSet rows = SQLSELECT("MLiq", {"Confirm", "NroAut", "MarcaAut"}, byNroLiq(nroLiq));
  auto abandon = [](PeriodDeleteResult r) {
    SQLDESHACERTRANSACCION("MLiq");
    return r;
  };
  if (rows.empty()) return abandon(PeriodDeleteResult::Missing);
  const Row& liq = rows.front();
  // A confirmed period is never deleted; the transaction is undone with nothing written.
  if (liq.get("Confirm").logical()) return abandon(PeriodDeleteResult::Confirmed);
  const double nroAut = liq.get("NroAut").number();
  const std::string marca = liq.get("MarcaAut").text();
  if (!SQLDELETE("MLiq", byNroLiq(nroLiq)) || !borraMovimientos(nroLiq) ||
      (withEntry && !notePendingEntry(nroLiq, true, nroAut, marca)))
    return abandon(PeriodDeleteResult::Failed);
  if (!SQLFINTRANSACTION("MLiq")) {
    SQLDESHACERTRANSACCION("MLiq");
    return PeriodDeleteResult::Failed;
  }
  // The entry goes once the period is gone; until then the note keeps it pending
  // (journal_pending.h).
  if (!withEntry) return PeriodDeleteResult::Deleted;
  // When removal fails the note stays, so the caller learns the entry is still pending.
  if (!removeJournalEntry(nroAut, marca)) return PeriodDeleteResult::DeletedEntryPending;
  clearPendingEntry(nroLiq);
  return PeriodDeleteResult::Deleted;
}

}  // namespace rd

#include "payroll/run/windows/period_delete.h"

#include <optional>

#include "data/sql/sql.h"
#include "payroll/run/journal_entry.h"
#include "payroll/run/run_status.h"

namespace rd {

namespace {

Row byNroLiq(double nroLiq) {
  Row w;
  w.set("NroLiq", nroLiq);
  return w;
}

// Removes the entry of (nroAut, marca) in its own transaction; the backup puts it back. Nothing
// (and an empty backup) when there is no such entry; nullopt when the removal failed.
std::optional<EntryBackup> borraAsiento(double nroAut, const std::string& marca) {
  EntryBackup backup;
  Row w;
  w.set("NroAut", nroAut);
  w.set("MarcaAut", marca);
  const ResultSet found = SQLSELECT("Asient", {}, w);
  if (found.empty()) return backup;
  if (!SQLINICIATRANSACTION("Asient")) return std::nullopt;
  for (const Row& a : found) {
    SavedEntry e = entryAsStored(a.get("NroAsi").number());
    Row byAsi;
    byAsi.set("NroAsi", e.nroAsi);
    if (!SQLDELETE("MovAsie", byAsi) || !SQLDELETE("Asient", byAsi)) {
      SQLDESHACERTRANSACCION("Asient");
      return std::nullopt;
    }
    backup.entries.push_back(std::move(e));
  }
  if (!SQLFINTRANSACTION("Asient")) return std::nullopt;
  return backup;
}

}  // namespace

bool borraMovimientos(double nroLiq) {
  const Row w = byNroLiq(nroLiq);
  if (!SQLDELETE("MRec2", w) || !SQLDELETE("MRec", w)) return false;
  runStatus("Rehabilitando licencias de la Liquidación...");
  Row libre;
  libre.set("NroLiq", 0.0);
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
  if (liq.get("Confirm").logical()) return abandon(PeriodDeleteResult::Confirmed);
  if (!SQLDELETE("MLiq", byNroLiq(nroLiq)) || !borraMovimientos(nroLiq))
    return abandon(PeriodDeleteResult::Failed);
  std::optional<EntryBackup> entry = EntryBackup();
  if (withEntry) {
    entry = borraAsiento(liq.get("NroAut").number(), liq.get("MarcaAut").text());
    if (!entry) return abandon(PeriodDeleteResult::Failed);
  }
  if (!SQLFINTRANSACTION("MLiq")) {
    SQLDESHACERTRANSACCION("MLiq");
    if (!entry->entries.empty()) undoJournalEntry(*entry);
    return PeriodDeleteResult::Failed;
  }
  return PeriodDeleteResult::Deleted;
}

}  // namespace rd

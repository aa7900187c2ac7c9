#include "payroll/run/journal_entry.h"

#include <cmath>

#include "common/helpers/rounding.h"
#include "data/sql/sql.h"

namespace rd {

namespace {

constexpr const char* kAsient = "Asient";
constexpr const char* kMovAsie = "MovAsie";

double highest(const char* column) {
  ResultSet rows =
      SQLQUERY(kAsient, std::string("SELECT MAX(\"") + column + "\") AS M FROM \"Asient\"");
  return rows.empty() ? 0 : std::atof(rows.front().get("M").text().c_str());
}

WhereMap byNumber(double nroAsi) {
  WhereMap w;
  w.set("NroAsi", nroAsi);
  return w;
}

// Rows as read carry NroReg last; it is no column.
Row withoutNroReg(Row r) {
  r.erase("NroReg");
  return r;
}

}  // namespace

std::optional<EntryBackup> writeJournalEntry(const JournalEntry& entry, const std::string& marca,
                                             Date fecha, const std::string& descrip, double& nroAsi,
                                             double& nroAut) {
  if (!SQLINICIATRANSACTION(kAsient)) return std::nullopt;
  double asi = 0, aut = nroAut;
  if (aut != 0) {
    WhereMap w;
    w.set("NroAut", aut);
    w.set("MarcaAut", marca);
    ResultSet found = SQLSELECT(kAsient, {"NroAsi"}, w);
    if (!found.empty()) asi = found.front().get("NroAsi").number();
  }
  if (asi == 0 || aut == 0) {
    asi = highest("NroAsi") + 1;
    aut = highest("NroAut") + 1;
  }

  EntryBackup backup;
  backup.nroAsi = asi;
  ResultSet old = SQLSELECT(kAsient, {}, byNumber(asi));
  if (!old.empty()) backup.asient = withoutNroReg(old.front());
  for (Row& r : SQLSELECT(kMovAsie, {}, byNumber(asi)))
    backup.movAsie.push_back(withoutNroReg(std::move(r)));

  Row header{{"NroAsi", asi},
             {"Fecha", fecha},
             {"Descrip", descrip},
             {"Debe", roundHalfAway(entry.debe, 2)},
             {"Haber", roundHalfAway(entry.haber, 2)},
             {"NroAut", aut},
             {"MarcaAut", marca}};
  if (backup.asient)
    SQLUPDATE(kAsient, header, byNumber(asi));
  else
    SQLINSERT(kAsient, header);
  SQLDELETE(kMovAsie, byNumber(asi));
  std::vector<Row> lines;
  for (const auto& [account, sum] : entry.cuentas) {
    // The side is decided on the amount in cents, so a sum that cancels out is a debit of 0.
    const double cents = roundHalfAway(sum, 2);
    lines.push_back(Row{{"NroAsi", asi},
                        {"Anali", account},
                        {"DH", cents >= 0 ? 1 : 2},
                        {"Importe", std::fabs(cents)}});
  }
  SQLINSERTLOTE(kMovAsie, lines);
  if (!SQLFINTRANSACTION(kAsient)) return std::nullopt;
  nroAsi = asi;
  nroAut = aut;
  return backup;
}

bool undoJournalEntry(const EntryBackup& backup) {
  if (!SQLINICIATRANSACTION(kAsient)) return false;
  SQLDELETE(kAsient, byNumber(backup.nroAsi));
  SQLDELETE(kMovAsie, byNumber(backup.nroAsi));
  if (backup.asient) SQLINSERT(kAsient, *backup.asient);
  SQLINSERTLOTE(kMovAsie, backup.movAsie);
  return SQLFINTRANSACTION(kAsient);
}

}  // namespace rd

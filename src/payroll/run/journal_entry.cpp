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

namespace {

SavedEntry saved(double nroAsi) {
  SavedEntry e;
  e.nroAsi = nroAsi;
  ResultSet old = SQLSELECT(kAsient, {}, byNumber(nroAsi));
  if (!old.empty()) e.asient = withoutNroReg(old.front());
  for (Row& r : SQLSELECT(kMovAsie, {}, byNumber(nroAsi)))
    e.movAsie.push_back(withoutNroReg(std::move(r)));
  return e;
}

void remove(double nroAsi) {
  SQLDELETE(kAsient, byNumber(nroAsi));
  SQLDELETE(kMovAsie, byNumber(nroAsi));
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
  // Every entry that carries the mark, oldest first.
  ResultSet marked = SQLQUERY(
      kAsient,
      "SELECT \"NroAsi\", \"NroAut\" FROM \"Asient\" WHERE \"MarcaAut\" = ? ORDER BY \"NroAsi\"",
      {Value(marca)});
  if (asi == 0 && !marked.empty()) {
    asi = marked.front().get("NroAsi").number();
    aut = marked.front().get("NroAut").number();
  }
  if (asi == 0 || aut == 0) {
    asi = highest("NroAsi") + 1;
    aut = highest("NroAut") + 1;
  }

  EntryBackup backup;
  backup.entries.push_back(saved(asi));
  for (const Row& m : marked) {
    const double other = m.get("NroAsi").number();
    if (other == asi) continue;
    backup.entries.push_back(saved(other));
    remove(other);
  }

  Row header{{"NroAsi", asi},
             {"Fecha", fecha},
             {"Descrip", descrip},
             {"Debe", roundHalfAway(entry.debe, 2)},
             {"Haber", roundHalfAway(entry.haber, 2)},
             {"NroAut", aut},
             {"MarcaAut", marca}};
  if (backup.entries.front().asient)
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

SavedEntry entryAsStored(double nroAsi) {
  return saved(nroAsi);
}

bool undoJournalEntry(const EntryBackup& backup) {
  if (!SQLINICIATRANSACTION(kAsient)) return false;
  for (const SavedEntry& e : backup.entries) {
    remove(e.nroAsi);
    if (e.asient) SQLINSERT(kAsient, *e.asient);
    SQLINSERTLOTE(kMovAsie, e.movAsie);
  }
  return SQLFINTRANSACTION(kAsient);
}

}  // namespace rd

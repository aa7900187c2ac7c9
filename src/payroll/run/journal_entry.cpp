/*
 * Writes and removes a period's journal entry in the accounting tables: Asient holds one header
 * row per entry and MovAsie holds its account lines. Each operation runs in a transaction on the
 * accounting database. writeJournalEntry picks the entry's numbers, deletes any other entry
 * carrying the same mark, updates or inserts the header, and replaces all of its lines.
 */
#include "payroll/run/journal_entry.h"

#include <cmath>

#include "data/sql/sql.h"
#include "value/rounding.h"

namespace rd {

namespace {

constexpr const char* kAsient = "Asient";
constexpr const char* kMovAsie = "MovAsie";

// Largest value of the column in Asient, parsed from text; 0 when the query returns no row.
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

// Deletes the lines first, then the header, both by entry number.
void remove(double nroAsi) {
  SQLDELETE(kMovAsie, byNumber(nroAsi));
  SQLDELETE(kAsient, byNumber(nroAsi));
}

}  // namespace

bool writeJournalEntry(const JournalEntry& entry, const std::string& marca, Date fecha,
                       const std::string& descrip, double& nroAsi, double& nroAut) {
  if (!SQLINICIATRANSACTION(kAsient)) return false;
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
  // When the automatic number is unknown or not found, the oldest entry with the mark is reused
  // with its own automatic number.
  if (asi == 0 && !marked.empty()) {
    asi = marked.front().get("NroAsi").number();
    aut = marked.front().get("NroAut").number();
  }
  // Example: nothing found, with MAX(NroAsi) 41 and MAX(NroAut) 7, gives 42 and 8. An entry found
  // with automatic number 0 also gets new numbers.
  if (asi == 0 || aut == 0) {
    asi = highest("NroAsi") + 1;
    aut = highest("NroAut") + 1;
  }

  // Deletes every marked entry except the chosen one.
  for (const Row& m : marked) {
    const double other = m.get("NroAsi").number();
    if (other != asi) remove(other);
  }

  Row header{{"NroAsi", asi},
             {"Fecha", fecha},
             {"Descrip", descrip},
             {"Debe", roundHalfAway(entry.debe, 2)},
             {"Haber", roundHalfAway(entry.haber, 2)},
             {"NroAut", aut},
             {"MarcaAut", marca}};
  if (!SQLSELECT(kAsient, {"NroAsi"}, byNumber(asi)).empty())
    SQLUPDATE(kAsient, header, byNumber(asi));
  else
    SQLINSERT(kAsient, header);
  // The old lines are deleted and rewritten in one batch, so the entry holds exactly
  // entry.cuentas.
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
  if (!SQLFINTRANSACTION(kAsient)) return false;
  // The output numbers are set only after a successful commit; on failure they keep the caller's
  // values.
  nroAsi = asi;
  nroAut = aut;
  return true;
}

bool removeJournalEntry(double nroAut, const std::string& marca) {
  WhereMap w;
  w.set("NroAut", nroAut);
  w.set("MarcaAut", marca);
  if (!SQLINICIATRANSACTION(kAsient)) return false;
  const ResultSet found = SQLSELECT(kAsient, {"NroAsi"}, w);
  // The read status is taken before the deletions run. The result is false when the lookup failed,
  // even if the commit succeeds.
  const bool read = sqlLastReadOk();
  for (const Row& a : found) remove(a.get("NroAsi").number());
  return SQLFINTRANSACTION(kAsient) && read;
}

}  // namespace rd

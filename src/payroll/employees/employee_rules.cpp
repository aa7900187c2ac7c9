/*
 * Holds the employee rules that need no window. It builds a CUIL by trying check digits, works out
 * seniority from entry and exit dates, checks detail rows for overlaps and duplicates, applies a
 * leave concept's month range and yearly limit, and saves changed rows. The row checks all take
 * the rows and a `self` index to skip, so a row being edited is never compared with itself. Rows
 * carry the Baja, Modif and Reg flags. live() reads Baja, and saveDetailRows reads all three along
 * with the "_Old" key columns that rememberKey copies.
 */
#include "payroll/employees/employee_rules.h"

#include <cmath>

#include "data/sql/sql.h"
#include "forms/base/cuit.h"
#include "value/rounding.h"

namespace rd::employees {
namespace {

// Only spaces are stripped, not tabs. An all-blank or empty string gives "".
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool live(const Row& row) {
  return row.get("Baja").number() == 0;
}

bool within(Date d, Date from, Date to) {
  return !d.empty() && from <= d && d <= to;
}

}  // namespace

std::string creaCuil(const std::string& nroDoc, int sexPosition) {
  std::string digits = trim(nroDoc);
  // An empty or all-blank number also lands here, because find_first_not_of finds nothing in it.
  if (digits.find_first_not_of("0 ") == std::string::npos) return {};
  // Padding to nine and then keeping the last eight turns "1234567" into "001234567" and then
  // "01234567". A longer number such as "123456789" gives "23456789".
  if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
  const std::string middle = digits.substr(digits.size() - 8);
  std::vector<std::string> prefixes;
  // Position 1 tries 20, 23 and 24, position 2 tries only 27, and any other value tries 30.
  if (sexPosition == 1)
    prefixes = {"20", "23", "24"};
  else if (sexPosition == 2)
    prefixes = {"27"};
  else
    prefixes = {"30"};
  // Candidates are tried prefix by prefix and digit by digit from '0', and the first one ValCuit
  // accepts is returned. So with position 1, a valid "20-" number wins over a "23-" one.
  for (const std::string& prefix : prefixes) {
    for (char digit = '0'; digit <= '9'; ++digit) {
      const std::string candidate = prefix + "-" + middle + "-" + digit;
      if (ValCuit(candidate)) return candidate;
    }
  }
  return {};
}

bool modalityHasHours(int m) {
  return m == 1 || m == 12 || m == 14 || m == 21 || m == 24 || (m >= 201 && m <= 204) ||
         (m >= 211 && m <= 213) || (m >= 221 && m <= 223);
}

Seniority seniorityOf(Date entry, Date exit) {
  Seniority s;
  // If either date is empty, every field stays zero.
  if (entry.empty() || exit.empty()) return s;
  // Example: 730 days gives years 1.9986, antig 2.00 and anios 1. Then months = 11.98 gives meses
  // 11, and dias = round(0.98 × 30) = 30.
  s.totalDias = static_cast<int>(exit.days() - entry.days());
  const double years = s.totalDias / 365.25;
  s.antig = roundHalfAway(years, 2);
  s.anios = static_cast<int>(std::floor(years));
  const double months = (years - s.anios) * 12;
  s.meses = static_cast<int>(std::floor(months));
  s.dias = static_cast<int>(roundHalfAway((months - s.meses) * 30, 0));
  return s;
}

void addSeniorityColumns(Row& row) {
  const Seniority s = seniorityOf(row.get("F_Ing").date(), row.get("F_Egr").date());
  row.set("TotalDias", Value(s.totalDias));
  row.set("Antig", Value(s.antig));
  row.set("Anios", Value(s.anios));
  row.set("Meses", Value(s.meses));
  row.set("Dias", Value(s.dias));
}

// Only rows whose Baja is 0 count. The rows must already carry TotalDias from addSeniorityColumns.
int liveSeniorityDays(const DetailRows& rows) {
  int total = 0;
  for (const Row& r : rows)
    if (live(r)) total += static_cast<int>(r.get("TotalDias").number());
  return total;
}

// Uses the same 365.25-day year as seniorityOf, so totals match the per-row Antig.
double yearsOf(double days) {
  return roundHalfAway(days / 365.25, 2);
}

Overlap periodOverlap(const DetailRows& rows, const char* fromColumn, const char* toColumn,
                      Date from, Date to, int self) {
  // The bounds are swapped if needed so that from <= to for every test below.
  if (to < from) std::swap(from, to);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    if (i == self) continue;
    const Date a = rows[i].get(fromColumn).date(), b = rows[i].get(toColumn).date();
    // The tests run in order: the new start inside another period wins over the new end inside it,
    // which wins over enclosing it. The first conflicting row decides the result.
    if (within(from, a, b)) return Overlap::Start;
    if (within(to, a, b)) return Overlap::End;
    if (!a.empty() && from <= a && b <= to) return Overlap::Encloses;
  }
  return Overlap::None;
}

std::string leaveConceptRefusal(const Row& conceptRow, const DetailRows& leaves, int self,
                                Date start, int days, bool& conceptMissing) {
  // An empty concept returns "" like an accepted leave, so the caller must test conceptMissing
  // first.
  conceptMissing = conceptRow.empty();
  if (conceptMissing) return "";
  const int kind = static_cast<int>(conceptRow.get("IndRec").number());
  // Only IndRec values 2, 13 and 15 pass.
  if (kind != 2 && kind != 13 && kind != 15) {
    return "Debe ingresar un concepto cuyo indicador de recibo sea alguno de los de la siquiente "
           "lista:\n\n.Vacaciones\n.Maternidad\n.Licencia";
  }
  int first = static_cast<int>(conceptRow.get("dMesLic").number());
  int last = static_cast<int>(conceptRow.get("hMesLic").number());
  // A zero month bound means no bound, so the range becomes 1 to 12.
  if (first == 0) first = 1;
  if (last == 0) last = 12;
  if (start.month() < first)
    return "La licencia puede tomarse a partir del mes: " + std::to_string(first);
  if (start.month() > last)
    return "La licencia puede tomarse hasta el mes: " + std::to_string(last);
  int maximum = static_cast<int>(conceptRow.get("MaxDiasLic").number());
  // A zero maximum means 999 days.
  if (maximum == 0) maximum = 999;
  int taken = 0;
  const double code = conceptRow.get("Cod").number();
  for (int i = 0; i < static_cast<int>(leaves.size()); ++i) {
    const Row& l = leaves[i];
    // Counts the other leaves of the same concept whose start falls in the new leave's year. Rows
    // marked for deletion are counted as well.
    if (i == self || l.get("Concep").number() != code) continue;
    if (l.get("F_Ini").date().year() == start.year())
      taken += static_cast<int>(l.get("Dias").number());
  }
  // Example: maximum 14, taken 10 and days 5 gives 15 > 14, so the leave is refused with 4 days
  // available.
  if (taken + days > maximum) {
    return "La cantidad máxima por año para la licencia es: " + std::to_string(maximum) +
           "\nDías tomados anteriormente: " + std::to_string(taken) +
           "\nDías disponibles: " + std::to_string(maximum - taken);
  }
  return "";
}

bool liveDuplicate(const DetailRows& rows, const char* column, const std::string& value, int self) {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    // Both sides are trimmed, so " 12 " matches "12". Rows marked for deletion never count as
    // duplicates.
    if (i != self && live(rows[i]) && trim(rows[i].get(column).text()) == trim(value)) return true;
  }
  return false;
}

void rememberKey(Row& row, const std::vector<std::string>& keyColumns) {
  // Must run when the row is read and before any edit. Otherwise the "_Old" columns would hold the
  // edited key.
  for (const std::string& k : keyColumns) row.set("_Old" + k, row.get(k));
}

bool saveDetailRows(const std::string& table, const DetailRows& rows,
                    const std::vector<std::string>& columns,
                    const std::vector<std::string>& keyColumns, const Row& ownerKey) {
  // Where clause: the owner key plus the key values the row had when read.
  auto storedKey = [&](const Row& r) {
    WhereMap where = ownerKey;
    for (const std::string& k : keyColumns) where.set(k, r.get("_Old" + k));
    return where;
  };
  // The written row is the owner key plus the listed columns, so the owner's columns are always
  // written.
  auto written = [&](const Row& r) {
    Row out = ownerKey;
    for (const std::string& c : columns) out.set(c, r.get(c));
    return out;
  };
  // Only rows read from the table (Reg != 0) are deleted. A row added and then marked Baja is
  // never written. Deleting first frees keys that later updates or inserts may take.
  for (const Row& r : rows)
    if (r.get("Modif").logical() && !live(r) && r.get("Reg").number() != 0)
      if (!SQLDELETE(table, storedKey(r))) return false;
  for (const Row& r : rows)
    if (r.get("Modif").logical() && live(r) && r.get("Reg").number() != 0)
      if (!SQLUPDATE(table, written(r), storedKey(r))) return false;
  for (const Row& r : rows)
    if (r.get("Modif").logical() && live(r) && r.get("Reg").number() == 0)
      if (!SQLINSERT(table, written(r))) return false;
  // The first failing statement stops the save, and the statements already run are not undone
  // here.
  return true;
}

}  // namespace rd::employees

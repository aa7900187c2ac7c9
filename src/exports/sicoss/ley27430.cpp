/*
 * Computes the Ley 27.430 amount of a SICOSS employee row and the amount to deduct from it.
 * SemesterDays builds, for one half-year, twelve monthly day slots per employee. Each receipt's
 * month takes the days of that employee's first MSitRev row for the receipt's period, and table
 * Anter's days are then added on top. NIMPORTELEY27430 scales a yearly base by the row's days and
 * vacation days. When the row has S.A.C., it also adds half a share of the half-year's days, which
 * it gets from a caller-supplied function. importeADetraerLey27430 then bounds that amount against
 * the taxable remuneration.
 */
#include "exports/sicoss/ley27430.h"

#include <algorithm>
#include <map>
#include <string>

#include "common/helpers/convert.h"
#include "common/helpers/justify.h"
#include "data/sql/sql.h"
#include "payroll/run/model/period_key.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Six-month window: {2020, 7} spans 2020-07-01 to 2020-12-31, because last = 12 and daysInMonth
// gives 31; holds(9) is true and holds(6) is false.
struct HalfYear {
  int year = 0;
  int firstMonth = 1;  // 1 or 7
  Date from() const { return Date::fromYmd(year, firstMonth, 1); }
  Date to() const {
    const int last = firstMonth + 5;
    return Date::fromYmd(year, last, Date::daysInMonth(year, last));
  }
  bool holds(int month) const { return month >= firstMonth && month < firstMonth + 6; }
};

// Months 1 to 6 fall in the first half; every other month falls in the half starting in July.
HalfYear halfYearOf(Date date) {
  return {date.year(), date.month() <= 6 ? 1 : 7};
}

// Monthly base of the Ley 27.430 computation by year and daily hours.
double baseAmount(int year, double hours) {
  struct Scale {
    double full, upTo4, five, sixToSeven;
  };
  static const Scale k2018{2400, 1200, 1320, 1584};
  static const Scale k2019{7003.68, 3501.84, 3852.03, 4622.43};
  // Years before 2018 or after 2022 get no scale and a base of 0; 2019 to 2022 share one scale.
  const Scale* scale = year == 2018 ? &k2018 : (year >= 2019 && year <= 2022 ? &k2019 : nullptr);
  if (!scale) return 0;
  // Zero hours counts as a full day, as does 7 or more; for example, year 2019 with 5 hours gives
  // 3852.03.
  if (hours == 0 || hours >= 7) return scale->full;
  if (hours <= 4) return scale->upTo4;
  if (hours == 5) return scale->five;
  if (hours >= 6) return scale->sixToSeven;
  return 0;
}

}  // namespace

SemesterDays::SemesterDays(Date date, std::optional<double> legajo) {
  // An empty date leaves months_ empty, so days() returns 0 for every employee.
  if (date.empty()) return;
  const HalfYear half = halfYearOf(date);
  std::string employee;
  if (legajo) {
    employee = " AND Legajo = ?";
  }
  // The employee's parameter goes last so it matches the trailing "Legajo = ?" appended to each
  // query.
  auto withEmployee = [&](std::vector<Value> p) {
    if (legajo) p.push_back(*legajo);
    return p;
  };

  // First situation row of each employee and month of the half-year.
  std::map<std::pair<int, std::string>, double> situationDays;
  const std::string firstKey = periodoMes(half.year, half.firstMonth);
  const std::string lastKey = periodoMes(half.year, half.firstMonth + 5);
  for (const Row& r :
       SQLQUERY("MSitRev",
                "SELECT Legajo, Periodo, DiasTra FROM MSitRev WHERE Periodo >= ? AND Periodo <= ?" +
                    employee + " ORDER BY rowid",
                withEmployee({firstKey, lastKey}))) {
    // Rows arrive in rowid order and try_emplace keeps the first per (Legajo, Periodo), so later
    // duplicates are ignored.
    situationDays.try_emplace({static_cast<int>(r.get("Legajo").number()), r.get("Periodo").text()},
                              r.get("DiasTra").number());
  }
  // The receipts of the half-year are found employee by employee (MRec_Fecha: Legajo, F_Ref),
  // not by walking every period's receipts; without an employee, those of the employee file,
  // the only ones a declaration asks for.
  const std::string receipts =
      legajo ? "SELECT Legajo, F_Ref FROM MRec WHERE F_Ref >= ? AND F_Ref <= ? AND Legajo = ?"
             : "SELECT MRec.Legajo AS Legajo, MRec.F_Ref AS F_Ref FROM Temple CROSS JOIN MRec ON "
               "MRec.Legajo = Temple.Cod WHERE MRec.F_Ref >= ? AND MRec.F_Ref <= ?";
  // The month slot is assigned, not added, so two receipts in one month count its situation days
  // once; a receipt with no situation row for its period leaves its slot as it was.
  for (const Row& r : SQLQUERY("MRec", receipts, withEmployee({half.from(), half.to()}))) {
    const int cod = static_cast<int>(r.get("Legajo").number());
    const Date ref = r.get("F_Ref").date();
    auto it = situationDays.find({cod, periodoMes(ref)});
    if (it != situationDays.end())
      months_[cod][static_cast<std::size_t>(ref.month() - 1)] = it->second;
  }
  // AnioMes bounds are the year plus a zero-padded month: half {2021, 7} queries "202107" to
  // "202112".
  const std::string year = std::to_string(half.year);
  for (const Row& r :
       SQLQUERY("Anter",
                "SELECT Legajo, AnioMes, DiasTra FROM Anter WHERE AnioMes >= ? AND AnioMes <= ?" +
                    employee,
                withEmployee({year + RJUST(half.firstMonth, "0", 2),
                              year + RJUST(half.firstMonth + 5, "0", 2)}))) {
    const std::string anioMes = r.get("AnioMes").text();
    // The string range can still admit malformed or other-year values, so the length, year and
    // month are checked again here.
    if (anioMes.size() != 6 || anioMes.substr(0, 4) != year) continue;
    const int month = static_cast<int>(leadingNumber(anioMes.substr(4)));
    if (!half.holds(month)) continue;
    const int cod = static_cast<int>(r.get("Legajo").number());
    // Added onto the receipt-based days; an employee with only Anter rows gets an entry created
    // here.
    months_[cod][static_cast<std::size_t>(month - 1)] += r.get("DiasTra").number();
  }
}

double SemesterDays::days(double legajo) const {
  // The legajo is truncated to int, as the keys were; an unknown employee gives 0.
  auto it = months_.find(static_cast<int>(legajo));
  if (it == months_.end()) return 0;
  double total = 0;
  for (double d : it->second) total += d;
  return total;
}

double NDIASTRABAJADOSSEMESTRE(double legajo, Date date) {
  // Each call builds a one-employee SemesterDays, which costs three queries.
  return SemesterDays(date, legajo).days(legajo);
}

double NIMPORTELEY27430(SicossRow& row, bool withVacations, const SemesterDaysFn& semesterDays) {
  const Date ref = row[62].date();
  double base = 0;
  // A base exists only for reference dates from February 2018 on and for a modality other than 99.
  // Example: base 7003.68 and 30 days give 7003.68; with S.A.C. and 180 semester days, 3501.84 is
  // added, for 10505.52.
  if (!ref.empty() && ref >= Date::fromYmd(2018, 2, 1) && row.n(11) != 99) {
    base = baseAmount(ref.year(), row.n(63));
  }
  const double days = row.n(42);
  double result = base / 30 * days;
  std::string text = plainNumber(base) + " / 30 * " + plainNumber(days);
  // Vacation days raise the result but are not written into the text.
  if (withVacations) result += base / 30 * row.n(60);
  // The semester days are requested only when S.A.C. (element 38) is nonzero, using the employee
  // code from element 61.
  if (row.n(38) != 0) {
    const double semester = semesterDays(row.n(61), ref);
    result += base / 180 * semester * 0.5;
    text += " + " + plainNumber(base) + " / 180 * " + plainNumber(semester) + " * .5";
  }
  text += " = " + plainNumber(result);
  row[64] = text;
  return result;
}

double importeADetraerLey27430(double base, double minimum, double nLey) {
  double amount = 0;
  // With a minimum of 10000: a base of 9000 gives 0, 15000 gives 5000, and 25000 with nLey 7000
  // gives min(7000, 15000) = 7000; a negative nLey is clamped to 0.
  if (base < minimum) {
    amount = 0;
  } else if (base <= 2 * minimum) {
    amount = base - minimum;
  } else {
    amount = std::min(nLey, base - minimum);
  }
  return std::max(0.0, amount);
}

}  // namespace rd

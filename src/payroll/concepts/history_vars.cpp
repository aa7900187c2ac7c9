/*
 * Computes the history variables a formula can name from an employee's stored receipts, previous
 * pay and employment situations. monthsRead fixes the run of months each variable looks at from
 * the receipt's reference date, and historyMonthsOf joins those runs into what storage is asked
 * for. Most compute functions build one value per month of that run, then reduce it to a best, a
 * sum, a count or an average. Amounts are added through cents helpers, and the amount variables
 * append the months they used to the explanation text.
 */
#include "payroll/concepts/history_vars.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <vector>

#include "common/helpers/dates.h"
#include "common/helpers/pictures.h"
#include "payroll/run/model/period_key.h"
#include "value/cp1252.h"
#include "value/rounding.h"

namespace rd {
namespace {

using V = HistoryVariable;

// The month of a previous-pay row ("YYYYMM", MonthSpan's count), -1 when unreadable.
int previousPayMonth(const PreviousPay& p) {
  int ym = 0;
  auto r = std::from_chars(p.AnioMes.data(), p.AnioMes.data() + p.AnioMes.size(), ym);
  // Exactly six characters and a month from 1 to 12 are required, so 2024AB and 202413 give -1,
  // while 202403 gives 2024*12 + 2 = 24290.
  if (r.ec != std::errc() || p.AnioMes.size() != 6 || ym % 100 < 1 || ym % 100 > 12) return -1;
  return ym / 100 * 12 + ym % 100 - 1;
}

// Amounts are held to the cent: every addend is rounded to 2 decimals and the sums are exact.
void addTo(double& sum, double amount) {
  sum = addAmounts(sum, amount);
}

double remunerationOf(const StoredReceipt& r, bool includeVacations) {
  // Worked in cents: Suj_Ret 1500, Agui 200 and Vaca 300 give 1000 without vacations and 1300 with
  // them.
  return fromCents(toCents(r.Suj_Ret) - toCents(r.Agui) - (includeVacations ? 0 : toCents(r.Vaca)));
}

// CR LF, the month's name left-justified to 10 characters, ": " and the amount.
void appendMonthLine(std::string& detail, int month, double amount) {
  std::string name = NOMBREMES(Value(MonthSpan::calendarMonth(month)));
  // Padding counts UTF-8 characters, not bytes, so accented month names line up; names longer than
  // 10 characters are not cut.
  name.append(10 - std::min<std::size_t>(10, utf8Length(name)), ' ');
  detail += "\r\n" + name + ": " + CPICCEROS(amount);
}

// The part of the year of `month` when the year is cut in parts of `monthsPerPart` months.
MonthSpan partOfYear(int month, int monthsPerPart) {
  // Rounds the month within its year down to a multiple of monthsPerPart. Callers pass 6, 4 and 3,
  // which divide 12, so a part never crosses a year end. August 2024 (24295) in parts of 4 gives
  // 24292..24295, May to August.
  const int first = month - month % 12 + month % 12 / monthsPerPart * monthsPerPart;
  return {first, first + monthsPerPart - 1};
}

// One amount per month of a run, oldest first; months outside it are left out.
struct MonthAmounts {
  MonthSpan months;
  std::vector<double> amounts;

  explicit MonthAmounts(MonthSpan m) : months(m), amounts(m.size(), 0.0) {}
  double* at(int month) {
    // A month outside the run gives null, so add silently drops that amount.
    return months.contains(month) ? &amounts[month - months.first] : nullptr;
  }
  void add(int month, double amount) {
    if (double* a = at(month)) addTo(*a, amount);
  }
  void appendNonZero(std::string& detail) const {
    for (int k = 0; k < months.size(); ++k)
      if (amounts[k] != 0) appendMonthLine(detail, months.first + k, amounts[k]);
  }
};

// The remuneration of each of the months (LlenaTabRemAnual): the receipts of other periods that
// count for the bonus, the lines of the receipt in evaluation when its period counts, and the
// previous pay.
MonthAmounts remunerationByMonth(const HistoryContext& c, MonthSpan months) {
  MonthAmounts b(months);
  for (const StoredReceipt& r : c.history.receipts) {
    // Receipts of the period in evaluation are skipped here, because that period is counted from
    // c.lines below when it counts.
    if (r.NroLiq == c.nroLiq || r.F_Ref.empty()) continue;
    // Period type 5 never counts, type 6 counts only when vacations are included, and a period not
    // marked for the SAC is left out.
    if (r.Per_Liq == 5 || (r.Per_Liq == 6 && !c.includeVacations) || !r.lMejRemSem) continue;
    b.add(MonthSpan::of(r.F_Ref), remunerationOf(r, c.includeVacations));
  }
  if (c.countCurrentPeriod) {
    for (const ConceptLinePtr& l : c.lines) {
      // Lines with nBaja or Puente set, or with indicator 3, are left out.
      if (l->nBaja != 0 || l->Puente != 0 || l->IndRec == 3) continue;
      std::int64_t v = toCents(l->Suj_Ret) - toCents(l->nImpAgui);
      if (!c.includeVacations) v -= toCents(l->nImpVaca);
      b.add(MonthSpan::of(c.fRef), fromCents(v));
    }
  }
  // Previous pay lands in the same month slots, so a month with both a receipt and previous pay
  // adds them.
  for (const PreviousPay& p : c.history.previous) b.add(previousPayMonth(p), p.SujRet);
  return b;
}

// The months before fRef's: stored receipts add their total (or remuneration), previous-pay
// rows their SujRet.
MonthAmounts payBefore(const HistoryContext& c, MonthSpan months, bool receiptTotal) {
  MonthAmounts b(months);
  for (const StoredReceipt& r : c.history.receipts)
    if (!r.F_Ref.empty())
      b.add(MonthSpan::of(r.F_Ref), receiptTotal ? r.Total : remunerationOf(r, c.includeVacations));
  for (const PreviousPay& p : c.history.previous) b.add(previousPayMonth(p), p.SujRet);
  return b;
}

}  // namespace

const char* nameOf(HistoryVariable v) {
  static constexpr const char* kNames[] = {
      "MEJREMSEM",           "MEJREMCUATRIMESTRE",   "MEJREMTRIMESTRE",
      "MESESTRABSEMESTRE",   "DIASSITREVSEMESTRE",   "DIASSITREVCUATRIMESTRE",
      "DIASSITREVTRIMESTRE", "TOTSUJRETMESANTERIOR", "MEJORSUELDOULTIMOS12MESES",
      "PROMSUJRETULT6MESES"};
  // Keeps the names in enum order, because the enum value indexes the array.
  static_assert(std::size(kNames) == std::size(kHistoryVariables));
  return kNames[static_cast<int>(v)];
}

MonthSpan monthsRead(HistoryVariable v, Date fRef) {
  if (fRef.empty()) return {};
  const int ref = MonthSpan::of(fRef);
  switch (v) {
    case V::MEJREMSEM:
    case V::MESESTRABSEMESTRE:
    case V::DIASSITREVSEMESTRE:
      return partOfYear(ref, 6);
    case V::MEJREMCUATRIMESTRE:
    case V::DIASSITREVCUATRIMESTRE:
      return partOfYear(ref, 4);
    case V::MEJREMTRIMESTRE:
    case V::DIASSITREVTRIMESTRE:
      return partOfYear(ref, 3);
    case V::TOTSUJRETMESANTERIOR:
      return {ref - 1, ref - 1};
    case V::MEJORSUELDOULTIMOS12MESES:
      return {ref - 12, ref - 1};
    case V::PROMSUJRETULT6MESES:
      return {ref - 6, ref - 1};
  }
  return {};
}

bool readsSituations(HistoryVariable v) {
  return v == V::DIASSITREVSEMESTRE || v == V::DIASSITREVCUATRIMESTRE ||
         v == V::DIASSITREVTRIMESTRE;
}

HistoryMonths historyMonthsOf(Date fRef) {
  HistoryMonths h;
  for (HistoryVariable v : kHistoryVariables) {
    MonthSpan& read = readsSituations(v) ? h.situations : h.receipts;
    // Days variables widen the situations run, and the others widen the receipts run. For fRef in
    // August 2024, receipts span August 2023 to December 2024 and situations span May to December
    // 2024.
    read = read.hull(monthsRead(v, fRef));
  }
  return h;
}

double bestRemuneration(const HistoryContext& c, HistoryVariable v, std::string& detail) {
  const MonthSpan months = monthsRead(v, c.fRef);
  if (months.empty()) return 0;
  detail += v == V::MEJREMSEM            ? "\r\nCálculo de la Mejor Remuneración del Semestre:"
            : v == V::MEJREMCUATRIMESTRE ? "\r\nCálculo de la Mejor Remuneración del Cuatrimestre:"
                                         : "\r\nCálculo de la Mejor Remuneración del Trimestre:";
  const MonthAmounts b = remunerationByMonth(c, months);
  double best = 0;
  for (int k = 0; k < months.size(); ++k) {
    // Every month of the run is listed, zeros included, unlike appendNonZero.
    appendMonthLine(detail, months.first + k, b.amounts[k]);
    // Starting from 0 keeps the result from going below 0.
    best = std::max(best, b.amounts[k]);
  }
  return best;
}

double remunerationPreviousMonth(const HistoryContext& c) {
  const MonthSpan months = monthsRead(V::TOTSUJRETMESANTERIOR, c.fRef);
  if (months.empty()) return 0;
  return payBefore(c, months, false).amounts.front();
}

double monthsWorkedHalfYear(const HistoryContext& c, std::string& names) {
  const MonthSpan months = monthsRead(V::MESESTRABSEMESTRE, c.fRef);
  names.clear();
  if (months.empty()) return 0;
  double count = 0;
  for (int m = months.first; m <= months.last; ++m) {
    // The reference month always counts. Another month needs a receipt of a different period dated
    // in it, or a previous-pay row for it.
    bool worked = m == MonthSpan::of(c.fRef);
    for (const StoredReceipt& r : c.history.receipts)
      worked = worked || (r.NroLiq != c.nroLiq && !r.F_Ref.empty() && MonthSpan::of(r.F_Ref) == m);
    for (const PreviousPay& p : c.history.previous) worked = worked || previousPayMonth(p) == m;
    if (!worked) continue;
    ++count;
    if (!names.empty()) names += ", ";
    names += NOMBREMES(Value(MonthSpan::calendarMonth(m)));
  }
  return count;
}

double situationDays(const HistoryContext& c, HistoryVariable v, double daysWorked) {
  const MonthSpan months = monthsRead(v, c.fRef);
  if (months.empty()) return 0;
  std::vector<double> b(months.size(), 0.0);
  // The month keys are compared as the one key builder writes them ("2024 1"); the last row of
  // a month holds.
  for (int k = 0; k < months.size(); ++k) {
    const int m = months.first + k;
    const std::string key = periodoMes(MonthSpan::yearOf(m), MonthSpan::calendarMonth(m));
    for (const SituationMonth& s : c.history.situations)
      if (s.Periodo == key) b[k] = s.DiasTra;
  }
  for (const PreviousPay& p : c.history.previous) {
    const int m = previousPayMonth(p);
    // Previous-pay days are added on top of the situation days of the same month.
    if (months.contains(m)) b[m - months.first] += p.DiasTra;
  }
  // The reference month takes daysWorked alone, replacing any stored or previous-pay days for it;
  // contains(Date) also checks that the date is not empty.
  if (months.contains(c.fRef)) b[MonthSpan::of(c.fRef) - months.first] = daysWorked;
  double sum = 0;
  for (double days : b) sum += days;
  return sum;
}

double hoursOfIndicator(const ConceptLines& lines, int indicator) {
  double sum = 0;
  for (const ConceptLinePtr& l : lines)
    if (l->nBaja == 0 && l->IndRec == indicator) addTo(sum, l->Unidad);
  return sum;
}

double bestPayLast12Months(const HistoryContext& c, std::string& detail) {
  const MonthSpan months = monthsRead(V::MEJORSUELDOULTIMOS12MESES, c.fRef);
  if (months.empty()) return 0;
  const MonthAmounts b = payBefore(c, months, true);
  detail += "\r\nCálculo del Mejor Sueldo Últimos 12 Meses:";
  b.appendNonZero(detail);
  // The run always holds twelve entries, so max_element never returns end; the max with 0 keeps a
  // negative best out.
  return std::max(0.0, *std::max_element(b.amounts.begin(), b.amounts.end()));
}

double averageLast6Months(const HistoryContext& c, std::string& detail) {
  const MonthSpan months = monthsRead(V::PROMSUJRETULT6MESES, c.fRef);
  if (months.empty()) return 0;
  const MonthAmounts b = payBefore(c, months, false);
  detail += "\r\nCálculo del Promedio Sujeto a Retenciones Últimos 6 Meses:";
  b.appendNonZero(detail);
  double sum = 0;
  int count = 0;
  for (double v : b.amounts)
    if (v != 0) {
      addTo(sum, v);
      ++count;
    }
  // Only non-zero months count: 1000, 2000, 3000 and three zero months give 6000 / 3 = 2000. The
  // quotient is not rounded, so 300.01 over three months gives 100.0033...; with no non-zero month
  // the result is 0.
  return count == 0 ? 0 : sum / count;
}

}  // namespace rd

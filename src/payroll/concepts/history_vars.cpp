#include "payroll/concepts/history_vars.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "common/helpers/dates.h"
#include "common/helpers/pictures.h"
#include "payroll/run/model/period_key.h"
#include "value/cp1252.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Months counted from year 0, so that ranges across a year end are plain integer ranges.
int monthIndex(int year, int month) {
  return year * 12 + month - 1;
}
int monthIndex(Date d) {
  return monthIndex(d.year(), d.month());
}
int monthOf(int index) {
  return index % 12 + 1;
}

// The month index of a previous-pay row ("YYYYMM"), -1 when unreadable.
int previousPayMonth(const PreviousPay& p) {
  int ym = 0;
  auto r = std::from_chars(p.AnioMes.data(), p.AnioMes.data() + p.AnioMes.size(), ym);
  if (r.ec != std::errc() || p.AnioMes.size() != 6 || ym % 100 < 1 || ym % 100 > 12) return -1;
  return monthIndex(ym / 100, ym % 100);
}

// Amounts are held to the cent: every addend is rounded to 2 decimals and the sums are exact.
void addTo(double& sum, double amount) {
  sum = addAmounts(sum, amount);
}

double remunerationOf(const StoredReceipt& r, bool includeVacations) {
  return fromCents(toCents(r.Suj_Ret) - toCents(r.Agui) - (includeVacations ? 0 : toCents(r.Vaca)));
}

// CR LF, the month's name left-justified to 10 characters, ": " and the amount.
void appendMonthLine(std::string& detail, int month, double amount) {
  std::string name = NOMBREMES(Value(month));
  name.append(10 - std::min<std::size_t>(10, utf8Length(name)), ' ');
  detail += "\r\n" + name + ": " + CPICCEROS(amount);
}

// First month (1-12) of the part of the year of `month` when the year is cut in parts of
// `monthsPerPart` months.
int partStart(int month, int monthsPerPart) {
  return (month - 1) / monthsPerPart * monthsPerPart + 1;
}

// Buckets of the `months` calendar months before fRef's month, oldest first: stored receipts
// add their total (or remuneration), previous-pay rows their SujRet.
std::vector<double> monthsBefore(const HistoryContext& c, int months, bool receiptTotal) {
  const int first = monthIndex(c.fRef) - months;
  std::vector<double> b(months, 0.0);
  for (const StoredReceipt& r : c.history.receipts) {
    if (r.F_Ref.empty()) continue;
    int k = monthIndex(r.F_Ref) - first;
    if (k >= 0 && k < months)
      addTo(b[k], receiptTotal ? r.Total : remunerationOf(r, c.includeVacations));
  }
  for (const PreviousPay& p : c.history.previous) {
    int k = previousPayMonth(p) - first;
    if (k >= 0 && k < months) addTo(b[k], p.SujRet);
  }
  return b;
}

void appendNonZeroMonths(const HistoryContext& c, const std::vector<double>& b,
                         std::string& detail) {
  const int first = monthIndex(c.fRef) - static_cast<int>(b.size());
  for (std::size_t k = 0; k < b.size(); ++k)
    if (b[k] != 0) appendMonthLine(detail, monthOf(first + static_cast<int>(k)), b[k]);
}

}  // namespace

MonthBuckets remunerationYear(const HistoryContext& c) {
  MonthBuckets b{};
  const int year = c.fRef.year();
  for (const StoredReceipt& r : c.history.receipts) {
    if (r.NroLiq == c.nroLiq || r.F_Ref.empty() || r.F_Ref.year() != year) continue;
    if (r.Per_Liq == 5 || (r.Per_Liq == 6 && !c.includeVacations) || !r.lMejRemSem) continue;
    addTo(b[r.F_Ref.month() - 1], remunerationOf(r, c.includeVacations));
  }
  if (c.countCurrentPeriod) {
    for (const ConceptLinePtr& l : c.lines) {
      if (l->nBaja != 0 || l->Puente != 0 || l->IndRec == 3) continue;
      std::int64_t v = toCents(l->Suj_Ret) - toCents(l->nImpAgui);
      if (!c.includeVacations) v -= toCents(l->nImpVaca);
      addTo(b[c.fRef.month() - 1], fromCents(v));
    }
  }
  for (const PreviousPay& p : c.history.previous) {
    int m = previousPayMonth(p);
    if (m >= 0 && m / 12 == year) addTo(b[monthOf(m) - 1], p.SujRet);
  }
  return b;
}

double bestRemuneration(const HistoryContext& c, int monthsPerPart, std::string& detail) {
  const char* heading = monthsPerPart == 6   ? "Cálculo de la Mejor Remuneración del Semestre:"
                        : monthsPerPart == 4 ? "Cálculo de la Mejor Remuneración del Cuatrimestre:"
                                             : "Cálculo de la Mejor Remuneración del Trimestre:";
  const MonthBuckets b = remunerationYear(c);
  detail += std::string("\r\n") + heading;
  const int start = partStart(c.fRef.month(), monthsPerPart);
  double best = 0;
  for (int m = start; m < start + monthsPerPart; ++m) {
    appendMonthLine(detail, m, b[m - 1]);
    best = std::max(best, b[m - 1]);
  }
  return best;
}

double remunerationPreviousMonth(const HistoryContext& c) {
  const int wanted = monthIndex(c.fRef) - 1;
  double total = 0;
  for (const StoredReceipt& r : c.history.receipts)
    if (!r.F_Ref.empty() && monthIndex(r.F_Ref) == wanted)
      addTo(total, remunerationOf(r, c.includeVacations));
  for (const PreviousPay& p : c.history.previous)
    if (previousPayMonth(p) == wanted) addTo(total, p.SujRet);
  return total;
}

double monthsWorkedHalfYear(const HistoryContext& c, std::string& names) {
  const int year = c.fRef.year();
  const int start = partStart(c.fRef.month(), 6);
  double count = 0;
  names.clear();
  for (int m = start; m < start + 6; ++m) {
    bool worked = m == c.fRef.month();
    for (const StoredReceipt& r : c.history.receipts)
      worked = worked || (r.NroLiq != c.nroLiq && !r.F_Ref.empty() && r.F_Ref.year() == year &&
                          r.F_Ref.month() == m);
    for (const PreviousPay& p : c.history.previous)
      worked = worked || previousPayMonth(p) == monthIndex(year, m);
    if (!worked) continue;
    ++count;
    if (!names.empty()) names += ", ";
    names += NOMBREMES(Value(m));
  }
  return count;
}

double situationDays(const HistoryContext& c, int monthsPerPart, double daysWorked) {
  MonthBuckets b{};
  // The month keys are compared as the one key builder writes them ("2024 1").
  for (int m = 1; m <= 12; ++m) {
    const std::string key = periodoMes(c.fRef.year(), m);
    for (const SituationMonth& s : c.history.situations)
      if (s.Periodo == key) b[m - 1] = s.DiasTra;
  }
  for (const PreviousPay& p : c.history.previous) {
    int m = previousPayMonth(p);
    if (m >= 0 && m / 12 == c.fRef.year()) b[monthOf(m) - 1] += p.DiasTra;
  }
  b[c.fRef.month() - 1] = daysWorked;
  const int start = partStart(c.fRef.month(), monthsPerPart);
  double sum = 0;
  for (int m = start; m < start + monthsPerPart; ++m) sum += b[m - 1];
  return sum;
}

double hoursOfIndicator(const ConceptLines& lines, int indicator) {
  double sum = 0;
  for (const ConceptLinePtr& l : lines)
    if (l->nBaja == 0 && l->IndRec == indicator) addTo(sum, l->Unidad);
  return sum;
}

double bestPayLast12Months(const HistoryContext& c, std::string& detail) {
  const std::vector<double> b = monthsBefore(c, 12, true);
  detail += "\r\nCálculo del Mejor Sueldo Últimos 12 Meses:";
  appendNonZeroMonths(c, b, detail);
  return std::max(0.0, *std::max_element(b.begin(), b.end()));
}

double averageLast6Months(const HistoryContext& c, std::string& detail) {
  const std::vector<double> b = monthsBefore(c, 6, false);
  detail += "\r\nCálculo del Promedio Sujeto a Retenciones Últimos 6 Meses:";
  appendNonZeroMonths(c, b, detail);
  double sum = 0;
  int count = 0;
  for (double v : b)
    if (v != 0) {
      addTo(sum, v);
      ++count;
    }
  return count == 0 ? 0 : sum / count;
}

}  // namespace rd

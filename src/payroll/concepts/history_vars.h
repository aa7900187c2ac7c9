#pragma once

#include <string>

#include "payroll/concepts/payroll_history.h"
#include "payroll/run/model/receipt_model.h"
#include "value/date.h"

namespace rd {

// The variables computed on demand from the stored history while a receipt is evaluated.
enum class HistoryVariable {
  MEJREMSEM,
  MEJREMCUATRIMESTRE,
  MEJREMTRIMESTRE,
  MESESTRABSEMESTRE,
  DIASSITREVSEMESTRE,
  DIASSITREVCUATRIMESTRE,
  DIASSITREVTRIMESTRE,
  TOTSUJRETMESANTERIOR,
  MEJORSUELDOULTIMOS12MESES,
  PROMSUJRETULT6MESES,
};
inline constexpr HistoryVariable kHistoryVariables[] = {
    HistoryVariable::MEJREMSEM,
    HistoryVariable::MEJREMCUATRIMESTRE,
    HistoryVariable::MEJREMTRIMESTRE,
    HistoryVariable::MESESTRABSEMESTRE,
    HistoryVariable::DIASSITREVSEMESTRE,
    HistoryVariable::DIASSITREVCUATRIMESTRE,
    HistoryVariable::DIASSITREVTRIMESTRE,
    HistoryVariable::TOTSUJRETMESANTERIOR,
    HistoryVariable::MEJORSUELDOULTIMOS12MESES,
    HistoryVariable::PROMSUJRETULT6MESES,
};

// The name formulas use.
const char* nameOf(HistoryVariable v);

// The months a variable reads for the reference date `fRef`, and the only ones: the half-year,
// four-month period or quarter of fRef's month, the month before it, or the twelve or six
// months before it. Of those months a days variable reads the employment situations and the
// previous pay, the others the stored receipts (by their own reference date) and the previous
// pay. Without a reference date a variable has no months.
MonthSpan monthsRead(HistoryVariable v, Date fRef);
bool readsSituations(HistoryVariable v);
// What the evaluation of a receipt dated `fRef` asks storage for: the months of every variable.
HistoryMonths historyMonthsOf(Date fRef);

// What a variable is computed from. Each appends its explanation lines (CR LF before each) to
// `detail`, and each gives 0 without a reference date.
struct HistoryContext {
  const EmployeeHistory& history;
  const ConceptLines& lines;  // the receipt in evaluation
  double nroLiq = 0;          // the period in evaluation
  Date fRef;
  bool includeVacations = false;   // company setting MejRem_IncVac
  bool countCurrentPeriod = true;  // the period counts for the SAC (CKB_MejRemSem)
};

// MEJREMSEM, MEJREMCUATRIMESTRE, MEJREMTRIMESTRE: the best month's remuneration of the part of
// the year (LlenaTabRemAnual over its months); not below 0.
double bestRemuneration(const HistoryContext& c, HistoryVariable v, std::string& detail);
// TOTSUJRETMESANTERIOR: the remuneration of the month before fRef's.
double remunerationPreviousMonth(const HistoryContext& c);
// MESESTRABSEMESTRE: months of fRef's half-year with a receipt of another period, a
// previous-pay row, or the reference month itself; `names` receives their names joined by ", ".
double monthsWorkedHalfYear(const HistoryContext& c, std::string& names);
// DIASSITREVSEMESTRE, DIASSITREVCUATRIMESTRE, DIASSITREVTRIMESTRE: the days worked of the part of
// the year (LlenaTabSitRevAnual over its months), the reference month's being `daysWorked`.
double situationDays(const HistoryContext& c, HistoryVariable v, double daysWorked);
// MEJORSUELDOULTIMOS12MESES: the best receipt total of the twelve months before fRef's month.
double bestPayLast12Months(const HistoryContext& c, std::string& detail);
// PROMSUJRETULT6MESES: the average remuneration of the non-zero months among the six before.
double averageLast6Months(const HistoryContext& c, std::string& detail);

// Sum of the quantities of the active lines of a receipt indicator (9 hours, 7 overtime).
double hoursOfIndicator(const ConceptLines& lines, int indicator);

}  // namespace rd

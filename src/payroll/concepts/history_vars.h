#pragma once

#include <array>
#include <string>

#include "payroll/concepts/payroll_history.h"
#include "payroll/run/model/receipt_model.h"
#include "value/date.h"

namespace rd {

// The history variables computed on demand while a receipt is evaluated. Each gives its value
// and appends its explanation lines (CR LF before each) to `detail`. Together they read only the
// stored receipts of HistoryMonths::ofReceipt (payroll_history.h) and the situations of the
// reference year, which is all the evaluation reads from storage: a variable that needs other
// months must widen them there.
struct HistoryContext {
  const EmployeeHistory& history;
  const ConceptLines& lines;  // the receipt in evaluation
  double nroLiq = 0;          // the period in evaluation
  Date fRef;
  bool includeVacations = false;   // company setting MejRem_IncVac
  bool countCurrentPeriod = true;  // the period counts for the SAC (CKB_MejRemSem)
};

using MonthBuckets = std::array<double, 12>;

// Remuneration of the year of fRef, by month (LlenaTabRemAnual).
MonthBuckets remunerationYear(const HistoryContext& c);
// Best month of the half-year, four-month period or quarter of fRef; not below 0.
double bestRemuneration(const HistoryContext& c, int monthsPerPart, std::string& detail);
// Remuneration of the month before fRef's (TotSujRetMesAnterior).
double remunerationPreviousMonth(const HistoryContext& c);
// Months of fRef's half-year with a receipt of another period, a previous-pay row, or the
// reference month itself; `names` receives their names joined by ", ".
double monthsWorkedHalfYear(const HistoryContext& c, std::string& names);
// Days worked of the half-year, four-month period or quarter (LlenaTabSitRevAnual).
double situationDays(const HistoryContext& c, int monthsPerPart, double daysWorked);
// Sum of the quantities of the active lines of a receipt indicator (9 hours, 7 overtime).
double hoursOfIndicator(const ConceptLines& lines, int indicator);
// Best receipt total of the twelve months before fRef's month.
double bestPayLast12Months(const HistoryContext& c, std::string& detail);
// Average remuneration of the non-zero months among the six before fRef's month.
double averageLast6Months(const HistoryContext& c, std::string& detail);

}  // namespace rd

#pragma once

#include <string>
#include <vector>

#include "payroll/concepts/formula/scale_tables.h"
#include "value/date.h"

namespace rd {

// A stored receipt of the employee (MRec joined with its period, MLiq).
struct StoredReceipt {
  double NroLiq = 0;
  Date F_Ref;
  double Per_Liq = 0;       // period type of the receipt
  bool lMejRemSem = false;  // the period counts for the SAC (MLiq.lMejRemSem)
  double Suj_Ret = 0;
  double Agui = 0;
  double Vaca = 0;
  double Total = 0;
};

// Pay of a month before the system was used (Anter).
struct PreviousPay {
  std::string AnioMes;  // "YYYYMM"
  double SujRet = 0;
  double DiasTra = 0;
};

// Days worked in a month (MSitRev), by the month key "2024 1".
struct SituationMonth {
  std::string Periodo;
  double DiasTra = 0;
};

// A stored concept line of the employee with the reference date of its receipt.
struct StoredConceptLine {
  double NroLiq = 0;
  Date F_Ref;
  double Concep = 0;
  double Suj_Ret = 0, Sal_Fam = 0, Hab_Exe = 0, Retenc = 0, Puente = 0, Redond = 0;
};

// Everything the on-demand history variables read about one employee.
struct EmployeeHistory {
  std::vector<StoredReceipt> receipts;
  std::vector<PreviousPay> previous;
  std::vector<SituationMonth> situations;
};

// A run of calendar months, both ends included. A month is counted from year 0 (year * 12 +
// month - 1), so that a run across a year end is a plain range of numbers.
struct MonthSpan {
  int first = 0, last = -1;  // no month when last < first

  // The month of a date that is not empty.
  static int of(Date d) { return d.year() * 12 + d.month() - 1; }
  static int yearOf(int month) { return month / 12; }
  static int calendarMonth(int month) { return month % 12 + 1; }  // 1 to 12

  bool empty() const { return last < first; }
  int size() const { return empty() ? 0 : last - first + 1; }
  bool contains(int month) const { return month >= first && month <= last; }
  bool contains(Date d) const { return !d.empty() && contains(of(d)); }
  // The shortest run that holds both.
  MonthSpan hull(const MonthSpan& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {first < o.first ? first : o.first, last > o.last ? last : o.last};
  }
  // The first day of the first month and the last day of the last (a run that is not empty).
  Date firstDay() const { return Date::fromYmd(yearOf(first), calendarMonth(first), 1); }
  Date lastDay() const {
    return Date::fromYmd(yearOf(last), calendarMonth(last),
                         Date::daysInMonth(yearOf(last), calendarMonth(last)));
  }
};

// The stored months the history variables of one receipt read (historyMonthsOf, history_vars.h,
// from the months each variable reads): the receipts with their reference date in `receipts`
// and the employment situations of the months in `situations`. An empty run reads nothing.
struct HistoryMonths {
  MonthSpan receipts, situations;
};

// Where receipt evaluation reads the company's stored data and settings. The evaluation asks for an
// employee's history at most once per receipt evaluation, and only when a formula needs it.
class PayrollHistory {
 public:
  virtual ~PayrollHistory() = default;
  // What the history variables of a receipt read: the stored receipts with their reference date
  // in `months.receipts`, the employment situations of `months.situations` and the previous pay
  // of every month. Rows outside may come too: the variables leave them out.
  virtual EmployeeHistory employeeHistory(double legajo, const HistoryMonths& months) = 0;
  // The stored lines of the employee and concept whose receipt's reference date lies between
  // `from` and `to`, for the accumulation between dates; every line of the concept when `from`
  // is empty (an empty date precedes every date, and a line without its receipt has one).
  // Lines outside may come too.
  virtual std::vector<StoredConceptLine> conceptLines(double legajo, double concep, Date from,
                                                      Date to) = 0;
  // The Importe of a category (TCat); 0 when it does not exist.
  virtual double categoryBasic(double category) = 0;
  // The scale tables and their brackets (brackets in ascending Desde).
  virtual const ScaleTables& scaleTables() = 0;
  // Changes whenever the scale tables were read again after a save; formulas are then
  // prepared again.
  virtual int scaleTablesVersion() { return 0; }
  // Company setting MejRem_IncVac: vacation pay counts in the best remuneration.
  virtual bool includeVacationsInBestPay() { return false; }
};

}  // namespace rd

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

// The stored months the history variables of a receipt can use (history_vars.h): from the first
// day of the month twelve months before the reference month (the best pay of the last twelve
// months) to the last day of the reference year (the year's months of the bonus and of the days
// worked). Every month when the reference date is empty.
struct HistoryMonths {
  Date from, to;  // both empty: every month
  static HistoryMonths ofReceipt(Date fRef) {
    if (fRef.empty()) return {};
    const int first = fRef.year() * 12 + fRef.month() - 1 - 12;
    return {Date::fromYmd(first / 12, first % 12 + 1, 1), Date::fromYmd(fRef.year(), 12, 31)};
  }
  bool every() const { return from.empty(); }
};

// Where receipt evaluation reads the company's stored data and settings. The evaluation asks for an
// employee's history at most once per receipt evaluation, and only when a formula needs it.
class PayrollHistory {
 public:
  virtual ~PayrollHistory() = default;
  // What the history variables of a receipt can use: the stored receipts with their reference
  // date in `months` and the employment situations of the year those months end in (every one
  // when `months` holds every month); the previous pay of every month. Rows outside may come
  // too: the variables leave them out.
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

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

// Where receipt evaluation reads the company's stored data and settings. The evaluation asks for an
// employee's history at most once per receipt evaluation, and only when a formula needs it.
class PayrollHistory {
 public:
  virtual ~PayrollHistory() = default;
  virtual EmployeeHistory employeeHistory(double legajo) = 0;
  // Every stored line of the employee, for the accumulation between dates.
  virtual std::vector<StoredConceptLine> conceptLines(double legajo) = 0;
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

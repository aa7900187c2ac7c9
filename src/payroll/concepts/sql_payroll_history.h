#pragma once

#include "payroll/concepts/payroll_history.h"

namespace rd {

// The stored history of the open company's database: receipts (MRec with MLiq), concept lines
// (MRec2), previous pay (Anter), employment situations (MSitRev), categories (TCat) and the
// scale tables (Tablas, MovTab), these last kept in oApp's caches until a save empties them.
class SqlPayrollHistory : public PayrollHistory {
 public:
  EmployeeHistory employeeHistory(double legajo, const HistoryMonths& months) override;
  std::vector<StoredConceptLine> conceptLines(double legajo, double concep, Date from,
                                              Date to) override;
  double categoryBasic(double category) override;
  const ScaleTables& scaleTables() override;
  int scaleTablesVersion() override;
  bool includeVacationsInBestPay() override;

 private:
  void reloadScaleTablesWhenEmptied();
  ScaleTables tables_;
  int version_ = 0;
  bool loaded_ = false;  // the tables were read once
  int changesSeen_ = 0;  // AppGral::nCambiosTablasSJ when they were read
};

}  // namespace rd

#pragma once

#include <map>
#include <string>
#include <vector>

#include "payroll/concepts/payroll_history.h"
#include "payroll/run/model/period_key.h"

namespace rd::testing {

// Stored company data kept in memory, counting how often the evaluation asks for it. It gives
// only the rows a database would give for the months asked for, so that a variable reading
// outside them shows in its tests.
struct MemoryHistory : PayrollHistory {
  std::map<double, EmployeeHistory> employees;
  std::map<double, std::vector<StoredConceptLine>> lines;
  std::map<double, double> categories;
  ScaleTables tables;
  int historyReads = 0;
  int lineReads = 0;

  EmployeeHistory employeeHistory(double legajo, const HistoryMonths& months) override {
    ++historyReads;
    EmployeeHistory h = employees[legajo];
    std::erase_if(h.receipts,
                  [&](const StoredReceipt& r) { return !months.receipts.contains(r.F_Ref); });
    std::erase_if(h.situations, [&](const SituationMonth& s) {
      for (int m = months.situations.first; m <= months.situations.last; ++m)
        if (s.Periodo == periodoMes(MonthSpan::yearOf(m), MonthSpan::calendarMonth(m)))
          return false;
      return true;
    });
    return h;
  }
  std::vector<StoredConceptLine> conceptLines(double legajo, double concep, Date from,
                                              Date to) override {
    ++lineReads;
    std::vector<StoredConceptLine> out = lines[legajo];
    std::erase_if(out, [&](const StoredConceptLine& l) {
      return l.Concep != concep || (!from.empty() && (l.F_Ref < from || l.F_Ref > to));
    });
    return out;
  }
  double categoryBasic(double category) override {
    return categories.count(category) ? categories[category] : 0;
  }
  const ScaleTables& scaleTables() override { return tables; }
};

}  // namespace rd::testing

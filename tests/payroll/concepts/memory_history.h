#pragma once

#include <map>

#include "payroll/concepts/payroll_history.h"

namespace rd::testing {

// Stored company data kept in memory, counting how often the evaluation asks for it.
struct MemoryHistory : PayrollHistory {
  std::map<double, EmployeeHistory> employees;
  std::map<double, std::vector<StoredConceptLine>> lines;
  std::map<double, double> categories;
  ScaleTables tables;
  int historyReads = 0;
  int lineReads = 0;

  EmployeeHistory employeeHistory(double legajo) override {
    ++historyReads;
    return employees[legajo];
  }
  std::vector<StoredConceptLine> conceptLines(double legajo) override {
    ++lineReads;
    return lines[legajo];
  }
  double categoryBasic(double category) override {
    return categories.count(category) ? categories[category] : 0;
  }
  const ScaleTables& scaleTables() override { return tables; }
};

}  // namespace rd::testing

#pragma once

// The receipt lines (MRec2) of one payroll period, read once and grouped by employee, as the
// statutory files add them up; and the progress shown while a period's receipts are gone through.

#include <string>
#include <unordered_map>
#include <vector>

#include "value/row.h"

namespace rd {

class PeriodLines {
 public:
  explicit PeriodLines(double nroLiq);
  // The groups point into the rows: a copy would point into the original.
  PeriodLines(const PeriodLines&) = delete;
  PeriodLines& operator=(const PeriodLines&) = delete;
  PeriodLines(PeriodLines&&) = default;
  PeriodLines& operator=(PeriodLines&&) = default;
  // The employee's lines in table order (empty when he has none).
  const std::vector<const Row*>& of(int legajo) const;

 private:
  std::vector<Row> rows_;
  std::unordered_map<int, std::vector<const Row*>> byEmployee_;
};

// Every 10th receipt: "Liquidación: " + period + " Legajo: " + employee in the status bar, and
// window events let through.
void muestraProgresoRecibo(int& count, double nroLiq, int legajo);

}  // namespace rd

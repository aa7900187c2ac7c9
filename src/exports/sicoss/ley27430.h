#pragma once

// The Ley 27.430 deductible amount of the SICOSS declaration.

#include <functional>
#include <optional>
#include <unordered_map>

#include "exports/sicoss/sicoss_row.h"
#include "value/date.h"

namespace rd {

// Days worked in the half-year of `date` (January to June, or July to December): for each month
// the days of the employee's situation row of that month's receipt (assigned, not added), plus
// the days of the pay recorded before the system was used (table Anter) for those months.
double NDIASTRABAJADOSSEMESTRE(double legajo, Date date);

// The same count for every employee of the employee file at once, read once per half-year: what
// the export uses when many employees carry an S.A.C. amount.
class SemesterDays {
 public:
  // Reads the half-year of `date`, of one employee when `legajo` is given.
  explicit SemesterDays(Date date, std::optional<double> legajo = std::nullopt);
  double days(double legajo) const;

 private:
  std::unordered_map<int, std::array<double, 12>> months_;
};

using SemesterDaysFn = std::function<double(double legajo, Date date)>;

// The Ley 27.430 amount of an employee row from its reference date (62), contract modality (11),
// daily hours (63), days worked (42), vacation days (60, when `withVacations`) and S.A.C. (38);
// writes the calculation text into element 64. Unrounded.
double NIMPORTELEY27430(SicossRow& row, bool withVacations,
                        const SemesterDaysFn& semesterDays = NDIASTRABAJADOSSEMESTRE);

// The amount to deduct for taxable remuneration 2 `base`, minimum base `minimum` and the
// employee's Ley 27.430 amount `nLey`: 0 below the minimum, base - minimum up to twice the
// minimum, above that the smaller of nLey and base - minimum; never negative.
double importeADetraerLey27430(double base, double minimum, double nLey);

}  // namespace rd

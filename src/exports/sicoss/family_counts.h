#pragma once

// The family members the statutory files count for a worker on a date.

#include <vector>

#include "value/date.h"
#include "value/row.h"

namespace rd {

struct FamilyCounts {
  double spouse = 0;     // 1 with a spouse
  double children = 0;   // children and children under guardianship
  double adherents = 0;  // health-fund adherents
};

// Members (rows of TFamil with Parent and F_Baja) that had not left by `ref`.
FamilyCounts familyCounts(const std::vector<Row>& members, Date ref);

}  // namespace rd

#pragma once

// The five record layouts of the miSimplificación files and the values of each record, from
// the employee, family member and work-site rows. Every record starts with its type and the
// movement code; what follows is the record's data, the part kept for later comparisons.

#include <string>
#include <vector>

#include "forms/exportframe/record_layout.h"
#include "value/row.h"

namespace rd {

const RecordLayout& miSimLayout(int type);  // 1 to 5

// Separator of the parts of a record key (U+00A6, the byte A6 in the file's code page).
inline constexpr const char* kMiSimSep = "\u00A6";

std::vector<Value> miSimValues01(const std::string& mov, const Row& employee);
std::vector<Value> miSimValues02(const std::string& mov, const Row& employee);
std::vector<Value> miSimValues03(const std::string& mov, const Row& employee);
std::vector<Value> miSimValues04(const Row& site, const Row& activity);
std::vector<Value> miSimValues05(const std::string& mov, const Row& employee, const Row& member);

}  // namespace rd

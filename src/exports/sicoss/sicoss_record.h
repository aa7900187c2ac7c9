#pragma once

// The 499-character record of the SICOSS declaration and its preview line.

#include <string>
#include <vector>

#include "exports/sicoss/sicoss_row.h"
#include "forms/exportframe/record_layout.h"

namespace rd {

// The record's sixty fields; their headers are the preview's column headings.
const RecordLayout& sicossLayout();

// The value of each field of the record, in layout order, from an employee row.
std::vector<Value> sicossFieldValues(const SicossRow& row);

// The element of the row each field shows (the record's source), in layout order.
const std::vector<int>& sicossFieldElements();

}  // namespace rd

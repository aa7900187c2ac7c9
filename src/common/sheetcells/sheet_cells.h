#pragma once

// Cells of a user's spreadsheet turned into the values of dictionary columns: used by the
// imports of master tables and of payroll novelties.

#include <string>

#include "kit/spreadsheet/workbook.h"
#include "value/value.h"

namespace rd {

// The cell (null: empty) as a value of the column's type. Numbers and dates are taken by the
// value the cell holds, never by the text it shows ("1.234,50" shown is 1234.5):
//   "C"/"M": the trimmed text; a number cell with `decimals` 0 gives its whole part ("1234");
//            cut to `length` when one is given.
//   "N", "B", "I": the number (a text cell: its leading numeric value); with `decimals` 0 the
//            whole part.
//   "D": a date cell's date; a text read as day-month-year; else the empty date.
//   "L": true when the text begins with "S" or "s", or the cell holds logical true.
//   Any other type: the text.
Value CHEQUEATIPO(const kit::ReadCell* cell, const std::string& type, int length, int decimals);

// The spreadsheet letters of column 1..702: "A".."Z", "AA", "AB" ...; "" for 0 or beyond.
std::string NUMACOLEXCEL(int column);

}  // namespace rd

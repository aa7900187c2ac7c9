#pragma once

#include <string>

#include "value/date.h"

namespace rd {

// The month key of the employment situations (MSitRev.Periodo): the year in four digits, then
// the month right-aligned in two characters with a blank, never a zero, before a one-digit
// month. January 2024 is "2024 1", October 2024 is "202410". Every reader and writer of MSitRev
// builds the key here.
std::string periodoMes(int year, int month);
// The key of the month of `date`; the empty date gives "".
std::string periodoMes(const Date& date);

}  // namespace rd

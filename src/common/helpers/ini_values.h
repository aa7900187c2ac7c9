#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/value/value.h"

namespace rd {

// Text forms of the values kept in settings files. Writing converts by the type of the value;
// reading converts the stored text by the type the caller expects.
//
//   text     the text itself
//   number   a whole number without decimals, any other rounded to two decimals with a point
//   date     eight digits yyyymmdd; the empty date as eight blanks
//   logical  "T" or "F"
//   list     "A", the length of the items' text right-aligned in 4 places, then the items:
//            each its type letter (C, N, D, L), its text's length in 4 places, and its text
//            ({140, 150, 255} is "A  24N   3140N   3150N   3255")
//   nil      "NIL"

std::string iniValueText(const Value& value);
std::string iniListText(const std::vector<Value>& items);

// The numeric value of the leading number of a stored text ("" -> 0).
double iniNumber(std::string_view text);
// True only for exactly "T".
bool iniLogical(std::string_view text);
// The date of "yyyymmdd"; blanks or an empty text give the empty date.
Date iniDate(std::string_view text);
// The items of a stored list; nothing when the text is not in the list form.
std::optional<std::vector<Value>> iniList(std::string_view text);

}  // namespace rd

#pragma once

// Small helpers shared by the table screen's source files.

#include <string>

#include "value/row.h"

namespace rd::abml {

std::string upper(std::string s);
std::string trim(const std::string& s);
// "&Altas" -> "Altas".
std::string withoutAmpersand(std::string s);
// The number the object appends to its window names: the seconds since midnight, moved on while
// a window of that name is open.
std::string windowSuffix(const std::string& browse, const std::string& data);
// The empty value of a value's type (0, "", the empty date, false).
Value emptyLike(const Value& v);
// The first `n` characters of a UTF-8 text.
std::string firstChars(const std::string& text, int n);

}  // namespace rd::abml

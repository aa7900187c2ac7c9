#pragma once

#include <string>
#include <string_view>

namespace rd {

// Formulas are upper-cased before they are checked or evaluated, so names and text literals
// are case-insensitive. ASCII letters and the accented Latin-1 letters (written in UTF-8) are
// raised; everything else is kept.
std::string formulaUpper(std::string_view text);

// Letters, digits and "_": the characters of a formula name.
inline bool isFormulaNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// True when `text` holds `name` as a whole name: not preceded or followed by a name character.
bool containsWholeName(std::string_view text, std::string_view name);

}  // namespace rd

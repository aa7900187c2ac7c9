#pragma once

#include <optional>
#include <string>

#include "value/value.h"

namespace rd {

// Fixed-width fields of export records. Widths count characters, not bytes ("Ñ" is one).
// A number is first written in plain notation (12, 12.5); a text is taken as it is. The text is
// cut to its first `width` characters, then trimmed at both ends and padded with the first
// character of `fill` up to `width`. A width below 0 means the text's own length.

// Padded on the left: RJUST(123, "0", 6) -> "000123"; RJUST("ABC", " ", 5) -> "  ABC".
// With `keepZero` given as false, a text whose numeric value is 0 becomes blanks:
// RJUST(0, "0", 4, false) -> "    ".
std::string RJUST(const Value& value, const std::string& fill = " ", int width = -1,
                  std::optional<bool> keepZero = std::nullopt);

// Padded on the right: LJUST("ABC", ".", 5) -> "ABC..".
std::string LJUST(const Value& value, const std::string& fill = " ", int width = -1);

}  // namespace rd

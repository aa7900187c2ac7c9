#pragma once

#include <string_view>

namespace rd {

// The CUIT/CUIL number check: eleven digits, written plain or as "99-99999999-9", whose digits
// weighted 5 4 3 2 7 6 5 4 3 2 1 add up to a multiple of 11. A blank, a letter or a dash out of
// place makes the number invalid (never read as a 0).
bool ValCuit(std::string_view text);

}  // namespace rd

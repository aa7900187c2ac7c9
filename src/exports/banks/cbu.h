#pragma once

// The CBU (Clave Bancaria Uniforme) of a salary account: 22 digits in two blocks, each ending in
// its check digit. Bank files slice it by position, so it is checked before it is used.

#include <string>

namespace rd {

// Whether `cbu` is exactly 22 digits whose digits 8 and 22 are their blocks' check digits:
// (10 - weighted sum mod 10) mod 10, weights 7,1,3,9,7,1,3 over digits 1-7 and 3,9,7,1,3,9,7,1,
// 3,9,7,1,3 over digits 9-21.
bool cbuValida(const std::string& cbu);

}  // namespace rd

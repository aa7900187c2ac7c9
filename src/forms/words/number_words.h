#pragma once

#include <string>

namespace rd {

// A whole number in Spanish words, as the amount-in-words line of a receipt prints it: lower
// case, no accents, every word followed by one blank ("ciento uno "), except that 0 gives
// "cero" with no blank. The number is rounded to a whole number first; a fraction that rounds
// to 0 without being 0 gives "". Before "mil", "millon(es)" and "billon(es)" a final one is
// "un" ("veintiun mil ", "un millon ") and hundreds are masculine ("doscientos millones ").
// Numbers up to 999,999,999,999,999 are written; a negative number gets "menos " before the
// words of its value; a number beyond 15 digits gives "".
std::string LETTER(double n);

}  // namespace rd

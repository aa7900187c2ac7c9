#pragma once

// Texts of a printed receipt: the net amount in words and the amount picture of the pre-printed
// layouts.

#include <string>

namespace rd {

// The net total in words, as the "Son" line prints it: "menos " for a negative total, the pesos
// in words followed by " pesos ", and " con " + the cents in words + " centavos" when there are
// cents; trimmed and closed with ".". The blank that follows every word stays, so
// 1032.66 gives "mil treinta y dos  pesos  con sesenta y seis  centavos.".
std::string WLETRAS(double total);

// The amount laid into the picture "@E $9,999,999.99" (13 positions: the "$", seven digits and
// their separators, two decimals, decimal comma) and trimmed: 953.22 gives "$      953,22",
// 1234567.89 "$1.234.567,89"; an eighth integer digit takes the place of the "$". An amount that
// does not fit shows asterisks; a negative one a "-" before its first digit.
std::string dollarPicture(double amount);

}  // namespace rd

#pragma once

#include <string>

namespace rd {

// Number pictures with a decimal comma: the trimmed text of the number with "." between groups
// of three integer digits, "," before the decimals, "-" right before the first digit of a
// negative number and at least one digit before the comma. Rounding is `roundHalfAway`. A value
// that rounds to zero counts as zero (there is never a "-0,00").

// Two decimals: 1234.5 -> "1.234,50", -0.5 -> "-0,50", 0 -> "0,00".
std::string CPICCEROS(double value);
// No decimals: 1234.5 -> "1.235", 0 -> "0".
std::string CPICCEROSENTERO(double value);
// As CPICCEROS, but zero gives "".
std::string CPICSINCEROS(double value);
// As CPICCEROSENTERO, but zero gives "".
std::string CPICSINCEROSENTERO(double value);
// Three decimals, a final "00" cut: 1234.5 -> "1.234,5", 2 -> "2,0", 1.25 -> "1,250".
std::string CPICCEROS3DEC(double value);
// Four decimals, a final "00" cut: 1.25 -> "1,25", 1.2345 -> "1,2345", 0 -> "0,00".
std::string CPICCEROS4DEC(double value);
// Five decimals, nothing cut: 0 -> "0,00000".
std::string CPICCEROS5DEC(double value);
// Six decimals, a final "00" cut: 0.5 -> "0,5000", 0 -> "0,0000".
std::string CPICCEROS6DEC(double value);
// "$ " before the CPICCEROS text; zero gives " - ": 10 -> "$ 10,00".
std::string CPICPESOS(double value);

// The general form behind the pictures: `decimals` places, grouped, with a decimal comma.
std::string decimalCommaText(double value, int decimals);

// A stored number with `decimals` declared places as lists show it: grouped, with a decimal
// comma and its declared places, those beyond the second only when the value has them:
// (720000, 3) -> "720.000,00", (12.125, 3) -> "12,125", (7.5, 1) -> "7,5".
std::string columnNumberText(double value, int decimals);

}  // namespace rd

#pragma once

#include <cstdint>
#include <string>

namespace rd {

// The one rounding rule of the program: half away from zero on the decimal value as written.
// The number is read as the shortest decimal text that gives back the same double, so 1.005
// (whose binary value lies just below) rounds to 1.01, 2.5 to 3 and -2.5 to -3. Negative
// `places` round to tens (-1), hundreds (-2) and so on. Infinities and NaN come back unchanged.
double roundHalfAway(double value, int places);

// `value` rounded by the same rule, as decimal digits ready to be written out.
struct DecimalDigits {
  bool negative = false;  // never set for a result that is all zeros
  std::string integer;    // at least one digit ("0"), no leading zeros
  std::string fraction;   // exactly max(places, 0) digits
  bool isZero() const;
};
DecimalDigits roundedDigits(double value, int places);

// The plain decimal notation of a number: optional minus sign, digits, a point and the
// decimals it carries, no grouping, no exponent; a whole number has no decimals (12, 12.5,
// 0.123456, -3).
std::string plainNumber(double value);

// An amount in whole cents: `value` rounded to 2 decimals by the rule above. Amounts are summed in
// cents, so a total that is a whole peso is exactly that whole number. Non-finite values give 0;
// magnitudes are bounded to what a double holds exactly.
std::int64_t toCents(double value);
// The amount of a number of cents: the same double roundHalfAway(value, 2) gives.
double fromCents(std::int64_t cents);

// a + b held to the cent: each rounded to 2 decimals, added exactly.
inline double addAmounts(double a, double b) {
  return fromCents(toCents(a) + toCents(b));
}

// Formula function REDONDEO(number, decimals): `roundHalfAway` under its formula name.
double REDONDEO(double value, int decimals);

}  // namespace rd

#pragma once

#include <cstdint>
#include <string>

namespace rd {

namespace rounding_detail {

inline constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// The rule without text, where it is sure to give the same result: the magnitude scaled by a
// power of ten that doubles hold exactly, and far enough from a half (beyond every error of the
// product and of the shortest decimal form) for the side it rounds to to be certain. Gives the
// whole number of units of 10^-places of the rounded magnitude, or false when the decimal text
// must decide. Divided by the power of ten, the units give the double nearest to the decimal:
// exactly what reading the decimal text gives.
inline bool unitsWithoutText(double magnitude, int places, std::int64_t& units) {
  if (places < 0 || places > 8) return false;
  const double scaled = magnitude * kPowersOfTen[places];
  if (!(scaled < 1e15)) return false;
  const auto whole = static_cast<std::int64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  if (fraction - 0.5 <= 1e-9 + scaled * 1e-12 && 0.5 - fraction <= 1e-9 + scaled * 1e-12)
    return false;
  units = fraction > 0.5 ? whole + 1 : whole;
  return true;
}

double roundSlowly(double value, int places);
std::int64_t centsSlowly(double value);

}  // namespace rounding_detail

// The one rounding rule of the program: half away from zero on the decimal value as written.
// The number is read as the shortest decimal text that gives back the same double, so 1.005
// (whose binary value lies just below) rounds to 1.01, 2.5 to 3 and -2.5 to -3. Negative
// `places` round to tens (-1), hundreds (-2) and so on. Infinities and NaN come back unchanged.
inline double roundHalfAway(double value, int places) {
  std::int64_t units;
  if (value == 0.0 || !rounding_detail::unitsWithoutText(value < 0 ? -value : value, places, units))
    return rounding_detail::roundSlowly(value, places);
  if (units == 0) return 0.0;
  const double magnitude = static_cast<double>(units) / rounding_detail::kPowersOfTen[places];
  return value < 0 ? -magnitude : magnitude;
}

// The same rule worked through the decimal text every time (roundHalfAway takes a shorter exact
// path where it can); kept so that the two can be compared.
double roundHalfAwayByText(double value, int places);

// The magnitude of `value` rounded by the same rule as a whole number of units of 10^-places,
// when that can be had exactly without the decimal text (places 0 to 8, magnitudes below 10^15
// units); false otherwise, and then roundedDigits gives the digits.
bool roundedUnitsOf(double value, int places, std::uint64_t& units);

// `value` rounded by the same rule, as decimal digits ready to be written out.
struct DecimalDigits {
  bool negative = false;  // never set for a result that is all zeros
  std::string integer;    // at least one digit ("0"), no leading zeros
  std::string fraction;   // exactly max(places, 0) digits
  bool isZero() const;
};
DecimalDigits roundedDigits(double value, int places);

// The digits written with a decimal comma ("-1.234,50"), the whole part grouped in thousands with
// points unless `grouped` is false.
std::string commaText(const DecimalDigits& digits, bool grouped = true);

// The plain decimal notation of a number: optional minus sign, digits, a point and the
// decimals it carries, no grouping, no exponent; a whole number has no decimals (12, 12.5,
// 0.123456, -3).
std::string plainNumber(double value);

// An amount in whole cents: `value` rounded to 2 decimals by the rule above. Amounts are summed in
// cents, so a total that is a whole peso is exactly that whole number. Non-finite values give 0;
// magnitudes are bounded to what a double holds exactly.
inline std::int64_t toCents(double value) {
  std::int64_t units;
  if (value == 0.0) return 0;
  if (!rounding_detail::unitsWithoutText(value < 0 ? -value : value, 2, units))
    return rounding_detail::centsSlowly(value);
  return value < 0 ? -units : units;
}
// The amount of a number of cents: the same double roundHalfAway(value, 2) gives (a correctly
// rounded division gives the double nearest to cents/100, as reading the decimal text does).
inline double fromCents(std::int64_t cents) {
  return static_cast<double>(cents) / 100.0;
}

// a + b held to the cent: each rounded to 2 decimals, added exactly.
inline double addAmounts(double a, double b) {
  return fromCents(toCents(a) + toCents(b));
}

// Formula function REDONDEO(number, decimals): `roundHalfAway` under its formula name.
double REDONDEO(double value, int decimals);

}  // namespace rd

/*
 * Applies half away from zero to the shortest decimal text of a double. to_chars gives the
 * shortest digits, roundedUnits cuts them at the requested place and carries, and
 * roundHalfAwayByText reads the rounded digits back as a double. The slow paths in
 * rounding_detail, which the inline header functions fall back to, both use this text path.
 * roundedDigits first tries the exact integer shortcut roundedUnitsOf, else the digit string, then
 * splits the units into whole and fractional digits that commaText writes with a decimal comma.
 */
#include "value/rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace rd {
namespace {

// The shortest decimal form of a finite, non-zero magnitude: value = 0.digits × 10^pointPos.
struct ShortestDecimal {
  // Scientific to_chars prints at most 17 significant digits for a double, so 24 leaves room.
  char digits[24];
  int count = 0;
  int pointPos = 0;  // digits before the decimal point (may be <= 0 or > count)
};

ShortestDecimal shortestDecimal(double magnitude) {
  char buf[40];
  // Scientific form without a precision gives the shortest text that reads back as the same
  // double: 1.005 prints "1.005e+00", giving digits "1005" and pointPos 1.
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  ShortestDecimal s;
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p)
    if (*p != '.') s.digits[s.count++] = *p;
  int exponent = 0;
  // Skips the 'e' and a '+'; a '-' is left for from_chars. For "1.5e-03" the exponent is -3 and
  // pointPos -2.
  if (p < res.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), res.ptr, exponent);
  s.pointPos = exponent + 1;
  return s;
}

constexpr int kPlacesBound = 400;

// Adds one to a string of decimal digits ("" counts as 0).
void incrementDigits(std::string& n) {
  for (auto it = n.rbegin(); it != n.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  // Reached only when every digit was 9: "99" becomes "00" then "100"; "" becomes "1".
  n.insert(n.begin(), '1');
}

// The magnitude of `value` rounded to `places` as the integer N of value ≈ N × 10^-places,
// written as digits (may be empty for 0). Sets `exact` when no digit had to be dropped.
std::string roundedUnits(double magnitude, int places, bool& exact) {
  // Beyond these bounds every double is either kept whole or rounds to zero.
  places = std::clamp(places, -kPlacesBound, kPlacesBound);
  const ShortestDecimal s = shortestDecimal(magnitude);
  // Count of digits kept. For 1.005 at 2 places keep is 3 of 4 digits, so n is "100", the dropped
  // digit is '5' and it becomes "101", that is 1.01.
  const long keep = static_cast<long>(s.pointPos) + places;
  exact = keep >= s.count;
  // Even the first digit lies below the last kept place, so the magnitude rounds to zero. With
  // keep 0, 0.6 at 0 places keeps nothing and the '6' carries n to "1".
  if (keep < 0) return {};
  if (exact) {
    std::string n(s.digits, s.count);
    // Exact case pads with zeros: 1.5 at 3 places gives "1500".
    n.append(static_cast<std::size_t>(keep - s.count), '0');
    return n;
  }
  std::string n(s.digits, static_cast<std::size_t>(keep));
  if (s.digits[keep] >= '5') incrementDigits(n);
  return n;
}

}  // namespace

bool DecimalDigits::isZero() const {
  auto zero = [](const std::string& d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c == '0'; });
  };
  return zero(integer) && zero(fraction);
}

bool roundedUnitsOf(double value, int places, std::uint64_t& units) {
  std::int64_t u;
  // Only the magnitude is rounded; the sign is ignored here and units is never negative.
  if (!std::isfinite(value) || !rounding_detail::unitsWithoutText(std::fabs(value), places, u))
    return false;
  units = static_cast<std::uint64_t>(u);
  return true;
}

double roundHalfAwayByText(double value, int places) {
  if (!std::isfinite(value) || value == 0.0) return value;
  bool exact = false;
  const std::string n = roundedUnits(std::fabs(value), places, exact);
  // No digit was dropped, so the input is returned unchanged rather than read back from text.
  if (exact) return value;
  // Rounds to zero, and the result is +0.0 even for a negative input.
  if (n.empty()) return 0.0;
  // For 1.005 at 2 places the text is "101e-2", which from_chars reads as the double nearest to
  // 1.01.
  std::string text = n + "e" + std::to_string(-places);
  double magnitude = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), magnitude);
  return value < 0 ? -magnitude : magnitude;
}

namespace rounding_detail {

double roundSlowly(double value, int places) {
  return roundHalfAwayByText(value, places);
}

std::int64_t centsSlowly(double value) {
  constexpr double kBound = 9007199254740992.0;  // 2^53 cents
  if (!std::isfinite(value)) return 0;
  // Clamping to 2^53 cents keeps the product inside the range a double holds as whole numbers and
  // inside int64; llround absorbs a product that lands a hair off a whole cent.
  const double cents = std::clamp(roundHalfAwayByText(value, 2) * 100, -kBound, kBound);
  return static_cast<std::int64_t>(std::llround(cents));
}

}  // namespace rounding_detail

DecimalDigits roundedDigits(double value, int places) {
  DecimalDigits d;
  places = std::clamp(places, -kPlacesBound, kPlacesBound);
  // Negative places round to tens and more, so the fraction then has no digits.
  const int decimals = std::max(places, 0);
  std::string n;
  std::uint64_t units;
  // Zero and non-finite values leave n empty; the padding below turns it into "0".
  if (!std::isfinite(value) || value == 0.0) {
  } else if (roundedUnitsOf(value, places, units)) {
    char buf[24];
    n.assign(buf, std::to_chars(buf, buf + sizeof buf, units).ptr);
  } else {
    bool exact = false;
    n = roundedUnits(std::fabs(value), places, exact);
  }
  // Units of 10^-places are tens or more here: 1234 at -2 places keeps "12", the dropped '3' does
  // not carry, and two zeros give "1200".
  if (places < 0 && !n.empty()) n.append(static_cast<std::size_t>(-places), '0');
  // Padding gives at least one whole digit: 5 units at 2 places becomes "005", split into "0" and
  // "05".
  if (n.size() < static_cast<std::size_t>(decimals) + 1) n.insert(0, decimals + 1 - n.size(), '0');
  const std::size_t split = n.size() - decimals;
  std::size_t firstDigit = n.find_first_not_of('0');
  // Leading zeros are dropped, but the digit just before the split is always kept, so the whole
  // part is never empty.
  if (firstDigit == std::string::npos || firstDigit >= split) firstDigit = split - 1;
  d.integer = n.substr(firstDigit, split - firstDigit);
  d.fraction = n.substr(split);
  // A value that rounds to all zeros, such as -0.001 at 2 places, carries no minus sign.
  d.negative = value < 0 && !d.isZero();
  return d;
}

std::string plainNumber(double value) {
  if (!std::isfinite(value)) return "0";
  // Both zeros, +0.0 and -0.0, give "0".
  if (value == 0.0) return "0";
  char buf[400];
  // Fixed form without a precision prints the shortest decimals; the largest doubles need about
  // 309 whole digits and the smallest about 324 decimals, both within 400 characters.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

double REDONDEO(double value, int decimals) {
  return roundHalfAway(value, decimals);
}

std::string commaText(const DecimalDigits& d, bool grouped) {
  std::string out;
  out.reserve(d.integer.size() * 4 / 3 + d.fraction.size() + 3);
  if (d.negative) out += '-';
  const std::size_t n = d.integer.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A point goes before each group of three counted from the right: "1234567" gives "1.234.567".
    if (grouped && i > 0 && (n - i) % 3 == 0) out += '.';
    out += d.integer[i];
  }
  if (!d.fraction.empty()) {
    out += ',';
    out += d.fraction;
  }
  return out;
}

}  // namespace rd

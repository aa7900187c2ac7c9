/*
 * Formats numbers as grouped text with a decimal comma. decimalCommaText is the core: when
 * roundedUnitsOf gives the value as a whole count of units, it writes those digits itself,
 * zero-padding them and inserting "." between integer groups and "," before the decimals.
 * Otherwise it falls back to commaText over roundedDigits. Each picture function fixes the number
 * of decimals, then cuts a final "00", blanks a zero, or adds a currency prefix.
 */
#include "common/helpers/pictures.h"

#include <algorithm>
#include <charconv>

#include "value/rounding.h"

namespace rd {
namespace {

// The pictures with three, four and six decimals drop a final "00".
std::string cutDoubleZero(std::string text) {
  // The cut happens once: "2,000" becomes "2,0".
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "00") == 0) text.resize(text.size() - 2);
  return text;
}

std::string blankWhenZero(double value, int decimals) {
  const DecimalDigits d = roundedDigits(value, decimals);
  return d.isZero() ? std::string() : commaText(d);
}

}  // namespace

std::string decimalCommaText(double value, int decimals) {
  std::uint64_t units;
  // Negative decimals always take the fallback path.
  if (decimals < 0 || !roundedUnitsOf(value, decimals, units))
    return commaText(roundedDigits(value, decimals));
  // The same text written straight from the whole number of units.
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, units).ptr;
  std::size_t count = static_cast<std::size_t>(end - digits);
  const std::size_t places = static_cast<std::size_t>(decimals);
  char padded[32];
  // The width is at least places + 1, so at least one digit precedes the comma: 5 units at 2
  // places pad to "005", giving "0,05".
  const std::size_t width = std::max(count, places + 1);
  std::fill(padded, padded + (width - count), '0');
  std::copy(digits, end, padded + (width - count));
  const std::size_t integer = width - places;
  std::string out;
  out.reserve(width + width / 3 + 3);
  // When the value rounds to zero units there is no minus: -0.001 at 2 places gives "0,00".
  if (value < 0 && units != 0) out += '-';
  for (std::size_t i = 0; i < integer; ++i) {
    // A dot goes before each group of three counted from the right, so "1234" becomes "1.234".
    if (i > 0 && (integer - i) % 3 == 0) out += '.';
    out += padded[i];
  }
  if (places > 0) {
    out += ',';
    out.append(padded + integer, places);
  }
  return out;
}

std::string columnNumberText(double value, int decimals) {
  std::string text = decimalCommaText(value, decimals);
  // Only zeros beyond the second decimal are dropped: (12.1, 3) goes from "12,100" to "12,10".
  for (int shown = decimals; shown > 2 && text.back() == '0'; --shown) text.pop_back();
  return text;
}

std::string CPICCEROS(double value) {
  return decimalCommaText(value, 2);
}
std::string CPICCEROSENTERO(double value) {
  return decimalCommaText(value, 0);
}
std::string CPICSINCEROS(double value) {
  return blankWhenZero(value, 2);
}
std::string CPICSINCEROSENTERO(double value) {
  return blankWhenZero(value, 0);
}
std::string CPICCEROS3DEC(double value) {
  return cutDoubleZero(decimalCommaText(value, 3));
}
std::string CPICCEROS4DEC(double value) {
  return cutDoubleZero(decimalCommaText(value, 4));
}
std::string CPICCEROS5DEC(double value) {
  return decimalCommaText(value, 5);
}
std::string CPICCEROS6DEC(double value) {
  return cutDoubleZero(decimalCommaText(value, 6));
}

std::string CPICPESOS(double value) {
  const std::string text = blankWhenZero(value, 2);
  // A value that rounds to zero comes back blank and becomes " - ".
  return text.empty() ? std::string(" - ") : "$ " + text;
}

}  // namespace rd

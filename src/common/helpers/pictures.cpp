#include "common/helpers/pictures.h"

#include "common/helpers/rounding.h"

namespace rd {
namespace {

std::string grouped(const DecimalDigits& d) {
  std::string out;
  out.reserve(d.integer.size() * 4 / 3 + d.fraction.size() + 3);
  if (d.negative) out += '-';
  const std::size_t n = d.integer.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += '.';
    out += d.integer[i];
  }
  if (!d.fraction.empty()) {
    out += ',';
    out += d.fraction;
  }
  return out;
}

// The pictures with three, four and six decimals drop a final "00".
std::string cutDoubleZero(std::string text) {
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "00") == 0) text.resize(text.size() - 2);
  return text;
}

std::string blankWhenZero(double value, int decimals) {
  const DecimalDigits d = roundedDigits(value, decimals);
  return d.isZero() ? std::string() : grouped(d);
}

}  // namespace

std::string decimalCommaText(double value, int decimals) {
  return grouped(roundedDigits(value, decimals));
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
  return text.empty() ? std::string(" - ") : "$ " + text;
}

}  // namespace rd

// Numbers in numeric boxes (shown with a decimal comma) and the translation of character masks.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "kit/gui/internal/records.h"
#include "value/rounding.h"

namespace kit::detail {

std::string formatNumber(double n, const std::string& picture) {
  // Rounded by the program's one rule, half away from zero on the decimal value.
  return rd::commaText(rd::roundedDigits(n, pictureDecimals(picture)),
                       picture.find(',') != std::string::npos);
}

int pictureDecimals(const std::string& picture) {
  auto dot = picture.find('.');
  return dot == std::string::npos
             ? 0
             : int(std::count(picture.begin() + long(dot), picture.end(), '9'));
}

int pictureWholeDigits(const std::string& picture) {
  auto whole = picture.substr(0, picture.find('.'));
  return int(std::count(whole.begin(), whole.end(), '9'));
}

NumberParts splitNumber(const std::string& text, int decimals) {
  NumberParts out;
  std::string t;
  for (char c : text)
    if (c != ' ') t += c;
  if (!t.empty() && t[0] == '-') out.negative = true, t.erase(0, 1);
  // ',' is the decimal separator and '.' groups thousands, as the box shows numbers; a single
  // '.' with no more digits after it than the picture's decimals was typed as the decimal point.
  size_t decimal = t.find(',');
  if (decimal == std::string::npos && decimals > 0 && std::count(t.begin(), t.end(), '.') == 1 &&
      t.size() - t.find('.') - 1 <= size_t(decimals))
    decimal = t.find('.');
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (i == decimal) {
      out.hasDecimal = true;
    } else if (c >= '0' && c <= '9') {
      (out.hasDecimal ? out.frac : out.whole) += c;
    } else if (c == '.' && !out.hasDecimal) {
      // thousands group
    } else {
      out.ok = false;
    }
  }
  if (out.hasDecimal && (decimals == 0 || int(out.frac.size()) > decimals)) out.ok = false;
  return out;
}

double parseNumber(const std::string& text, const std::string& picture) {
  NumberParts p = splitNumber(text, pictureDecimals(picture));
  std::string digits = (p.whole.empty() ? "0" : p.whole) + "." + (p.frac.empty() ? "0" : p.frac);
  double n = std::strtod(digits.c_str(), nullptr);
  return p.negative ? -n : n;
}

std::string qtInputMask(const std::string& picture) {
  std::string out;
  for (char c : picture) {
    switch (c) {
      case '9':
        out += '0';
        break;
      case '#':
        out += '#';
        break;
      case 'A':
      case 'a':
        out += 'a';
        break;
      case 'N':
      case 'n':
        out += 'n';
        break;
      case 'X':
      case 'x':
        out += 'x';
        break;
      case '!':
        out += ">x!";
        break;  // this position only, upper-cased
      default:
        if (std::string("09#AaNnXxDdHhBb<>!\\[]{};").find(c) != std::string::npos) out += '\\';
        out += c;
    }
  }
  return out.empty() ? out : out + "; ";
}

}  // namespace kit::detail

namespace kit {

std::string numberRefusal(double value, const std::string& picture) {
  using detail::pictureDecimals;
  using detail::pictureWholeDigits;
  const rd::DecimalDigits shown = rd::roundedDigits(value, pictureDecimals(picture));
  if (shown.negative && picture.find('-') == std::string::npos)
    return "Número no Válido: no admite valores negativos";
  // A picture without whole digits sets no bound, as when typing.
  const int whole = pictureWholeDigits(picture);
  if (whole == 0 || static_cast<int>(shown.integer.size()) <= whole) return "";
  const int decimals = pictureDecimals(picture);
  const std::string largest =
      std::string(static_cast<size_t>(whole), '9') +
      (decimals > 0 ? "." + std::string(static_cast<size_t>(decimals), '9') : std::string());
  return "Número no Válido: el máximo es " +
         detail::formatNumber(std::strtod(largest.c_str(), nullptr), picture);
}

}  // namespace kit

// Numbers in numeric boxes (shown with a decimal comma) and the translation of character masks.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kit/gui/internal/records.h"

namespace kit::detail {

std::string formatNumber(double n, const std::string& picture) {
  auto dot = picture.find('.');
  int decimals = 0;
  if (dot != std::string::npos)
    for (size_t i = dot + 1; i < picture.size() && picture[i] == '9'; ++i) ++decimals;
  bool group = picture.find(',') != std::string::npos;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(n));
  std::string digits = buf, frac;
  if (auto p = digits.find('.'); p != std::string::npos) {
    frac = digits.substr(p + 1);
    digits.resize(p);
  }
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (group && i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  if (!frac.empty()) out += "," + frac;
  bool zero = std::string(buf).find_first_not_of("0.") == std::string::npos;
  return (n < 0 && !zero ? "-" : "") + out;
}

double parseNumber(const std::string& text) {
  // The last '.' or ',' is the decimal separator when it is the only one of its kind or the
  // other kind also appears; repeated separators of one kind are thousands groups.
  std::string t;
  for (char c : text)
    if (c != ' ') t += c;
  auto lastDot = t.rfind('.'), lastComma = t.rfind(',');
  size_t dots = std::count(t.begin(), t.end(), '.'), commas = std::count(t.begin(), t.end(), ',');
  size_t decimal = std::string::npos;
  if (dots && commas)
    decimal = std::max(lastDot, lastComma);
  else if (dots == 1)
    decimal = lastDot;
  else if (commas == 1)
    decimal = lastComma;
  std::string clean;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (i == decimal)
      clean += '.';
    else if ((c >= '0' && c <= '9') || (c == '-' && clean.empty()))
      clean += c;
  }
  if (clean.empty() || clean == "-" || clean == ".") return 0;
  return std::strtod(clean.c_str(), nullptr);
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

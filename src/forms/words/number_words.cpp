#include "forms/words/number_words.h"

#include <array>
#include <cmath>

#include "value/rounding.h"

namespace rd {

namespace {

constexpr std::array<const char*, 10> kHundreds = {
    "",         "",          "doscient",  "trescient", "cuatrocient",
    "quinient", "seiscient", "setecient", "ochocient", "novecient"};
constexpr std::array<const char*, 10> kTens = {"",          "",           "",         "treinta ",
                                               "cuarenta ", "cincuenta ", "sesenta ", "setenta ",
                                               "ochenta ",  "noventa "};
constexpr std::array<const char*, 10> kTeens = {
    "",        "once ",      "doce ",       "trece ",     "catorce ",
    "quince ", "dieciseis ", "diecisiete ", "dieciocho ", "diecinueve "};
constexpr std::array<const char*, 10> kUnits = {"",       "",      "dos ",   "tres ", "cuatro ",
                                                "cinco ", "seis ", "siete ", "ocho ", "nueve "};

// Words of one group of three digits. `group` counts from the right: 1 units, 2 thousands,
// 3 millions, 4 thousands of millions, 5 billions. Every group above the first is followed by
// "mil", "millon(es)" or "billon(es)", so a final one there is "un"; a lone one before "mil"
// (groups 2 and 4) is not written at all ("mil", "mil millones").
std::string groupWords(int value, int group) {
  const int h = value / 100, t = value / 10 % 10, u = value % 10;
  std::string out;
  if (h == 1) {
    out += (t == 0 && u == 0) ? "cien " : "ciento ";
  } else if (h > 1) {
    out += std::string(kHundreds[h]) + "os ";
  }
  if (t == 1) {
    out += u == 0 ? "diez " : kTeens[u];
    return out;
  }
  if (t == 2) {
    out += u == 0 ? "veinte " : "veinti";
  } else if (t > 2) {
    out += kTens[t];
    if (u != 0) out += "y ";
  }
  if (u == 1) {
    if (value == 1 && (group == 2 || group == 4)) return out;
    out += group == 1 ? "uno " : "un ";
  } else {
    out += kUnits[u];
  }
  return out;
}

}  // namespace

std::string LETTER(double n) {
  if (n == 0) return "cero";
  if (n < 0) {
    std::string words = LETTER(-n);
    return words.empty() ? words : "menos " + words;
  }
  const double whole = roundHalfAway(n, 0);
  if (!(whole < 1e15)) return "";
  long long rest = static_cast<long long>(whole);
  std::array<int, 6> groups{};  // groups[1] units ... groups[5] billions
  for (int g = 1; g <= 5; ++g) {
    groups[g] = static_cast<int>(rest % 1000);
    rest /= 1000;
  }
  std::string out;
  for (int g = 5; g >= 1; --g) {
    out += groupWords(groups[g], g);
    switch (g) {
      case 5:
        if (groups[5] != 0) out += groups[5] == 1 ? "billon " : "billones ";
        break;
      case 4:
      case 2:
        if (groups[g] != 0) out += "mil ";
        break;
      case 3:
        // One million alone is "un millon"; a million after thousands of millions is plural
        // ("mil un millones").
        if (groups[3] != 0 || groups[4] != 0) {
          out += (groups[3] == 1 && groups[4] == 0) ? "millon " : "millones ";
        }
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace rd

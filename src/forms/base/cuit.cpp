/*
 * Checks a CUIT's check digit: surrounding spaces are trimmed, then either eleven plain characters
 * or the dashed form (two, eight and one characters) is accepted, every character must be a digit,
 * and the weighted sum must divide by 11.
 */
#include "forms/base/cuit.h"

#include <cctype>
#include <string>

namespace rd {
namespace {

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The eleven characters of the number: the text itself, or the dashed form without its dashes.
std::string numberPart(std::string_view t) {
  // Only a 13-character text with dashes at positions 2 and 11 is undashed; any other text is kept
  // whole and fails the size check unless it has exactly 11 characters.
  if (t.size() == 13 && t[2] == '-' && t[11] == '-') {
    return std::string(t.substr(0, 2)) + std::string(t.substr(3, 8)) + t[12];
  }
  return std::string(t);
}

}  // namespace

bool ValCuit(std::string_view text) {
  const std::string digits = numberPart(trimmed(text));
  if (digits.size() != 11) return false;
  static constexpr int kWeights[11] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 1};
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (!isDigit(digits[i])) return false;
    sum += (digits[i] - '0') * kWeights[i];
  }
  // The last weight is 1, so the check digit itself enters the sum, and a valid number leaves no
  // remainder.
  return sum % 11 == 0;
}

}  // namespace rd

/*
 * Validates a CBU by its two mod-10 weighted check digits.
 */
#include "exports/banks/cbu.h"

namespace rd {
namespace {

bool checkDigitOk(const std::string& digits, std::size_t first, std::size_t count,
                  const int* weights, int weightCount) {
  int sum = 0;
  for (std::size_t k = 0; k < count; ++k)
    sum += (digits[first + k] - '0') * weights[k % static_cast<std::size_t>(weightCount)];
  // Weights repeat every four digits. For "1234567": 7+2+9+36+35+6+21=116, so the expected next
  // digit is (10-6)%10=4.
  return (10 - sum % 10) % 10 == digits[first + count] - '0';
}

}  // namespace

bool cbuValida(const std::string& cbu) {
  if (cbu.size() != 22) return false;
  for (char c : cbu)
    if (c < '0' || c > '9') return false;
  static constexpr int kBankWeights[] = {7, 1, 3, 9};
  static constexpr int kAccountWeights[] = {3, 9, 7, 1};
  return checkDigitOk(cbu, 0, 7, kBankWeights, 4) && checkDigitOk(cbu, 8, 13, kAccountWeights, 4);
}

}  // namespace rd

#include "shell/companies/cuit.h"

namespace rd {

bool cuitHasMask(const std::string& cuit) {
  if (cuit.size() != 13 || cuit[2] != '-' || cuit[11] != '-') return false;
  for (std::size_t i = 0; i < cuit.size(); ++i) {
    if (i == 2 || i == 11) continue;
    if (cuit[i] < '0' || cuit[i] > '9') return false;
  }
  return true;
}

bool cuitValida(const std::string& cuit) {
  if (!cuitHasMask(cuit)) return false;
  std::string digits;
  for (char c : cuit)
    if (c != '-') digits += c;
  static const int weights[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
  int sum = 0;
  for (int i = 0; i < 10; ++i) sum += (digits[i] - '0') * weights[i];
  int check = 11 - sum % 11;
  if (check == 11) check = 0;
  return check != 10 && check == digits[10] - '0';
}

}  // namespace rd

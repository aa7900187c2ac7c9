/*
 * Checks a CUIT's typed form, and only when that holds its check digit through ValCuit.
 */
#include "shell/companies/cuit.h"

#include "forms/base/cuit.h"

namespace rd {

bool cuitHasMask(const std::string& cuit) {
  // Thirteen characters: two digits, a dash at index 2, eight digits, a dash at index 11, then one
  // digit.
  if (cuit.size() != 13 || cuit[2] != '-' || cuit[11] != '-') return false;
  for (std::size_t i = 0; i < cuit.size(); ++i) {
    if (i == 2 || i == 11) continue;
    if (cuit[i] < '0' || cuit[i] > '9') return false;
  }
  return true;
}

bool cuitValida(const std::string& cuit) {
  return cuitHasMask(cuit) && ValCuit(cuit);
}

}  // namespace rd

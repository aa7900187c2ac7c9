/*
 * Maps between three forms of an alignment: its 1-based position in the editors' list, its name,
 * and the printer's codes. Any unknown code reads as centre, and any unknown position maps to
 * right.
 */
#include "payroll/tables/receiptlayout/alignments.h"

namespace rd {

const std::vector<std::string>& alignmentNames() {
  static const std::vector<std::string> names{"Izquierda", "Centro", "Derecha"};
  return names;
}

int SJPARAM_CODALIN(int code) {
  return code == 0 ? 1 : code == 2 ? 3 : 2;
}

int SJPARAM_WINPRINTALIN(int position) {
  return position == 1 ? 0 : position == 2 ? 6 : 2;
}

std::string SJPARAM_NOMALIN(int code) {
  return code == 0 ? "Izquierda" : code == 2 ? "Derecha" : "Centro";
}

}  // namespace rd

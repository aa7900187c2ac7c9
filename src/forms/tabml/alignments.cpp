/*
 * Holds a fixed table of three alignment codes with their names and maps between 1-based combo
 * positions, codes and names.
 */
#include "forms/tabml/alignments.h"

namespace rd {
namespace {

struct Alignment {
  int code;
  const char* name;
};
constexpr Alignment kAlin[] = {{0, "Izquierda"}, {6, "Centro"}, {2, "Derecha"}};
// Must equal the number of kAlin entries, since nCodigo and nAlin bound their positions by it.
constexpr int kCount = 3;

}  // namespace

std::vector<int> TAlin::aCodigos() const {
  std::vector<int> out;
  for (const Alignment& a : kAlin) out.push_back(a.code);
  return out;
}

std::vector<std::string> TAlin::aNombres() const {
  std::vector<std::string> out;
  for (const Alignment& a : kAlin) out.push_back(a.name);
  return out;
}

int TAlin::nCodigo(int nPos) const {
  // For example, nPos 2 gives 6, while 0 or 4 gives 0.
  return nPos >= 1 && nPos <= kCount ? kAlin[nPos - 1].code : 0;
}

std::string TAlin::cNombre(int nCode) const {
  for (const Alignment& a : kAlin) {
    if (a.code == nCode) return a.name;
  }
  return "";
}

int TAlin::nAlin(int nCode) const {
  for (int i = 0; i < kCount; ++i) {
    // For example, code 2 is at index 2, so this returns position 3.
    if (kAlin[i].code == nCode) return i + 1;
  }
  return 0;
}

}  // namespace rd

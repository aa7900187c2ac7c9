#pragma once

#include <ostream>

#include "value/value.h"

namespace rd {
// Readable values in test failures.
inline void PrintTo(const Value& v, std::ostream* os) {
  *os << describe(v);
}
}  // namespace rd

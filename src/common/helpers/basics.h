#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "value/value.h"

namespace rd {

// The path separator to append to `path`: "/" when the trimmed path does not end in "/" (an
// empty path too), else "". It gives the separator, not the joined path.
std::string SEPPATH(std::string_view path);

// The default-argument rule of the program: a variable with no value receives the default.
// Always gives true.
inline bool SI_NIL(Value& variable, const Value& defaultValue) {
  if (variable.isNil()) variable = defaultValue;
  return true;
}
template <class T>
bool SI_NIL(std::optional<T>& variable, const T& defaultValue) {
  if (!variable) variable = defaultValue;
  return true;
}

// Swaps the two when a > b, so that a <= b afterwards.
template <class T>
void ORDENA(T& a, T& b) {
  if (b < a) std::swap(a, b);
}

// Formula function SI(condition, then, else): both branches are evaluated before the choice.
template <class T>
T SI(bool condition, T whenTrue, T whenFalse) {
  return condition ? std::move(whenTrue) : std::move(whenFalse);
}

}  // namespace rd

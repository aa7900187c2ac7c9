#pragma once

// One employee of the SICOSS declaration: 66 elements, numbered as the declaration's working
// row is (element 1 is the line number, 2 the CUIL, 15 remuneration 1, and so on), created at the
// employee's first receipt and added into by every later receipt with the same CUIL.

#include <array>

#include "value/rounding.h"
#include "value/value.h"

namespace rd {

inline constexpr int kSicossElements = 66;

struct SicossRow {
  SicossRow();  // the initial values: 0, "" for the texts, the empty date for element 62

  Value& operator[](int element) { return e[static_cast<std::size_t>(element)]; }
  const Value& operator[](int element) const { return e[static_cast<std::size_t>(element)]; }
  double n(int element) const { return e[static_cast<std::size_t>(element)].number(); }
  // Adds an amount, keeping the element to the cent.
  void add(int element, double amount) { (*this)[element] = roundHalfAway(n(element) + amount, 2); }

  std::array<Value, kSicossElements + 1> e;  // e[0] is not used
};

}  // namespace rd

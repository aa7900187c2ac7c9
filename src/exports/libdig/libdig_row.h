#pragma once

// One worker of the digital wage book: 73 numbered elements (2 the CUIL, 19 the gross pay, 20
// taxable base 1, and so on), created at the worker's first receipt and added into by his later
// receipts, with the concept records of his lines in the order they first appeared.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "value/rounding.h"
#include "value/value.h"

namespace rd {

inline constexpr int kLibDigElements = 73;

// A record 03: the worker's lines of one concept, added together.
struct LibDigConcepto {
  int concepto = 0;
  double cantidad = 0;
  double importe = 0;
  std::string marca = "C";  // "C" credit, "D" debit
};

struct LibDigRow {
  LibDigRow() { e.fill(Value(0.0)); }
  Value& operator[](int element) { return e[static_cast<std::size_t>(element)]; }
  const Value& operator[](int element) const { return e[static_cast<std::size_t>(element)]; }
  double n(int element) const { return e[static_cast<std::size_t>(element)].number(); }
  // Adds an amount, keeping the element to the cent.
  void add(int element, double amount) { (*this)[element] = roundHalfAway(n(element) + amount, 2); }

  std::array<Value, kLibDigElements + 1> e;  // e[0] is not used; 0 unless set
  std::vector<LibDigConcepto> conceptos;
  std::unordered_map<int, std::size_t> porConcepto;  // concept code -> index in conceptos
};

}  // namespace rd

#pragma once

#include <concepts>
#include <string>
#include <variant>

#include "value/date.h"

namespace rd {

enum class ValueType { Nil, Number, Text, Date, Logical };

// A loosely typed value as read from a table, typed into a form or produced by a formula:
// nil (no value), a number, a text (UTF-8), a date or a logical. Numbers are doubles.
class Value {
 public:
  Value() = default;
  Value(double n) : v_(n) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T n) : v_(static_cast<double>(n)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(Date d) : v_(d) {}
  Value(bool b) : v_(b) {}

  ValueType type() const { return static_cast<ValueType>(v_.index()); }
  bool isNil() const { return type() == ValueType::Nil; }
  bool isNumber() const { return type() == ValueType::Number; }
  bool isText() const { return type() == ValueType::Text; }
  bool isDate() const { return type() == ValueType::Date; }
  bool isLogical() const { return type() == ValueType::Logical; }

  // Each accessor gives the type's empty value (0, "", empty date, false) for another type.
  double number() const;
  const std::string& text() const;
  Date date() const;
  bool logical() const;

  // Where g++ 12 inlines the copy or the move of a Value (into a growing vector, say), it reports
  // the variant's alternatives as maybe uninitialized, or a write past its end: false positives
  // inside <variant>. The variant is always initialized, to nil by default.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
  Value(const Value&) = default;
  Value(Value&&) = default;
  Value& operator=(const Value&) = default;
  Value& operator=(Value&&) = default;
#pragma GCC diagnostic pop

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, double, std::string, Date, bool> v_;
};

// Short debugging form: nil, 12.5, "text", 31-01-2024, .T.
std::string describe(const Value& v);

}  // namespace rd

/*
 * Each accessor reads its own alternative out of the variant with std::get_if and falls back to
 * that type's empty value when another alternative is held. describe switches on the type to build
 * a short debugging text.
 */
#include "value/value.h"

#include <charconv>

namespace rd {

double Value::number() const {
  const double* n = std::get_if<double>(&v_);
  return n ? *n : 0.0;
}

const std::string& Value::text() const {
  // A static, so the reference returned for a non-text value stays valid after the call.
  static const std::string kEmpty;
  const std::string* s = std::get_if<std::string>(&v_);
  return s ? *s : kEmpty;
}

Date Value::date() const {
  const Date* d = std::get_if<Date>(&v_);
  return d ? *d : Date();
}

bool Value::logical() const {
  const bool* b = std::get_if<bool>(&v_);
  return b ? *b : false;
}

std::string describe(const Value& v) {
  switch (v.type()) {
    case ValueType::Nil:
      return "nil";
    case ValueType::Number: {
      char buf[64];
      // Without a precision, std::to_chars writes the shortest text that reads back as the same
      // double, so 12.5 gives "12.5".
      auto r = std::to_chars(buf, buf + sizeof buf, v.number());
      return std::string(buf, r.ptr);
    }
    case ValueType::Text:
      return "\"" + v.text() + "\"";
    case ValueType::Date:
      return v.date().dmy();
    case ValueType::Logical:
      return v.logical() ? ".T." : ".F.";
  }
  return "";
}

}  // namespace rd

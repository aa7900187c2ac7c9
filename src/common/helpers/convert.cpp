/*
 * Turns loosely typed values into texts, numbers and dates, builds colour values, and checks
 * detail-grid positions. The number and text converters share leadingNumber and valueText, so
 * their parsing and text rules are the same.
 */
#include "common/helpers/convert.h"

#include <algorithm>
#include <charconv>

#include "common/helpers/dates.h"
#include "common/helpers/text.h"
#include "value/rounding.h"

namespace rd {

std::string valueText(const Value& x) {
  switch (x.type()) {
    case ValueType::Nil:
      return {};
    case ValueType::Number:
      return plainNumber(x.number());
    case ValueType::Text:
      return x.text();
    case ValueType::Date:
      return x.date().dmy();
    case ValueType::Logical:
      return x.logical() ? ".T." : ".F.";
  }
  return {};
}

double leadingNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0.0;
  bool negative = false;
  // The sign is read here because std::from_chars does not take a leading "+". A blank between the
  // sign and the digits stops the reading: " - 5" gives 0.
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  std::size_t end = i;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  }
  std::string number(text.substr(i, end - i));
  // A lone sign or point has no digits, so it gives 0. For example "-12.5x" keeps "12.5" and
  // returns -12.5.
  if (number.empty() || number == ".") return 0.0;
    // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  if (number.front() == '.') number.insert(0, "0");
#pragma GCC diagnostic pop
  double value = 0.0;
  // The result of from_chars isn't checked; if reading fails, value stays 0.0.
  std::from_chars(number.data(), number.data() + number.size(), value);
  return negative ? -value : value;
}

Value KX_CONVANUM(const Value& x) {
  if (x.isNil()) return Value(0.0);
  if (x.isText()) return Value(leadingNumber(x.text()));
  return x;
}

Value KX_COMA_CONVANUM(const Value& x) {
  // Values that aren't texts skip the comma step, so nil still gives 0.
  if (!x.isText()) return KX_CONVANUM(x);
  std::string text = x.text();
  std::replace(text.begin(), text.end(), ',', '.');
  return Value(leadingNumber(text));
}

Value KX_CONVAFECHA(const Value& x) {
  if (x.isNil()) return Value(Date());
  if (x.isText()) return Value(parseDateText(x.text()));
  return x;
}

std::string KX_CONVASTR(const Value& x) {
  return trimBlanks(valueText(x));
}

std::string DATOATEXTO(const Value& x) {
  if (x.isLogical()) return x.logical() ? "Si" : "No";
  return KX_CONVASTR(x);
}

std::string CTIPODATO(std::string_view typeLetter) {
  if (typeLetter == "N" || typeLetter == "I" || typeLetter == "B") return "Numérico";
  if (typeLetter == "C" || typeLetter == "M") return "Texto";
  if (typeLetter == "D") return "Fecha";
  if (typeLetter == "L") return "Si, No";
  return {};
}

Value ELEMENTOARRAY(const Value& defaultValue, const std::vector<Value>& list, int position) {
  if (position >= 1 && static_cast<std::size_t>(position) <= list.size()) return list[position - 1];
  // Only the default's type counts here: a default of 7 still gives 0, and a default of "x" gives
  // "".
  if (defaultValue.isNumber()) return Value(0.0);
  if (defaultValue.isText()) return Value(std::string());
  return defaultValue;
}

bool KXALTASYMODIFMOVS(int action, std::vector<Row>& rows, int& position, Row*& row) {
  if (action != kActionModify) {
    position = 0;
    return true;
  }
  if (position < 1 || static_cast<std::size_t>(position) > rows.size()) return false;
  // The pointer refers to an element inside the vector, so it stops being valid once rows grows or
  // shrinks.
  row = &rows[position - 1];
  return true;
}

long RGB(int r, int g, int b) {
  // Components aren't clamped, so an out-of-range one spills into the next: RGB(0, 256, 0) gives
  // 65536, the same as RGB(0, 0, 1).
  return r + g * 256L + b * 65536L;
}

long RGB() {
  return 0;
}

long RGB(const std::vector<int>& rgb) {
  auto at = [&](std::size_t i) { return i < rgb.size() ? rgb[i] : 0; };
  return RGB(at(0), at(1), at(2));
}

long RGB(std::string_view digits) {
  if (digits.empty()) return 0;
  // A character that isn't a digit counts as 0. A one-character text uses that character for both
  // first and last: "7" gives RGB(7, 0, 7).
  auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
  const char second = digits.size() > 1 ? digits[1] : '0';
  return RGB(digit(digits.front()), digit(second), digit(digits.back()));
}

}  // namespace rd

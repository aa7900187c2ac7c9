/*
 * Converts values to and from the text forms kept in settings files. Each scalar type has its own
 * text. A list is written as "A", a four-place length and a run of typed items, each one a letter,
 * a length and its text. iniListText builds the items with iniValueText and typeLetter, counting
 * lengths in UTF-8 characters. iniList reverses this: readLength reads each length, bytesOf turns
 * a character count into a byte span, and the letter decides whether iniNumber, iniDate,
 * iniLogical or plain text reads the item. A bad length, an unknown letter or a text shorter than
 * its declared length gives nothing rather than a partial list.
 */
#include "common/helpers/ini_values.h"

#include <cmath>
#include <cstdio>

#include "common/helpers/convert.h"
#include "common/helpers/rounding.h"
#include "data/value/cp1252.h"

namespace rd {
namespace {

std::string lengthField(std::size_t n) {
  char buf[16];
  // Right-aligned in four places, so 24 becomes "  24".
  std::snprintf(buf, sizeof buf, "%4zu", n);
  return buf;
}

std::string numberText(double n) {
  // Whole numbers below 1e15 in magnitude have no decimals. Any other number gets two decimals,
  // rounded half away from zero, so 12.345 becomes "12.35".
  if (std::floor(n) == n && std::fabs(n) < 1e15) return plainNumber(n);
  DecimalDigits d = roundedDigits(n, 2);
  return (d.negative ? "-" : "") + d.integer + "." + d.fraction;
}

// Text, nil and any other type all get 'C', so iniList reads a nil item back as the text "NIL".
char typeLetter(const Value& v) {
  switch (v.type()) {
    case ValueType::Number:
      return 'N';
    case ValueType::Date:
      return 'D';
    case ValueType::Logical:
      return 'L';
    default:
      return 'C';
  }
}

// Reads a 4-place length at `pos`; nothing when the text is too short or not a number.
std::optional<std::size_t> readLength(std::string_view text, std::size_t pos) {
  if (pos + 4 > text.size()) return std::nullopt;
  std::size_t n = 0;
  bool digits = false;
  for (char c : text.substr(pos, 4)) {
    // Blanks are skipped only before the first digit, so "  24" gives 24 but "2 4" gives nothing.
    if (c == ' ' && !digits) continue;
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::size_t>(c - '0');
    digits = true;
  }
  // A field of four blanks has no digits and is not a length.
  if (!digits) return std::nullopt;
  return n;
}

// Byte length of the first `chars` characters of a UTF-8 text.
std::size_t bytesOf(std::string_view text, std::size_t chars) {
  return utf8Left(text, chars).size();
}

}  // namespace

std::string iniValueText(const Value& value) {
  switch (value.type()) {
    case ValueType::Text:
      return value.text();
    case ValueType::Number:
      return numberText(value.number());
    case ValueType::Date:
      // The empty date is written as eight blanks so that the field keeps its width.
      return value.date().empty() ? std::string(8, ' ') : value.date().ymdText();
    case ValueType::Logical:
      return value.logical() ? "T" : "F";
    default:
      return "NIL";
  }
}

std::string iniListText(const std::vector<Value>& items) {
  std::string body;
  for (const Value& item : items) {
    const std::string text = iniValueText(item);
    // The length counts characters, not bytes, so an item "Ñ" is written "C   1Ñ".
    body += typeLetter(item) + lengthField(utf8Length(text)) + text;
  }
  // The outer length counts the whole body, letters and length fields included. For {140, 150,
  // 255}, each item is 1 + 4 + 3 = 8 characters, which makes 24.
  return "A" + lengthField(utf8Length(body)) + body;
}

double iniNumber(std::string_view text) {
  return leadingNumber(text);
}

bool iniLogical(std::string_view text) {
  return text == "T";
}

Date iniDate(std::string_view text) {
  return Date::fromYmdText(text);
}

std::optional<std::vector<Value>> iniList(std::string_view text) {
  if (text.empty() || text.front() != 'A') return std::nullopt;
  auto total = readLength(text, 1);
  if (!total) return std::nullopt;
  std::string_view body = text.substr(5);
  if (utf8Length(body) < *total) return std::nullopt;
  // Text beyond the declared number of characters is ignored.
  body = body.substr(0, bytesOf(body, *total));
  std::vector<Value> items;
  std::size_t pos = 0;
  while (pos < body.size()) {
    const char letter = body[pos];
    // A successful read also guarantees that pos + 5 lies within the body, so the substr below
    // stays in range.
    auto len = readLength(body, pos + 1);
    if (!len) return std::nullopt;
    std::string_view rest = body.substr(pos + 5);
    if (utf8Length(rest) < *len) return std::nullopt;
    const std::size_t bytes = bytesOf(rest, *len);
    const std::string_view item = rest.substr(0, bytes);
    switch (letter) {
      case 'N':
        items.emplace_back(iniNumber(item));
        break;
      case 'D':
        items.emplace_back(iniDate(item));
        break;
      case 'L':
        items.emplace_back(iniLogical(item));
        break;
      case 'C':
        items.emplace_back(std::string(item));
        break;
      default:
        return std::nullopt;
    }
    // Moves past the letter, the four-place length and the item's bytes.
    pos += 5 + bytes;
  }
  return items;
}

}  // namespace rd

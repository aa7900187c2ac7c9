/*
 * Converts settings values to and from the text kept in the settings files, and reads or writes
 * single keys through the kit INI file. Writing goes through iniValueText, which uses scalarText,
 * typeLetter and length4 for each item; reading a list goes through parseList, which calls
 * readLength before each item and calls itself for each nested list. Lengths and positions count
 * characters of UTF-8 text, not bytes, so a text with accents has the same length on both sides.
 */
#include "core/settings/ini_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kit/ini/ini_file.h"
#include "value/cp1252.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Right-aligns the count in four positions: 7 gives "   7" and 123 gives " 123".
std::string length4(std::size_t n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4zu", n);
  return buf;
}

std::string scalarText(const Value& v) {
  switch (v.type()) {
    case ValueType::Text:
      return v.text();
    case ValueType::Number: {
      const double n = v.number();
      char buf[64];
      // Whole numbers below 1e15 print with no decimals, so 7 gives "7"; any other number is
      // rounded half away from zero and printed with two decimals, so 2.5 gives "2.50".
      if (std::isfinite(n) && n == std::trunc(n) && std::fabs(n) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", n);
      } else {
        std::snprintf(buf, sizeof buf, "%.2f", roundHalfAway(n, 2));
      }
      return buf;
    }
    case ValueType::Date:
      // Eight blanks for the empty date, which iniParseDate reads back as the empty date because
      // blanks are not digits.
      return v.date().empty() ? std::string(8, ' ') : v.date().ymdText();
    case ValueType::Logical:
      return v.logical() ? "T" : "F";
    case ValueType::Nil:
      break;
  }
  return "NIL";
}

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

// Reads the four-position length at `pos` (characters); false when it is not a number.
bool readLength(std::string_view text, std::size_t& pos, std::size_t& length) {
  // Needs four characters left at pos; strtol skips leading blanks, and anything after the digits
  // other than blanks fails, so "  14" gives 14 and " 1x4" fails.
  if (utf8Length(text) < pos + 4) return false;
  const std::string field = utf8Mid(text, pos, 4);
  char* end = nullptr;
  const long n = std::strtol(field.c_str(), &end, 10);
  if (end == field.c_str() || n < 0) return false;
  for (const char* p = end; *p; ++p)
    if (*p != ' ') return false;
  pos += 4;
  length = static_cast<std::size_t>(n);
  return true;
}

// Parses a list starting at `pos` (on its "A"); advances past it.
bool parseList(std::string_view text, std::size_t& pos, IniValue& out) {
  if (utf8Mid(text, pos, 1) != "A") return false;
  ++pos;
  std::size_t length = 0;
  if (!readLength(text, pos, length)) return false;
  // end is the character position just past the list's body; the items must finish exactly there
  // or the whole parse fails.
  const std::size_t end = pos + length;
  if (utf8Length(text) < end) return false;
  out = IniValue::list({});
  while (pos < end) {
    const std::string letter = utf8Mid(text, pos, 1);
    // A nested list carries no type letter: its own "A" starts it, and the recursive call checks
    // and consumes its own length.
    if (letter == "A") {
      IniValue inner;
      if (!parseList(text, pos, inner)) return false;
      out.items.push_back(std::move(inner));
      continue;
    }
    ++pos;
    std::size_t n = 0;
    // An item whose stated length runs past the list's end fails the parse.
    if (!readLength(text, pos, n) || pos + n > end) return false;
    const std::string item = utf8Mid(text, pos, n);
    pos += n;
    if (letter == "N")
      out.items.emplace_back(Value(iniParseNumber(item)));
    else if (letter == "D")
      out.items.emplace_back(Value(iniParseDate(item)));
    else if (letter == "L")
      out.items.emplace_back(Value(iniParseLogical(item)));
    else if (letter == "C")
      out.items.emplace_back(Value(item));
    else
      return false;
  }
  return pos == end;
}

}  // namespace

IniValue IniValue::numbers(const std::vector<int>& values) {
  std::vector<IniValue> items;
  for (int v : values) items.emplace_back(Value(v));
  return list(std::move(items));
}

std::vector<int> IniValue::toNumbers() const {
  std::vector<int> out;
  for (const auto& item : items) out.push_back(static_cast<int>(item.scalar.number()));
  return out;
}

// Example: a list of the number 12 and the text "ab" gives the items "N   212" and "C   2ab", a
// body of 14 characters, and so "A  14N   212C   2ab".
std::string iniValueText(const IniValue& value) {
  if (!value.isList) return scalarText(value.scalar);
  std::string body;
  for (const auto& item : value.items) {
    if (item.isList) {
      body += iniValueText(item);
    } else {
      const std::string text = scalarText(item.scalar);
      body += typeLetter(item.scalar) + length4(utf8Length(text)) + text;
    }
  }
  // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  return "A" + length4(utf8Length(body)) + body;
#pragma GCC diagnostic pop
}

IniValue iniParseList(std::string_view text) {
  IniValue out;
  std::size_t pos = 0;
  // A malformed text yields an empty list, never a partial one.
  if (!parseList(text, pos, out)) return IniValue::list({});
  return out;
}

double iniParseNumber(std::string_view text) {
  const std::string s(text);
  const char* p = s.c_str();
  while (*p == ' ') ++p;
  char* end = nullptr;
  const double n = std::strtod(p, &end);
  // Leading blanks are skipped; a text with no number, or one that overflows to infinity, gives 0.
  return end == p || !std::isfinite(n) ? 0 : n;
}

Date iniParseDate(std::string_view text) {
  // Only the length and the digits are checked here.
  if (text.size() != 8) return {};
  for (char c : text)
    if (c < '0' || c > '9') return {};
  return Date::fromYmdText(text);
}

bool iniParseLogical(std::string_view text) {
  return text == "T";
}

std::string iniReadText(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, const std::string& fallback) {
  return kit::iniReadString(file, section, key, fallback);
}

double iniReadNumber(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, double fallback) {
  // Each read loads and parses the whole file again.
  const auto v = kit::IniFile::load(file).get(section, key);
  return v ? iniParseNumber(*v) : fallback;
}

bool iniReadLogical(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, bool fallback) {
  const auto v = kit::IniFile::load(file).get(section, key);
  return v ? iniParseLogical(*v) : fallback;
}

IniValue iniReadList(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, const IniValue& fallback) {
  const auto v = kit::IniFile::load(file).get(section, key);
  // A key that is present but not in list form gives an empty list, not the fallback.
  return v ? iniParseList(*v) : fallback;
}

bool iniWrite(const std::filesystem::path& file, std::string_view section, std::string_view key,
              const IniValue& value) {
  return kit::iniWriteString(file, section, key, iniValueText(value));
}

}  // namespace rd

/*
 * Small text and value helpers for the table screen. They upper-case ASCII and the accented
 * Spanish letters in UTF-8, trim blanks and tabs, and drop access-key ampersands. They also take
 * the first n UTF-8 characters, give the empty value of a type, and pick a number that makes the
 * screen's window names unique.
 */
#include "forms/abml/abml_internal.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "kit/gui/gui.h"

namespace rd::abml {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Spanish letters with accents, as UTF-8 pairs: á é í ó ú ñ ü -> Á É Í Ó Ú Ñ Ü.
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    // Only two-byte sequences with lead byte 0xC3 are changed; for the listed second bytes the
    // capital letter is that byte minus 0x20, and the byte length stays the same.
    if (static_cast<unsigned char>(s[i]) != 0xC3) continue;
    unsigned char& n = reinterpret_cast<unsigned char&>(s[i + 1]);
    if (n == 0xA1 || n == 0xA9 || n == 0xAD || n == 0xB3 || n == 0xBA || n == 0xB1 || n == 0xBC) {
      n = static_cast<unsigned char>(n - 0x20);
    }
  }
  return s;
}

std::string trim(const std::string& s) {
  // Only blanks and tabs are trimmed; text made only of them gives "".
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

std::string withoutAmpersand(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
  return s;
}

std::string windowSuffix(const std::string& browse, const std::string& data) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  // Seconds since the clock's midnight (0 to 86399), raised one at a time until neither the browse
  // nor the data window with that suffix exists.
  long n = static_cast<long>(duration_cast<seconds>(now - floor<days>(now)).count());
  while (kit::windowExists(browse + std::to_string(n)) ||
         kit::windowExists(data + std::to_string(n))) {
    ++n;
  }
  return std::to_string(n);
}

Value emptyLike(const Value& v) {
  switch (v.type()) {
    case ValueType::Number:
      return Value(0);
    case ValueType::Date:
      return Value(Date());
    case ValueType::Logical:
      return Value(false);
    case ValueType::Text:
      return Value(std::string());
    case ValueType::Nil:
      break;
  }
  return Value();
}

std::string firstChars(const std::string& text, int n) {
  size_t i = 0;
  int count = 0;
  while (i < text.size() && count < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The character length is read from the lead byte: below 0x80 one byte, below 0xE0 two, below
    // 0xF0 three, else four. For example, "ñab" with n = 2 gives the three bytes of "ña". The min
    // guards a sequence cut short at the end.
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++count;
  }
  return text.substr(0, std::min(i, text.size()));
}

}  // namespace rd::abml

/*
 * Parses the stored text form of a settings list into a tree of items. A reader walks the text
 * with a position: for each item it takes a type letter, a four-character length and that many
 * characters. For a nested list it recurses with a fresh reader on the body. Any malformed step
 * fails the whole parse.
 */
#include "payroll/tables/receiptlayout/settings_list.h"

#include <cstdlib>

#include "value/date.h"

namespace rd {

namespace {

// Reads items from `text` (a sequence of characters, UTF-8) until it is used up.
class ListReader {
 public:
  explicit ListReader(std::string_view text) : text_(text) {}

  bool items(std::vector<SettingsItem>& out) {
    while (pos_ < text_.size()) {
      SettingsItem item;
      if (!readItem(item)) return false;
      out.push_back(std::move(item));
    }
    return true;
  }

 private:
  // The next `n` characters (not bytes); false when the text is shorter.
  bool take(std::size_t n, std::string& out) {
    std::size_t end = pos_;
    for (std::size_t i = 0; i < n; ++i) {
      if (end >= text_.size()) return false;
      const auto lead = static_cast<unsigned char>(text_[end]);
      // Steps over a whole UTF-8 sequence, sized from its lead byte, so "é" (two bytes) counts as
      // one character.
      end += lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    }
    // Catches a multi-byte sequence cut off by the end of the text.
    if (end > text_.size()) return false;
    out.assign(text_.substr(pos_, end - pos_));
    pos_ = end;
    return true;
  }

  bool length(std::size_t& n) {
    std::string digits;
    if (!take(4, digits)) return false;
    char* endp = nullptr;
    const long v = std::strtol(digits.c_str(), &endp, 10);
    // strtol skips leading blanks, so the right-aligned "   6" gives 6. After the digits only
    // blanks may follow, and a field with no digits fails.
    if (v < 0 || endp == digits.c_str()) return false;
    while (*endp == ' ') ++endp;
    if (*endp != '\0') return false;
    n = static_cast<std::size_t>(v);
    return true;
  }

  bool readItem(SettingsItem& item) {
    std::string letter, body;
    std::size_t n = 0;
    if (!take(1, letter) || !length(n) || !take(n, body)) return false;
    switch (letter[0]) {
      case 'A': {
        item.isList = true;
        return ListReader(body).items(item.items);
      }
      case 'C':
        item.value = body;
        return true;
      case 'N':
        item.value = std::strtod(body.c_str(), nullptr);
        return true;
      case 'D':
        item.value = Date::fromYmdText(body);
        return true;
      case 'L':
        item.value = body == "T";
        return true;
      default:
        return false;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<SettingsItem>> parseSettingsList(std::string_view text) {
  std::vector<SettingsItem> top;
  // The top level must be exactly one list item. For example, "A   6C   1x" yields a single text
  // item "x".
  if (!ListReader(text).items(top) || top.size() != 1 || !top[0].isList) return std::nullopt;
  return std::move(top[0].items);
}

}  // namespace rd

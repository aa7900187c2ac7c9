/*
 * Maps a printout face name to an installed family by lower-casing it, trimming spaces and
 * matching it against a few fixed names.
 */
#include "kit/printing/font_map.h"

#include <algorithm>
#include <cctype>

namespace kit {

std::string printFontFamily(const std::string& face) {
  std::string key = face;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto b = key.find_first_not_of(' ');
  auto e = key.find_last_not_of(' ');
  // Only spaces are trimmed, so a tab-padded name matches nothing; an unmatched name is returned
  // as given.
  key = b == std::string::npos ? "" : key.substr(b, e - b + 1);
  if (key == "arial") return "Liberation Sans";
  if (key == "arial narrow") return "Liberation Sans Narrow";
  if (key == "times new roman") return "Liberation Serif";
  if (key == "courier new" || key == "courier") return "Liberation Mono";
  return face;
}

}  // namespace kit

#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace rd {

// ASCII letters in upper or lower case (file names, aliases, settings keys); other bytes stay.
inline std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}
inline std::string asciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace rd

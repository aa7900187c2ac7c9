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
// Without the blanks at its ends and in upper case: names compared as the user typed them.
inline std::string asciiUpperTrimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return asciiUpper(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

}  // namespace rd

// Ill-formed UTF-8 is never decoded into a character: its bytes are taken as Windows-1252.

#include <gtest/gtest.h>

#include "value/cp1252.h"

namespace {

// Each case checks validation and conversion together. Ill-formed input comes back byte for byte,
// while a well-formed character becomes its single Windows-1252 byte, or "?" when that code page
// has no such character.
TEST(Utf8Forms, OnlyWellFormedSequencesAreDecoded) {
  struct Case {
    const char* name;
    std::string utf8;
    bool wellFormed;
    std::string cp1252;  // what the conversion writes
  };
  // The ill-formed cases are overlong encodings, a surrogate half and a code point above U+10FFFF.
  // The well-formed cases include the smallest and largest legal multi-byte forms.
  const std::vector<Case> cases = {
      {"overlong NUL", "a\xC0\x80z", false, "a\xC0\x80z"},
      {"overlong slash, three bytes", "\xE0\x80\xAF", false, "\xE0\x80\xAF"},
      {"overlong slash, four bytes", "\xF0\x80\x80\xAF", false, "\xF0\x80\x80\xAF"},
      {"overlong two-byte letter", "\xC1\xA9", false, "\xC1\xA9"},
      {"surrogate half", "\xED\xA0\x80", false, "\xED\xA0\x80"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false, "\xF4\x90\x80\x80"},
      {"no-break space", "\xC2\xA0", true, "\xA0"},
      {"smallest three-byte form", "\xE0\xA0\x80", true, "?"},
      {"euro sign", "\xE2\x82\xAC", true, "\x80"},
      {"outside Windows-1252", "\xF0\x9F\x98\x80", true, "?"},
      {"largest code point", "\xF4\x8F\xBF\xBF", true, "?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rd::isWellFormedUtf8(c.utf8), c.wellFormed) << c.name;
    EXPECT_EQ(rd::utf8ToCp1252(c.utf8), c.cp1252) << c.name;
  }
}

}  // namespace

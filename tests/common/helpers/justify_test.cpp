/*
 * Tests RJUST and LJUST, which pad or cut to a width counted in characters, not bytes, after
 * trimming. A zero is blanked when keepZero is false.
 */
#include "common/helpers/justify.h"

#include <gtest/gtest.h>

namespace rd {
namespace {

TEST(Justify, RjustPadsCutsAndBlanksZero) {
  struct Case {
    Value value;
    std::string fill;
    int width;
    // Left unset, it keeps the zero, as the "0000" case shows.
    std::optional<bool> keepZero;
    std::string expected;
  } cases[] = {
      {123, "0", 6, std::nullopt, "000123"},
      {"ABC", " ", 5, std::nullopt, "  ABC"},
      {0, "0", 4, false, "    "},
      {0, "0", 4, true, "0000"},
      {0, "0", 4, std::nullopt, "0000"},
      {7, "0", 2, true, "07"},
      {"12345", "0", 3, std::nullopt, "123"},
      {" 12", "0", 2, std::nullopt, "01"},  // cut to " 1", then trimmed and padded
      {12.5, " ", -1, std::nullopt, "12.5"},
      {"ÑANDÚ", "*", 7, std::nullopt, "**ÑANDÚ"},
      {"ÑANDÚ", "*", 3, std::nullopt, "ÑAN"},
      {"  x  ", "-", 6, std::nullopt, "-----x"},
      {"0.00", "0", 5, false, "     "},
  };
  // describe(c.value) labels each failure with the value it came from.
  for (const Case& c : cases)
    EXPECT_EQ(RJUST(c.value, c.fill, c.width, c.keepZero), c.expected) << describe(c.value);
}

TEST(Justify, LjustPadsOnTheRightCountingCharacters) {
  EXPECT_EQ(LJUST("ABC", ".", 5), "ABC..");
  EXPECT_EQ(LJUST("Peña", " ", 6), "Peña  ");
  // As with RJUST, " AB" is cut to " A", then trimmed and padded to "A ".
  EXPECT_EQ(LJUST(" AB", " ", 2), "A ");
  EXPECT_EQ(LJUST(42, "Ñ", 4), "42ÑÑ");
  // An empty value gives the fill alone.
  EXPECT_EQ(LJUST(Value(), " ", 3), "   ");
}

}  // namespace
}  // namespace rd

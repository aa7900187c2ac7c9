/*
 * Checks the number-formatting picture functions against a table of values and their expected
 * text. Each picture is a plain function from double to string, and its output uses a dot to group
 * thousands and a comma before the decimals. A second table checks columnNumberText, which always
 * shows two decimals and shows more, up to the requested count, only when the rounded value has
 * non-zero digits there. A failing row prints the picture's name and the input value.
 */
#include "common/helpers/pictures.h"

#include <gtest/gtest.h>

namespace rd {
namespace {

using Picture = std::string (*)(double);

// One row of the picture table: name is only the label printed on failure, and picture is the
// function under test.
struct PictureCase {
  const char* name;
  Picture picture;
  double value;
  const char* expected;
};

TEST(Pictures, FormatWithDecimalCommaAndGroupedThousands) {
  // Worked rows: 999.995 becomes "1.000,00" because the rounding carry reaches the thousands, and
  // -0.001 rounds to zero and loses its minus sign. The SIN pictures give "" when the value rounds
  // to zero at two places, as 0.004 does. CPICPESOS writes " - " for zero and puts "$ " before a
  // negative sign.
  const PictureCase cases[] = {
      {"CPICCEROS", CPICCEROS, 1234.5, "1.234,50"},
      {"CPICCEROS", CPICCEROS, -0.5, "-0,50"},
      {"CPICCEROS", CPICCEROS, 0.005, "0,01"},
      {"CPICCEROS", CPICCEROS, -1234567.891, "-1.234.567,89"},
      {"CPICCEROS", CPICCEROS, 0, "0,00"},
      {"CPICCEROS", CPICCEROS, -0.001, "0,00"},
      {"CPICCEROS", CPICCEROS, 999.995, "1.000,00"},
      {"CPICCEROS", CPICCEROS, 123456789012345.67, "123.456.789.012.345,67"},
      {"CPICCEROSENTERO", CPICCEROSENTERO, 1234.5, "1.235"},
      {"CPICCEROSENTERO", CPICCEROSENTERO, 0, "0"},
      {"CPICCEROSENTERO", CPICCEROSENTERO, -999, "-999"},
      {"CPICSINCEROS", CPICSINCEROS, 0, ""},
      {"CPICSINCEROS", CPICSINCEROS, 0.004, ""},
      {"CPICSINCEROS", CPICSINCEROS, 1234.5, "1.234,50"},
      {"CPICSINCEROSENTERO", CPICSINCEROSENTERO, 0, ""},
      {"CPICSINCEROSENTERO", CPICSINCEROSENTERO, 1234.5, "1.235"},
      {"CPICCEROS3DEC", CPICCEROS3DEC, 1234.5, "1.234,5"},
      {"CPICCEROS3DEC", CPICCEROS3DEC, 2, "2,0"},
      {"CPICCEROS3DEC", CPICCEROS3DEC, 1.25, "1,250"},
      {"CPICCEROS3DEC", CPICCEROS3DEC, 1.2, "1,2"},
      {"CPICCEROS3DEC", CPICCEROS3DEC, 1.23, "1,230"},
      {"CPICCEROS3DEC", CPICCEROS3DEC, 0, "0,0"},
      {"CPICCEROS4DEC", CPICCEROS4DEC, 1.25, "1,25"},
      {"CPICCEROS4DEC", CPICCEROS4DEC, 1.2345, "1,2345"},
      {"CPICCEROS4DEC", CPICCEROS4DEC, 0, "0,00"},
      {"CPICCEROS5DEC", CPICCEROS5DEC, 0, "0,00000"},
      {"CPICCEROS5DEC", CPICCEROS5DEC, 1.1, "1,10000"},
      {"CPICCEROS6DEC", CPICCEROS6DEC, 0.5, "0,5000"},
      {"CPICCEROS6DEC", CPICCEROS6DEC, 0, "0,0000"},
      {"CPICCEROS6DEC", CPICCEROS6DEC, 0.1234567, "0,123457"},
      {"CPICPESOS", CPICPESOS, 10, "$ 10,00"},
      {"CPICPESOS", CPICPESOS, 0, " - "},
      {"CPICPESOS", CPICPESOS, -1500, "$ -1.500,00"},
  };
  // EXPECT_EQ rather than ASSERT keeps going after a wrong row, so one run reports every failing
  // case.
  for (const PictureCase& c : cases)
    EXPECT_EQ(c.picture(c.value), c.expected) << c.name << "(" << c.value << ")";
}

TEST(Pictures, ColumnNumberTextShowsDecimalsBeyondTheSecondOnlyWhenThereAreAny) {
  // Worked: 720000 at 3 decimals gives "720.000,00" because its third decimal is zero, while
  // 1234.125 keeps "125". 2.1 at 4 gives "2,10", and -0.0004 rounds to zero and prints with no
  // sign.
  const struct {
    double value;
    int decimals;
    const char* expected;
  } cases[] = {
      {720000, 3, "720.000,00"}, {12.5, 3, "12,50"},        {1234.125, 3, "1.234,125"},
      {12.12, 3, "12,12"},       {-0.0004, 3, "0,00"},      {1234.5, 2, "1.234,50"},
      {7.5, 1, "7,5"},           {0.123456, 6, "0,123456"}, {2.1, 4, "2,10"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(columnNumberText(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

}  // namespace
}  // namespace rd

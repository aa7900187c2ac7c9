/*
 * Pins down the rounding helpers. roundHalfAway rounds halves away from zero as the decimal
 * literal reads, and negative places round to tens, hundreds and so on. roundedDigits splits a
 * rounded value into a sign flag, integer digits and fraction digits. plainNumber writes the
 * shortest text without an exponent. The test also checks that REDONDEO gives the same results as
 * roundHalfAway.
 */
#include "common/helpers/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rd {
namespace {

struct RoundCase {
  double value;
  int places;
  double expected;
};

TEST(RoundHalfAway, RoundsTheDecimalValueAsWritten) {
  // 1.005, 0.285, 1.45 and 8.345 are each held in binary slightly below the written half, yet they
  // round up. With negative places, 1250 at -2 gives 1300 and 49 gives 0. 1e-300 at 2 places gives
  // 0, and 1e20 is returned unchanged.
  const RoundCase cases[] = {
      {1.005, 2, 1.01},   {2.5, 0, 3},          {-2.5, 0, -3},
      {1.004999, 2, 1.0}, {0.005, 2, 0.01},     {-0.005, 2, -0.01},
      {0.0049, 2, 0},     {0.0004, 2, 0},       {1234, -2, 1200},
      {1250, -2, 1300},   {-1250, -2, -1300},   {49, -2, 0},
      {51, -2, 100},      {999.995, 2, 1000.0}, {9.5, 0, 10},
      {0.125, 2, 0.13},   {1.0, 2, 1.0},        {123.456, 5, 123.456},
      {1e20, 2, 1e20},    {1e-300, 2, 0},       {-1234567.891, 2, -1234567.89},
      {0.285, 2, 0.29},   {1.45, 1, 1.5},       {8.345, 2, 8.35},
  };
  for (const RoundCase& c : cases)
    EXPECT_EQ(roundHalfAway(c.value, c.places), c.expected) << c.value << " to " << c.places;
}

// A place count far beyond double precision leaves the value as it is. A very negative one gives
// 0. NaN and infinity come back unchanged.
TEST(RoundHalfAway, ExtremePlacesAndNonFiniteValues) {
  EXPECT_EQ(roundHalfAway(1.5, 100000), 1.5);
  EXPECT_EQ(roundHalfAway(1.5e300, -100000), 0.0);
  EXPECT_TRUE(std::isnan(roundHalfAway(std::nan(""), 2)));
  EXPECT_EQ(roundHalfAway(std::numeric_limits<double>::infinity(), 2),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(REDONDEO(1.005, 2), 1.01);
  EXPECT_EQ(REDONDEO(1234, -2), 1200);
}

// The negative flag is false for -0.001 because that value rounds to zero. Places -2 give an empty
// fraction, and 99.999 carries into the integer part as "100".
TEST(RoundedDigits, SplitsIntegerAndFractionWithoutNegativeZero) {
  struct Case {
    double value;
    int places;
    bool negative;
    const char* integer;
    const char* fraction;
  } cases[] = {
      {1234.5, 2, false, "1234", "50"}, {-0.5, 2, true, "0", "50"},
      {-0.001, 2, false, "0", "00"},    {0.0, 3, false, "0", "000"},
      {1250, -2, false, "1300", ""},    {0.005, 2, false, "0", "01"},
      {99.999, 2, false, "100", "00"},  {1e21, 0, false, "1000000000000000000000", ""},
  };
  for (const Case& c : cases) {
    const DecimalDigits d = roundedDigits(c.value, c.places);
    EXPECT_EQ(d.negative, c.negative) << c.value;
    EXPECT_EQ(d.integer, c.integer) << c.value;
    EXPECT_EQ(d.fraction, c.fraction) << c.value;
  }
}

// -0.0 prints as "0", and 1e20 prints every digit with no exponent.
TEST(PlainNumber, WritesShortestPlainNotation) {
  const std::pair<double, const char*> cases[] = {
      {12, "12"}, {12.5, "12.5"}, {0.123456, "0.123456"},          {-3, "-3"},
      {0, "0"},   {-0.0, "0"},    {1e20, "100000000000000000000"}, {0.0001, "0.0001"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(plainNumber(value), text);
}

}  // namespace
}  // namespace rd

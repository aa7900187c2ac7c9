#include "value/rounding.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "common/helpers/pictures.h"

namespace rd {
namespace {

struct RoundCase {
  double value;
  int places;
  double expected;
};

TEST(RoundHalfAway, RoundsTheDecimalValueAsWritten) {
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

TEST(RoundHalfAway, ExtremePlacesAndNonFiniteValues) {
  EXPECT_EQ(roundHalfAway(1.5, 100000), 1.5);
  EXPECT_EQ(roundHalfAway(1.5e300, -100000), 0.0);
  EXPECT_TRUE(std::isnan(roundHalfAway(std::nan(""), 2)));
  EXPECT_EQ(roundHalfAway(std::numeric_limits<double>::infinity(), 2),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(REDONDEO(1.005, 2), 1.01);
  EXPECT_EQ(REDONDEO(1234, -2), 1200);
}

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

TEST(PlainNumber, WritesShortestPlainNotation) {
  const std::pair<double, const char*> cases[] = {
      {12, "12"}, {12.5, "12.5"}, {0.123456, "0.123456"},          {-3, "-3"},
      {0, "0"},   {-0.0, "0"},    {1e20, "100000000000000000000"}, {0.0001, "0.0001"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(plainNumber(value), text);
}

}  // namespace
}  // namespace rd

namespace rd {
namespace {

// "-1.234,56": the rounded amount written with its decimals, thousands grouped with points.
std::string pictureOf(double rounded, bool negative, int places) {
  char buf[64];
  std::string text(buf, std::to_chars(buf, buf + sizeof buf, std::fabs(rounded),
                                      std::chars_format::fixed, places)
                            .ptr);
  const std::size_t point = places > 0 ? text.find('.') : text.size();
  std::string out = negative && rounded != 0 ? "-" : "";
  for (std::size_t i = 0; i < point; ++i) {
    if (i > 0 && (point - i) % 3 == 0) out += '.';
    out += text[i];
  }
  // g++ 12 false positive inside std::string, where it inlines a copy of characters.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Warray-bounds"
  if (places > 0) out += "," + text.substr(point + 1);
#pragma GCC diagnostic pop
  return out;
}

// The rounding takes a path without text where it can; on every kind of number, and above all
// next to the halves where the decimal text decides, it gives the very double the text gives.
TEST(RoundingWithoutText, GivesWhatTheDecimalTextGives) {
  std::mt19937_64 random(42);
  std::vector<double> values;
  for (int i = 0; i < 30000; ++i) {
    // Amounts as they are typed and computed: a few decimals, products of rates.
    const double cents = static_cast<double>(random() % 100000000) / 100.0;
    values.push_back(cents);
    values.push_back(cents * 0.11);
    values.push_back(cents * 0.0833);
    values.push_back(-cents / 3);
    values.push_back(std::ldexp(static_cast<double>(random() % (1ULL << 52)), -int(random() % 80)));
  }
  // Decimal halves at every place and the doubles on either side of them.
  for (int places = 0; places <= 8; ++places)
    for (int i = 0; i < 3000; ++i) {
      const double units = static_cast<double>(random() % 10000000);
      const double half = (units + 0.5) / std::pow(10.0, places);
      for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)})
        values.push_back(v), values.push_back(-v);
    }
  for (double v : {0.0, -0.0, 1e-300, 5e-324, 1.005, 2.675, 0.285, -2.5, 1e15, 4.35e14 + 0.5})
    values.push_back(v);
  for (double v : values)
    for (int places : {0, 1, 2, 3, 4, 6, 8, -1, -2}) {
      const double fast = roundHalfAway(v, places), text = roundHalfAwayByText(v, places);
      ASSERT_EQ(std::memcmp(&fast, &text, sizeof fast), 0) << v << " " << places;
      if (places < 0 || std::fabs(v) > 1e6) continue;
      // The pictures write the same digits as the decimal text of the rounded amount.
      ASSERT_EQ(decimalCommaText(v, places), pictureOf(text, v < 0, places)) << v << " " << places;
      if (places == 2) {
        ASSERT_EQ(toCents(v), std::llround(text * 100)) << v;
      }
    }
}

}  // namespace
}  // namespace rd

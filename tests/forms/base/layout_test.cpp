#include "forms/base/layout.h"

#include <gtest/gtest.h>

namespace rd {
namespace {

TEST(AnchosGrid, SharesTheTotalLessFortyInProportion) {
  struct Case {
    std::vector<int> widths;
    int total;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{1, 1, 2}, 440, {100, 100, 200}},
      {{70, 330, 110, 330}, 880, {70, 330, 110, 330}},
      {{1, 2}, 340, {100, 200}},
      {{1, 1, 1}, 140, {33, 33, 33}},  // 33.33 rounds to 33
      {{1, 2}, 41, {0, 1}},            // 0.33 and 0.67
      {{0, 0}, 500, {0, 0}},           // nothing to share: left as they are
  };
  for (const Case& c : cases) {
    std::vector<int> widths = c.widths;
    EXPECT_EQ(AnchosGrid(widths, c.total), c.expected) << "total " << c.total;
    EXPECT_EQ(widths, c.expected) << "scaled in place";
  }
}

TEST(AnchosGrid, MinimumsTakenFromTheColumnsThatHaveMore) {
  struct Case {
    std::vector<int> widths, minimums;
    int total;
    std::vector<int> expected;
  };
  const Case cases[] = {
      // Shares 100, 100, 200; the first needs 30 more, taken from the 50 and 150 the others
      // have over their minimums in proportion (7.5 and 22.5, rounded up).
      {{1, 1, 2}, {130, 50, 50}, 440, {130, 92, 177}},
      {{1, 1, 2}, {130, 70, 70}, 440, {130, 94, 175}},
      {{1, 1, 2}, {130, 50, 0}, 440, {130, 70, 200}},    // a column without minimum keeps its share
      {{1, 1, 2}, {90, 90, 180}, 440, {100, 100, 200}},  // every minimum met already
      // The minimums need more than the 400 pixels: each gets its own, the grid scrolls.
      {{1, 1, 2}, {150, 150, 150}, 440, {150, 150, 150}},
  };
  for (const Case& c : cases) {
    std::vector<int> widths = c.widths;
    EXPECT_EQ(AnchosGrid(widths, c.minimums, c.total), c.expected);
    int sum = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
      sum += widths[i];
      EXPECT_GE(widths[i], c.minimums[i]);
    }
    if (c.expected != c.minimums) {
      EXPECT_LE(sum, c.total - 40);
    }
  }
}

TEST(LayoutWidths, MasksAndCaps) {
  EXPECT_EQ(nines(3), "999");
  EXPECT_EQ(nines(0), "");
  EXPECT_EQ(maskBoxWidth(nines(3)), 40);
  EXPECT_EQ(maskBoxWidth("99-9999"), 80);
  EXPECT_EQ(maskBoxWidth("ÑÑ"), 30) << "characters, not bytes";
  // Room left in a 600 wide window at column 5 with a caption column of 180: 415.
  EXPECT_EQ(capWidth(300, 600, 5, 180, 4), 300);
  EXPECT_EQ(capWidth(415, 600, 5, 180, 4), 415);
  EXPECT_EQ(capWidth(416, 600, 5, 180, 4), 411);
}

TEST(MonthBounds, FirstAndLastDay) {
  struct Case {
    Date day, first, last;
  };
  const Case cases[] = {
      {Date::fromYmd(2024, 2, 15), Date::fromYmd(2024, 2, 1), Date::fromYmd(2024, 2, 29)},
      {Date::fromYmd(2023, 2, 10), Date::fromYmd(2023, 2, 1), Date::fromYmd(2023, 2, 28)},
      {Date::fromYmd(2023, 12, 31), Date::fromYmd(2023, 12, 1), Date::fromYmd(2023, 12, 31)},
      {Date::fromYmd(2024, 4, 1), Date::fromYmd(2024, 4, 1), Date::fromYmd(2024, 4, 30)},
      {Date(), Date(), Date()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firstDayOfMonth(c.day), c.first) << c.day.dmy();
    EXPECT_EQ(lastDayOfMonth(c.day), c.last) << c.day.dmy();
  }
}

}  // namespace
}  // namespace rd

// Column boxes placed from the widths of their texts.
#include "forms/listing/column_fit.h"

#include <gtest/gtest.h>

#include "forms/listing/form_listado.h"

namespace rd {
namespace {

// Three columns: a code (right), a name (left) and an amount (right), measured at size 10.
ColumnTexts measured(double code, double name, double amount, double title = 0) {
  ColumnTexts t;
  t.size = 10;
  t.title = {title, title, title};
  t.whole = {code, 0, amount};
  t.words = {0, name, 0};
  return t;
}

const std::vector<int> kAlign{kListRight, kListLeft, kListRight};

TEST(ColumnFitTest, DeclaredWidthsStayWhenTheTextsFitThem) {
  // 1.5 mm a character: boxes of 15, 30 and 18 mm, 2 mm apart, from 1 mm in.
  const ColumnPlan p = fitColumns(measured(5, 20, 12), {10, 20, 12}, kAlign, 1.5, 10, 189, false);
  EXPECT_TRUE(p.fits);
  EXPECT_EQ(p.left, (std::vector<double>{1, 18, 50}));
  EXPECT_EQ(p.right, (std::vector<double>{16, 48, 68}));
  EXPECT_EQ(p.anchor, (std::vector<double>{16, 18, 68})) << "right edge, left edge, right edge";
  EXPECT_EQ(p.lines, 1);
}

TEST(ColumnFitTest, AmountsWidenTheirBoxAndWordsTakeTheRoomLeft) {
  // The amount needs 25 mm; the name would take 40 but may be cut at 30; the page has room.
  ColumnPlan p = fitColumns(measured(5, 40, 25), {10, 20, 12}, kAlign, 1.5, 10, 189, false);
  EXPECT_EQ(p.right[1] - p.left[1], 40) << "room left over: the name is not cut";
  EXPECT_EQ(p.right[2] - p.left[2], 25);
  // On a page of 80 mm the name gets its declared 30 mm and the 5 mm left.
  p = fitColumns(measured(5, 40, 25), {10, 20, 12}, kAlign, 1.5, 10, 80, false);
  EXPECT_TRUE(p.fits);
  EXPECT_EQ(p.right[1] - p.left[1], 35);
  EXPECT_EQ(p.right[2], 80);
}

TEST(ColumnFitTest, DeclaredWidthsShrinkAlikeBeforeTheLetterDoes) {
  // Declared 150 + 60 + 30 mm for texts of 5, 20 and 12 mm on a page of 120 mm.
  const ColumnPlan p = fitColumns(measured(5, 20, 12), {100, 40, 20}, kAlign, 1.5, 10, 120, false);
  EXPECT_TRUE(p.fits);
  EXPECT_NEAR(p.right[2], 120, 1e-9);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_GE(p.right[i] - p.left[i], i == 0 ? 5 : 12);
  EXPECT_GE(p.right[1] - p.left[1], 20);
}

TEST(ColumnFitTest, TextsThatCannotFitAskForAnotherLetterOrMoreLines) {
  // Amounts of 60 mm at size 10 in three columns on 150 mm.
  ColumnTexts t = measured(60, 60, 60);
  ColumnPlan p = fitColumns(t, {10, 20, 12}, kAlign, 1.5, 10, 150, false);
  EXPECT_FALSE(p.fits);
  // At size 6 they measure 36 mm: they fit.
  p = fitColumns(t, {10, 20, 12}, kAlign, 1.1, 6, 150, false);
  EXPECT_TRUE(p.fits);
  EXPECT_NEAR(p.right[2] - p.left[2], 36, 1e-9);
  // Wrapped at size 10: the third column starts a second printed line at the margin.
  p = fitColumns(t, {10, 20, 12}, kAlign, 1.5, 10, 150, true);
  EXPECT_EQ(p.lines, 2);
  EXPECT_EQ(p.line, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(p.left[2], 1);
  EXPECT_LE(p.right[1], 150);
}

TEST(ColumnFitTest, TotalLabelsAndLongTitles) {
  // A 70 mm label in the code column may spread over the empty name column: the name's box
  // grows to make room for it.
  ColumnTexts t = measured(5, 20, 12);
  t.spans = {{0, 1, 70}};
  ColumnPlan p = fitColumns(t, {10, 20, 12}, kAlign, 1.5, 10, 189, false);
  EXPECT_GE(p.right[1] - p.left[0], 70);
  // A concept's 60 mm name as the title of a 10-character amount column: whole while the page
  // has room, cut towards what the amounts need when it has not.
  t = measured(5, 20, 19);
  t.title = {0, 0, 60};
  p = fitColumns(t, {10, 20, 10}, kAlign, 1.5, 10, 189, false);
  EXPECT_EQ(p.right[2] - p.left[2], 60);
  p = fitColumns(t, {10, 20, 10}, kAlign, 1.5, 10, 60, false);
  EXPECT_TRUE(p.fits);
  EXPECT_GT(p.right[2] - p.left[2], 19);
  EXPECT_LT(p.right[2] - p.left[2], 30);
  EXPECT_NEAR(p.right[2], 60, 1e-9);
}

TEST(ColumnFitTest, HiddenColumnsTakeNoRoomAndKeepPositionZero) {
  const ColumnPlan p = fitColumns(measured(5, 20, 12), {10, 0, 12}, kAlign, 1.5, 10, 189, false);
  EXPECT_EQ(p.anchor, (std::vector<double>{16, 0, 36}));
  EXPECT_TRUE(hasLetters("Totales Sección"));
  EXPECT_TRUE(hasLetters("Ñ"));
  EXPECT_FALSE(hasLetters("20-12345678-3 48.790.000,00 01-03-2024"));
}

}  // namespace
}  // namespace rd

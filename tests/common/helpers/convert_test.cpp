/*
 * Tests the loose conversion helpers: leading-number parsing, dd-mm-yyyy dates, value-to-text
 * rendering, type labels, list fetches with typed defaults and the detail-grid modify action. It
 * also covers RGB packing, path, default and ordering basics, settings-based number display and
 * text comparison, memo cleaning and semicolon CSV splitting.
 */
#include "common/helpers/convert.h"

#include <gtest/gtest.h>

#include "common/helpers/basics.h"
#include "common/helpers/settings.h"
#include "common/helpers/text.h"

namespace rd {
namespace {

TEST(Convert, LooseValuesToNumbersDatesAndTexts) {
  EXPECT_EQ(KX_CONVANUM(Value()), Value(0.0));
  // Only the leading number is read, after any leading blanks; a text with none gives 0.0, and
  // logical values pass through unchanged.
  EXPECT_EQ(KX_CONVANUM(Value("12abc")), Value(12.0));
  EXPECT_EQ(KX_CONVANUM(Value("")), Value(0.0));
  EXPECT_EQ(KX_CONVANUM(Value(" -3.75x")), Value(-3.75));
  EXPECT_EQ(KX_CONVANUM(Value(".5")), Value(0.5));
  EXPECT_EQ(KX_CONVANUM(Value(true)), Value(true));
  // When a dot appears first it stays the decimal point and reading stops at the comma, so
  // "1.234,5" is 1.234; in "12,5" the comma is the decimal point.
  EXPECT_EQ(KX_COMA_CONVANUM(Value("1.234,5")), Value(1.234));
  EXPECT_EQ(KX_COMA_CONVANUM(Value("12,5")), Value(12.5));
  // An impossible day such as 31-02 gives the empty date, and a number is returned as it came.
  EXPECT_EQ(KX_CONVAFECHA(Value()), Value(Date()));
  EXPECT_EQ(KX_CONVAFECHA(Value("31-01-2024")), Value(Date::fromYmd(2024, 1, 31)));
  EXPECT_EQ(KX_CONVAFECHA(Value("31-02-2024")), Value(Date()));
  EXPECT_EQ(KX_CONVAFECHA(Value(5)), Value(5));
  // Texts are trimmed, dates render as dd-mm-yyyy and false renders as ".F.".
  EXPECT_EQ(KX_CONVASTR(Value()), "");
  EXPECT_EQ(KX_CONVASTR(Value(12.5)), "12.5");
  EXPECT_EQ(KX_CONVASTR(Value(Date::fromYmd(2024, 1, 31))), "31-01-2024");
  EXPECT_EQ(KX_CONVASTR(Value(false)), ".F.");
  EXPECT_EQ(KX_CONVASTR(Value("  Pérez ")), "Pérez");
  EXPECT_EQ(DATOATEXTO(Value(true)), "Si");
  EXPECT_EQ(DATOATEXTO(Value(false)), "No");
  EXPECT_EQ(DATOATEXTO(Value(3)), "3");
}

TEST(Convert, TypeLabelsAndListElements) {
  const std::pair<const char*, const char*> labels[] = {
      {"N", "Numérico"}, {"I", "Numérico"}, {"B", "Numérico"}, {"C", "Texto"}, {"M", "Texto"},
      {"D", "Fecha"},    {"L", "Si, No"},   {"X", ""},         {"", ""},
  };
  for (const auto& [letter, label] : labels) EXPECT_EQ(CTIPODATO(letter), label) << letter;

  const std::vector<Value> list = {Value("a"), Value(2)};
  // Position 2 is in range and returns the element; out of range, a numeric default gives 0.0, a
  // text default gives "" and a logical default comes back as itself.
  EXPECT_EQ(ELEMENTOARRAY(Value(""), list, 2), Value(2));
  EXPECT_EQ(ELEMENTOARRAY(Value(9), list, 3), Value(0.0));
  EXPECT_EQ(ELEMENTOARRAY(Value("x"), list, 0), Value(""));
  EXPECT_EQ(ELEMENTOARRAY(Value(true), list, -1), Value(true));
}

TEST(Convert, DetailGridActions) {
  std::vector<Row> rows = {Row{{"Cod", 1}}, Row{{"Cod", 2}}};
  Row blank;
  Row* row = &blank;
  int position = 0;
  // With two rows, positions 0 and 5 are rejected; position 2 points row at rows[1], so writes
  // through it land in the list.
  EXPECT_FALSE(KXALTASYMODIFMOVS(kActionModify, rows, position, row));
  position = 5;
  EXPECT_FALSE(KXALTASYMODIFMOVS(kActionModify, rows, position, row));
  position = 2;
  ASSERT_TRUE(KXALTASYMODIFMOVS(kActionModify, rows, position, row));
  row->set("Cod", 7);
  EXPECT_EQ(rows[1].get("Cod"), Value(7));
  row = &blank;
  // Action 12 succeeds, resets the position to 0 and leaves the row pointer as it was.
  EXPECT_TRUE(KXALTASYMODIFMOVS(12, rows, position, row));
  EXPECT_EQ(position, 0);
  EXPECT_EQ(row, &blank);
}

TEST(Convert, WindowsColours) {
  // The colour packs red, green and blue as 1, 256 and 65536 multiples. A text gives one digit per
  // channel, and a non-digit counts as 0.
  EXPECT_EQ(RGB(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(RGB(), 0);
  EXPECT_EQ(RGB(std::vector<int>{255, 0, 255}), 255 + 255 * 65536);
  EXPECT_EQ(RGB(std::string_view("123")), RGB(1, 2, 3));
  EXPECT_EQ(RGB(std::string_view("1x93")), RGB(1, 0, 3));
}

TEST(Basics, PathsDefaultsOrderAndChoice) {
  // SEPPATH gives "/" only when the path does not already end in one. A trailing blank is ignored,
  // so "/datos/ " needs none.
  EXPECT_EQ(SEPPATH(""), "/");
  EXPECT_EQ(SEPPATH("/datos"), "/");
  EXPECT_EQ(SEPPATH("/datos/ "), "");
  Value v;
  // SI_NIL fills only an empty value; the second call leaves 3 in place.
  EXPECT_TRUE(SI_NIL(v, Value(3)));
  EXPECT_EQ(v, Value(3));
  EXPECT_TRUE(SI_NIL(v, Value(4)));
  EXPECT_EQ(v, Value(3));
  int a = 5, b = 2;
  ORDENA(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(SI(true, 1, 2), 1);
  EXPECT_EQ(SI(false, std::string("a"), std::string("b")), "b");
}

TEST(Settings, ShownNumbersAndExactTextComparison) {
  // PARAMETROS loads the global settings that the checks below rely on.
  PARAMETROS();
  EXPECT_EQ(globalSettings().epoch, 2000);
  EXPECT_EQ(shownNumber(10.0 / 4), "2.50");
  // Two decimals, rounded away from zero, so -1.005 shows as -1.01.
  EXPECT_EQ(shownNumber(-1.005), "-1.01");
  // Trailing blanks are ignored, but leading blanks and shorter texts do not match.
  EXPECT_TRUE(sameText("ab  ", "ab"));
  EXPECT_FALSE(sameText("ab", "a"));
  EXPECT_FALSE(sameText(" ab", "ab"));
}

TEST(Text, MemoCleaningAndCsv) {
  // Each CR and LF becomes a blank unless the second argument is false; the text is also trimmed.
  EXPECT_EQ(LIMPIATEXTOMEMO("A\r\nB"), "A  B");
  EXPECT_EQ(LIMPIATEXTOMEMO("A\r\nB", false), "A\r\nB");
  EXPECT_EQ(LIMPIATEXTOMEMO("  lí\xC2\x8Dnea\xC3\xAC "), "línea");
  // Semicolons split fields, and quotes keep semicolons and CRLF inside one field. A doubled quote
  // yields one quote, and a last line without CRLF still counts.
  const auto lines = splitCsvText("a;\"b;c\";d\r\n\"x\r\ny\";\"he said \"\"hi\"\"\"\r\nlast");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (std::vector<std::string>{"a", "b;c", "d"}));
  EXPECT_EQ(lines[1], (std::vector<std::string>{"x\r\ny", "he said \"hi\""}));
  EXPECT_EQ(lines[2], (std::vector<std::string>{"last"}));
}

}  // namespace
}  // namespace rd

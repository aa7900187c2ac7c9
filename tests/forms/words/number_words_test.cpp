/*
 * Checks that LETTER spells amounts as Spanish words, across a table of amounts up to fifteen
 * digits and through rounding, sign and out-of-range input. Each nonzero result in the table ends
 * with a blank, while zero gives "cero" without one.
 */
#include "forms/words/number_words.h"

#include <gtest/gtest.h>

namespace rd {
namespace {

TEST(LetterTest, SpellsAmountsInSpanish) {
  struct Case {
    double n;
    const char* words;
  };
  // Before mil, millon and millones, "uno" becomes "un" (21000, 31000, 101000, 1001000000). "cien"
  // stands alone, but "ciento" is used when more follows. Thousands of millions stay as "mil
  // millones" until "billon" at twelve zeros.
  const Case cases[] = {
      {0, "cero"},
      {1, "uno "},
      {11, "once "},
      {16, "dieciseis "},
      {20, "veinte "},
      {21, "veintiuno "},
      {31, "treinta y uno "},
      {100, "cien "},
      {101, "ciento uno "},
      {115, "ciento quince "},
      {1000, "mil "},
      {1032, "mil treinta y dos "},
      {21000, "veintiun mil "},
      {31000, "treinta y un mil "},
      {101000, "ciento un mil "},
      {200000, "doscientos mil "},
      {999999, "novecientos noventa y nueve mil novecientos noventa y nueve "},
      {1000000, "un millon "},
      {1000001, "un millon uno "},
      {21000000, "veintiun millones "},
      {200000000, "doscientos millones "},
      {1000000000, "mil millones "},
      {1001000000, "mil un millones "},
      {1500000000, "mil quinientos millones "},
      {21000000000, "veintiun mil millones "},
      {123456789,
       "ciento veintitres millones cuatrocientos cincuenta y seis mil setecientos ochenta y "
       "nueve "},
      {1000000000000, "un billon "},
      {2000000000000, "dos billones "},
      {999999999999999,
       "novecientos noventa y nueve billones novecientos noventa y nueve mil novecientos noventa "
       "y nueve millones novecientos noventa y nueve mil novecientos noventa y nueve "},
  };
  for (const Case& c : cases) EXPECT_EQ(LETTER(c.n), c.words) << c.n;
}

// 20.5 rounds to 21. 0.4 rounds to 0 yet gives an empty text, unlike an exact 0. A negative gets
// "menos" in front. 1e15, sixteen digits, gives an empty text.
TEST(LetterTest, RoundsToAWholeNumberFirst) {
  EXPECT_EQ(LETTER(20.5), "veintiuno ");
  EXPECT_EQ(LETTER(0.4), "") << "a fraction that rounds to 0 is not the lone zero";
  EXPECT_EQ(LETTER(-7), "menos siete ");
  EXPECT_EQ(LETTER(1e15), "") << "beyond fifteen digits";
}

}  // namespace
}  // namespace rd

/*
 * Checks DIVIDEEN2TEXTOAIMPRIMIR, which breaks a text into lines no wider than a given width by
 * measuring each candidate with a callback. Every character is measured as one millimetre wide, so
 * widths become UTF-8 character counts. The cases cover plain cuts, word wrap, words longer than
 * the width, accented letters, widths under one character and a height limit.
 */
#include "forms/words/text_split.h"

#include <gtest/gtest.h>

#include "value/cp1252.h"

namespace rd {
namespace {

// Every character 1 mm wide and 4 mm high, whatever the font.
std::pair<double, double> oneMmPerChar(const std::string& text, const std::string&) {
  // The first value of the pair is the height and the second the width.
  return {4.0, static_cast<double>(utf8Length(text))};
}

std::vector<std::string> split(const std::string& text, double width, bool wrap = false,
                               double maxHeight = 0) {
  // Both heights start at -1 and are thrown away; only the lines are checked.
  double height = -1, lineHeight = -1;
  return DIVIDEEN2TEXTOAIMPRIMIR(oneMmPerChar, text, "fCat2", width, height, lineHeight, wrap,
                                 maxHeight);
}

using Lines = std::vector<std::string>;

TEST(TextSplitTest, CutsToTheWidth) {
  struct Case {
    const char* what;
    std::string text;
    double width;
    bool wrap;
    Lines lines;
  };
  const Case cases[] = {
      {"empty text", "", 10, false, {""}},
      {"fits", "Encargado", 10, false, {"Encargado"}},
      {"cut between characters", "Administrativo", 5, false, {"Admin", "istra", "tivo"}},
      {"word wrap moves the last word", "Peon de campo", 9, true, {"Peon de ", "campo"}},
      {"a word longer than the width is cut even with word wrap",
       "Supervisor general",
       6,
       true,
       {"Superv", "isor ", "genera", "l"}},
      {"overflowing blank breaks after it", "Jefe de seccion", 7, true, {"Jefe de", "seccion"}},
      {"accented characters count once", "Señalización", 6, false, {"Señali", "zación"}},
  };
  for (const Case& c : cases) {
    const Lines got = split(c.text, c.width, c.wrap);
    EXPECT_EQ(got, c.lines) << c.what;
    // Whatever the expected lines, each returned line is also checked against the width.
    for (const std::string& line : got) {
      EXPECT_LE(utf8Length(line), c.width) << c.what << ": a line is wider than the width";
    }
  }
}

// Widths such as 0.5 cannot hold one character, yet no line may exceed them. Runs of blanks and Ñ
// are included as well.
TEST(TextSplitTest, NoLineWiderThanTheWidthWhateverTheText) {
  const std::string text = "Operario calificado de primera categoria  con   blancos  Ñandú";
  for (double width : {0.5, 1.0, 2.0, 3.5, 7.0, 12.0}) {
    for (bool wrap : {false, true}) {
      for (const std::string& line : split(text, width, wrap)) {
        EXPECT_LE(utf8Length(line), width) << "width " << width << " wrap " << wrap;
      }
    }
  }
}

// A limit of 8 mm with 4 mm lines keeps the first two of the four 4-character lines. Both
// out-parameters come back as 4.
TEST(TextSplitTest, MaximumHeightDropsTheRestAndHeightsAreReported) {
  double height = 0, lineHeight = 0;
  const Lines got = DIVIDEEN2TEXTOAIMPRIMIR(oneMmPerChar, "aaaabbbbccccdddd", "f", 4, height,
                                            lineHeight, false, 8);
  EXPECT_EQ(got, (Lines{"aaaa", "bbbb"})) << "two lines of 4 mm fill 8 mm";
  EXPECT_EQ(height, 4);
  EXPECT_EQ(lineHeight, 4);
}

}  // namespace
}  // namespace rd

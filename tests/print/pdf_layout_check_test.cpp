// The check that every text of a PDF is readable: the boxes it reads back agree with what poppler
// sees on the page, and it names texts that overlap, touch or leave the printable area.
#include "print/pdf_layout_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "print/pdf_test_support.h"
#include "print/pdf_writer.h"
#include "support/temp_dir.h"

namespace rdtest {
namespace {

// One text for drawPage: row and col are millimetres from the page's top-left corner and go
// straight to PrintDataX. Bold and size (in points) default to a plain 8-point text.
struct Drawn {
  double row, col;
  std::string text;
  bool bold = false;
  double size = 8;
};

// An A4 page (landscape when asked) with the texts at {row, col} mm, as the printer object
// mirrors them.
std::string drawPage(const TempDir& dir, const std::vector<Drawn>& texts,
                     const std::string& orientation = "P") {
  // Every call writes the same file name in `dir`, so a second call in one directory overwrites
  // the first page. The case loop below gives each case its own TempDir.
  const std::string path = (dir / "page.pdf").string();
  rd::PdfWriter pdf;
  // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns a
  // value. A failed Init lets the test go on and fail when the file is read back.
  EXPECT_TRUE(pdf.Init(path));
  pdf.PageOrient(orientation);
  pdf.PageSize("A4");
  // Margins are zeroed so the expected edges below can be worked out from {row, col} alone.
  pdf.Margins(0, 0);
  pdf.NewPage();
  for (const Drawn& d : texts) pdf.PrintDataX(d.row, d.col, "Arial", d.size, d.bold, {}, d.text);
  EXPECT_TRUE(pdf.Close());
  return path;
}

// Draws three texts and compares pdfPages' boxes with the word boxes from pdftotext -bbox. The
// texts differ in weight and size, and one is padded with blanks.
TEST(PdfLayoutCheckTest, BoxesAgreeWithTheWordsPopplerReads) {
  TempDir dir;
  const std::string path = drawPage(dir, {{20, 30, "Liquidación"},
                                          {30, 100, "48.790.000,00", true, 10},
                                          {40, 15, "  Sueldo  ", false, 12}});
  const std::vector<PdfPage> pages = pdfPages(readFile(path));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].widthMm, 210, 0.2);
  EXPECT_NEAR(pages[0].heightMm, 297, 0.2);
  ASSERT_EQ(pages[0].texts.size(), 3u);
  // The '-' sends pdftotext's XHTML to stdout. runCommand also captures stderr, so any complaint
  // shows in the failure messages below.
  const std::string bbox = runCommand("pdftotext -bbox '" + path + "' -").output;
  const std::vector<PageWord> words = pageWords(bbox);
  // Exactly three words are expected: none of the texts has an inner blank, and the padding around
  // "Sueldo" does not make extra words.
  ASSERT_EQ(words.size(), 3u) << bbox;
  // The texts are paired by index, so this relies on both lists coming in drawing order.
  for (std::size_t i = 0; i < 3; ++i) {
    const PdfText& t = pages[0].texts[i];
    EXPECT_EQ(t.text, words[i].text);
    EXPECT_NEAR(t.left, words[i].left, 0.2) << t.text;
    EXPECT_NEAR(t.right, words[i].right, 0.2) << t.text;
    // Only the horizontal edges are checked against poppler, because PageWord carries no bottom.
    // Vertically, each box must merely have a positive height.
    EXPECT_LT(t.top, t.bottom);
  }
  // The baseline lies 3 mm under the row; an 8-point letter rises about 2 mm above it.
  EXPECT_NEAR(pages[0].texts[0].top, 20 + 3 - 8 * 0.718 * 25.4 / 72, 0.05);
  // Worked: 2 × 12 × 0.278 × 25.4 / 72 ≈ 2.35 mm, so the box of "  Sueldo  " starts near 17.35 mm.
  // The two leading blanks move the left edge but are not part of the box.
  EXPECT_NEAR(pages[0].texts[2].left, 15 + 2 * 12 * 0.278 * 25.4 / 72, 0.05) << "blanks skipped";
}

// Each case changes only where texts sit, flipping a layout between readable and faulty. The
// expected report lines are matched as substrings, and the total line count must equal the number
// of faults.
TEST(PdfLayoutCheckTest, NamesOverlapsTouchesAndTextsOffTheArea) {
  struct Case {
    const char* name;
    std::vector<Drawn> texts;
    std::string orientation;
    std::vector<std::string> faults;  // parts of the report; none: readable
  };
  // The landscape case puts a long text at col 250 mm. That lies past the 210 mm of a portrait A4
  // but within the 297 mm of a landscape one, so it must give no fault.
  const std::vector<Case> cases = {
      {"columns with a gap, lines one under the other",
       {{20, 20, "2.040,00"}, {20, 40, "48.790.000,00"}, {24, 20, "Totales"}, {24, 40, "1,00"}},
       "P",
       {}},
      {"amounts that run together",
       {{20, 20, "2.040,00"}, {20, 31.3, "48.790.000,00"}},
       "P",
       {"«2.040,00» se superpone con «48.790.000,00»"}},
      {"a label over the next column",
       {{50, 20, "Totales Sección: 1 - Administración", true}, {50, 40, "12,00"}},
       "P",
       {"«Totales Sección: 1 - Administración» se superpone con «12,00»"}},
      {"big letters on rows too close",
       {{20, 20, "Compañía", true, 14}, {22, 20, "Form: Sj07"}},
       "P",
       {"«Compañía» se superpone con «Form: Sj07»"}},
      {"cut at the left edge and past the right one",
       {{20, 2, "n: 1 - Administración"}, {30, 195, "0140123401000012345678"}},
       "P",
       {"«n: 1 - Administración» fuera del área imprimible",
        "«0140123401000012345678» fuera del área imprimible"}},
      {"under the bottom edge",
       {{292, 20, "Totales"}},
       "P",
       {"página 1: «Totales» fuera del área imprimible"}},
      {"a landscape page is wider", {{20, 250, "0140123401000012345678"}}, "L", {}},
  };
  // A fresh directory per case, so drawPage's fixed file name never carries over a previous case's
  // page.
  for (const Case& c : cases) {
    TempDir dir;
    const std::string faults = pdfLayoutFaults(drawPage(dir, c.texts, c.orientation));
    if (c.faults.empty()) {
      EXPECT_EQ(faults, "") << c.name;
    }
    // The "under the bottom edge" case also shows that a fault line starts with the page it is on
    // ("página 1:").
    for (const std::string& f : c.faults)
      EXPECT_NE(faults.find(f), std::string::npos) << c.name << "\n" << faults;
    // Each fault is one line ending in '\n', so counting newlines catches extra faults. For
    // example, the edge case expects exactly two lines, and an overlapping pair is reported once,
    // not once per direction.
    const auto lines = std::count(faults.begin(), faults.end(), '\n');
    EXPECT_EQ(lines, static_cast<long>(c.faults.size())) << c.name << "\n" << faults;
  }
}

// A file that cannot be read as a PDF must give a non-empty report, never the empty "readable"
// answer.
TEST(PdfLayoutCheckTest, AFileThatIsNoPdfIsAFault) {
  TempDir dir;
  writeFile(dir / "x.pdf", "not a pdf");
  EXPECT_NE(pdfLayoutFaults((dir / "x.pdf").string()), "");
}

}  // namespace
}  // namespace rdtest

#pragma once

// Where the texts of a PDF made by the program sit on its pages, and the check that a reader can
// read them all: no two texts overlap (or touch), and none lies outside the printable area.
//
//   EXPECT_EQ(rdtest::pdfLayoutFaults(path), "");
//
// The pages are read back from the file: every "BT ... Tf ... Td (...) Tj ET" of the page's
// content stream gives one text, measured with the widths of the standard font it names. The
// box of a text runs from its first to its last inked character (blanks at its ends do not
// count), and from the font's descender below the baseline to its ascender above it.

#include <string>
#include <vector>

namespace rdtest {

// One text of a page, its box in millimetres from the page's top-left corner.
struct PdfText {
  std::string text;  // UTF-8
  double left = 0, top = 0, right = 0, bottom = 0;
  double points = 0;  // letter size
};

struct PdfPage {
  double widthMm = 0, heightMm = 0;
  std::vector<PdfText> texts;
};

// The pages of a PDF file's bytes, in order; empty when it is not a PDF this program wrote.
std::vector<PdfPage> pdfPages(const std::string& pdf);

struct PdfLayoutRules {
  // The printable area: the page less this border on every side (what printers cannot reach).
  double borderMm = 4;
  // Two texts on the same line closer than this read as one ("2.040,0048.790.000,00").
  double gapMm = 0.5;
};

// The faults of the PDF file at `path`, one per line ("página 2: «A» se superpone con «B»",
// "página 1: «X» fuera del área imprimible"), the first 40 and a count of the rest; "" when
// every text is readable. A file that cannot be read is a fault too.
std::string pdfLayoutFaults(const std::string& path, const PdfLayoutRules& rules = {});
// The same for pages already read.
std::string pdfLayoutFaults(const std::vector<PdfPage>& pages, const PdfLayoutRules& rules = {});

}  // namespace rdtest

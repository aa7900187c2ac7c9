/*
 * Checks PdfWriter at the byte level: whole objects of a one-page file, content-stream operators
 * for texts, frames, lines and pictures, font choice and widths, page sizes, and the JPEG header
 * reader parseJpeg. Most tests call Init, PageSize, NewPage, the drawing calls and Close in that
 * order, then read the file back. They cut objects out with pdfObject and the first page's content
 * stream (object 4) with pageContent. expectXrefConsistent ties the byte offsets together, and the
 * later tests hand the files to qpdf, pdftotext and pdftoppm to show viewers accept them.
 */
#include "print/pdf_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>

#include "print/pdf_test_support.h"
#include "printdevice/jpeg_info.h"
#include "support/temp_dir.h"

namespace {

using rd::PdfWriter;
using rdtest::pdfObject;
using rdtest::readFile;

const std::string kNl = "\r\n";

// Content stream of the page whose content object is `object`.
std::string pageContent(const std::string& pdf, int object) {
  std::string obj = pdfObject(pdf, object);
  auto start = obj.find("stream\r\n");
  auto end = obj.rfind("\r\nendstream");
  if (start == std::string::npos || end == std::string::npos) return "";
  // The payload lies between "stream\r\n" (8 bytes) and the last "\r\nendstream". rfind makes sure
  // the cut happens at the real end, even if the text also occurs earlier. The result is empty
  // when either marker is missing.
  return obj.substr(start + 8, end - start - 8);
}

// Draws one A4 page into `path`; false when the file could not be completed.
bool drawOnePage(const std::string& path, const std::function<void(PdfWriter&)>& draw) {
  PdfWriter pdf;
  if (!pdf.Init(path)) return false;
  pdf.PageSize("A4");
  pdf.NewPage();
  draw(pdf);
  return pdf.Close();
}

// Every cross-reference entry must point at its object's "N 0 obj" and startxref at "xref".
void expectXrefConsistent(const std::string& pdf) {
  // startxref + 11 skips "startxref\r\n". stoul then reads the offset up to the line break.
  auto startxref = pdf.rfind("startxref\r\n");
  ASSERT_NE(startxref, std::string::npos);
  std::size_t xref = std::stoul(pdf.substr(startxref + 11));
  ASSERT_EQ(pdf.compare(xref, 6, "xref\r\n"), 0);
  std::size_t pos = xref + 6;
  int first = 0, count = 0;
  // Only one subsection is read, e.g. "0 11" for a file of ten objects.
  ASSERT_EQ(std::sscanf(pdf.c_str() + pos, "%d %d", &first, &count), 2);
  pos = pdf.find(kNl, pos) + 2;
  EXPECT_EQ(pdf.substr(pos, 20), "0000000000 65535 f\r\n");
  // Entries are exactly 20 bytes, so entry i sits at pos + 20 × i. Entry 0 is the free head; all
  // others must be in-use, generation 0.
  for (int i = 1; i < count; ++i) {
    std::string entry = pdf.substr(pos + 20 * i, 20);
    ASSERT_EQ(entry.substr(10), " 00000 n\r\n") << "entry " << i;
    std::size_t off = std::stoul(entry.substr(0, 10));
    std::string head = std::to_string(i) + " 0 obj";
    // For example, if entry 4 reads 0000000512, the bytes at offset 512 must begin "4 0 obj".
    EXPECT_EQ(pdf.compare(off, head.size(), head), 0) << "object " << i;
  }
}

// The numbering checked below: 1 Pages, 2 Page, 3 resources, 4 content, 5 its length, 6 Courier, 7
// Helvetica, 8 Info, 9 Catalog, 10 Outlines.
TEST(PdfWriterTest, OnePageJobHasTheExactObjectLayout) {
  rdtest::TempDir dir;
  std::string path = (dir / "hola.pdf").string();
  PdfWriter pdf;
  ASSERT_TRUE(pdf.Init(path));
  pdf.PageSize("A4");
  pdf.Margins(0, 0);
  pdf.NewPage();
  pdf.PrintDataX(10, 20, "Arial", 10, false, {}, "Hola");
  ASSERT_TRUE(pdf.Close());
  std::string bytes = readFile(path);

  EXPECT_EQ(bytes.substr(0, 10), "%PDF-1.3\r\n");
  EXPECT_EQ(pdfObject(bytes, 2),
            "2 0 obj\r\n<<\r\n/Type /Page /Parent 1 0 R\r\n/Resources 3 0 R\r\n"
            "/MediaBox [ 0 0 595.44 841.68 ]\r\n/Contents 4 0 R\r\n>>\r\n"
            "endobj\r\n");
  // Courier is registered as Fo1 although only Arial (Fo2, Helvetica) is drawn.
  EXPECT_EQ(pdfObject(bytes, 3),
            "3 0 obj\r\n<<\r\n/ColorSpace << /DeviceRGB /DeviceGray >>\r\n"
            "/ProcSet [ /PDF /Text /ImageB /ImageC ]\r\n/Font\r\n<<\r\n/Fo1 6 0 R\r\n"
            "/Fo2 7 0 R\r\n>>\r\n>>\r\nendobj\r\n");
  // Worked: col 20 mm → 20 × 72 / 25.4 = 56.69. Row 10 mm plus the 3 mm baseline → 841.68 − 13 ×
  // 72 / 25.4 = 841.68 − 36.85 = 804.83.
  const std::string content =
      "\r\n0.00 0.00 0.00 rg \r\nBT /Fo2 10.00 Tf 56.69 804.83 Td (Hola) Tj ET";
  EXPECT_EQ(pdfObject(bytes, 4),
            "4 0 obj << /Length 5 0 R >>\r\nstream\r\n" + content + "\r\nendstream\r\nendobj\r\n");
  // The length is an indirect object holding the byte count of exactly the text between the stream
  // markers.
  EXPECT_EQ(pdfObject(bytes, 5), "5 0 obj\r\n" + std::to_string(content.size()) + "\r\nendobj\r\n");
  EXPECT_EQ(pdfObject(bytes, 6),
            "6 0 obj\r\n<<\r\n/Type /Font\r\n/Subtype /Type1\r\n/Name /Fo1\r\n"
            "/BaseFont /Courier\r\n/Encoding /WinAnsiEncoding\r\n>>\r\n"
            "endobj\r\n");
  EXPECT_NE(pdfObject(bytes, 7).find("/BaseFont /Helvetica\r\n"), std::string::npos);
  EXPECT_EQ(pdfObject(bytes, 1),
            "1 0 obj\r\n<<\r\n/Type /Pages /Count 1\r\n/Kids [ 2 0 R ]\r\n>>\r\nendobj\r\n");
  std::string info = pdfObject(bytes, 8);
  auto date = info.find("/CreationDate (D:");
  ASSERT_NE(date, std::string::npos);
  // "/CreationDate (D:" is 17 bytes long. The first non-digit at date + 31 means exactly 14 digits
  // follow; the value itself depends on the clock and is not checked.
  EXPECT_EQ(info.find_first_not_of("0123456789", date + 17), date + 31) << info;
  EXPECT_EQ(pdfObject(bytes, 9),
            "9 0 obj\r\n<< /Type /Catalog /Pages 1 0 R /Outlines 10 0 R >>\r\nendobj\r\n");
  EXPECT_EQ(pdfObject(bytes, 10), "10 0 obj\r\n<< /Type /Outlines /Count 0 >>\r\nendobj\r\n");
  // Eleven entries: the free entry 0 plus objects 1 to 10.
  EXPECT_NE(bytes.find("\r\nxref\r\n0 11\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("trailer << /Size 11 /Root 9 0 R /Info 8 0 R >>\r\nstartxref\r\n"),
            std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 7), "%%EOF\r\n");
  expectXrefConsistent(bytes);
}

TEST(PdfWriterTest, TextOperatorsFontSizesEscapesAndAccents) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, std::string>> texts;  // size, text
    std::string expected;
  };
  // At row 0 a baseline 3 mm down gives 841.68 − 8.50 = 833.18. A text with the same font and size
  // as the previous one gets no Tf, but each text still sets its colour before BT.
  const std::vector<Case> cases = {
      {"same font and size: one Tf",
       {{10, "a"}, {10, "b"}},
       "BT /Fo2 10.00 Tf 0.00 833.18 Td (a) Tj ET\r\n0.00 0.00 0.00 rg \r\n"
       "BT 0.00 833.18 Td (b) Tj ET"},
      {"a second size carries its own Tf",
       {{10, "a"}, {12, "b"}},
       "BT /Fo2 10.00 Tf 0.00 833.18 Td (a) Tj ET\r\n0.00 0.00 0.00 rg \r\n"
       "BT /Fo2 12.00 Tf 0.00 833.18 Td (b) Tj ET"},
      {"parentheses and backslash escaped",
       {{10, "(c:\\x)"}},
       "BT /Fo2 10.00 Tf 0.00 833.18 Td (\\(c:\\\\x\\)) Tj ET"},
      {"UTF-8 written as Windows-1252",
       {{10, "Año Liquidación"}},
       "BT /Fo2 10.00 Tf 0.00 833.18 Td (A\xF1o Liquidaci\xF3n) Tj ET"},
  };
  for (const Case& c : cases) {
    rdtest::TempDir dir;
    std::string path = (dir / "t.pdf").string();
    PdfWriter pdf;
    ASSERT_TRUE(pdf.Init(path));
    pdf.PageSize("A4");
    pdf.Margins(0, 0);
    pdf.NewPage();
    // All texts go to row 0, col 0, so the cases differ only in operators, sizes and string bytes.
    for (const auto& [size, text] : c.texts) pdf.PrintDataX(0, 0, "Arial", size, false, {}, text);
    ASSERT_TRUE(pdf.Close());
    std::string content = pageContent(readFile(path), 4);
    // A find rather than equality, so the colour line before the first BT does not have to be
    // spelled out.
    EXPECT_NE(content.find(c.expected), std::string::npos) << c.name << "\n" << content;
  }
}

TEST(PdfWriterTest, ColouredAndUnderlinedText) {
  rdtest::TempDir dir;
  std::string path = (dir / "u.pdf").string();
  PdfWriter pdf;
  ASSERT_TRUE(pdf.Init(path));
  pdf.PageSize("A4");
  pdf.Margins(0, 0);
  pdf.NewPage();
  // Colour 200 of 255 gives 0.78 rg. UnderLine marks the text, and the writer draws the bar
  // instead of printing the mark.
  pdf.PrintDataX(0, 0, "Arial", 10, false, {200, 0, 0}, PdfWriter::UnderLine("Hola"));
  ASSERT_TRUE(pdf.Close());
  // The underline is a bar 0.5 point thick, 1 point below the baseline, the text's width + 1.
  EXPECT_EQ(pageContent(readFile(path), 4),
            "\r\n0.78 0.00 0.00 rg \r\nBT /Fo2 10.00 Tf 0.00 833.18 Td (Hola) Tj ET"
            "\r\n0 g 0.00 832.18 21.56 0.50 re f");
}

TEST(PdfWriterTest, FamiliesFollowTheDeviceFaceName) {
  struct Case {
    const char* face;
    bool bold;
    const char* family;
    const char* style;
  };
  // Faces map by name, whatever the case: "Times New Roman" to Times; "Arial" and "arial narrow"
  // to Helvetica; "Courier New" and "Tahoma" to Courier. STYLE is "1" when bold.
  const Case cases[] = {{"Times New Roman", false, "Times", "0"},
                        {"Arial", true, "Helvetica", "1"},
                        {"arial narrow", false, "Helvetica", "0"},
                        {"Courier New", false, "Courier", "0"},
                        {"Tahoma", true, "Courier", "1"}};
  rdtest::TempDir dir;
  PdfWriter pdf;
  ASSERT_TRUE(pdf.Init((dir / "f.pdf").string()));
  pdf.NewPage();
  for (const Case& c : cases) {
    pdf.PrintDataX(10, 10, c.face, 10, c.bold, {}, "x");
    EXPECT_EQ(pdf.GetFontInfo("NAME"), c.family) << c.face;
    EXPECT_EQ(pdf.GetFontInfo("STYLE"), c.style) << c.face;
  }
  pdf.SetFont("Helvetica", 0, 10);
  // Length is in millimetres: 2056 units × 10 pt / 1000 = 20.56 pt ≈ 7.25 mm. The underline mark
  // adds nothing to the width.
  EXPECT_NEAR(pdf.Length("Hola"), 2056 * 25.4 * 10 / 72000, 1e-9);
  EXPECT_NEAR(pdf.Length(PdfWriter::UnderLine("Hola")), pdf.Length("Hola"), 1e-9);
  pdf.SetFont("Courier", 0, 12);
  // Courier has 600 units per character, and "Año" counts as three characters, not four UTF-8
  // bytes: 3 × 600 × 12 / 1000 = 21.6 pt ≈ 7.62 mm.
  EXPECT_NEAR(pdf.Length("Año"), 3 * 600 * 25.4 * 12 / 72000, 1e-9);
}

TEST(PdfWriterTest, PageSizesAndOrientation) {
  PdfWriter pdf;
  pdf.PageSize("A4");
  // Orientation and size can be set before Init. "L" swaps the A4 sides, and LEGAL is 1008 points
  // tall.
  pdf.PageOrient("L");
  EXPECT_NEAR(pdf.pageWidth(), 841.68, 1e-9);
  EXPECT_NEAR(pdf.pageHeight(), 595.44, 1e-9);
  pdf.PageOrient("P");
  pdf.PageSize("LEGAL");
  EXPECT_NEAR(pdf.pageHeight(), 1008, 1e-9);

  rdtest::TempDir dir;
  std::string path = (dir / "l.pdf").string();
  PdfWriter land;
  ASSERT_TRUE(land.Init(path));
  land.PageOrient("L");
  // NewPage also takes the page size, and the landscape MediaBox carries the swapped sides.
  land.NewPage("A4");
  ASSERT_TRUE(land.Close());
  EXPECT_NE(readFile(path).find("/MediaBox [ 0 0 841.68 595.44 ]"), std::string::npos);
}

TEST(PdfWriterTest, FramesAndLines) {
  struct Case {
    const char* name;
    std::function<void(PdfWriter&)> draw;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"frame of border 0.1 mm: four bars", [](PdfWriter& p) { p.Box(10, 10, 20, 30, 0.1); },
       "\r\n0 g 29.76 813.33 56.69 -0.28 re f\r\n0 g 86.17 813.33 0.28 -28.35 re f"
       "\r\n0 g 29.76 785.27 56.69 -0.28 re f\r\n0 g 29.76 813.33 0.28 -28.35 re f"},
      {"shaded box", [](PdfWriter& p) { p.Box(10, 10, 20, 30, 0, 25); },
       "\r\n0.75 g 29.76 813.33 56.69 -28.35 re f 0 g"},
      {"diagonal line", [](PdfWriter& p) { p.Line(10, 10, 20, 30, 0.1); },
       "\r\n0 G 0.28 w 28.35 813.33 m 85.04 784.99 l S"},
  };
  for (const Case& c : cases) {
    rdtest::TempDir dir;
    std::string path = (dir / "b.pdf").string();
    ASSERT_TRUE(drawOnePage(path, c.draw)) << c.name;
    EXPECT_EQ(pageContent(readFile(path), 4), c.expected) << c.name;
  }
}

TEST(PdfWriterTest, ImagesGoUnderTheTextsWithTheirColourSpace) {
  rdtest::TempDir dir;
  std::string rgb = (dir / "logo.jpg").string(), grey = (dir / "firma.JPG").string();
  std::string png = (dir / "logo.png").string(), bad = (dir / "roto.jpg").string();
  ASSERT_TRUE(rdtest::writeJpeg(rgb, 40, 20, false));
  ASSERT_TRUE(rdtest::writeJpeg(grey, 30, 10, true));
  // Only a PNG signature and a cut-off JPEG header. Neither is placed, so just the two real JPEGs
  // get object numbers 7 and 8.
  rdtest::writeFile(png, "\x89PNG\r\n\x1a\n");
  rdtest::writeFile(bad, std::string("\xFF\xD8\xFF\xC0\x00\x40", 6));

  std::string path = (dir / "i.pdf").string();
  PdfWriter pdf;
  ASSERT_TRUE(pdf.Init(path));
  pdf.PageSize("A4");
  pdf.NewPage();
  pdf.Image(rgb, 10, 10, "M", 20, 40);
  pdf.Image(png, 10, 10, "M", 20, 40);
  pdf.Image(bad, 10, 10, "M", 20, 40);
  pdf.Image(grey, 50, 10, "M", 0, 0);
  pdf.NewPage();
  pdf.Image(rgb, 10, 10, "M", 20, 40);
  ASSERT_TRUE(pdf.Close());
  std::string bytes = readFile(path);

  // Page 1: objects 2-5, Courier 6, the two pictures 7 and 8 (numbered when the page closes).
  EXPECT_NE(pdfObject(bytes, 3).find("/XObject\r\n<<\r\n/Image1 7 0 R\r\n/Image2 8 0 R\r\n>>"),
            std::string::npos);
  std::string content = pageContent(bytes, 4);
  // rfind(…, 0) == 0 tests for a prefix, so the picture comes before any text in the stream.
  // Worked: 40 × 20 mm is 113.39 × 56.69 pt at x 28.35, with y = 841.68 − 30 mm = 756.64.
  EXPECT_EQ(content.rfind("\r\nq\r\n113.39 0 0 56.69 28.35 756.64 cm\r\n/Image1 Do\r\nQ", 0), 0u)
      << content;
  // Without a size the picture takes its own: pixels / resolution × 72 points.
  auto info = rd::readJpegInfo(grey);
  ASSERT_TRUE(info);
  // The size comes from the JPEG's own resolution, read back with readJpegInfo rather than
  // assumed.
  double w = 30 / info->dpiX * 72, h = 10 / info->dpiY * 72;
  char expected[128];
  std::snprintf(expected, sizeof expected, "%.2f 0 0 %.2f 28.35 %.2f cm\r\n/Image2 Do", w, h,
                841.68 - 50 * 72 / 25.4 - h);
  EXPECT_NE(content.find(expected), std::string::npos) << content;
  EXPECT_NE(pdfObject(bytes, 7).find("/Filter [ /DCTDecode ]\r\n/Width 40\r\n/Height 20\r\n"
                                     "/BitsPerComponent 8\r\n/ColorSpace /DeviceRGB"),
            std::string::npos);
  EXPECT_NE(pdfObject(bytes, 8).find("/ColorSpace /DeviceGray"), std::string::npos);
  // Page 2 reuses the picture already written.
  EXPECT_NE(pdfObject(bytes, 10).find("/XObject\r\n<<\r\n/Image1 7 0 R\r\n>>"), std::string::npos);
  expectXrefConsistent(bytes);
  EXPECT_EQ(rdtest::runCommand("qpdf --check '" + path + "'").status, 0);
}

TEST(JpegInfoTest, FrameHeaderIsFoundByWalkingTheMarkers) {
  // Builds a segment: marker, then a big-endian length that counts its own two bytes plus the
  // body.
  auto seg = [](unsigned char marker, const std::string& body) {
    std::size_t len = body.size() + 2;
    return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(len >> 8),
                       static_cast<char>(len & 0xFF)} +
           body;
  };
  const std::string soi = "\xFF\xD8";
  // Builds a frame header with the given marker and component count. Every valid case expects the
  // height 16 and width 32 asserted below.
  auto sof = [&](unsigned char marker, int comps) {
    return seg(marker, std::string("\x08\x00\x10\x00\x20", 5) + static_cast<char>(comps));
  };
  // An APP1 whose data contains a false "FF C0" must not be taken as the frame header.
  std::string decoy =
      seg(0xE1, std::string("Exif\0\0\xFF\xC0\x00\x11\x08\x99\x99\x99\x99\x03", 16));
  std::string jfif = seg(0xE0, std::string("JFIF\0\x01\x01\x01\x00\x96\x00\x96\x00\x00", 14));
  std::string adobe = seg(0xEE, std::string("Adobe\x00\x64\x00\x00\x00\x00\x00", 12));
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
    int components;
    double dpi;
    bool inverted;
  };
  // Baseline (C0) and progressive (C2) frames are accepted, arithmetic (C9) is not. 1, 3 and 4
  // components pass, 2 fails. Resolution is 72 without JFIF, and the Adobe segment sets
  // adobeInverted. The last six cases are cut or misordered files.
  const std::vector<Case> cases = {
      {"baseline colour with JFIF 150 dpi", soi + jfif + decoy + sof(0xC0, 3), true, 3, 150, false},
      {"progressive grey", soi + sof(0xC2, 1), true, 1, 72, false},
      {"Adobe CMYK", soi + adobe + sof(0xC0, 4), true, 4, 72, true},
      {"arithmetic coding", soi + sof(0xC9, 3), false, 0, 0, false},
      {"two components", soi + sof(0xC0, 2), false, 0, 0, false},
      {"no start marker", sof(0xC0, 3), false, 0, 0, false},
      {"scan before any frame", soi + seg(0xDA, "xx"), false, 0, 0, false},
      {"segment longer than the file", soi + std::string("\xFF\xE0\x7F\xFF", 4), false, 0, 0,
       false},
      {"frame header cut short", soi + std::string("\xFF\xC0\x00\x11\x08\x00", 6), false, 0, 0,
       false},
      {"empty", "", false, 0, 0, false},
  };
  for (const Case& c : cases) {
    auto info = rd::parseJpeg(c.bytes);
    ASSERT_EQ(info.has_value(), c.valid) << c.name;
    if (!info) continue;
    EXPECT_EQ(info->height, 16) << c.name;
    EXPECT_EQ(info->width, 32) << c.name;
    EXPECT_EQ(info->components, c.components) << c.name;
    EXPECT_DOUBLE_EQ(info->dpiX, c.dpi) << c.name;
    EXPECT_EQ(info->adobeInverted, c.inverted) << c.name;
  }
}

// After a failed Init, drawing calls are still allowed, and Close reports the failure.
TEST(PdfWriterTest, FileThatCannotBeCreatedIsReported) {
  rdtest::TempDir dir;
  PdfWriter pdf;
  EXPECT_FALSE(pdf.Init((dir / "no-such-folder" / "x.pdf").string()));
  EXPECT_FALSE(pdf.ok());
  pdf.NewPage();
  pdf.AtSay("x", 1, 1, "M");
  EXPECT_FALSE(pdf.Close());
}

// The writer goes out of scope without Close. ClosePage ends only the page, and nothing is left at
// `path`.
TEST(PdfWriterTest, AbandonedJobLeavesNoHalfWrittenFile) {
  rdtest::TempDir dir;
  std::string path = (dir / "a.pdf").string();
  {
    PdfWriter pdf;
    ASSERT_TRUE(pdf.Init(path));
    pdf.NewPage();
    pdf.AtSay("x", 1, 1, "M");
    pdf.ClosePage();
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace

// Whatever the caller draws, the file stays one that viewers open and whose texts they extract.
TEST(PdfWriterTest, OddDrawingsStillMakeAReadableFile) {
  struct Case {
    const char* name;
    std::function<void(PdfWriter&)> draw;
    std::vector<std::string> texts;  // expected in pdftotext's output
  };
  const double nan = std::nan("");
  // Each case must give a file that qpdf accepts and pdftotext reads without "Error", containing
  // the listed texts. Not-a-number and 1e300 positions must not break the file.
  const std::vector<Case> cases = {
      {"rectangle given bottom-up", [](PdfWriter& p) { p.Box(20, 30, 10, 10, 0.2, 25); }, {}},
      {"positions that are not numbers or are far off the page",
       [nan](PdfWriter& p) {
         p.Box(nan, 10, 20, 30, 0.2);
         p.Line(10, nan, 20, 1e300, 0.1);
         p.PrintDataX(nan, 20, "Arial", 10, false, {}, "Hola");
       },
       {"Hola"}},
      {"names ending or starting in the marker letters",
       [](PdfWriter& p) {
         // Texts that begin or end with ÿ, þ or ý must come out whole, with and without UnderLine.
         p.PrintDataX(10, 20, "Arial", 10, false, {}, "Raÿ");
         p.PrintDataX(20, 20, "Arial", 10, false, {}, PdfWriter::UnderLine("Thorþ"));
         p.AtSay("ýabcd", 30, 20, "M");
       },
       {"Raÿ", "Thorþ", "ýabcd"}},
      {"characters outside Windows-1252 and control characters",
       [](PdfWriter& p) { p.PrintDataX(10, 20, "Arial", 10, false, {}, "Łódź\tA\r\nB€"); },
       {"€"}},
  };
  for (const Case& c : cases) {
    rdtest::TempDir dir;
    std::string path = (dir / "o.pdf").string();
    ASSERT_TRUE(drawOnePage(path, c.draw)) << c.name;
    std::string content = pageContent(readFile(path), 4);
    // A doubled minus (from formatting a negative of a negative) must not appear in the content
    // stream.
    EXPECT_EQ(content.find("--"), std::string::npos) << c.name << "\n" << content;
    auto check = rdtest::runCommand("qpdf --check '" + path + "' 2>&1");
    EXPECT_EQ(check.status, 0) << c.name << "\n" << check.output;
    auto text = rdtest::runCommand("pdftotext -enc UTF-8 '" + path + "' - 2>&1");
    EXPECT_EQ(text.output.find("Error"), std::string::npos) << c.name << "\n" << text.output;
    for (const std::string& t : c.texts)
      EXPECT_NE(text.output.find(t), std::string::npos) << c.name << ": " << t;
  }
}

// A picture cut short is left out of the page instead of breaking it in the viewer.
TEST(JpegInfoTest, PictureCutShortIsNotPlaced) {
  rdtest::TempDir dir;
  const std::string whole = (dir / "whole.jpg").string();
  ASSERT_TRUE(rdtest::writeJpeg(whole, 200, 100, false));
  const std::string bytes = readFile(whole);
  rdtest::expectPicturesPlaced(
      {
          {"whole file", bytes, true},
          {"padding after the end marker", bytes + std::string(64, '\0'), true},
          {"cut in the picture data", bytes.substr(0, bytes.size() - 20), false},
      },
      dir.str());
}

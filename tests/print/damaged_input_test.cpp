// Damaged pictures and drawings outside pages: the PDF always stays one that readers open.

#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include "kit/gui/gui.h"
#include "print/pdf_test_support.h"
#include "print/pdf_writer.h"
#include "printdevice/jpeg_info.h"
#include "support/temp_dir.h"

namespace {

using rd::PdfWriter;

// Writes a 64×48 picture through Qt with progressive scans requested. The gradient stays inside a
// byte, since x*4 peaks at 252 and y*5 at 235. The result is whatever QImageWriter::write reports.
bool writeProgressiveJpeg(const std::string& path) {
  QImage image(64, 48, QImage::Format_RGB32);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, 90));
  QImageWriter writer(QString::fromStdString(path), "jpg");
  writer.setProgressiveScanWrite(true);
  return writer.write(image);
}

// Both readers' tools accept the file and render its page.
void expectReadersOpen(const std::string& pdf, const std::string& what) {
  auto check = rdtest::runCommand("qpdf --check '" + pdf + "' 2>&1");
  EXPECT_EQ(check.status, 0) << what << "\n" << check.output;
  // pdftoppm gets the PDF's own path as its output prefix, so the PNGs land beside it in the
  // temporary directory. With stderr folded into the output, any warning fails the empty-output
  // expectation even when the exit status is 0.
  auto render = rdtest::runCommand("pdftoppm -r 20 -png '" + pdf + "' '" + pdf + "' 2>&1");
  EXPECT_EQ(render.status, 0) << what << "\n" << render.output;
  EXPECT_EQ(render.output, "") << what;
}

TEST(DamagedInputTest, OnlyAJpegWhoseDataIsWholeIsPlaced) {
  kit::startGui();
  rdtest::TempDir dir;
  const std::string whole = (dir / "whole.jpg").string();
  ASSERT_TRUE(rdtest::writeJpeg(whole, 200, 100, false));
  const std::string bytes = rdtest::readFile(whole);
  const std::string progressive = (dir / "progressive.jpg").string();
  ASSERT_TRUE(writeProgressiveJpeg(progressive));

  // find returns the first occurrence of each two-byte marker anywhere in the file. The ASSERTs
  // below stop the test before any offset arithmetic on npos.
  const std::size_t sos = bytes.find("\xFF\xDA");
  const std::size_t dht = bytes.find("\xFF\xC4");
  ASSERT_NE(sos, std::string::npos);
  ASSERT_NE(dht, std::string::npos);
  // JPEG segment lengths are big-endian and count their own two bytes, so data is the first byte
  // after the scan header. For example, a length field of 12 at sos puts data at sos + 14.
  const std::size_t data = sos + 2 +
                           ((static_cast<unsigned char>(bytes[sos + 2]) << 8) |
                            static_cast<unsigned char>(bytes[sos + 3]));
  const std::size_t dhtLength = (static_cast<unsigned char>(bytes[dht + 2]) << 8) |
                                static_cast<unsigned char>(bytes[dht + 3]);
  // Each damaged copy replaces bytes in place and keeps the file's length. Writing 41 bytes at
  // data + 8 changes bytes data + 8 through data + 48.
  auto overwrite = [&](std::size_t at, const std::string& with) {
    std::string b = bytes;
    b.replace(at, with.size(), with);
    return b;
  };
  const std::string eoi = "\xFF\xD9";
  // Each case is a name, the bytes and whether the picture must be placed. The cut case keeps half
  // of what follows data, so a 1000-byte file with data at 300 keeps 650 bytes before the end
  // marker. The Huffman case drops the two marker bytes plus the dhtLength bytes that its length
  // field covers.
  rdtest::expectPicturesPlaced(
      {
          {"whole file", bytes, true},
          {"progressive, whole", rdtest::readFile(progressive), true},
          {"padding after the end marker", bytes + std::string(64, '\0'), true},
          {"picture data cut, end marker put back",
           bytes.substr(0, data + (bytes.size() - data) / 2) + eoi, false},
          {"picture data overwritten",
           overwrite(data + 8, std::string(40, '\xFF') + std::string(1, '\0')), false},
          {"a marker inside the picture data", overwrite(data + 8, "\xFF\x13"), false},
          {"Huffman tables missing", bytes.substr(0, dht) + bytes.substr(dht + 2 + dhtLength),
           false},
          {"segment length beyond the file", overwrite(dht + 2, "\xFF\xF0"), false},
          {"no end marker", bytes.substr(0, bytes.size() - 2), false},
      },
      dir.str());
}

// Text and shapes drawn before the first NewPage or after ClosePage must not reach the file; only
// what was drawn between them, "dentro", is extracted.
TEST(DamagedInputTest, DrawingsOutsideAPageGoNowhereAndAnEmptyJobStillHasAPage) {
  rdtest::TempDir dir;
  const std::string path = (dir / "between.pdf").string();
  {
    PdfWriter pdf;
    ASSERT_TRUE(pdf.Init(path));
    pdf.PageSize("A4");
    pdf.AtSay("antes", 10, 10, "M");
    pdf.Box(5, 5, 50, 50, 0.2);
    pdf.NewPage();
    pdf.AtSay("dentro", 10, 10, "M");
    pdf.ClosePage();
    pdf.AtSay("despues", 10, 10, "M");
    pdf.Line(1, 1, 2, 2, 0.1);
    ASSERT_TRUE(pdf.Close());
  }
  auto text = rdtest::runCommand("pdftotext '" + path + "' - 2>&1");
  EXPECT_NE(text.output.find("dentro"), std::string::npos) << text.output;
  EXPECT_EQ(text.output.find("antes"), std::string::npos) << text.output;
  EXPECT_EQ(text.output.find("despues"), std::string::npos) << text.output;
  expectReadersOpen(path, "text between pages");

  // A job that never opens a page still closes into a file that has exactly one page, and the text
  // drawn with no page open is absent from it.
  const std::string empty = (dir / "empty.pdf").string();
  {
    PdfWriter pdf;
    ASSERT_TRUE(pdf.Init(empty));
    pdf.AtSay("sin pagina", 10, 10, "M");
    ASSERT_TRUE(pdf.Close());
  }
  auto info = rdtest::runCommand("pdfinfo '" + empty + "' 2>&1");
  const auto pages = info.output.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info.output;
  // The count is read past the six characters of "Pages:", and stoi skips the spaces that precede
  // it.
  EXPECT_EQ(std::stoi(info.output.substr(pages + 6)), 1) << info.output;
  EXPECT_EQ(rdtest::runCommand("pdftotext '" + empty + "' - 2>&1").output.find("sin pagina"),
            std::string::npos);
  expectReadersOpen(empty, "job without a page");
}

}  // namespace

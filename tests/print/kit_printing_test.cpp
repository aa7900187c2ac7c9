/*
 * Checks the Qt side of printing. Font faces map onto installed families, and recorded page
 * commands replay into a QPainter at a millimetre scale. A Qt printer opened with no printer name
 * writes recorded pages to a PDF, and PagePrinter's printer selection goes through the installed
 * dialog answerer. Results are read back from pixels or through pdftotext and pdfinfo.
 */
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "kit/gui/gui.h"
#include "kit/printing/font_map.h"
#include "kit/printing/qt_printing.h"
#include "kit/printing/replay.h"
#include "print/page_printer.h"
#include "print/pdf_test_support.h"
#include "support/temp_dir.h"

namespace {

TEST(KitPrintingTest, FacesMapToMetricCompatibleInstalledFaces) {
  const std::pair<const char*, const char*> cases[] = {
      {"Arial", "Liberation Sans"},
      {"ARIAL NARROW", "Liberation Sans Narrow"},
      {"Times New Roman", "Liberation Serif"},
      {"courier new", "Liberation Mono"},
      {"Tahoma", "Tahoma"},
  };
  // Matching ignores case, as the upper- and lower-case faces show. A face with no mapping, Tahoma
  // here, comes back unchanged.
  for (const auto& [face, family] : cases) EXPECT_EQ(kit::printFontFamily(face), family) << face;
}

// The bounding box of the dark pixels of an image region ({-1...} when none).
QRect darkArea(const QImage& image, const QRect& region) {
  // Each dark pixel is unioned in as a 1×1 rect. A default QRect is null, so a region with no dark
  // pixel returns an invalid rect, which the ASSERTs rely on.
  QRect box;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(KitPrintingTest, ReplayPlacesTextsAndShapesInMillimetres) {
  kit::startGui();
  rd::RecordedPage page;  // A4 at 4 pixels per millimetre: 840 × 1188
  rd::TextCommand right;
  right.row = 20;
  right.col = 100;
  right.font = {"Arial", 20};
  right.align = 2;
  right.lines = {"Año"};
  page.commands.push_back(right);
  rd::RectCommand box;
  // At 4 px/mm the box spans 10–30 mm across and 50–60 mm down, that is 40–120 px and 200–240 px,
  // the edges checked below.
  box.top = 50, box.left = 10, box.bottom = 60, box.right = 30;
  box.outline = false;
  box.brush = {0, 0, 0};
  page.commands.push_back(box);
  rd::TextCommand two = right;
  two.row = 100, two.col = 20, two.align = 0, two.lineStepMm = 10;
  two.lines = {"Primera", "Segunda"};
  page.commands.push_back(two);

  QImage image(840, 1188, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  kit::replayPage(painter, page, QRectF(0, 0, 840, 1188));
  painter.end();

  // The band covers 60–119 px and so holds row 20 mm, which is 80 px, where the top of the text
  // must start. The right edge is 100 mm × 4 = 400 px.
  QRect text = darkArea(image, QRect(0, 60, 840, 60));
  ASSERT_TRUE(text.isValid());
  EXPECT_NEAR(text.right(), 400, 6);  // right-aligned: ends at 100 mm
  EXPECT_GE(text.top(), 80);          // the row is the top of the text
  EXPECT_LT(text.top(), 100);
  QRect filled = darkArea(image, QRect(0, 180, 840, 80));
  EXPECT_NEAR(filled.left(), 40, 2);
  EXPECT_NEAR(filled.right(), 120, 2);
  EXPECT_NEAR(filled.top(), 200, 2);
  EXPECT_NEAR(filled.bottom(), 240, 2);
  // Two lines 10 mm apart.
  QRect first = darkArea(image, QRect(0, 400, 840, 40));
  QRect second = darkArea(image, QRect(0, 440, 840, 40));
  ASSERT_TRUE(first.isValid() && second.isValid());
  EXPECT_NEAR(second.top() - first.top(), 40, 3);
}

TEST(KitPrintingTest, RecordedPagesPrintThroughQtWithoutAPrinter) {
  kit::startGui();
  rdtest::TempDir dir;
  std::string path = (dir / "qt.pdf").string();
  auto device = kit::openQtPrinter("", path);
  ASSERT_TRUE(device);
  rd::DeviceGeometry g = device->geometry();
  EXPECT_NEAR(g.paperWidthMm, 210, 0.5);
  EXPECT_NEAR(g.paperHeightMm, 297, 0.5);
  // Field 1 is the orientation. The value 2 is read back from geometry, and 1 is set again before
  // measuring and printing.
  EXPECT_TRUE(device->setDevMode(1, 2));
  EXPECT_EQ(device->geometry().orientation, 2);
  EXPECT_TRUE(device->setDevMode(1, 1));
  rd::TextSize size = device->measure({"Arial", 10}, "Hola");
  // 2056 thousandths of an em at 10 pt is 20.56 pt, and 20.56 × 25.4 / 72 ≈ 7.25 mm.
  EXPECT_NEAR(size.widthMm, 2056 * 25.4 * 10 / 72000, 0.3);  // Arial's metrics, as Helvetica's

  rd::RecordedPage page;
  rd::TextCommand t;
  t.row = 20, t.col = 20, t.font = {"Times New Roman", 12}, t.lines = {"Liquidación Año 2024"};
  page.commands.push_back(t);
  ASSERT_TRUE(device->startDoc("Prueba"));
  ASSERT_TRUE(device->printPage(page));
  ASSERT_TRUE(device->printPage(page));
  ASSERT_TRUE(device->endDoc());
  // -enc UTF-8 makes the extracted text comparable with the UTF-8 literal and its accented
  // letters.
  auto text = rdtest::runCommand("pdftotext -enc UTF-8 '" + path + "' -");
  EXPECT_NE(text.output.find("Liquidación Año 2024"), std::string::npos) << text.output;
  auto info = rdtest::runCommand("pdfinfo '" + path + "'");
  auto pages = info.output.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info.output;
  // Two printPage calls between startDoc and endDoc must give a file of two pages.
  EXPECT_EQ(std::stoi(info.output.substr(pages + 6)), 2) << info.output;
}

TEST(KitPrintingTest, PrintDialogIsAnsweredByTheInstalledAnswerer) {
  kit::startGui();
  kit::installQtPrinting();
  int asked = 0;
  kit::setPrintDialogAnswerer([&](const rd::PrintDialogRequest& r) {
    ++asked;
    EXPECT_EQ(r.copies, 1);
    // An empty optional stands for a cancelled dialog, which leaves PagePrinter with Error set to
    // 1.
    return std::optional<rd::PrintDialogAnswer>();  // cancelled
  });
  rd::PagePrinter p;
  p.SelectPrinter("");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(p.Error, 1);
  // Both the answerer and the process-wide print system are cleared, so later tests in the same
  // process don't reach them.
  kit::setPrintDialogAnswerer(nullptr);
  rd::setPrintSystem(nullptr);
}

}  // namespace

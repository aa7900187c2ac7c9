// Pages as the devices receive them: the printable area of a printer, each page's own
// orientation when printing recorded pages, thumbnails of mixed pages and bitmap pictures.

#include <QImage>
#include <QPageLayout>
#include <QPageSize>

#include <gtest/gtest.h>

#include "kit/gui/gui.h"
#include "kit/printing/page_geometry.h"
#include "kit/printing/qt_printing.h"
#include "print/fake_print_system.h"
#include "print/page_printer.h"
#include "print/pdf_test_support.h"
#include "print/preview_logic.h"
#include "printdevice/picture_size.h"
#include "support/temp_dir.h"

namespace {

TEST(PageDevicesTest, ThePrintableAreaIsThePaperLessThePrintersMargins) {
  // A printer's layout in full-page mode: drawing starts at the paper's corner, but the
  // printer cannot reach its margins.
  QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 4, 6, 8),
                     QPageLayout::Millimeter, QMarginsF(5, 4, 6, 8));
  layout.setMode(QPageLayout::FullPageMode);
  // The printable area is the paper less the margins: 210 − 5 − 6 = 199 mm wide and 297 − 4 − 8 =
  // 285 mm high. The offsets are the left and top margins.
  rd::DeviceGeometry g = kit::pageGeometry(layout, 600, false);
  EXPECT_NEAR(g.paperWidthMm, 210, 0.01);
  EXPECT_NEAR(g.paperHeightMm, 297, 0.01);
  EXPECT_NEAR(g.printableWidthMm, 210 - 5 - 6, 0.01);
  EXPECT_NEAR(g.printableHeightMm, 297 - 4 - 8, 0.01);
  EXPECT_NEAR(g.offsetLeftMm, 5, 0.01);
  EXPECT_NEAR(g.offsetTopMm, 4, 0.01);

  // With the last argument true, the whole sheet counts as printable, so the height stays 297 and
  // the top offset is 0.
  rd::DeviceGeometry pdf = kit::pageGeometry(layout, 600, true);  // a PDF: the whole sheet
  EXPECT_NEAR(pdf.printableHeightMm, 297, 0.01);
  EXPECT_NEAR(pdf.offsetTopMm, 0, 0.01);

  // A listing on that printer ends its pages where the printer stops.
  rdtest::FakePrintSystem system;
  // The first printer added becomes the fake's default printer.
  system.addPrinter("Laser", g);
  rd::PagePrinter p;
  p.SelectPrinter();
  p.SetUnits(1);
  // MaxRow and MaxCol are one below the printable height and width: 285 − 1 = 284 and 199 − 1 =
  // 198.
  EXPECT_NEAR(p.MaxRow, 297 - 4 - 8 - 1, 0.01);
  EXPECT_NEAR(p.MaxCol, 210 - 5 - 6 - 1, 0.01);
}

// A print system whose one printer writes a PDF through the toolkit.
class QtPdfPrinters : public rd::PrintSystem {
 public:
  // Registering in the constructor and clearing in the destructor keeps this system installed only
  // while the object lives. Every open returns a new Qt printer that writes to the same path.
  explicit QtPdfPrinters(std::string path) : path_(std::move(path)) { rd::setPrintSystem(this); }
  ~QtPdfPrinters() override { rd::setPrintSystem(nullptr); }
  std::vector<std::pair<std::string, std::string>> printers() override { return {{"PDF", ""}}; }
  std::string defaultPrinter() override { return "PDF"; }
  std::unique_ptr<rd::PrintDevice> open(const std::string&) override {
    return kit::openQtPrinter("", path_);
  }
  std::optional<rd::PrintDialogAnswer> printDialog(const rd::PrintDialogRequest&) override {
    return std::nullopt;
  }

 private:
  std::string path_;
};

TEST(PageDevicesTest, RecordedPagesPrintInTheirOwnOrientationTheFirstIncluded) {
  kit::startGui();
  rdtest::TempDir dir;
  const std::string path = (dir / "recorded.pdf").string();
  QtPdfPrinters system(path);
  rd::PagePrinter p;
  p.SelectPrinter();
  ASSERT_EQ(p.Error, 0);
  rd::RecordedPage landscape, portrait;
  // Only the landscape page sets its orientation and swapped size; portrait keeps RecordedPage's
  // defaults.
  landscape.orientation = 2;
  landscape.heightMm = 210;
  landscape.widthMm = 297;
  p.METAFILES = {landscape, portrait, landscape};
  ASSERT_TRUE(p.printRecorded({1, 2, 3}));

  auto info = rdtest::runCommand("pdfinfo -f 1 -l 3 '" + path + "' 2>&1");
  // pdfinfo with -f and -l prints one size line per page, labelled with the padded text built
  // here. A missing line gives {0, 0}, which fails both the landscape and the portrait comparison.
  auto sizeOf = [&](int page) {
    const std::string label = "Page    " + std::to_string(page) + " size:";
    auto at = info.output.find(label);
    if (at == std::string::npos) return std::pair{0.0, 0.0};
    double w = 0, h = 0;
    std::sscanf(info.output.c_str() + at + label.size(), "%lf x %lf", &w, &h);
    return std::pair{w, h};
  };
  for (int page : {1, 3}) {
    auto [w, h] = sizeOf(page);
    EXPECT_GT(w, h) << "page " << page << " is landscape\n" << info.output;
  }
  auto [w, h] = sizeOf(2);
  EXPECT_LT(w, h) << "page 2 is portrait\n" << info.output;
}

TEST(PageDevicesTest, ThumbnailsKeepTheirOwnPagesProportions) {
  // The expectations treat a PageShape's first value as the height. {297, 210} pages need cells
  // taller than wide, and the second page's cell must keep the ratio 210/297 ≈ 0.707.
  const std::vector<rd::PageShape> pages = {{297, 210}, {210, 297}, {297, 210}};
  auto cells = rd::thumbnailCells(300, 520, pages, 0);
  for (int i : {0, 2}) EXPECT_GT(cells[i].height, cells[i].width) << "cell " << i + 1;
  EXPECT_LT(cells[1].height, cells[1].width);
  EXPECT_NEAR(double(cells[1].height) / cells[1].width, 210.0 / 297, 0.02);
  // Three pages still give a fourth cell, and that cell is expected to carry page 0.
  EXPECT_EQ(cells[3].page, 0);
}

// Encodes v as four little-endian bytes, lowest first. Negative values go through uint32, so −20
// becomes EC FF FF FF.
std::string le32(std::int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 255);
  return s;
}

TEST(PageDevicesTest, BitmapPicturesHaveASizeAndKeepTheirProportions) {
  kit::startGui();
  rdtest::TempDir dir;
  const std::string saved = (dir / "logo.bmp").string();
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(QString::fromStdString(saved), "BMP"));

  // "BM" plus 12 zero bytes fills the 14-byte BMP file header. Each hand-built case then appends
  // the size of an info header and the fields that readPictureSize has to read.
  const std::string fileHeader = std::string("BM") + std::string(12, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::pair<int, int>> size;  // {height, width}
  };
  // In the 40-byte cases the width comes before the height. A negative height, −20 here, marks
  // rows stored top-down and still yields 20. A header cut after one byte and a zero width both
  // give no size.
  const std::vector<Case> cases = {
      {"saved by a program", rdtest::readFile(saved), std::pair{20, 30}},
      {"old OS/2 header",
       fileHeader + le32(12) + std::string("\x1e\x00\x14\x00", 4) + std::string(4, '\0'),
       std::pair{20, 30}},
      {"stored top-down", fileHeader + le32(40) + le32(30) + le32(-20) + std::string(28, '\0'),
       std::pair{20, 30}},
      {"header cut short", fileHeader + le32(40) + "\x1e", std::nullopt},
      {"zero width", fileHeader + le32(40) + le32(0) + le32(20) + std::string(28, '\0'),
       std::nullopt},
  };
  // Every case writes the same file and overwrites the previous one.
  for (const Case& c : cases) {
    const std::string path = (dir / "p.bmp").string();
    rdtest::writeFile(path, c.bytes);
    EXPECT_EQ(rd::readPictureSize(path), c.size) << c.name;
  }

  rdtest::FakePrintSystem system;
  auto& laser = system.addPrinter("Laser");
  rd::PagePrinter p;
  p.SelectPrinter();
  p.SetUnits(1);
  p.Startdoc("Logo");
  p.StartPage();
  // With one side 0, the other side comes from the picture's 20:30 proportion. Width 45 gives
  // height 45 × 20 / 30 = 30, and height 40 gives width 40 × 30 / 20 = 60.
  p.Picture(10, 10, 0, 45, saved);  // height from the width
  p.Picture(10, 60, 40, 0, saved);  // width from the height
  p.EndPage();
  ASSERT_TRUE(p.EndDoc());
  ASSERT_EQ(laser.documents.size(), 1u);
  const auto& commands = laser.documents[0].pages.at(0).commands;
  ASSERT_EQ(commands.size(), 2u);
  // std::get throws bad_variant_access if a command is not a picture, so the kind of each command
  // is checked as well.
  const auto& byWidth = std::get<rd::PictureCommand>(commands[0]);
  const auto& byHeight = std::get<rd::PictureCommand>(commands[1]);
  EXPECT_NEAR(byWidth.height, 30, 0.01);
  EXPECT_NEAR(byHeight.width, 60, 0.01);
}

}  // namespace

/*
 * Connects the print layer to Qt. QtPrintSystem lists the printers and opens a QtPrintDevice for a
 * named printer, or for a PDF file through openQtPrinter. It also runs Qt's print dialog unless a
 * test answerer is installed. QtPrintDevice turns device-mode fields into QPrinter settings and
 * measures text at 72 dots per inch. It replays recorded pages through one QPainter that lives
 * from startDoc to endDoc or abortDoc. installQtPrinting registers a single static system.
 */
#include "kit/printing/qt_printing.h"

#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

#include "kit/printing/page_geometry.h"
#include "kit/printing/replay.h"
#include "kit/shell/shell.h"

namespace kit {

namespace {

// Empty until setPrintDialogAnswerer sets it; while it is empty, printDialog shows Qt's own
// dialog.
PrintDialogAnswerer& answerer() {
  static PrintDialogAnswerer a;
  return a;
}

// Paper codes of the device mode and the page sizes they stand for.
struct PaperCode {
  int code;
  QPageSize::PageSizeId id;
};
// The table is read both ways: by id in paperCode and by code in setDevMode field 2, where a code
// not listed fails.
const PaperCode kPapers[] = {{1, QPageSize::Letter},    {5, QPageSize::Legal}, {8, QPageSize::A3},
                             {9, QPageSize::A4},        {11, QPageSize::A5},   {13, QPageSize::B5},
                             {7, QPageSize::Executive}, {4, QPageSize::Ledger}};

int paperCode(QPageSize::PageSizeId id) {
  for (const auto& p : kPapers)
    if (p.id == id) return p.code;
  // Any size missing from the table, such as A6, reports 256.
  return 256;  // user-defined size
}

class QtPrintDevice : public rd::PrintDevice {
 public:
  QtPrintDevice(const QPrinterInfo& info, const std::string& pdfFile)
      : printer_(info, QPrinter::HighResolution) {
    // A non-empty file name sends output to a PDF instead of the printer.
    if (!pdfFile.empty()) {
      printer_.setOutputFormat(QPrinter::PdfFormat);
      printer_.setOutputFileName(QString::fromStdString(pdfFile));
    }
    // Full-page mode puts the painter's origin at the paper's corner; every device starts on A4.
    printer_.setFullPage(true);
    printer_.setPageSize(QPageSize(QPageSize::A4));
  }

  std::string name() const override {
    std::string n = printer_.printerName().toStdString();
    // A PDF device is built without printer info, so its name falls back to the output file.
    return n.empty() ? printer_.outputFileName().toStdString() : n;
  }

  rd::DeviceGeometry geometry() const override {
    // PDF output counts as a whole sheet with no margins; the paper code is filled in afterwards
    // from the current page size.
    rd::DeviceGeometry g = pageGeometry(printer_.pageLayout(), printer_.resolution(),
                                        printer_.outputFormat() == QPrinter::PdfFormat);
    g.paper = paperCode(printer_.pageLayout().pageSize().id());
    return g;
  }

  std::vector<rd::NamedCode> paperNames() const override {
    std::vector<rd::NamedCode> list;
    // Every supported size outside the table gets code 256.
    for (const QPageSize& size : QPrinterInfo(printer_).supportedPageSizes())
      list.push_back({size.name().toStdString(), paperCode(size.id())});
    return list;
  }

  // Qt does not list a printer's bins; the bin is still chosen by code (field 512).

  bool setDevMode(int field, int value) override {
    // Field 1 sets orientation (2 is landscape, any other value portrait), 2 the paper, 512 the
    // bin, 1024 the quality and 2048 the colour (2 is colour, otherwise grey).
    switch (field) {
      case 1:
        return printer_.setPageOrientation(value == 2 ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
      case 2:
        for (const auto& p : kPapers)
          if (p.code == value) return printer_.setPageSize(QPageSize(p.id));
        return false;
      case 512:
        // Values of 1 and below all give source 0; a value n gives n-1.
        printer_.setPaperSource(static_cast<QPrinter::PaperSource>(std::max(0, value - 1)));
        return true;
      case 1024: {
        // Negative values are the draft (-1) to high (-4) qualities; others are dots per inch.
        static const int kQuality[] = {75, 150, 300, 600};
        // For example, -3 gives kQuality[2] = 300 dpi, while -5 stays -5 and 0 stays 0, and both
        // return false.
        int dpi = value < 0 && value >= -4 ? kQuality[-value - 1] : value;
        // While a document is open the resolution is left alone, though the call still reports
        // success.
        if (dpi > 0 && !painter_) printer_.setResolution(dpi);
        return dpi > 0;
      }
      case 2048:
        printer_.setColorMode(value == 2 ? QPrinter::Color : QPrinter::GrayScale);
        return true;
      default:
        return false;
    }
  }

  rd::TextSize measure(const rd::FontSpec& font, const std::string& text) const override {
    // Measured at 72 dots per inch, where a pixel is a point; device-independent.
    static QImage probe = [] {
      QImage i(1, 1, QImage::Format_RGB32);
      // 2835 dots per metre is about 72 dpi (72 / 0.0254 ≈ 2834.6).
      i.setDotsPerMeterX(2835);
      i.setDotsPerMeterY(2835);
      return i;
    }();
    QFont f = qtFont(font, 72 / 25.4, &probe);
    QFontMetricsF m(f, &probe);
    // At 72 dpi a pixel is about 0.353 mm, so every metric is returned in millimetres.
    const double mm = 25.4 / probe.logicalDpiY();
    return {m.height() * mm, m.horizontalAdvance(QString::fromStdString(text)) * mm,
            m.ascent() * mm, m.averageCharWidth() * mm};
  }

  bool startDoc(const std::string& name) override {
    printer_.setDocName(QString::fromStdString(name));
    // Each document gets a fresh painter; resetting firstPage_ keeps the first printPage from
    // starting an extra sheet.
    painter_ = std::make_unique<QPainter>();
    firstPage_ = true;
    // When begin fails, the painter is dropped, so printPage and endDoc then return false.
    if (!painter_->begin(&printer_)) {
      painter_.reset();
      return false;
    }
    return true;
  }

  bool printPage(const rd::RecordedPage& page) override {
    if (!painter_) return false;
    // newPage is called only between pages, because begin already opened the first one.
    if (!firstPage_ && !printer_.newPage()) return false;
    firstPage_ = false;
    // Full-page pixels at the printer's resolution; the replay starts at (0, 0) because the origin
    // is the paper's corner.
    QRectF full = printer_.pageLayout().fullRectPixels(printer_.resolution());
    replayPage(*painter_, page, QRectF(0, 0, full.width(), full.height()));
    return true;
  }

  bool endDoc() override {
    if (!painter_) return false;
    // The painter is dropped even when end fails, so a second endDoc returns false.
    bool ok = painter_->end();
    painter_.reset();
    return ok;
  }

  void abortDoc() override {
    if (!painter_) return;
    printer_.abort();
    painter_->end();
    painter_.reset();
  }

 private:
  QPrinter printer_;
  std::unique_ptr<QPainter> painter_;
  bool firstPage_ = true;
};

class QtPrintSystem : public rd::PrintSystem {
 public:
  std::vector<std::pair<std::string, std::string>> printers() override {
    std::vector<std::pair<std::string, std::string>> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
      list.push_back({info.printerName().toStdString(), info.location().toStdString()});
    return list;
  }
  std::string defaultPrinter() override { return QPrinterInfo::defaultPrinterName().toStdString(); }
  std::unique_ptr<rd::PrintDevice> open(const std::string& printer) override {
    return openQtPrinter(printer);
  }
  std::optional<rd::PrintDialogAnswer> printDialog(const rd::PrintDialogRequest& request) override {
    // An installed answerer replaces the dialog completely.
    if (answerer()) return answerer()(request);
    QPrinter printer;
    // The end page is raised to the start page when it is lower, e.g. 3 to 0 becomes 3 to 3;
    // copies are at least 1.
    printer.setFromTo(request.fromPage, std::max(request.fromPage, request.toPage));
    printer.setCopyCount(std::max(1, request.copies));
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    rd::PrintDialogAnswer a;
    a.printer = printer.printerName().toStdString();
    // A start page of 0 (no range chosen) becomes 1; whatToPrint is 2 for a page range and 0
    // otherwise.
    a.fromPage = printer.fromPage() > 0 ? printer.fromPage() : 1;
    a.toPage = printer.toPage();
    a.copies = printer.copyCount();
    a.whatToPrint = printer.printRange() == QPrinter::PageRange ? 2 : 0;
    return a;
  }
  void openDocument(const std::string& path, std::function<void(bool)> outcome) override {
    openWithAssociatedProgram(path, std::move(outcome));
  }
};

}  // namespace

rd::DeviceGeometry pageGeometry(const QPageLayout& layout, int dpi, bool wholeSheet) {
  const QRectF full = layout.fullRect(QPageLayout::Millimeter);
  // In full-page mode the layout's paint rectangle is the whole sheet: the printable area comes
  // from the printer's minimum margins instead.
  const QMarginsF margins = wholeSheet ? QMarginsF() : layout.minimumMargins();
  // The layout is rebuilt with the printer's minimum margins to get the printable rectangle, whose
  // top-left gives the offsets; for a whole sheet the margins are zero, so printable equals paper
  // and the offsets are 0.
  const QPageLayout printable(layout.pageSize(), layout.orientation(), margins, layout.units());
  const QRectF paint = printable.paintRect(QPageLayout::Millimeter);
  rd::DeviceGeometry g;
  g.paperHeightMm = full.height();
  g.paperWidthMm = full.width();
  g.printableHeightMm = paint.height();
  g.printableWidthMm = paint.width();
  g.offsetTopMm = paint.top();
  g.offsetLeftMm = paint.left();
  g.dpiX = g.dpiY = dpi;
  // The orientation code matches setDevMode field 1: 2 for landscape, 1 for portrait.
  g.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
  return g;
}

void installQtPrinting() {
  // The static system outlives every caller of the registered pointer.
  static QtPrintSystem system;
  rd::setPrintSystem(&system);
}

void setPrintDialogAnswerer(PrintDialogAnswerer a) {
  answerer() = std::move(a);
}

std::unique_ptr<rd::PrintDevice> openQtPrinter(const std::string& printer,
                                               const std::string& pdfFile) {
  // For a PDF the printer name is ignored.
  if (!pdfFile.empty()) return std::make_unique<QtPrintDevice>(QPrinterInfo(), pdfFile);
  QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer));
  // An unknown printer name gives a null device.
  if (info.isNull()) return nullptr;
  return std::make_unique<QtPrintDevice>(info, "");
}

}  // namespace kit

/*
 * Turns a caller's drawing calls into device-independent recorded pages and, when a PDF writer
 * exists, mirrors the same calls into a PDF. Coordinates pass through Convert and toMm into paper
 * millimetres, using the DEVCAPS table that readDevCaps refills whenever the device, paper,
 * orientation or reference font changes. Named fonts, pens and brushes live in lists whose first
 * two slots hold the selected object and the default. The expected order is SelectPrinter, page
 * settings and definitions, Startdoc, StartPage/EndPage pairs, then EndDoc, which prints, previews
 * or opens the PDF. PrevPrint later reprints kept pages through printRecorded.
 */
#include "print/page_printer.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "common/helpers/convert.h"
#include "kit/shell/shell.h"
#include "kit/ui/ui_host.h"
#include "print/pdf_only_device.h"
#include "print/preview_logic.h"
#include "value/cp1252.h"
#include "value/rounding.h"

namespace rd {

namespace {

// The PDF page of a paper size code: the page is the paper the job chose (the stationery models
// print on legal paper); any other paper is laid out on A4.
const char* pdfPaperName(int paper) {
  switch (paper) {
    case 1:
      return "LETTER";
    case 5:
      return "LEGAL";
    case 8:
      return "A3";
    default:
      return "A4";
  }
}

// One runner shared by every PagePrinter, held in a function-local static; it stays empty until
// setPreviewRunner is called.
PagePrinter::PreviewRunner& previewRunner() {
  static PagePrinter::PreviewRunner runner;
  return runner;
}

// Strips only spaces and tabs, then upper-cases, so " total" and "TOTAL" are one object key; an
// all-blank name gives "".
std::string trimUpper(const std::string& s) {
  auto b = s.find_first_not_of(" \t");
  auto e = s.find_last_not_of(" \t");
  std::string t = b == std::string::npos ? "" : s.substr(b, e - b + 1);
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

// Unlike trimUpper it also strips CR and LF and keeps the case; it is used on PDF text.
std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  auto e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Slots "*" and "DEFAULT" start with this font, and it is the reference font whose "X" sets text
// row height and column width in readDevCaps.
const FontSpec kDeviceFont{"Courier New", 10};

// A number as the runtime's standard text form: right-aligned in ten places, two decimals when
// it has a fraction.
std::string numberText(double n) {
  // A value whose magnitude is 1e15 or more takes the two-decimal branch even when whole.
  bool whole = std::floor(n) == n && std::fabs(n) < 1e15;
  std::string s;
  if (whole) {
    s = plainNumber(n);
  } else {
    DecimalDigits d = roundedDigits(n, 2);
    s = (d.negative ? "-" : "") + d.integer + "." + d.fraction;
  }
  // A whole number is padded to ten places and a fractional one to thirteen; strings already that
  // wide or wider are returned unpadded.
  std::size_t width = whole ? 10 : 13;
  return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

// Nil prints as "NIL" and numbers use the padded form; every other type goes through valueText.
std::string sayText(const Value& v) {
  switch (v.type()) {
    case ValueType::Nil:
      return "NIL";
    case ValueType::Number:
      return numberText(v.number());
    default:
      return valueText(v);
  }
}

// Always yields at least one element: "" gives {""}, "a\r\nb" gives {"a","b"}, and a trailing CR
// LF adds an empty last line. A lone CR or LF does not split.
std::vector<std::string> splitCrLf(const std::string& s) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    auto at = s.find("\r\n", start);
    lines.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 2;
  }
  return lines;
}

// The lowest byte becomes the first component: 0x102030 unpacks to {48, 32, 16}.
PdfColour unpack(long c) {
  return {static_cast<int>(c & 255), static_cast<int>((c >> 8) & 255),
          static_cast<int>((c >> 16) & 255)};
}

// Local wall-clock time in hundredths of a second: 13:05:07 plus 450 ms gives
// ((13*60+5)*60+7)*100+45 = 4710745. The milliseconds come from a second clock read.
long centisecondsSinceMidnight() {
  using namespace std::chrono;
  auto now = system_clock::to_time_t(system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000;
  return ((local.tm_hour * 60L + local.tm_min) * 60 + local.tm_sec) * 100 + ms / 10;
}

}  // namespace

void PagePrinter::setPreviewRunner(PreviewRunner runner) {
  previewRunner() = std::move(runner);
}

// With centiseconds 4710745, the title's file-name form is followed by "_4710745.pdf".
std::string PagePrinter::defaultPdfName(const std::string& title, long centiseconds) {
  return kit::fileNameOfTitle(title, 100) + "_" + std::to_string(centiseconds) + ".pdf";
}

// Starts on the PDF-only device so geometry and measuring work before any printer is chosen; Error
// is 1 when no printer is installed.
PagePrinter::PagePrinter(const PdfJobOptions& options, const std::string& pdfFile)
    : options_(options), device_(makePdfOnlyDevice()) {
  for (auto& [name, port] : printSystem().printers()) {
    Printers.push_back(name);
    Ports.push_back(port);
  }
  PrinterDefault = printSystem().defaultPrinter();
  if (Printers.empty()) Error = 1;
  resetObjects();
  referenceFont_ = kDeviceFont;
  readDevCaps();
  // Without the PDF flag no writer is made, so pdfOn stays false for the whole job.
  if (!options_.lPdf) return;

  pdfPath_ = pdfFile;
  if (pdfPath_.empty()) {
    // A private folder per job: the file name is predictable, so it must not lie in the
    // shared temporary folder itself.
    std::error_code ec;
    std::filesystem::path base = options_.tempFolder.empty()
                                     ? std::filesystem::temp_directory_path(ec)
                                     : std::filesystem::path(options_.tempFolder);
    std::string pattern = (base / "rdpdf-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the folder; if it fails, pdfPath_ stays
    // empty and the writer below is created but never given a file.
    if (mkdtemp(pattern.data()) != nullptr) {
      pdfFolder_ = pattern;
      pdfPath_ = (std::filesystem::path(pattern) /
                  defaultPdfName(options_.cTituloPdf, centisecondsSinceMidnight()))
                     .string();
    }
  }
  pdf_ = std::make_shared<PdfWriter>();
  if (!pdfPath_.empty()) pdf_->Init(pdfPath_);
  // The printer draws from the paper's edge until an origin is set; so does the PDF.
  pdf_->Margins(0, 0);
}

PagePrinter::~PagePrinter() = default;

void PagePrinter::resetObjects() {
  // Overwrites slots 0 and 1 with "*" and "DEFAULT" and leaves later definitions in place, so
  // choosing a printer resets the selection but keeps named objects.
  auto setFirst = [](auto& list, auto spec) {
    if (list.size() < 2) list.resize(2);
    list[0] = {"*", spec};
    list[1] = {"DEFAULT", spec};
  };
  setFirst(fonts_, kDeviceFont);
  setFirst(pens_, PenSpec{});
  setFirst(brushes_, BrushSpec{0, 16777215, 0});
}

void PagePrinter::SelectPrinter(const std::optional<std::string>& name, bool preview) {
  if (preview) PREVIEWMODE = true;
  std::string target;
  // nullopt means the default printer, an empty string the dialog, anything else a printer name.
  bool fromDialog = name && name->empty();
  if (!name) {
    target = PrinterDefault;
  } else if (fromDialog) {
    // The dialog starts from the current page range and copies; at least one copy is kept whatever
    // it answers.
    auto answer = printSystem().printDialog({nFromPage, nToPage, nCopies});
    // With no answer the previous device stays in place, but PrinterName is cleared and Error set.
    if (!answer) {
      Error = 1;
      PrinterName.clear();
      return;
    }
    nFromPage = answer->fromPage;
    nToPage = answer->toPage;
    nCopies = std::max(1, answer->copies);
    nWhatToPrint = answer->whatToPrint;
    target = answer->printer.empty() ? PrinterDefault : answer->printer;
  } else {
    target = *name;
  }
  std::unique_ptr<PrintDevice> device;
  if (!target.empty()) device = printSystem().open(target);
  // A PDF job never needs a printer: without one it is laid out on a plain A4 page.
  if (!device && pdfOn()) device = makePdfOnlyDevice();
  // Neither a printer nor the PDF fallback: the old device_ stays, with Error 1.
  if (!device) {
    Error = 1;
    PrinterName.clear();
    return;
  }
  device_ = std::move(device);
  PrinterName = device_->name();
  PaperNames = device_->paperNames();
  BINNAMES = device_->binNames();
  // For the new device the selection is reset, DEVCAPS reread from its geometry, and MaxRow/MaxCol
  // recomputed in the current units.
  resetObjects();
  referenceFont_ = kDeviceFont;
  readDevCaps();
  SetUnits(UNITS);
  Error = 0;
}

// Fills the 1-based DEVCAPS table from the device geometry and the reference font's "X". Example:
// 279.4 mm of printable height at 300 dpi gives floor(11*300) = 3300 dots.
void PagePrinter::readDevCaps() {
  DeviceGeometry g = device_->geometry();
  TextSize ref = device_->measure(referenceFont_, "X");
  auto& d = DEVCAPS;
  d[0] = g.printableHeightMm;
  d[1] = g.printableWidthMm;
  d[2] = std::floor(g.printableHeightMm / 25.4 * g.dpiY);
  d[3] = std::floor(g.printableWidthMm / 25.4 * g.dpiX);
  d[4] = g.dpiY;
  d[5] = g.dpiX;
  d[6] = std::floor(g.paperHeightMm / 25.4 * g.dpiY);
  d[7] = std::floor(g.paperWidthMm / 25.4 * g.dpiX);
  d[8] = std::round(g.offsetTopMm / 25.4 * g.dpiY);
  d[9] = std::round(g.offsetLeftMm / 25.4 * g.dpiX);
  // Each is at least one dot, so the row and column counts below never divide by zero.
  d[10] = std::max(1.0, std::round(ref.heightMm / 25.4 * g.dpiY));
  d[11] = std::max(1.0, std::round(ref.averageCharMm / 25.4 * g.dpiX));
  // Ascent is computed before the row count that uses it: 3300 dots, ascent 40 and line height 50
  // give floor((3300-40)/50) = 65 rows.
  d[15] = std::round(ref.ascentMm / 25.4 * g.dpiY);
  d[12] = std::floor((d[2] - d[15]) / d[10]);
  d[13] = std::floor(d[3] / d[11]);
  d[14] = g.orientation;
  d[16] = g.paper;
}

// Any device-mode change can move the printable area, so DEVCAPS and MaxRow/MaxCol are refreshed.
// Only orientation reaches the PDF: 1 as portrait, any other value as landscape.
void PagePrinter::SetDevMode(int field, int value) {
  device_->setDevMode(field, value);
  readDevCaps();
  SetUnits(UNITS);
  if (field == 1 && pdfOn()) pdf_->PageOrient(value == 1 ? "P" : "L");
}

void PagePrinter::SetPage(std::optional<int> orientation, std::optional<int> paper,
                          const std::string& font) {
  // Paper is set before orientation, and both before DEVCAPS is reread.
  if (paper) device_->setDevMode(2, *paper);
  if (orientation) {
    device_->setDevMode(1, *orientation);
    if (pdfOn()) pdf_->PageOrient(*orientation == 1 ? "P" : "L");
  }
  // An empty or unknown font name keeps the reference font; a known one changes the text rows and
  // columns used by unit 0.
  if (const NamedFont* f = findFont(font); f != nullptr && !font.empty()) referenceFont_ = f->spec;
  readDevCaps();
  SetUnits(UNITS);
}

int PagePrinter::SetUnits(int units, std::optional<int> rows, std::optional<int> cols) {
  int previous = UNITS;
  // Out-of-range units fall back to 0. MaxRow/MaxCol hold the last row and column: in unit 0 the
  // text rows and columns minus one, in unit 1 the printable millimetres minus one, in unit 3 the
  // printable dots.
  if (units < 0 || units > 4) units = 0;
  UNITS = units;
  switch (units) {
    case 0:
      MaxRow = devcaps(13) - 1;
      MaxCol = devcaps(14) - 1;
      break;
    case 1:
      MaxRow = devcaps(1) - 1;
      MaxCol = devcaps(2) - 1;
      break;
    case 2:
      MaxRow = devcaps(1) / 25.4 - 1;
      MaxCol = devcaps(2) / 25.4 - 1;
      break;
    case 3:
      MaxRow = devcaps(3);
      MaxCol = devcaps(4);
      break;
    case 4:
      // Grid units without two positive counts keep the previous MaxRow and MaxCol, so Convert
      // then divides by the old grid.
      if (rows && cols && *rows > 0 && *cols > 0) {
        MaxRow = *rows - 1;
        MaxCol = *cols - 1;
      }
      break;
  }
  return previous;
}

// Scales by the unit: text rows by the line height in dots, mm by dpi/25.4, inches by dpi, and
// grid cells by printable dots per cell; device units pass through. Example: 10 mm at 300 dpi is
// 10*300/25.4 ≈ 118.1 dots.
std::pair<double, double> PagePrinter::Convert(double row, double col, bool size) const {
  double y = row, x = col;
  switch (UNITS) {
    case 0:
      y = row * devcaps(11);
      x = col * devcaps(12);
      break;
    case 1:
      y = row * devcaps(5) / 25.4;
      x = col * devcaps(6) / 25.4;
      break;
    case 2:
      y = row * devcaps(5);
      x = col * devcaps(6);
      break;
    case 4:
      y = row * devcaps(3) / (MaxRow + 1);
      x = col * devcaps(4) / (MaxCol + 1);
      break;
    default:
      break;
  }
  // Only millimetres and inches are measured from the paper edge, so only they lose the physical
  // printable offset; sizes never do.
  if ((UNITS == 1 || UNITS == 2) && !size) {
    y -= devcaps(9);
    x -= devcaps(10);
  }
  return {y, x};
}

// Returns millimetres from the paper edge plus the drawing origin. Millimetres pass through and
// inches are multiplied by 25.4; other units go to dots from the printable corner, then back to mm
// with the physical offset added.
std::pair<double, double> PagePrinter::toMm(double row, double col) const {
  double r, c;
  if (UNITS == 1) {
    r = row, c = col;
  } else if (UNITS == 2) {
    r = row * 25.4, c = col * 25.4;
  } else {
    // Device units from the printable area's corner.
    auto [y, x] = Convert(row, col, true);
    r = y * 25.4 / devcaps(5) + device_->geometry().offsetTopMm;
    c = x * 25.4 / devcaps(6) + device_->geometry().offsetLeftMm;
  }
  return {r + originRowMm_, c + originColMm_};
}

void PagePrinter::Startdoc(const std::string& name) {
  PRINTING = true;
  if (!name.empty()) DOCNAME = name;
  docFailed_ = false;
  // A spooler document is opened only for real printing; preview and PDF jobs keep docOpen_ false.
  // A failed start is remembered for EndDoc.
  if (!PREVIEWMODE && !pdfOn()) {
    docOpen_ = device_->startDoc(DOCNAME);
    if (!docOpen_) docFailed_ = true;
  }
}

void PagePrinter::StartPage() {
  DeviceGeometry g = device_->geometry();
  // Each page keeps the paper size, orientation and paper current when it starts, so later setting
  // changes do not alter it.
  page_ = RecordedPage{g.paperHeightMm, g.paperWidthMm, g.orientation, g.paper, {}};
  if (pdfOn()) {
    pdf_->NewPage();
    pdf_->PageSize(pdfPaperName(g.paper));
  }
}

void PagePrinter::EndPage() {
  // The PDF page is closed even when no recorded page was started.
  if (pdfOn()) pdf_->ClosePage();
  if (!page_) return;
  // Preview keeps the page in METAFILES; printing sends it at once, and a failed page is
  // remembered rather than stopping the job.
  if (PREVIEWMODE) {
    METAFILES.push_back(std::move(*page_));
  } else if (docOpen_ && !device_->printPage(*page_)) {
    docFailed_ = true;
  }
  page_.reset();
}

bool PagePrinter::EndDoc() {
  // A page left open is ended first, so its content is not lost.
  if (page_) EndPage();
  bool good = true;
  if (pdfOn()) {
    good = pdf_->Close();
    if (good) {
      // The desktop may answer after this job is gone: the outcome holds its own copies.
      printSystem().openDocument(pdfPath_,
                                 [path = pdfPath_, privateFile = !pdfFolder_.empty()](bool opened) {
                                   if (!opened && privateFile) pdfNotOpened(path);
                                 });
    } else {
      kit::ui().messageBox(kit::MsgKind::Stop, "Archivo PDF",
                           "No se pudo crear el archivo PDF:\n" + pdfPath_);
    }
  } else if (PREVIEWMODE) {
    // With no pages or no runner installed, preview mode ends without showing anything and still
    // counts as success.
    if (!METAFILES.empty() && previewRunner()) previewRunner()(*this);
  } else {
    // The job fails when either a page or the document end failed; docOpen_ is cleared so a second
    // EndDoc does not end the spooler document again.
    if (docOpen_)
      good = device_->endDoc() && !docFailed_;
    else
      good = !docFailed_;
    docOpen_ = false;
    if (!good) {
      kit::ui().messageBox(kit::MsgKind::Stop, "Impresión",
                           "No se pudo imprimir el documento \"" + DOCNAME + "\" en la impresora " +
                               PrinterName + ".");
    }
  }
  // Error follows the outcome in every branch.
  Error = good ? 0 : 1;
  PRINTING = false;
  return good;
}

void PagePrinter::pdfNotOpened(const std::string& pdfPath) {
  const std::string title = "Archivo PDF";
  const kit::MsgAnswer keep = kit::ui().messageBox(
      kit::MsgKind::Question, title,
      "No se pudo abrir el archivo PDF: el escritorio no tiene un programa asociado a los "
      "archivos PDF o no pudo iniciarlo.\nEl archivo está en:\n" +
          pdfPath + "\n\n¿ Desea guardar una copia en otra carpeta ?");
  // A declined question or a cancelled folder choice leaves the file where it is.
  if (keep != kit::MsgAnswer::Yes) return;
  const char* home = std::getenv("HOME");
  const std::string folder =
      kit::ui().chooseFolder("Carpeta donde guardar el Archivo PDF", home != nullptr ? home : "/");
  if (folder.empty()) return;
  namespace fs = std::filesystem;
  const fs::path source(pdfPath);
  fs::path target = fs::path(folder) / source.filename();
  std::error_code ec;
  // Picks the first free name: when "report.pdf" exists the copy becomes "report (2).pdf", then
  // "report (3).pdf", and so on.
  for (int n = 2; fs::exists(target, ec); ++n) {
    target = fs::path(folder) / (source.stem().string() + " (" + std::to_string(n) + ")" +
                                 source.extension().string());
  }
  // copy_file is called without overwrite options, so a file that appears between the check and
  // the copy makes it fail, and the user is told.
  if (fs::copy_file(source, target, ec) && !ec) {
    kit::ui().messageBox(kit::MsgKind::Information, title,
                         "Se guardó el archivo PDF en:\n" + target.string());
  } else {
    kit::ui().messageBox(
        kit::MsgKind::Stop, title,
        "No se pudo guardar el archivo PDF en:\n" + target.string() + "\nSigue en:\n" + pdfPath);
  }
}

// Clearing the lists before resetObjects leaves only "*" and "DEFAULT", so names defined in the
// job are forgotten; the printer, units and DEVCAPS are kept.
void PagePrinter::END() {
  METAFILES.clear();
  page_.reset();
  fonts_.clear();
  pens_.clear();
  brushes_.clear();
  resetObjects();
  Error = 0;
}

void PagePrinter::DefineFont(const std::string& name, const std::string& face, double size,
                             int width, double angle, bool bold, bool italic, bool underline,
                             bool strikeout) {
  // "*" and "DEFAULT" already occupy slots 0 and 1, so defining either name is ignored.
  std::string key = trimUpper(name);
  for (const auto& f : fonts_)
    if (f.name == key) return;  // the first definition wins
  FontSpec spec;
  // An empty face takes the device font's face; a size of zero or less becomes 10 points, a
  // negative width 0 and a negative angle 0.
  spec.face = face.empty() ? kDeviceFont.face : face;
  spec.points = size > 0 ? size : 10;
  spec.widthPercent = std::max(0, width);
  spec.angle = angle < 0 ? 0 : angle;
  spec.bold = bold;
  spec.italic = italic;
  spec.underline = underline;
  spec.strikeout = strikeout;
  fonts_.push_back({key, spec});
}

void PagePrinter::DefinePen(const std::string& name, int style, int width, long colour) {
  std::string key = trimUpper(name);
  for (const auto& p : pens_)
    if (p.name == key) return;
  // The pen width is given in horizontal dots and kept in mm: width 6 at 300 dpi is 6*25.4/300 =
  // 0.508 mm.
  pens_.push_back({key, PenSpec{style, width * 25.4 / devcaps(6), colour}});
}

void PagePrinter::DefineBrush(const std::string& name, int style, long colour, int hatch) {
  std::string key = trimUpper(name);
  for (const auto& b : brushes_)
    if (b.name == key) return;
  brushes_.push_back({key, BrushSpec{style, colour, hatch}});
}

const PagePrinter::NamedFont* PagePrinter::findFont(const std::string& name) const {
  // An empty name means "*", the selected object; lookups scan the list in order.
  std::string key = name.empty() ? "*" : trimUpper(name);
  for (const auto& f : fonts_)
    if (f.name == key) return &f;
  return nullptr;
}
const PagePrinter::NamedPen* PagePrinter::findPen(const std::string& name) const {
  std::string key = name.empty() ? "*" : trimUpper(name);
  for (const auto& p : pens_)
    if (p.name == key) return &p;
  return nullptr;
}
const PagePrinter::NamedBrush* PagePrinter::findBrush(const std::string& name) const {
  std::string key = name.empty() ? "*" : trimUpper(name);
  for (const auto& b : brushes_)
    if (b.name == key) return &b;
  return nullptr;
}

const PenSpec& PagePrinter::penOrSelected(const std::string& name) const {
  const NamedPen* p = findPen(name);
  // The fallback is slot 0, which resetObjects fills in the constructor and in END.
  return p != nullptr ? p->spec : pens_[0].spec;
}

const BrushSpec& PagePrinter::brushOrSelected(const std::string& name) const {
  const NamedBrush* b = findBrush(name);
  return b != nullptr ? b->spec : brushes_[0].spec;
}

void PagePrinter::mirrorRectToPdf(double row, double col, double toRow, double toCol) {
  if (!pdfOn()) return;
  const double top = pdf_->topOffset(), left = pdf_->leftOffset();
  pdf_->Box(row + top, col + left, toRow + top, toCol + left, 0.2);
}

void PagePrinter::SelectFont(const std::string& name) {
  // Copies the named spec into slot 0, so the selection is a copy; an unknown name leaves the
  // selection unchanged.
  if (const NamedFont* f = findFont(name)) fonts_[0].spec = f->spec;
}
void PagePrinter::SelectPen(const std::string& name) {
  if (const NamedPen* p = findPen(name)) pens_[0].spec = p->spec;
}
void PagePrinter::SelectBrush(const std::string& name) {
  if (const NamedBrush* b = findBrush(name)) brushes_[0].spec = b->spec;
}

int PagePrinter::GetObjByName(const std::string& name, const std::string& kind,
                              bool position) const {
  std::string key = trimUpper(name);
  // Positions are 1-based: the third font gives 3 with position set and 1*1000+3 = 1003 otherwise;
  // the second pen gives 2002.
  auto find = [&](const auto& list, int kindCode) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].name == key)
        return position ? static_cast<int>(i) + 1 : kindCode * 1000 + static_cast<int>(i) + 1;
    return 0;
  };
  std::string k = trimUpper(kind);
  if (k == "F") return find(fonts_, 1);
  if (k == "P") return find(pens_, 2);
  if (k == "B") return find(brushes_, 3);
  return 0;  // no regions or image lists are kept
}

// Outside a StartPage/EndPage pair nothing is recorded, while the PDF mirroring in the drawing
// calls still happens.
void PagePrinter::record(PageCommand command) {
  if (page_) page_->commands.push_back(std::move(command));
}

void PagePrinter::Say(double row, double col, const Value& value, const std::string& font,
                      std::optional<long> colour, std::optional<int> align) {
  // Only text values are split at CR LF; a number or other value stays a single line.
  std::string text = sayText(value);
  std::vector<std::string> lines = value.isText() ? splitCrLf(text) : std::vector{text};
  // The PDF receives the whole text in one call at the caller's row and column, before millimetre
  // conversion.
  if (pdfOn()) {
    LineaPdf(row, col, font, align.value_or(textAlign_), text,
             colour ? std::optional(unpack(*colour)) : std::nullopt);
  }
  TextCommand t;
  std::tie(t.row, t.col) = toMm(row, col);
  const NamedFont* f = findFont(font);
  t.font = f != nullptr ? f->spec : fonts_[0].spec;
  t.colour = colour.value_or(TextColor);
  t.bkColour = BkColor;
  // The background is filled only when BkMode is 2.
  t.opaque = BkMode == 2;
  t.align = align.value_or(textAlign_);
  // The reference line height is turned back into mm: 50 dots at 300 dpi give 50*25.4/300 ≈ 4.23
  // mm per line.
  t.lineStepMm = devcaps(11) * 25.4 / devcaps(5);
  t.lines = std::move(lines);
  record(std::move(t));
}

void PagePrinter::Say(double row, double col, const std::vector<Value>& values,
                      const std::string& font, std::optional<long> colour,
                      std::optional<int> align) {
  std::string joined;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Value& v = values[i];
    // Text elements are joined as they are and others in their say form. The joined text is split
    // at CR LF again, giving one line per element; a text element that holds CR LF becomes several
    // lines.
    joined += (i ? "\r\n" : "") + (v.isText() ? v.text() : sayText(v));
  }
  Say(row, col, Value(joined), font, colour, align);
}

int PagePrinter::SetTextAlign(int align) {
  int previous = textAlign_;
  textAlign_ = align;
  return previous;
}
int PagePrinter::SetBkMode(int mode) {
  int previous = BkMode;
  BkMode = mode;
  return previous;
}
long PagePrinter::SetTextColor(long colour) {
  long previous = TextColor;
  TextColor = colour;
  return previous;
}
long PagePrinter::SetBkColor(long colour) {
  long previous = BkColor;
  BkColor = colour;
  return previous;
}

void PagePrinter::Line(double row, double col, std::optional<double> toRow,
                       std::optional<double> toCol, const std::string& pen) {
  // Missing ends default to MaxRow/MaxCol, the last row or column in the current units.
  double r2 = toRow.value_or(MaxRow), c2 = toCol.value_or(MaxCol);
  LineCommand l;
  std::tie(l.row1, l.col1) = toMm(row, col);
  std::tie(l.row2, l.col2) = toMm(r2, c2);
  l.pen = penOrSelected(pen);
  record(l);
  if (pdfOn()) {
    double top = pdf_->topOffset(), left = pdf_->leftOffset();
    // The PDF gets the raw row and column plus its offsets, with no unit conversion. A horizontal
    // or vertical line becomes a thin box with sorted corners; any other becomes a line.
    if (row == r2 || col == c2) {
      pdf_->Box(std::min(row, r2) + top, std::min(col, c2) + left, std::max(row, r2) + top,
                std::max(col, c2) + left, 0.1);
    } else {
      pdf_->Line(row + top, col + left, r2 + top, c2 + left, 0.1);
    }
  }
}

void PagePrinter::RoundRect(double row, double col, double toRow, double toCol, double cornerW,
                            double cornerH, const std::string& pen, const std::string& brush) {
  RectCommand r;
  std::tie(r.top, r.left) = toMm(row, col);
  std::tie(r.bottom, r.right) = toMm(toRow, toCol);
  // Corner sizes are sizes, so they get no offset or origin: inches times 25.4, mm as they are,
  // other units through dots and back to mm.
  auto [ch, cw] = UNITS == 2 ? std::pair(cornerH * 25.4, cornerW * 25.4)
                  : UNITS == 1
                      ? std::pair(cornerH, cornerW)
                      : std::pair(Convert(cornerH, cornerW, true).first * 25.4 / devcaps(5),
                                  Convert(cornerH, cornerW, true).second * 25.4 / devcaps(6));
  r.cornerH = ch;
  r.cornerW = cw;
  r.pen = penOrSelected(pen);
  r.brush = brushOrSelected(brush);
  record(r);
  mirrorRectToPdf(row, col, toRow, toCol);
}

void PagePrinter::FillRect(double row, double col, double toRow, double toCol,
                           const std::string& brush) {
  RectCommand r;
  std::tie(r.top, r.left) = toMm(row, col);
  std::tie(r.bottom, r.right) = toMm(toRow, toCol);
  // Only the fill is recorded, with the outline off and no pen looked up; the PDF still gets the
  // frame.
  r.outline = false;
  r.brush = brushOrSelected(brush);
  record(r);
  mirrorRectToPdf(row, col, toRow, toCol);
}

void PagePrinter::Picture(double row, double col, double height, double width,
                          const std::string& file) {
  // A zero side is derived from the picture's pixel size, whose first value is its height: 200×400
  // pixels with width 80 gives height 80*200/400 = 40. A picture that cannot be measured, or one
  // with both sides zero, draws nothing.
  if (height == 0 || width == 0) {
    auto px = device_->pictureSize(file);
    if (!px || px->first <= 0 || px->second <= 0) return;  // cannot be loaded: nothing drawn
    if (height == 0 && width == 0) return;
    if (height == 0)
      height = width * px->first / px->second;
    else
      width = height * px->second / px->first;
  }
  PictureCommand p;
  std::tie(p.row, p.col) = toMm(row, col);
  // Millimetre sizes pass through; any other unit goes to dots and back to mm, with no offset, as
  // for any size.
  auto [h, w] = UNITS == 1 ? std::pair(height, width)
                           : std::pair(Convert(height, width, true).first * 25.4 / devcaps(5),
                                       Convert(height, width, true).second * 25.4 / devcaps(6));
  p.height = h;
  p.width = w;
  p.file = file;
  record(p);
  if (pdfOn()) {
    // The PDF takes the size in mm, marked "M", at the raw position.
    pdf_->Image(file, row + pdf_->topOffset(), col + pdf_->leftOffset(), "M", h, w);
  }
}

std::pair<double, double> PagePrinter::GetTextExtent(const std::string& text,
                                                     const std::string& font) const {
  auto [h, w] = GetTextExtent_mm(text, font);
  // Millimetres become dots by each axis's dpi: 4.23 mm high at 300 dpi is about 50 dots.
  return {h * devcaps(5) / 25.4, w * devcaps(6) / 25.4};
}

std::pair<double, double> PagePrinter::GetTextExtent_mm(const std::string& text,
                                                        const std::string& font) const {
  const NamedFont* f = findFont(font);
  // Measured by the current device in the named font, or in the selected one when the name is
  // unknown.
  TextSize s = device_->measure(f != nullptr ? f->spec : fonts_[0].spec, text);
  return {s.heightMm, s.widthMm};
}

double PagePrinter::TextWidth_mm(const std::string& text, const std::string& font) const {
  return text.empty() ? 0 : GetTextExtent_mm(text, font).second;
}

void PagePrinter::SetViewPortOrg(double row, double col) {
  // The origin is zeroed first, so toMm measures the new origin from the paper edge instead of
  // adding it to the old one.
  originRowMm_ = originColMm_ = 0;
  std::tie(originRowMm_, originColMm_) = toMm(row, col);
  // The PDF margins take the raw row and column.
  if (pdfOn()) pdf_->Margins(row, col);
}

void PagePrinter::LineaPdf(double row, double col, const std::string& font, int align,
                           const std::string& value, std::optional<PdfColour> colour) {
  if (!pdfOn()) return;
  // An empty name uses the selected font; an unknown one falls back to Arial 8, not to the
  // selected font.
  const NamedFont* f = font.empty() ? &fonts_[0] : findFont(font);
  FontSpec spec = f != nullptr ? f->spec : FontSpec{"Arial", 8};
  std::string text = trim(value);
  // The colour applies only to non-empty text; otherwise the default PdfColour is used.
  PdfColour c = colour && !text.empty() ? *colour : PdfColour{};
  if (spec.underline) text = PdfWriter::UnderLine(text);
  // Alignment 2 moves the start left by the full width and 6 by half of it, measured with the
  // printer's metrics: right-aligned at column 100 with width 23.5 mm, the text starts at 76.5.
  if (align == 2 || align == 6) {
    // The exact width: a width cut to whole millimetres let a right-aligned text run up to 1 mm
    // past its column, into the text that follows it.
    const double width = GetTextExtent_mm(trim(value), font).second;
    col -= align == 2 ? width : width / 2;
  }
  pdf_->PrintDataX(row + pdf_->topOffset(), col + pdf_->leftOffset(), spec.face, spec.points,
                   spec.bold, c, text);
}

bool PagePrinter::printRecorded(const std::vector<int>& pages) {
  // Numbers outside 1 to the METAFILES size are skipped: {0, 2, 9} with three pages prints only
  // page 2. With nothing chosen, an empty document is still started and ended.
  std::vector<const RecordedPage*> chosen;
  for (int n : pages)
    if (n >= 1 && n <= static_cast<int>(METAFILES.size()))
      chosen.push_back(&METAFILES[static_cast<std::size_t>(n - 1)]);
  // A device lays out its first page when the document starts, and every later page when it
  // begins: each page's own paper and orientation are set before that moment.
  auto applySettings = [this](const RecordedPage& page) {
    device_->setDevMode(1, page.orientation);
    device_->setDevMode(2, page.paper);
  };
  if (!chosen.empty()) applySettings(*chosen.front());
  bool good = device_->startDoc(DOCNAME);
  for (const RecordedPage* page : chosen) {
    if (!good) break;
    applySettings(*page);
    good = device_->printPage(*page);
    // Lets the interface handle pending events between pages.
    kit::ui().processEvents();
  }
  // A failed start or page aborts the spooler document instead of ending it.
  if (good) {
    good = device_->endDoc();
  } else {
    device_->abortDoc();
  }
  if (!good) {
    kit::ui().messageBox(kit::MsgKind::Stop, "Impresión",
                         "No se pudo imprimir el documento \"" + DOCNAME + "\" en la impresora " +
                             PrinterName + ".");
  }
  return good;
}

bool PagePrinter::PrevPrint(std::optional<int> page, const std::function<void(int)>& progress) {
  // Preview mode is switched off while printing and always back on afterwards, whatever it was on
  // entry.
  PREVIEWMODE = false;
  PRINTINGEMF = true;
  bool good = true;
  if (page) {
    good = printRecorded({*page});
  } else {
    // The page count is nTotPag when it is set, otherwise the number of recorded pages; printRuns
    // splits the range, copies and PrintOpt into runs.
    for (const PrintRun& run : printRuns(nTotPag > 0 ? nTotPag : static_cast<int>(METAFILES.size()),
                                         nFromPage, nToPage, nCopies, PrintOpt)) {
      // The paper-change message comes before a run's pages, and a run with no pages still shows
      // it.
      if (run.waitForPaper)
        kit::ui().messageBox(kit::MsgKind::Information, "Impresión",
                             "Esperando cambio de papel...");
      if (run.pages.empty()) continue;
      good = printRecorded(run.pages);
      if (progress)
        for (int p : run.pages) progress(p);
      // Progress is reported for a run's pages even when it failed; the first failure stops the
      // remaining runs.
      if (!good) break;
    }
  }
  // A final 0 tells the receiver that printing has ended.
  if (progress) progress(0);
  PRINTINGEMF = false;
  PREVIEWMODE = true;
  return good;
}

}  // namespace rd

/*
 * Writes a PDF document straight to a file as drawing calls arrive. Text, boxes and lines are
 * appended as page operators to content_, and images are queued per page. ClosePage writes each
 * page as four consecutive objects (page, resources, content stream, stream length), followed by
 * any font and image objects not yet written. Object numbers come from pageBase_ and lastHanded_,
 * and beginObject keeps byte offsets in offsets_. Close then writes the page tree, info, catalog,
 * outlines and cross-reference table. Init must come first, a failed write marks the document
 * failed, and a failed or unclosed file is removed.
 */
#include "print/pdf_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "print/core_font_widths.h"
#include "value/cp1252.h"

namespace rd {

namespace {

// Indexed by font number minus one. The families start at 1 (Times), 5 (Helvetica) and 9
// (Courier), and style 0..3 (1 bold, 2 italic) is added, so font 6 is Helvetica-Bold.
const char* const kFontNames[12] = {
    "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
    "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique"};

struct PageSizeEntry {
  const char* name;
  double width, height;  // inches, portrait
};
const PageSizeEntry kPageSizes[] = {
    {"LETTER", 8.50, 11.00},    {"LEGAL", 8.50, 14.00},  {"LEDGER", 11.00, 17.00},
    {"EXECUTIVE", 7.25, 10.50}, {"A4", 8.27, 11.69},     {"A3", 11.69, 16.54},
    {"JIS B4", 10.12, 14.33},   {"JIS B5", 7.16, 10.12}, {"JPOST", 3.94, 5.83},
    {"JPOSTD", 5.83, 7.87},     {"COM10", 4.12, 9.50},   {"MONARCH", 3.87, 7.50},
    {"C5", 6.38, 9.01},         {"DL", 4.33, 8.66},      {"B5", 6.93, 9.84}};

const char kCrLf[] = "\r\n";
// Marker bytes read by splitMarkers: a leading colour mark followed by three bytes R, G and B, or
// one trailing underline or reverse mark.
constexpr char kColourMark = '\xFD';
constexpr char kUnderlineMark = '\xFE';
constexpr char kReverseMark = '\xFF';

double mmToPoints(double mm) {
  return mm * 72 / 25.4;
}

// A number with two decimals and no leading blanks, as the page operators take it.
std::string num(double v) {
  // Beyond these bounds a number is neither a place on a page nor a size; a value that is not a
  // number at all would be written as a word that no viewer reads.
  constexpr double kLimit = 32767;
  v = std::isfinite(v) ? std::clamp(v, -kLimit, kLimit) : 0.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  // Rounding a small negative value such as -0.004 prints a signed zero, which is written
  // unsigned.
  if (s == "-0.00") s = "0.00";
  return s;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Width in millimetres of a Windows-1252 text without markers.
double widthMm(const std::string& cp1252, int font, double size) {
  long units = 0;
  for (unsigned char c : cp1252) units += coreFontWidth(font, c);
  // Core font widths are thousandths of the point size: 500 units at 12 points are 6 points, or
  // 2.12 mm.
  return units * 25.4 * size / 72000;
}

std::string escape(const std::string& s) {
  std::string out;
  out.reserve(s.size() + 8);
  for (char c : s) {
    // Parentheses delimit a PDF literal string and the backslash escapes, so each of these three
    // characters gets a backslash in front.
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

// A caller's text (UTF-8) split into its markers and its body in Windows-1252. The markers are
// looked for in the UTF-8 text, where their bytes never stand for a letter, so that a name ending
// in "ÿ" or "þ", or starting with "ý", keeps its letter.
struct PdfWriter::MarkedText {
  std::string colour;  // the three colour bytes after the colour marker, or empty
  char mark = 0;       // the trailing underline or reverse marker, or 0
  std::string body;
};

PdfWriter::MarkedText PdfWriter::splitMarkers(const std::string& text) {
  MarkedText t;
  std::string_view body = text;
  // A colour needs the mark and all three bytes; a shorter text is taken as plain body.
  if (body.size() >= 4 && body[0] == kColourMark) {
    t.colour = std::string(body.substr(1, 3));
    body.remove_prefix(4);
  }
  // Only one trailing mark is taken, and it is looked for after the colour prefix has been
  // removed.
  if (!body.empty() && (body.back() == kUnderlineMark || body.back() == kReverseMark)) {
    t.mark = body.back();
    body.remove_suffix(1);
  }
  t.body = utf8ToCp1252(body);
  return t;
}

PdfWriter::PdfWriter() = default;

PdfWriter::~PdfWriter() {
  // file_ is still open only when Close never ran, and in that case the incomplete file is
  // removed.
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
    if (!closed_) {
      std::error_code ec;
      std::filesystem::remove(path_, ec);
    }
  }
}

bool PdfWriter::Init(const std::string& path, int widthCols, bool /*optimize*/) {
  path_ = path;
  // A width of zero or less falls back to 200 columns, which scale column positions across the
  // page.
  widthCols_ = widthCols > 0 ? widthCols : 200;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    failed_ = true;
    return false;
  }
  // Slot 0 is the free head of the cross-reference table and slot 1 is the page tree, which Close
  // writes last.
  offsets_.assign(2, 0);
  write(std::string("%PDF-1.3") + kCrLf);
  return ok();
}

void PdfWriter::fail() {
  failed_ = true;
}

void PdfWriter::write(const std::string& bytes) {
  // After a failed write no further bytes go out.
  if (file_ == nullptr || failed_) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail();
  // written_ is the running byte offset that beginObject and startxref rely on.
  written_ += static_cast<long long>(bytes.size());
}

void PdfWriter::beginObject(int number) {
  // Records where the object starts, growing the table for numbers not yet seen; slots that are
  // never filled stay 0.
  if (static_cast<int>(offsets_.size()) <= number) offsets_.resize(number + 1, 0);
  offsets_[number] = written_;
}

void PdfWriter::applySize() {
  // Sizes restart from the portrait table entry when sizeName_ matches one; otherwise width_ and
  // height_ keep their current values.
  for (const auto& p : kPageSizes) {
    if (sizeName_ == p.name) {
      width_ = p.width * 72;
      height_ = p.height * 72;
      break;
    }
  }
  if (orientation_ == "L") std::swap(width_, height_);
  // The last usable row: A4 portrait at 6 lines per inch gives 841.68 / 72 * 6 - 1, about 69.1.
  lastRow_ = height_ / 72 * linesPerInch_ - 1;
}

void PdfWriter::PageOrient(const std::string& orientation) {
  // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  orientation_ = orientation == "L" ? "L" : "P";
#pragma GCC diagnostic pop
  // Any value other than "L" is stored as "P", and the size and last row are recomputed.
  applySize();
}

void PdfWriter::PageSize(const std::string& name) {
  // Names are matched case-sensitively against the table, and an unknown name keeps the previous
  // size.
  for (const auto& p : kPageSizes)
    if (name == p.name) sizeName_ = name;
  applySize();
}

void PdfWriter::NewPage(const std::optional<std::string>& size,
                        const std::optional<std::string>& orientation,
                        std::optional<int> linesPerInch, const std::optional<std::string>& family,
                        std::optional<int> style, std::optional<double> fontSize) {
  // The defaults are read from the current font before the page closes, so a new page keeps the
  // family, style and size unless they are given.
  std::string fam = family.value_or(GetFontInfo("NAME"));
  int sty = style.value_or((font_ - 1) % 4);
  double fsize = fontSize.value_or(fontSize_);
  // An open page with nothing drawn is reused rather than closed, so no empty page object is
  // written and pagesStarted_ does not count it twice.
  if (pageOpen_ && (!content_.empty() || !pageImages_.empty())) ClosePage();
  if (!pageOpen_) ++pagesStarted_;
  pageOpen_ = true;
  pageFonts_.clear();
  pageImages_.clear();
  if (size) PageSize(*size);
  if (orientation) PageOrient(*orientation);
  if (linesPerInch) {
    // A lines-per-inch value outside this set falls back to 6.
    static const int kAllowed[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 48};
    int l = *linesPerInch;
    linesPerInch_ =
        std::find(std::begin(kAllowed), std::end(kAllowed), l) != std::end(kAllowed) ? l : 6;
    applySize();
  }
  // pageFonts_ was just cleared, so setting the font again lists it in the new page's resources.
  SetFont(fam, sty, fsize);
  // A pending header change restores top row 1 and a 10 mm left margin.
  if (headerChanged_) {
    top_ = 1;
    left_ = 10;
    lastRow_ = height_ / 72 * linesPerInch_ - 1;
    headerChanged_ = false;
  }
  // Each content stream starts with no font selected, so the next text must emit Tf even when the
  // font is unchanged.
  lastFont_ = 0;
  lastSize_ = 0;
}

void PdfWriter::SetFont(const std::string& family, int style, double size) {
  std::string fam = upper(family);
  // Any family other than Times or Helvetica becomes Courier.
  int base = fam == "TIMES" ? 1 : fam == "HELVETICA" ? 5 : 9;
  font_ = base + std::clamp(style, 0, 3);
  fontSize_ = size;
  // The font is listed once per page and once per document. A new document font takes the next
  // object number and is written by the next ClosePage.
  if (std::find(pageFonts_.begin(), pageFonts_.end(), font_) == pageFonts_.end())
    pageFonts_.push_back(font_);
  auto known =
      std::find_if(fonts_.begin(), fonts_.end(), [&](const DocFont& f) { return f.font == font_; });
  if (known == fonts_.end()) fonts_.push_back({font_, ++lastHanded_, false});
}

void PdfWriter::PrintDataX(double row, double col, const std::string& face, double size, bool bold,
                           PdfColour colour, const std::string& text, bool italic) {
  // Faces map to core families by substring, so "Arial Narrow" becomes Helvetica and an unknown
  // face becomes Courier.
  std::string f = upper(face);
  std::string family =
      f.find("ROMAN") != std::string::npos ? "Times"
      : (f.find("HELVETICA") != std::string::npos || f.find("ARIAL") != std::string::npos)
          ? "Helvetica"
          : "Courier";
  int style = (bold ? 1 : 0) + (italic ? 2 : 0);
  SetFont(family, style, size);
  // Each channel is clamped to one byte and placed after the colour mark, which splitMarkers takes
  // off again.
  auto clampByte = [](int v) { return static_cast<char>(std::clamp(v, 0, 255)); };
  std::string marked = std::string(1, kColourMark) + clampByte(colour.r) + clampByte(colour.g) +
                       clampByte(colour.b) + text;
  // Positions are in millimetres, and the row is moved 3 mm down before drawing.
  AtSay(marked, row + 3, col, "M");
}

void PdfWriter::AtSay(const std::string& text, double row, double col, const std::string& units,
                      bool exact) {
  double x, y;
  // "M" is millimetres from the top left, "D" is points from the top left, and anything else is
  // rows and columns. PDF's origin is at the bottom, so y is measured up from height_.
  if (units == "M") {
    y = height_ - mmToPoints(row);
    x = mmToPoints(col);
  } else if (units == "D") {
    y = height_ - row;
    x = col;
  } else {
    // Unless the position is exact, rows count from top_, and a row past lastRow_ starts a new
    // page before drawing.
    if (!exact) {
      if (row + top_ > lastRow_) NewPage();
      row += top_;
    }
    y = height_ - row * 72 / linesPerInch_;
    double margin = mmToPoints(left_);
    // The column is a share of widthCols_ across the width between the margins, less 9 points. On
    // a 612-point page with left_ 10 mm (28.35 points) and 200 columns, column 100 gives 28.35 +
    // 0.5 * 546.31 = 301.5.
    x = margin + (col * 100 / widthCols_) * (width_ - 2 * margin - 9) / 100;
  }
  writeText(splitMarkers(text), x, y);
}

void PdfWriter::writeText(const MarkedText& text, double x, double y) {
  std::string colour;
  if (!text.colour.empty()) {
    // Colour bytes become fill values from 0 to 1: 255 gives 1.00 and 128 gives 0.50.
    auto c = [&](int i) { return num(static_cast<unsigned char>(text.colour[i]) / 255.0); };
    colour = kCrLf + c(0) + " " + c(1) + " " + c(2) + " rg ";
  }
  if (!pageOpen_) return;  // drawn between pages: it belongs to no page
  const bool reverse = text.mark == kReverseMark;
  const bool underline = text.mark == kUnderlineMark;
  const std::string& s = text.body;
  // An empty body draws nothing, not even its colour or marks.
  if (s.empty()) return;
  double w = mmToPoints(widthMm(s, font_, fontSize_));
  content_ += colour;
  // Reverse text draws a black rectangle from 2 points below the baseline, one font size high and
  // a point wider than the text, then sets a white fill.
  if (reverse) {
    content_ += kCrLf + std::string("0 g ") + num(x) + " " + num(y - 2) + " " + num(w + 1) + " " +
                num(fontSize_) + " re f 1 g ";
  }
  content_ += kCrLf;
  content_ += "BT ";
  // Tf is emitted only when the font or size has changed since the last text on the page. /FoN is
  // the font's position in fonts_ plus one, as in ClosePage.
  if (font_ != lastFont_ || fontSize_ != lastSize_) {
    auto pos = std::find_if(fonts_.begin(), fonts_.end(),
                            [&](const DocFont& f) { return f.font == font_; });
    content_ += "/Fo" + std::to_string(pos - fonts_.begin() + 1) + " " + num(fontSize_) + " Tf ";
    lastFont_ = font_;
    lastSize_ = fontSize_;
  }
  content_ += num(x) + " " + num(y) + " Td (" + escape(s) + ") Tj ET";
  if (reverse) content_ += " 0 g ";
  if (underline) {
    // The underline is a black bar 0.5 point high, one point below the baseline.
    content_ +=
        kCrLf + std::string("0 g ") + num(x) + " " + num(y - 1) + " " + num(w + 1) + " 0.50 re f";
  }
}

void PdfWriter::Box(double top, double left, double bottom, double right, double border,
                    double shade, const std::string& units, const std::string& colour) {
  if (!pageOpen_) return;
  // A rectangle given from its bottom or right edge is the same rectangle; its sizes must not
  // come out negative (a height of -h would be written "--h", which no viewer reads).
  if (bottom < top) std::swap(top, bottom);
  if (right < left) std::swap(left, right);
  double x, y, w, h, b;
  // "D" is points from the top left. Any other units are millimetres, with the left edge moved
  // half a millimetre to the right.
  if (units == "D") {
    x = left;
    y = height_ - top;
    w = right - left;
    h = bottom - top;
    b = border;
  } else {
    x = mmToPoints(left + 0.5);
    y = height_ - mmToPoints(top);
    w = mmToPoints(right - left);
    h = mmToPoints(bottom - top);
    b = mmToPoints(border);
  }
  auto rect = [&](double rx, double ry, double rw, double rh) {
    // The height is written negated, so each rectangle extends down from its top edge at ry.
    return num(rx) + " " + num(ry) + " " + num(rw) + " -" + num(rh) + " re f";
  };
  if (shade > 0) {
    // Shade is a percentage of black, so 20 gives gray 0.80. A four-byte colour replaces that gray
    // with an RGB fill taken from its last three bytes.
    content_ += kCrLf + num(1 - shade / 100) + " g ";
    if (colour.size() == 4) {
      auto c = [&](int i) { return num(static_cast<unsigned char>(colour[i]) / 255.0); };
      content_ += c(1) + " " + c(2) + " " + c(3) + " rg ";
    }
    content_ += rect(x, y, w, h) + " 0 g";
  }
  // The border is four filled bars of thickness b inside the rectangle: top, right, bottom and
  // left.
  if (border > 0) {
    content_ += kCrLf + std::string("0 g ") + rect(x, y, w, b);
    content_ += kCrLf + std::string("0 g ") + rect(x + w - b, y, b, h);
    content_ += kCrLf + std::string("0 g ") + rect(x, y - h + b, w, b);
    content_ += kCrLf + std::string("0 g ") + rect(x, y, b, h);
  }
}

void PdfWriter::Line(double row1, double col1, double row2, double col2, double width) {
  if (!pageOpen_) return;
  // Positions and width are in millimetres, with rows measured down from the top; the stroke is
  // black.
  content_ += kCrLf + std::string("0 G ") + num(mmToPoints(width)) + " w " + num(mmToPoints(col1)) +
              " " + num(height_ - mmToPoints(row1)) + " m " + num(mmToPoints(col2)) + " " +
              num(height_ - mmToPoints(row2)) + " l S";
}

void PdfWriter::Image(const std::string& file, double row, double col, const std::string& units,
                      double height, double width) {
  if (!pageOpen_) return;
  double top, left, h, w;
  // Placement is kept in points from the top left. "R" converts rows and columns as AtSay does but
  // takes the width as points; other non-"M" units are already points. A size of 0 or less means
  // the picture's own size, settled in ClosePage.
  if (units == "M") {
    top = mmToPoints(row);
    left = mmToPoints(col);
    h = mmToPoints(height);
    w = mmToPoints(width);
  } else if (units == "R") {
    top = (row + top_) * 72 / linesPerInch_;
    double margin = mmToPoints(left_);
    left = margin + (col * 100 / widthCols_) * (width_ - 2 * margin - 9) / 100;
    h = height * 72 / linesPerInch_;
    w = width;
  } else {
    top = row;
    left = col;
    h = height;
    w = width;
  }
  pageImages_.push_back({file, top, left, h, w});
}

void PdfWriter::Margins(std::optional<double> top, std::optional<double> left,
                        std::optional<double> lastRow) {
  if (top) top_ = *top;
  if (left) left_ = *left;
  if (lastRow) lastRow_ = *lastRow;
  // Explicit margins cancel a pending header change, so NewPage will not reset them.
  headerChanged_ = false;
}

int PdfWriter::documentImageIndex(const std::string& file) {
  // Indexes are one-based, and 0 means the file could not be read as a picture. A file already
  // seen reuses its entry and object number.
  for (std::size_t i = 0; i < images_.size(); ++i)
    if (images_[i].file == file) return static_cast<int>(i) + 1;
  auto info = readPdfPicture(file);
  if (!info) return 0;
  images_.push_back({file, ++lastHanded_, *info, false});
  return static_cast<int>(images_.size());
}

void PdfWriter::ClosePage() {
  if (!pageOpen_ || file_ == nullptr) return;
  // The page's own objects are n + 1 to n + 4: the page, its resources, its content stream and the
  // stream length.
  const int n = pageBase_;
  const std::string nl = kCrLf;

  beginObject(n + 1);
  // Recorded in order for the Kids array that Close writes.
  pageObjects_.push_back(n + 1);
  write(std::to_string(n + 1) + " 0 obj" + nl + "<<" + nl + "/Type /Page /Parent 1 0 R" + nl +
        "/Resources " + std::to_string(n + 2) + " 0 R" + nl + "/MediaBox [ 0 0 " + num(width_) +
        " " + num(height_) + " ]" + nl + "/Contents " + std::to_string(n + 3) + " 0 R" + nl + ">>" +
        nl + "endobj" + nl);

  // Resources: fonts and images of the page, each once.
  std::string res = std::to_string(n + 2) + " 0 obj" + nl + "<<" + nl +
                    "/ColorSpace << /DeviceRGB /DeviceGray >>" + nl +
                    "/ProcSet [ /PDF /Text /ImageB /ImageC ]" + nl;
  if (!pageFonts_.empty()) {
    res += "/Font" + nl + "<<" + nl;
    for (int f : pageFonts_) {
      auto pos =
          std::find_if(fonts_.begin(), fonts_.end(), [&](const DocFont& d) { return d.font == f; });
      res += "/Fo" + std::to_string(pos - fonts_.begin() + 1) + " " + std::to_string(pos->object) +
             " 0 R" + nl;
    }
    res += ">>" + nl;
  }
  std::string groups;
  std::vector<int> listed;
  // Unreadable pictures are skipped. Each drawing sits inside q/Q with a cm matrix that scales the
  // unit square to w by h, its bottom-left corner at y = height_ - top - h. A width of 600 pixels
  // at 300 dpi gives 144 points.
  for (const PageImage& pi : pageImages_) {
    int k = documentImageIndex(pi.file);
    if (k == 0) continue;
    const PdfPicture& info = images_[k - 1].info;
    double w = pi.width > 0 ? pi.width : info.width / info.dpiX * 72;
    double h = pi.height > 0 ? pi.height : info.height / info.dpiY * 72;
    double y = height_ - pi.top - h;
    groups += nl + "q" + nl + num(w) + " 0 0 " + num(h) + " " + num(pi.left) + " " + num(y) +
              " cm" + nl + "/Image" + std::to_string(k) + " Do" + nl + "Q";
    // A picture drawn twice on one page is listed once among the XObjects.
    if (std::find(listed.begin(), listed.end(), k) == listed.end()) listed.push_back(k);
  }
  if (!listed.empty()) {
    res += "/XObject" + nl + "<<" + nl;
    for (int k : listed)
      res +=
          "/Image" + std::to_string(k) + " " + std::to_string(images_[k - 1].object) + " 0 R" + nl;
    res += ">>" + nl;
  }
  res += ">>" + nl + "endobj" + nl;
  beginObject(n + 2);
  write(res);

  // Images come before the other operators, so text, boxes and lines are drawn over them.
  std::string stream = groups + content_;
  beginObject(n + 3);
  // The length is an indirect object written after the stream, holding the byte count of exactly
  // what lies between stream and endstream.
  write(std::to_string(n + 3) + " 0 obj << /Length " + std::to_string(n + 4) + " 0 R >>" + nl +
        "stream" + nl + stream + nl + "endstream" + nl + "endobj" + nl);
  beginObject(n + 4);
  write(std::to_string(n + 4) + " 0 obj" + nl + std::to_string(stream.size()) + nl + "endobj" + nl);

  // Fonts and pictures first used on this page are written here, once for the whole document,
  // under the numbers they were given when registered.
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    DocFont& f = fonts_[i];
    if (f.written) continue;
    beginObject(f.object);
    write(std::to_string(f.object) + " 0 obj" + nl + "<<" + nl + "/Type /Font" + nl +
          "/Subtype /Type1" + nl + "/Name /Fo" + std::to_string(i + 1) + nl + "/BaseFont /" +
          kFontNames[f.font - 1] + nl + "/Encoding /WinAnsiEncoding" + nl + ">>" + nl + "endobj" +
          nl);
    f.written = true;
  }
  for (std::size_t i = 0; i < images_.size(); ++i) {
    if (images_[i].written) continue;
    writeImageObject(images_[i], static_cast<int>(i) + 1);
    images_[i].written = true;
  }

  // The next page takes the four numbers after the highest handed out so far, and lastHanded_
  // moves past them. If lastHanded_ was 9, the next page uses 10 to 13 and the next new font gets
  // 14.
  pageBase_ = lastHanded_;
  lastHanded_ = pageBase_ + 4;
  content_.clear();
  pageImages_.clear();
  pageOpen_ = false;
}

void PdfWriter::writeImageObject(const DocImage& image, int index) {
  const std::string nl = kCrLf;
  const PdfPicture& info = image.info;
  // One component is gray, four is CMYK, and any other count is taken as RGB.
  const char* space = info.components == 1   ? "DeviceGray"
                      : info.components == 4 ? "DeviceCMYK"
                                             : "DeviceRGB";
  beginObject(image.object);
  std::string head = std::to_string(image.object) + " 0 obj" + nl + "<<" + nl + "/Type /XObject" +
                     nl + "/Subtype /Image" + nl + "/Name /Image" + std::to_string(index) + nl +
                     "/Filter [" + (info.dct ? " /DCTDecode" : "") + " ]" + nl + "/Width " +
                     std::to_string(info.width) + nl + "/Height " + std::to_string(info.height) +
                     nl + "/BitsPerComponent " + std::to_string(info.bitsPerComponent) + nl +
                     "/ColorSpace /" + space + nl;
  if (!info.decode.empty()) head += "/Decode " + info.decode + nl;
  head += "/Length " + std::to_string(info.dataLength) + nl + ">>" + nl + "stream" + nl;
  write(head);
  // The stream is copied from the file in blocks; a file that changed since it was measured
  // would break the /Length, so that is a failure of the document.
  std::error_code ec;
  std::ifstream in(image.file, std::ios::binary);
  bool whole = std::filesystem::file_size(image.file, ec) == info.fileSize && !ec && in;
  char block[8192];
  for (const ByteRange& range : info.data) {
    if (!whole) break;
    in.seekg(static_cast<std::streamoff>(range.offset));
    std::uint64_t left = range.length;
    while (left > 0) {
      in.read(block, static_cast<std::streamsize>(std::min<std::uint64_t>(sizeof block, left)));
      const std::streamsize got = in.gcount();
      // A read that returns nothing ends this range early and leaves left above zero.
      if (got <= 0) break;
      write(std::string(block, static_cast<std::size_t>(got)));
      left -= static_cast<std::uint64_t>(got);
    }
    // A short range stops the copy of every range after it.
    whole = left == 0;
  }
  if (!whole) fail();
  // The stream is closed in any case so that later objects still parse; the document is already
  // marked failed.
  write(nl + "endstream" + nl + "endobj" + nl);
}

bool PdfWriter::Close() {
  // Calling Close without Init, or a second time, returns false.
  if (file_ == nullptr) return false;
  // A document needs a page for every reader to open it: a job that drew none gets one empty.
  if (!pageOpen_ && pageObjects_.empty()) NewPage();
  if (pageOpen_) ClosePage();
  const std::string nl = kCrLf;

  // The page tree is object 1 but is written last, since its Kids are known only now; the
  // cross-reference table does not depend on object order.
  beginObject(1);
  std::string kids;
  // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  for (int p : pageObjects_) kids += " " + std::to_string(p) + " 0 R";
#pragma GCC diagnostic pop
  write("1 0 obj" + nl + "<<" + nl + "/Type /Pages /Count " + std::to_string(pageObjects_.size()) +
        nl + "/Kids [" + kids + " ]" + nl + ">>" + nl + "endobj" + nl);

  // The last ClosePage moved pageBase_ past every number handed out, so these three numbers are
  // free.
  const int info = pageBase_ + 1, catalog = info + 1, outlines = info + 2;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%d%H%M%S", &local);
  beginObject(info);
  write(std::to_string(info) + " 0 obj" + nl + "<<" + nl + "/Producer ()" + nl + "/Title ()" + nl +
        "/Author ()" + nl + "/Creator ()" + nl + "/Subject ()" + nl + "/Keywords ()" + nl +
        "/CreationDate (D:" + date + ")" + nl + ">>" + nl + "endobj" + nl);
  beginObject(catalog);
  write(std::to_string(catalog) + " 0 obj" + nl + "<< /Type /Catalog /Pages 1 0 R /Outlines " +
        std::to_string(outlines) + " 0 R >>" + nl + "endobj" + nl);
  beginObject(outlines);
  write(std::to_string(outlines) + " 0 obj" + nl + "<< /Type /Outlines /Count 0 >>" + nl +
        "endobj" + nl);

  // Objects run from 0 to outlines, so the table has outlines + 1 entries.
  const int count = outlines + 1;
  offsets_.resize(count, 0);
  write(nl);
  long long xref = written_;
  std::string table = "xref" + nl + "0 " + std::to_string(count) + nl + "0000000000 65535 f" + nl;
  for (int i = 1; i < count; ++i) {
    char line[32];
    // Each entry is 18 characters plus CRLF, the fixed 20 bytes the table requires. Numbers that
    // were never begun keep offset 0.
    std::snprintf(line, sizeof line, "%010lld 00000 n", offsets_[i]);
    table += line + nl;
  }
  table += "trailer << /Size " + std::to_string(count) + " /Root " + std::to_string(catalog) +
           " 0 R /Info " + std::to_string(info) + " 0 R >>" + nl + "startxref" + nl +
           std::to_string(xref) + nl + "%%EOF" + nl;
  write(table);

  // Both flush and close are checked, and the file is closed even after an earlier failure; on any
  // failure the partial file is removed.
  bool good = !failed_ && std::fflush(file_) == 0;
  good = std::fclose(file_) == 0 && good;
  file_ = nullptr;
  closed_ = true;
  if (!good) {
    failed_ = true;
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  return good;
}

double PdfWriter::Length(const std::string& text) const {
  // The width in millimetres counts the body alone, in the current font and size, without markers.
  return widthMm(splitMarkers(text).body, font_, fontSize_);
}

std::string PdfWriter::GetFontInfo(const std::string& what) const {
  static const char* const kFamilies[] = {"Times", "Helvetica", "Courier"};
  // "NAME", in any case, gives the current font's family; anything else gives its style 0..3 as a
  // digit.
  if (upper(what) == "NAME") return kFamilies[(font_ - 1) / 4];
  return std::to_string((font_ - 1) % 4);
}

}  // namespace rd

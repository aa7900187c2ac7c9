/*
 * Reads back a PDF this program wrote and rebuilds where each text sits. It takes each page's size
 * and content stream from the page tree in object 1. It replays the BT, Tf, Td and Tj operators
 * and measures each string with the widths of the standard font its resource names. It reports
 * texts outside a border and texts on one line that overlap or come closer than a gap.
 * documentFonts maps resource names to font numbers, ContentReader splits a stream into tokens,
 * textsOf tracks the current font and position, and boxOf turns each drawn string into a box in
 * millimetres from the top-left corner.
 */
#include "print/pdf_layout_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>

#include "print/core_font_widths.h"
#include "print/pdf_test_support.h"
#include "support/temp_dir.h"
#include "value/cp1252.h"

namespace rdtest {
namespace {

// One point is 1/72 inch, which is 25.4/72 ≈ 0.3528 mm.
constexpr double kMmPerPoint = 25.4 / 72;

// The standard fonts in the order of their width tables (1 to 12).
const char* const kFontNames[12] = {
    "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
    "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique"};

// Ascender and descender of each family, in thousandths of the size.
struct Extent {
  double ascent, descent;
};
// Font numbers follow kFontNames: 1 to 4 are Times, 5 to 8 are Helvetica, and the rest are
// Courier.
Extent extentOf(int font) {
  if (font <= 4) return {683, 217};
  if (font <= 8) return {718, 207};
  return {629, 157};
}

// The standard font of each resource name ("Fo1" -> 5) of the document.
std::map<std::string, int> documentFonts(const std::string& pdf) {
  // Matches font objects in which /Name comes before /BaseFont. A base font outside the 12
  // standard names leaves its resource unmapped, so textsOf later measures it as font 5.
  static const std::regex re("/Name /(Fo[0-9]+)\\s*/BaseFont /([A-Za-z-]+)");
  std::map<std::string, int> fonts;
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), re); it != std::sregex_iterator();
       ++it) {
    for (int i = 0; i < 12; ++i)
      if ((*it)[2].str() == kFontNames[i]) fonts[(*it)[1].str()] = i + 1;
  }
  return fonts;
}

std::string streamOf(const std::string& object) {
  auto start = object.find("stream\r\n");
  auto end = object.rfind("\r\nendstream");
  // 8 is the length of "stream\r\n". A missing marker, or an end before the data starts, yields an
  // empty stream and therefore no texts.
  if (start == std::string::npos || end == std::string::npos || end < start + 8) return "";
  return object.substr(start + 8, end - start - 8);
}

// The operands and operators of a content stream, read one by one.
class ContentReader {
 public:
  // Keeps a reference, not a copy, so the string must outlive the reader.
  explicit ContentReader(const std::string& s) : s_(s) {}

  // The next token; false at the end. A string token keeps its bytes without the parentheses
  // and escapes, and is marked as a string.
  bool next(std::string& token, bool& isString) {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    if (pos_ >= s_.size()) return false;
    // A string token may hold blanks and nested balanced parentheses. Any byte after a backslash
    // is kept as it is, so "\)" does not close the string.
    isString = s_[pos_] == '(';
    token.clear();
    if (isString) {
      int depth = 1;
      for (++pos_; pos_ < s_.size(); ++pos_) {
        char c = s_[pos_];
        if (c == '\\' && pos_ + 1 < s_.size()) {
          token += s_[++pos_];
          continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) break;
        token += c;
      }
      // Steps past the closing parenthesis, or past the end of an unterminated string.
      ++pos_;
      return true;
    }
    // A token also stops at "(", so "Tj(" style text without a blank still splits.
    while (pos_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[pos_])) &&
           s_[pos_] != '(')
      token += s_[pos_++];
    return true;
  }

 private:
  const std::string& s_;
  std::size_t pos_ = 0;
};

// Widths are in thousandths of the size: 2500 units at 10 points gives 25 points.
double widthPoints(const std::string& cp1252, int font, double size) {
  long units = 0;
  for (unsigned char c : cp1252) units += rd::coreFontWidth(font, c);
  return units * size / 1000;
}

// The text drawn at baseline {x, y} (points from the bottom-left), boxed without its end blanks.
PdfText boxOf(const std::string& cp1252, int font, double size, double x, double y,
              double pageHeight) {
  // The caller passes only strings with a non-blank byte, so first and last are valid positions.
  const auto first = cp1252.find_first_not_of(' ');
  const auto last = cp1252.find_last_not_of(' ');
  const std::string inked = cp1252.substr(first, last - first + 1);
  // Leading blanks move the left edge right by their own width, but they are not part of the box.
  const double left = x + widthPoints(cp1252.substr(0, first), font, size);
  const double right = left + widthPoints(inked, font, size);
  const Extent e = extentOf(font);
  PdfText t;
  t.text = rd::cp1252ToUtf8(inked);
  t.left = left * kMmPerPoint;
  t.right = right * kMmPerPoint;
  // PDF y grows upward from the bottom, so the top is the page height less the baseline and the
  // ascender. With Helvetica at 10 points the ascender is 7.18 points.
  t.top = (pageHeight - y - e.ascent * size / 1000) * kMmPerPoint;
  t.bottom = (pageHeight - y + e.descent * size / 1000) * kMmPerPoint;
  t.points = size;
  return t;
}

std::vector<PdfText> textsOf(const std::string& content, const std::map<std::string, int>& fonts,
                             double pageHeight) {
  std::vector<PdfText> texts;
  std::vector<std::string> operands;
  // Before any Tf, text is measured as Helvetica at 10 points.
  int font = 5;
  double size = 10, x = 0, y = 0;
  ContentReader reader(content);
  std::string token;
  bool isString = false;
  auto number = [&](std::size_t fromEnd) {
    return operands.size() >= fromEnd ? std::atof(operands[operands.size() - fromEnd].c_str()) : 0;
  };
  // Numbers, names and strings pile up as operands until an operator uses them. The list is then
  // cleared, so each operator sees only its own operands.
  while (reader.next(token, isString)) {
    if (isString || token.empty() || token[0] == '/' || token[0] == '-' || token[0] == '.' ||
        std::isdigit(static_cast<unsigned char>(token[0]))) {
      operands.push_back(token);
      continue;
    }
    if (token == "BT") {
      // Td moves relative to the current position, and a new BT starts again at 0, 0.
      x = y = 0;
    } else if (token == "Tf" && operands.size() >= 2) {
      // The resource name drops its leading "/" before the lookup, and an unknown name falls back
      // to font 5.
      auto f = fonts.find(operands[operands.size() - 2].substr(1));
      font = f == fonts.end() ? 5 : f->second;
      size = number(1);
    } else if (token == "Td") {
      x += number(2);
      y += number(1);
    } else if (token == "Tj" && !operands.empty()) {
      const std::string& s = operands.back();
      // Strings made only of blanks draw nothing and give no box.
      if (s.find_first_not_of(' ') != std::string::npos)
        texts.push_back(boxOf(s, font, size, x, y, pageHeight));
    }
    operands.clear();
  }
  return texts;
}

std::string quoted(const PdfText& t) {
  return "«" + t.text + "»";
}

std::string place(const PdfText& t) {
  char buf[96];
  std::snprintf(buf, sizeof buf, " [%.1f-%.1f x %.1f-%.1f mm]", t.left, t.right, t.top, t.bottom);
  return buf;
}

}  // namespace

std::vector<PdfPage> pdfPages(const std::string& pdf) {
  std::vector<PdfPage> pages;
  const std::map<std::string, int> fonts = documentFonts(pdf);
  static const std::regex kid("([0-9]+) 0 R");
  // Object 1 is read as the page tree. Its /Kids list gives the page objects in order.
  const std::string tree = pdfObject(pdf, 1);
  const auto kids = tree.find("/Kids [");
  if (kids == std::string::npos) return pages;
  const std::string list = tree.substr(kids, tree.find(']', kids) - kids);
  for (auto it = std::sregex_iterator(list.begin(), list.end(), kid); it != std::sregex_iterator();
       ++it) {
    const std::string page = pdfObject(pdf, std::stoi((*it)[1].str()));
    static const std::regex box("/MediaBox \\[ *[0-9.]+ +[0-9.]+ +([0-9.]+) +([0-9.]+) *\\]");
    static const std::regex contents("/Contents ([0-9]+) 0 R");
    std::smatch m, c;
    // One page without a MediaBox or a content reference makes the whole result empty, which the
    // path version reports as unreadable.
    if (!std::regex_search(page, m, box) || !std::regex_search(page, c, contents)) return {};
    PdfPage p;
    // The third and fourth MediaBox numbers are the width and height. The height also flips y for
    // the boxes.
    const double width = std::stod(m[1].str()), height = std::stod(m[2].str());
    p.widthMm = width * kMmPerPoint;
    p.heightMm = height * kMmPerPoint;
    p.texts = textsOf(streamOf(pdfObject(pdf, std::stoi(c[1].str()))), fonts, height);
    pages.push_back(std::move(p));
  }
  return pages;
}

std::string pdfLayoutFaults(const std::vector<PdfPage>& pages, const PdfLayoutRules& rules) {
  constexpr std::size_t kShown = 40;
  // Boxes that share less than this much height are on different lines.
  constexpr double kSameLine = 0.1;
  std::vector<std::string> faults;
  for (std::size_t n = 0; n < pages.size(); ++n) {
    const PdfPage& page = pages[n];
    const std::string where = "página " + std::to_string(n + 1) + ": ";
    for (const PdfText& t : page.texts) {
      if (t.left < rules.borderMm || t.top < rules.borderMm ||
          t.right > page.widthMm - rules.borderMm || t.bottom > page.heightMm - rules.borderMm)
        faults.push_back(where + quoted(t) + " fuera del área imprimible" + place(t));
    }
    std::vector<const PdfText*> byTop;
    for (const PdfText& t : page.texts) byTop.push_back(&t);
    // Sorted by top, so the inner loop stops at the first box that starts too low to share a line
    // with a.
    std::sort(byTop.begin(), byTop.end(),
              [](const PdfText* a, const PdfText* b) { return a->top < b->top; });
    for (std::size_t i = 0; i < byTop.size(); ++i) {
      const PdfText& a = *byTop[i];
      for (std::size_t j = i + 1; j < byTop.size() && byTop[j]->top < a.bottom - kSameLine; ++j) {
        const PdfText& b = *byTop[j];
        // Each right edge is widened by the gap, so boxes that merely touch, or come closer than
        // 0.5 mm, count as overlapping.
        if (a.right + rules.gapMm > b.left && b.right + rules.gapMm > a.left)
          faults.push_back(where + quoted(a) + " se superpone con " + quoted(b) + place(a) +
                           place(b));
      }
    }
  }
  std::string out;
  for (std::size_t i = 0; i < faults.size() && i < kShown; ++i) out += faults[i] + "\n";
  // With 45 faults, 40 lines are shown, followed by "... y 5 más".
  if (faults.size() > kShown) out += "... y " + std::to_string(faults.size() - kShown) + " más\n";
  return out;
}

std::string pdfLayoutFaults(const std::string& path, const PdfLayoutRules& rules) {
  const std::string pdf = readFile(path);
  const std::vector<PdfPage> pages = pdfPages(pdf);
  // An empty page list becomes a fault line, so an unreadable file never passes as "".
  if (pages.empty()) return "no se pudieron leer las páginas de " + path + "\n";
  return pdfLayoutFaults(pages, rules);
}

}  // namespace rdtest

/*
 * Provides a print device with no printer behind it. Its geometry starts from DeviceGeometry's
 * defaults and changes only through setDevMode. Text is measured with the standard PDF font widths
 * of its Windows-1252 bytes, and every print call fails. coreFontFor maps a face to the same core
 * font numbers 1..12 that PdfWriter::PrintDataX picks for that face.
 */
#include "print/pdf_only_device.h"

#include <algorithm>
#include <cctype>

#include "print/core_font_widths.h"
#include "value/cp1252.h"

namespace rd {

namespace {

// The standard PDF font that stands for a device face (as the PDF mirror picks it).
int coreFontFor(const FontSpec& font) {
  std::string f = font.face;
  for (char& c : f) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The face is matched by substring after upper-casing: Roman gives Times (1), Helvetica or Arial
  // gives Helvetica (5), and any other face gives Courier (9). Bold adds 1 and italic adds 2, so
  // bold italic Arial is 8.
  int base = f.find("ROMAN") != std::string::npos ? 1
             : (f.find("HELVETICA") != std::string::npos || f.find("ARIAL") != std::string::npos)
                 ? 5
                 : 9;
  return base + (font.bold ? 1 : 0) + (font.italic ? 2 : 0);
}

class PdfOnlyDevice : public PrintDevice {
 public:
  std::string name() const override { return "PDF"; }
  DeviceGeometry geometry() const override { return geometry_; }
  bool setDevMode(int field, int value) override {
    // Field 1 is the orientation, 1 or 2. A change swaps the paper and printable sizes; setting
    // the same orientation again leaves them as they are.
    if (field == 1 && (value == 1 || value == 2)) {
      if (value != geometry_.orientation) {
        std::swap(geometry_.paperHeightMm, geometry_.paperWidthMm);
        std::swap(geometry_.printableHeightMm, geometry_.printableWidthMm);
        geometry_.orientation = value;
      }
      return true;
    }
    if (field == 2) {
      double h, w;
      // Field 2 is the paper, and only codes 1, 5 and 9 are known. The printable area is the whole
      // sheet, and in orientation 2 the sizes are stored swapped.
      if (value == 1) {
        h = 279.4, w = 215.9;  // letter
      } else if (value == 5) {
        h = 355.6, w = 215.9;  // legal
      } else if (value == 9) {
        h = 297, w = 210;  // A4
      } else {
        return false;
      }
      if (geometry_.orientation == 2) std::swap(h, w);
      geometry_.paperHeightMm = geometry_.printableHeightMm = h;
      geometry_.paperWidthMm = geometry_.printableWidthMm = w;
      geometry_.paper = value;
      return true;
    }
    return true;  // bin, quality and colour mean nothing without paper
  }
  TextSize measure(const FontSpec& font, const std::string& text) const override {
    double points = font.points > 0 ? font.points : 10;
    long units = 0;
    int core = coreFontFor(font);
    for (unsigned char c : utf8ToCp1252(text)) units += coreFontWidth(core, c);
    TextSize s;
    // Widths are thousandths of the size in points: 2000 units at 10 points are 20 points, or 7.06
    // mm.
    s.widthMm = units * points / 1000 * 25.4 / 72;
    if (font.widthPercent > 0) s.widthMm *= font.widthPercent / 100.0;
    // These are fixed shares of the size: at 10 points the height, ascent and average character
    // width come to 4.06, 3.19 and 1.76 mm.
    s.heightMm = points * 1.15 * 25.4 / 72;
    s.ascentMm = points * 0.905 * 25.4 / 72;
    s.averageCharMm = points * 0.5 * 25.4 / 72;
    return s;
  }
  bool startDoc(const std::string&) override { return false; }
  bool printPage(const RecordedPage&) override { return false; }
  bool endDoc() override { return false; }
  void abortDoc() override {}

 private:
  DeviceGeometry geometry_;
};

}  // namespace

std::unique_ptr<PrintDevice> makePdfOnlyDevice() {
  return std::make_unique<PdfOnlyDevice>();
}

}  // namespace rd

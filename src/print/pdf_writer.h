#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "print/pdf_picture.h"

namespace rd {

// Colour of a text, each component 0 to 255.
struct PdfColour {
  int r = 0, g = 0, b = 0;
};

// Writes a PDF 1.3 file object by object while the pages are drawn, with no outside library.
// Texts use the twelve standard Type 1 fonts (referenced, never embedded) in WinAnsiEncoding;
// the caller's texts are UTF-8 and are converted to Windows-1252 here. Positions come in
// millimetres from the top-left corner of the page (or in text rows and columns, "R" units) and
// are written in points from the bottom-left.
//
// The file is written page by page; `Close` adds the page tree, the document information, the
// catalogue, the outlines and the cross-reference table. Drawing calls made while no page is
// open (before the first page, between pages, after the last) draw nothing; a document that
// ends without a page gets one empty page. A file that cannot be created or
// written makes `ok()` false; a writer that is dropped, or fails, before `Close` removes its
// incomplete file.
class PdfWriter {
 public:
  PdfWriter();
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  // Creates the file and writes the header. `widthCols` is the report width in text columns
  // used by "R" units. False when the file cannot be created.
  bool Init(const std::string& path, int widthCols = 200, bool optimize = false);

  // Orientation "P" or "L", and a page-size name ("A4", "LETTER", "LEGAL"...); the page's
  // width and height follow. An unknown size name leaves the size as it was.
  void PageOrient(const std::string& orientation = "P");
  void PageSize(const std::string& name = "LETTER");

  // Starts a page (closing the current one when something was drawn on it). Each argument
  // defaults to the current value; lines per inch other than 1, 2, 3, 4, 6, 8, 12, 16, 24, 48
  // become 6.
  void NewPage(const std::optional<std::string>& size = {},
               const std::optional<std::string>& orientation = {},
               std::optional<int> linesPerInch = {}, const std::optional<std::string>& family = {},
               std::optional<int> style = {}, std::optional<double> fontSize = {});

  // Family "Times", "Helvetica" (case ignored) or anything else for Courier; style 0 normal,
  // 1 bold, 2 italic, 3 bold italic; size in points.
  void SetFont(const std::string& family = "Times", int style = 0, double size = 10);

  // The printer's text mirror: picks the family from a device face name ("...roman..." Times,
  // "...helvetica..." or "...arial..." Helvetica, else Courier), writes the text in `colour`
  // with its baseline 3 mm below `row` (the row is the top of the text).
  void PrintDataX(double row, double col, const std::string& face, double size, bool bold,
                  PdfColour colour, const std::string& text, bool italic = false);

  // Writes one text. Units "M": millimetres from the top-left; "R": text rows and report
  // columns (a row past the last usable one starts a new page unless `exact`); "D": points.
  // A text may end in the underline or reverse marker, and start with the colour marker.
  void AtSay(const std::string& text, double row, double col, const std::string& units = "R",
             bool exact = false);

  // A rectangle: filled grey (`shade` percent, optionally coloured by a colour marker text of
  // four bytes) and/or framed by four black bars `border` thick. Units "M" or "D".
  void Box(double top, double left, double bottom, double right, double border = 0,
           double shade = 0, const std::string& units = "M", const std::string& colour = "");

  // A straight black line between two points in millimetres, `width` millimetres thick.
  void Line(double row1, double col1, double row2, double col2, double width);

  // Places a JPEG or uncompressed TIFF picture on the current page (written under the texts
  // when the page closes). A zero height or width takes the picture's own size. Other files,
  // and pictures that cannot be read whole, are not placed.
  void Image(const std::string& file, double row, double col, const std::string& units = "R",
             double height = 0, double width = 0);

  // Sets the top and left offsets (and the last usable row) given.
  void Margins(std::optional<double> top = {}, std::optional<double> left = {},
               std::optional<double> lastRow = {});
  double topOffset() const { return top_; }
  double leftOffset() const { return left_; }

  // Writes the current page.
  void ClosePage();
  // Ends the file. False when anything could not be written (the file is then removed).
  bool Close();

  // Width of a text in millimetres in the current font (markers not counted).
  double Length(const std::string& text) const;
  // "NAME": the current family ("Times", "Helvetica", "Courier"); anything else: the style.
  std::string GetFontInfo(const std::string& what) const;

  // Marks a text for underlining or reversed printing.
  static std::string UnderLine(const std::string& text) { return text + '\xFE'; }
  static std::string Reverse(const std::string& text) { return text + '\xFF'; }

  bool ok() const { return file_ != nullptr && !failed_; }
  const std::string& path() const { return path_; }
  double pageWidth() const { return width_; }
  double pageHeight() const { return height_; }
  int pagesWritten() const { return static_cast<int>(pageObjects_.size()); }

 private:
  struct DocFont {
    int font;
    int object;
    bool written;
  };
  struct DocImage {
    std::string file;
    int object;
    PdfPicture info;
    bool written;
  };
  struct PageImage {
    std::string file;
    double top, left, height, width;  // points
  };

  void write(const std::string& bytes);
  void beginObject(int number);
  void applySize();
  struct MarkedText;
  static MarkedText splitMarkers(const std::string& text);
  void writeText(const MarkedText& text, double x, double y);
  void writeImageObject(const DocImage& image, int index);
  int documentImageIndex(const std::string& file);  // 1-based, 0 when the file is unusable
  void fail();

  std::FILE* file_ = nullptr;
  std::string path_;
  bool failed_ = false;
  bool closed_ = false;
  bool pageOpen_ = false;

  int font_ = 9;
  double fontSize_ = 10;
  int linesPerInch_ = 6;
  std::string sizeName_ = "LETTER";
  std::string orientation_ = "P";
  double width_ = 612.0, height_ = 792.0;
  int widthCols_ = 200;
  int pagesStarted_ = 0;
  int lastFont_ = 0;
  double lastSize_ = 0;
  std::string content_;
  int pageBase_ = 1;    // highest object number written or reserved before the current page
  int lastHanded_ = 5;  // highest object number handed out
  long long written_ = 0;
  bool headerChanged_ = true;
  double top_ = 1, left_ = 10, lastRow_ = 65;
  std::vector<int> pageObjects_;
  std::vector<long long> offsets_;  // by object number; 0 is the free entry
  std::vector<DocFont> fonts_;
  std::vector<DocImage> images_;
  std::vector<PageImage> pageImages_;
  std::vector<int> pageFonts_;
};

}  // namespace rd

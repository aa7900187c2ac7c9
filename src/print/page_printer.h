#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "print/pdf_writer.h"
#include "printdevice/page_record.h"
#include "printdevice/print_device.h"
#include "value/value.h"

namespace rd {

// What the application object lends a print job: whether to mirror the pages into a PDF file,
// the title the default file name is made from, and where temporary files go.
struct PdfJobOptions {
  bool lPdf = false;
  std::string cTituloPdf;
  std::string tempFolder;  // empty: the system's temporary folder
};

// The one object through which every printout is drawn. A caller creates one per job, chooses a
// printer, sets units and page settings, defines named fonts, pens and brushes and then draws
// page by page; coordinates are {row, column} in the current units from the drawing origin
// (callers work in millimetres from the paper's edge). Every page is recorded as a
// device-independent page (`RecordedPage`): it is sent to the printer when it ends, or kept for
// the preview. With the PDF flag on, the same calls are mirrored into a `PdfWriter`, and the job
// ends by opening the PDF file instead of printing or previewing.
class PagePrinter {
 public:
  // `New`: reads the installed printers and, with the PDF flag on, creates the PDF writer on
  // `pdfFile` (or on a default name in a private temporary folder).
  explicit PagePrinter(const PdfJobOptions& options = {}, const std::string& pdfFile = "");
  ~PagePrinter();
  PagePrinter(const PagePrinter&) = delete;
  PagePrinter& operator=(const PagePrinter&) = delete;

  // Chooses the printer: nullopt the default printer, "" the print dialog, else that printer.
  // With no printer, `Error` becomes 1, unless the job only makes a PDF file.
  void SelectPrinter(const std::optional<std::string>& name = std::nullopt, bool preview = false);
  // Device-mode fields: 1 orientation (1 portrait, 2 landscape), 2 paper, 512 bin,
  // 1024 quality, 2048 colour.
  void SetDevMode(int field, int value);
  void SetPage(std::optional<int> orientation, std::optional<int> paper = {},
               const std::string& font = "");
  // 0 text rows and columns, 1 millimetres, 2 inches, 3 device units, 4 a grid of rows × cols;
  // anything else is 0. Returns the previous units.
  int SetUnits(int units, std::optional<int> rows = {}, std::optional<int> cols = {});
  // {y, x} in device units; without `size` the physical offsets are subtracted.
  std::pair<double, double> Convert(double row, double col, bool size = false) const;

  void Startdoc(const std::string& name = "");
  void StartPage();
  void EndPage();
  // Ends the job: completes and opens the PDF (flag on), shows the preview (preview mode) or
  // ends the spooler document. False, with `Error` 1 and a message to the user, when the PDF
  // file or the spooler job failed. A PDF of the private temporary folder that the desktop
  // cannot open is not lost: the user is told where it is and may copy it to a folder.
  bool EndDoc();
  // Releases the job's pages and named objects.
  void END();

  void DefineFont(const std::string& name, const std::string& face = "", double size = -1,
                  int width = 0, double angle = -1, bool bold = false, bool italic = false,
                  bool underline = false, bool strikeout = false);
  void DefinePen(const std::string& name, int style = 0, int width = 0, long colour = 16777215);
  void DefineBrush(const std::string& name, int style = 1, long colour = 16777215, int hatch = 0);
  void SelectFont(const std::string& name);
  void SelectPen(const std::string& name);
  void SelectBrush(const std::string& name);
  // Handle (position + 1000 × kind, never 0) or list position of a named object; 0 when
  // unknown. Kinds "F", "B", "P", "R", "I".
  int GetObjByName(const std::string& name, const std::string& kind, bool position = false) const;

  // Text at {row, col}: a text split at CR LF, one line per element of a list, numbers, dates
  // and logicals in their text form. Alignment 0 left, 2 right, 6 centre.
  void Say(double row, double col, const Value& value, const std::string& font = "",
           std::optional<long> colour = {}, std::optional<int> align = {});
  void Say(double row, double col, const std::vector<Value>& values, const std::string& font = "",
           std::optional<long> colour = {}, std::optional<int> align = {});
  int SetTextAlign(int align);
  int GetTextAlign() const { return textAlign_; }
  int SetBkMode(int mode);
  int GetBkMode() const { return BkMode; }
  long SetTextColor(long colour);
  long GetTextColor() const { return TextColor; }
  long SetBkColor(long colour);
  long GetBkColor() const { return BkColor; }

  // A missing end is `MaxRow` / `MaxCol`.
  void Line(double row, double col, std::optional<double> toRow = {},
            std::optional<double> toCol = {}, const std::string& pen = "");
  void RoundRect(double row, double col, double toRow, double toCol, double cornerW, double cornerH,
                 const std::string& pen = "", const std::string& brush = "");
  void FillRect(double row, double col, double toRow, double toCol, const std::string& brush);
  // A picture file scaled to height × width; a zero side follows the picture's proportions.
  void Picture(double row, double col, double height, double width, const std::string& file);

  // {height, width} of a text in a font, in device units and in millimetres.
  std::pair<double, double> GetTextExtent(const std::string& text, const std::string& font) const;
  std::pair<double, double> GetTextExtent_mm(const std::string& text,
                                             const std::string& font) const;
  // The width of a text in a font, in millimetres; 0 for no text.
  double TextWidth_mm(const std::string& text, const std::string& font) const;
  // Moves the drawing origin; with the PDF flag on, the PDF offsets follow.
  void SetViewPortOrg(double row = 0, double col = 0);

  // Mirrors one text into the PDF (done by `Say` while the flag is on).
  void LineaPdf(double row, double col, const std::string& font, int align, const std::string& text,
                std::optional<PdfColour> colour);

  // The preview window (installed by the GUI layer): shown by `EndDoc` in preview mode.
  using PreviewRunner = std::function<void(PagePrinter&)>;
  static void setPreviewRunner(PreviewRunner runner);

  // Prints recorded pages on the selected printer as one document, each page with its own
  // orientation and paper. False (and a message) when the spooler job failed.
  bool printRecorded(const std::vector<int>& pages);
  // Printing from the preview: one page, or every page the options select (`nFromPage`,
  // `nToPage`, `nCopies`, `PrintOpt`), telling the user to turn the paper over between the odd
  // and the even pages. `progress` receives each page number printed.
  bool PrevPrint(std::optional<int> page = {}, const std::function<void(int)>& progress = {});

  // The PDF writer of the job and its file (empty without the PDF flag). The application
  // object keeps them as the job's `oPdf` and `cArchPdf`.
  const std::string& pdfPath() const { return pdfPath_; }
  PdfWriter* pdf() { return pdf_.get(); }
  std::shared_ptr<PdfWriter> sharedPdf() const { return pdf_; }
  // The default PDF file name for a title: the title without the characters that a file name
  // may not hold and without "..", then "_" and the centiseconds given.
  static std::string defaultPdfName(const std::string& title, long centiseconds);

  // --- Data the callers and the preview read or set directly ---
  std::string PrinterName, PrinterDefault, DOCNAME = "PAGEPRINTER";
  bool lEscaped = false;
  int nFromPage = 1, nToPage = 0, nCopies = 1, nWhatToPrint = 0, PrintOpt = 1;
  int Error = 0;
  std::vector<NamedCode> PaperNames, BINNAMES;
  long TextColor = 0, BkColor = 16777215;
  int BkMode = 2, PolyFillMode = 1;
  int UNITS = 0;
  std::array<double, 17> DEVCAPS{};  // 1-based in the interface: DEVCAPS[0] is value 1
  std::vector<RecordedPage> METAFILES;
  bool PREVIEWMODE = false, THUMBNAILS = false, CLSPREVIEW = true;
  bool PRINTINGEMF = false, PRINTING = false;
  double PREVIEWSCALE = 2.5;
  std::vector<std::string> Printers, Ports;
  int nTotPag = 0, nPagActual = 0;
  double MaxRow = 0, MaxCol = 0;

  double devcaps(int i) const { return DEVCAPS[static_cast<std::size_t>(i - 1)]; }

 private:
  // The desktop could not open a finished PDF of the private folder: says where it is and offers
  // to keep a copy. A file the caller named lies where the caller says it does.
  static void pdfNotOpened(const std::string& pdfPath);

  struct NamedFont {
    std::string name;
    FontSpec spec;
  };
  struct NamedPen {
    std::string name;
    PenSpec spec;
  };
  struct NamedBrush {
    std::string name;
    BrushSpec spec;
  };

  void readDevCaps();
  void resetObjects();
  std::pair<double, double> toMm(double row, double col) const;  // paper millimetres
  const NamedFont* findFont(const std::string& name) const;
  const NamedPen* findPen(const std::string& name) const;
  const NamedBrush* findBrush(const std::string& name) const;
  // The named pen or brush, or the selected one when the name is unknown.
  const PenSpec& penOrSelected(const std::string& name) const;
  const BrushSpec& brushOrSelected(const std::string& name) const;
  // Mirrors a rectangle into the PDF (its frame), placed like the printer places it.
  void mirrorRectToPdf(double row, double col, double toRow, double toCol);
  void record(PageCommand command);
  bool pdfOn() const { return pdf_ != nullptr; }

  PdfJobOptions options_;
  std::unique_ptr<PrintDevice> device_;
  std::shared_ptr<PdfWriter> pdf_;
  std::string pdfPath_, pdfFolder_;
  std::vector<NamedFont> fonts_;  // 1 "*" (selected), 2 "DEFAULT", then the definitions
  std::vector<NamedPen> pens_;
  std::vector<NamedBrush> brushes_;
  FontSpec referenceFont_;
  int textAlign_ = 0;
  double originRowMm_ = 0, originColMm_ = 0;
  std::optional<RecordedPage> page_;
  bool docOpen_ = false;
  bool docFailed_ = false;
};

}  // namespace rd

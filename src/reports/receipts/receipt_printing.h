#pragma once

// Printing the receipts of an open payroll period: the print dialog "Form_6", the runs to the
// preview, one PDF or one PDF per receipt, and the drawing of one receipt in any of the four
// layouts (pre-printed positions, drawn on blank paper, and the stationery models "Húsares 4121"
// and "Húsares 4122"). The company parameters' preview draws its sample receipt with the same
// routine.

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/base/form_base.h"
#include "payroll/run/model/run_state.h"
#include "payroll/run/period_printouts.h"
#include "payroll/tables/receiptlayout/print_element.h"
#include "reports/receipts/receipt_fit.h"
#include "reports/receipts/receipt_values.h"

namespace rd {

class PagePrinter;

class Sj01ImprimeRecibo : public FormBase {
 public:
  static constexpr const char* kForm = "Form_6";

  explicit Sj01ImprimeRecibo(PayrollRunState& run);

  // --- Data ----------------------------------------------------------------------------------
  bool lPDFPorRec = false;  // one PDF per receipt
  std::string cDir;         // folder of the per-receipt PDFs
  std::string Per_Pago;     // payment-period text
  Date F_Pago;              // payment date
  double dLeg = 0, hLeg = 9999, dCat = 0, hCat = 999, dSec = 0, hSec = 999, dCar = 0, hCar = 999,
         dLug = 0, hLug = 9999, dCon = 0, hCon = 9999, dSin = 0, hSin = 9999;
  int nMode = kModeDrawn;
  int nCopias = 3;     // 1 employer's copy only, 2 employee's copy only, 3 both
  int nFirma = 1;      // signature choice of the first copy: 1 employer, 2 employee, 3 both
  double nEscala = 1;  // scale of the drawn receipt
  double nMasLin = 0;  // extra millimetres below each box
  double nhLin = 0;    // lowest row printed in the current box
  bool lEndPage = false;
  int nPdfCreados = 0;  // files written by the last one-PDF-per-receipt run

  // --- Operations ----------------------------------------------------------------------------
  // The print dialog of a layout (modal; returns when closed).
  void SjImprimeRecibo(int mode);
  // Takes the dialog's values and runs the printing.
  void SjImprimeRecibo_Confirma();
  // Draws one receipt with all its copies on an open printer object. The sheet and half
  // counters carry over between the receipts of one document.
  void SjImprimeRecibo_Imprime(const ConceptLines& lines, PagePrinter& prn, ReceiptHeader& rec,
                               Date fPago, const std::string& perPago, int mode, bool fromWindow,
                               int& sheet, int& half, std::optional<double> scale = {},
                               std::optional<double> extraMm = {});
  // Prints one layout element; gives the row below what it printed.
  double ImprimeDatoRecibo(PagePrinter& prn, const Value& value, const std::string& tag,
                           double colOffset, double rightEdge, double xScale, double yScale,
                           const std::vector<std::string>* lines = nullptr, double lineHeight = 0);
  // Fonts, pen, brush, units and page of a receipt job on a selected printer.
  void Sj01ImprimeRecibo_InicioListado(PagePrinter& prn, int mode);
  // All receipts to the preview (or the printer from it), or to one PDF when lPdf is on.
  void ImprimeRecibos();
  // One PDF file per receipt in a folder the user chooses.
  void PdfPorRec();

  // True when the receipt is not deleted and lies within the seven ranges.
  bool passesFilter(const ReceiptHeader& rec) const;
  // The file of a receipt's PDF: CUIL + " Liq " + the period in six digits + " " + the name +
  // ".pdf", with every character a file name may not hold replaced and ".." removed; a name
  // already written in this run, or an existing file, gets " (2)", " (3)" ... before ".pdf".
  std::string pdfFileFor(const ReceiptHeader& rec);

  // What the period gives the receipts (payment date and period from the dialog).
  ReceiptPeriodData periodData() const;

  // The button "Más opciones" opens the receipt settings of the company parameters at a page
  // (2 pre-printed, 3 drawn); installed by the parameters window.
  static void setMoreOptionsHook(std::function<void(int page)> hook);

 private:
  void drawDrawn(const ConceptLines& lines, PagePrinter& prn, const ReceiptHeader& rec,
                 const ReceiptValues& v, int& half);
  // The texts and frames of one copy of the drawn receipt between its left and right edges.
  void drawTexts(PagePrinter& prn, const ReceiptHeader& rec, const ReceiptValues& v,
                 const std::vector<const ConceptLine*>& printed, int copy, double left,
                 double right, bool background);
  // Notes a text of the first pass over the drawn receipt (see drawnTexts_); gives the row
  // below it.
  double recordText(PagePrinter& prn, const PrintElement& e, double row, double col,
                    const Value& value, const std::vector<std::string>* lines, double lineHeight);
  // Moves the box of these elements, and every box after it, down when its texts would begin
  // above the frame of the box before it (`boxTop`).
  void keepBelow(double boxTop, std::initializer_list<const char*> tags, bool background);
  void drawPositioned(const ConceptLines& lines, PagePrinter& prn, const ReceiptValues& v, int mode,
                      int& sheet);
  void drawPicture(PagePrinter& prn, const std::string& file, double row, double col, double height,
                   double width);
  void frame(PagePrinter& prn, double& boxTop, double left, double right, bool background);
  // Enables the dialog's buttons again and clears the PDF flag: every way out of a run.
  void endRun();

  // The drawn receipt is laid out twice per copy: a first pass only records its texts and where
  // they go, so that each is fitted into the room the others leave it; the second prints.
  bool measuring_ = false;
  double shift_ = 0;  // millimetres the boxes printed so far were moved down
  std::vector<DrawnText> drawnTexts_;
  std::map<std::string, FittedText> fitted_;  // by tag: the texts that did not fit as laid out

  PayrollRunState& run_;
  PrintLayout layout_;  // the drawn layout of the job
  std::vector<std::string> pdfNamesUsed_;
};

}  // namespace rd

// Drawing one receipt: the drawn layout on blank paper and the positioned layouts (pre-printed
// stationery and the two stationery models).

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/codetables/validity_tables.h"
#include "common/helpers/dates.h"
#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "forms/words/text_split.h"
#include "kit/gui/gui.h"
#include "payroll/run/receipt_store.h"
#include "payroll/tables/elementprint/element_print.h"
#include "payroll/tables/receiptlayout/default_layouts.h"
#include "payroll/tables/receiptlayout/layout_store.h"
#include "payroll/tables/receiptlayout/positions_store.h"
#include "payroll/tables/receiptlayout/receipt_variables.h"
#include "print/page_printer.h"
#include "reports/receipts/receipt_fit.h"
#include "reports/receipts/receipt_printing.h"
#include "value/rounding.h"

namespace rd {

namespace {

// A line prints when it is active, not a bridge concept, and has a result.
bool printable(const ConceptLine& l) {
  // Type 7 lines never print. Puente is not among the amounts checked, so a line holding only a
  // Puente amount is left out.
  return l.nBaja == 0 && l.TipCon != 7 &&
         (l.Suj_Ret != 0 || l.Sal_Fam != 0 || l.Hab_Exe != 0 || l.Retenc != 0 || l.Redond != 0);
}

// The pay place and the payment date in words; a receipt without a pay place shows the date
// alone, not after a comma.
std::string placeAndDate(const std::string& place, Date payment) {
  const std::string name = trimBlanks(place);
  const std::string date = FECHALET(payment);
  // An empty name gives the date alone, and an empty date gives the name alone, each without a
  // comma.
  return name.empty() ? date : date.empty() ? name : name + "," + date;
}

std::vector<const ConceptLine*> printedLines(const ConceptLines& lines) {
  // The pointers point into the lines' owners and stay valid only while the lines are alive.
  std::vector<const ConceptLine*> out;
  for (const auto& l : lines) {
    if (printable(*l)) out.push_back(l.get());
  }
  return out;
}

// The parts of a text between its line breaks; a blank last part is dropped.
std::vector<std::string> paragraphs(const std::string& text) {
  // Each part loses a trailing carriage return. Blank parts in the middle are kept. "A\r\nB\n"
  // gives "A", "B" and then a blank part that is dropped, and an empty text gives no parts.
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const auto at = text.find('\n', start);
    std::string part = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (!part.empty() && part.back() == '\r') part.pop_back();
    out.push_back(part);
    if (at == std::string::npos) break;
    start = at + 1;
  }
  if (!out.empty() && trimBlanks(out.back()).empty()) out.pop_back();
  return out;
}

// A fixed position of the stationery models: {row, column, code, alignment, wrap width, maximum
// height}; a wrap width of 0 prints one line, a maximum height of 0 sets no limit.
struct FixedPosition {
  // Row and column are millimetres from the receipt's origin, and code is the receipt variable
  // printed there.
  double row, col;
  int code, align;
  double wrap, maxHeight;
};

struct FixedPair {
  // Each entry places one variable for both stationery models, 4121 and 4122.
  int code;
  FixedPosition h4121, h4122;
};

// These short names keep the position table below readable.
constexpr int L = kAlignLeft;
constexpr int R = kAlignRight;

// clang-format off
constexpr FixedPair kFixed[] = {
  {30, {12, 8, 30, L, 125, 5},   {13, 14, 30, L, 75, 5}},
  {9,  {12, 170, 9, R, 0, 0},    {13, 135, 9, R, 0, 0}},
  {32, {17, 8, 32, L, 0, 0},     {18, 14, 32, L, 0, 0}},
  {31, {22, 8, 31, L, 0, 0},     {23, 14, 31, L, 0, 0}},
  {5,  {22, 170, 5, R, 0, 0},    {22, 135, 5, R, 0, 0}},
  {1,  {31, 8, 1, L, 80, 10},    {33, 14, 1, L, 60, 10}},
  {2,  {31, 90, 2, L, 42, 10},   {33, 75, 2, L, 30, 10}},
  {3,  {31, 150, 3, L, 0, 0},    {33, 120, 3, L, 0, 0}},
  {7,  {31, 182, 7, L, 20, 10},  {33, 130, 7, L, 15, 10}},
  {25, {44, 8, 25, L, 45, 10},   {47, 14, 25, L, 30, 10}},
  {24, {44, 57, 24, L, 28, 10},  {47, 45, 24, L, 15, 10}},
  {27, {44, 85, 27, L, 0, 0},    {47, 62, 27, L, 0, 0}},
  {8,  {44, 111, 8, L, 30, 10},  {47, 80, 8, L, 30, 10}},
  {4,  {44, 151, 4, L, 0, 0},    {47, 110, 4, L, 0, 0}},
  {10, {44, 202, 10, R, 0, 0},   {47, 143, 10, R, 0, 0}},
  {6,  {55, 22, 6, L, 0, 0},     {57, 25, 6, L, 0, 0}},
  {20, {54, 87, 20, L, 0, 0},    {55, 76, 20, L, 0, 0}},
  {21, {57, 87, 21, L, 0, 0},    {58, 76, 21, L, 0, 0}},
  {17, {114, 135, 17, R, 0, 0},  {185, 100, 17, R, 0, 0}},
  {18, {114, 169, 18, R, 0, 0},  {185, 120, 18, R, 0, 0}},
  {19, {114, 202, 19, R, 0, 0},  {185, 140, 19, R, 0, 0}},
  {22, {121, 202, 22, R, 0, 0},  {193, 140, 22, R, 0, 0}},
  {39, {100, 8, 39, L, 194, 8},  {170, 14, 39, L, 130, 10}},
  {23, {130, 113, 23, L, 92, 0}, {200, 65, 23, L, 75, 0}},
  {11, {65, 14, 11, R, 0, 0},    {70, 20, 11, R, 0, 0}},
  {12, {65, 15, 12, L, 0, 0},    {70, 21, 12, L, 0, 0}},
  {13, {65, 81, 13, R, 0, 0},    {70, 63, 13, R, 0, 0}},
  {37, {65, 102, 37, R, 0, 0},   {70, 78, 37, R, 0, 0}},
  {14, {65, 135, 14, R, 0, 0},   {70, 100, 14, R, 0, 0}},
  {15, {65, 169, 15, R, 0, 0},   {70, 120, 15, R, 0, 0}},
  {16, {65, 202, 16, R, 0, 0},   {70, 140, 16, R, 0, 0}},
};
// clang-format on

std::vector<FixedPosition> positionsOf(int mode) {
  std::vector<FixedPosition> out;
  // Pre-printed positions come from the stored table. Entries with no variable are skipped and
  // none wrap. The models use the fixed table in its own order.
  if (mode == kModePrePrinted) {
    for (const PrePrintedPosition& p : readPrePrintedPositions()) {
      if (p.variable > 0) out.push_back({p.row, p.col, p.variable, p.align, 0, 0});
    }
    return out;
  }
  for (const FixedPair& f : kFixed) out.push_back(mode == kModeHusares4121 ? f.h4121 : f.h4122);
  return out;
}

// Millimetres of the paper's edge that the positioned layouts leave free.
constexpr double kPositionedBorder = 5;

bool isPerLine(int code) {
  // Variable codes are 1-based indexes into receiptVariables. A code outside that range is never
  // per-line.
  const auto& vars = receiptVariables();
  return code >= 1 && code <= static_cast<int>(vars.size()) &&
         vars[static_cast<std::size_t>(code - 1)].perLine;
}

}  // namespace

ReceiptPeriodData Sj01ImprimeRecibo::periodData() const {
  // The period data starts from the run's header. The caller can override the payment date and
  // period afterwards.
  ReceiptPeriodData p;
  p.F_Pago = F_Pago;
  p.Per_Pago = Per_Pago;
  p.Period = run_.header.Period;
  p.Banco = run_.header.Banco;
  p.Ult_Dep = run_.header.Ult_Dep;
  p.lGanancias = run_.header.lGanancias;
  return p;
}

void Sj01ImprimeRecibo::Sj01ImprimeRecibo_InicioListado(PagePrinter& prn, int mode) {
  AppGral& app = oApp();
  // Only the drawn layout in landscape is shrunk, to 0.59 of its size with 2 mm more under each
  // box, so two receipts fit side by side.
  nEscala = 1;
  nMasLin = 0;
  if (mode == kModeDrawn && app.nOrientacion == 2) {
    nEscala = 0.59;
    nMasLin = 2;
  }
  // The layout table is loaded from settings only when the app holds none yet.
  if (app.aSjRecibo.empty()) loadReceiptLayoutFromSettings();
  CARGARCDIB();
  layout_ = fromValueTable(app.aSjRecibo);
  defineElementFonts(prn, layout_, nEscala);
  if (mode == kModePrePrinted) {
    prn.DefineFont("fPre", app.cFontSj_Pre, app.nSizePreImpreso);
  } else {
    prn.DefineFont("fPre", "Arial", 8);
  }
  // Only a nonblank text of digits and spaces becomes a number; anything else counts as 0.
  auto component = [](const std::string& s) {
    return s.find_first_not_of(" 0123456789") == std::string::npos && !trimBlanks(s).empty()
               ? std::stol(s)
               : 0L;
  };
  // The frame colour packs the parts as R + 256·G + 65536·B. For example, R 255, G 0 and B 128
  // give 8388863.
  prn.DefinePen("p0", 0, app.nSj_PtosRec,
                component(app.R_ColorRecuadro) + 256 * component(app.G_ColorRecuadro) +
                    65536 * component(app.B_ColorRecuadro));
  prn.DefineBrush("b0", 1);
  prn.SetUnits(1);
  switch (mode) {
    case kModePrePrinted:
      prn.SetDevMode(1, app.nOrientacionSJ_Pre);
      break;
    case kModeDrawn:
      prn.SetDevMode(1, app.nOrientacion);
      break;
    default:
      prn.SetDevMode(2, 5);  // legal paper
      prn.SetDevMode(1, mode == kModeHusares4121 ? 1 : 2);
      break;
  }
  // Preview mode, left alignment and mode 1 background are set before Startdoc, together with the
  // pen and brush the frames use.
  prn.PREVIEWMODE = true;
  prn.SetTextAlign(0);
  prn.SetBkMode(1);
  prn.SelectPen("p0");
  prn.SelectBrush("b0");
  prn.Startdoc("Recibos");
  // A PDF output, when there is one, gets zero margins.
  if (prn.pdf() != nullptr) prn.pdf()->Margins(0, 0);
}

void Sj01ImprimeRecibo::SjImprimeRecibo_Imprime(const ConceptLines& lines, PagePrinter& prn,
                                                ReceiptHeader& rec, Date fPago,
                                                const std::string& perPago, int mode,
                                                bool fromWindow, int& sheet, int& half,
                                                std::optional<double> scale,
                                                std::optional<double> extraMm) {
  nFirma = 1;
  // Signature and copy choices are read only from the window and only when its controls exist.
  // Otherwise nFirma is 1 and nCopias keeps its previous value.
  if (fromWindow && kit::controlExists(kForm, "CB_Firma")) {
    nFirma = std::max(1, static_cast<int>(kit::getValue(kForm, "CB_Firma").number()));
    nCopias = std::max(1, static_cast<int>(kit::getValue(kForm, "CB_Copias").number()));
  }
  // The optional scale and extra height replace what InicioListado chose, for this receipt
  // onwards.
  if (scale) nEscala = *scale;
  if (extraMm) nMasLin = *extraMm;

  ReceiptPeriodData period = periodData();
  period.F_Pago = fPago;
  period.Per_Pago = perPago;
  // Outside the window, the deposit data is built from today: the deposit date is 30 days back,
  // and the period is the last seven characters of that date's dmy text.
  if (!fromWindow) {
    const Date deposit = Date::today().addDays(-30);
    const std::string text = deposit.dmy();
    period.Period = text.substr(text.size() - 7);
    period.Banco = "Banco Depósito";
    period.Ult_Dep = deposit;
  }

  // The totals are worked out again from the active lines; the receipt and its lines are then
  // rewritten by the next save.
  const LineTotals t = totalesLineas(lines);
  // Each total is rounded half away from zero to two decimals, and Total is computed from the
  // rounded parts. For example, 100.005 becomes 100.01 before it is added.
  rec.Suj_Ret = roundHalfAway(t.Suj_Ret, 2);
  rec.Sal_Fam = roundHalfAway(t.Sal_Fam, 2);
  rec.Hab_Exe = roundHalfAway(t.Hab_Exe, 2);
  rec.Tot_Ret = roundHalfAway(t.Retenc, 2);
  rec.Redond = roundHalfAway(t.Redond, 2);
  rec.Total = roundHalfAway(rec.Suj_Ret + rec.Sal_Fam + rec.Hab_Exe - rec.Tot_Ret + rec.Redond, 2);
  rec.lModificado = true;
  for (const auto& l : lines) {
    if (l->nBaja == 0) l->lModificado = true;
  }

  // The drawn layout counts halves of a landscape sheet, while the positioned layouts count
  // receipts per sheet.
  const ReceiptValues v = VariablesRecibo(rec, period);
  if (mode == kModeDrawn) {
    drawDrawn(lines, prn, rec, v, half);
  } else {
    drawPositioned(lines, prn, v, mode, sheet);
  }
}

double Sj01ImprimeRecibo::ImprimeDatoRecibo(PagePrinter& prn, const Value& value,
                                            const std::string& tag, double colOffset,
                                            double rightEdge, double xScale, double yScale,
                                            const std::vector<std::string>* lines,
                                            double lineHeight) {
  const AppGral& app = oApp();
  const PrintElement* e = findElement(layout_, tag);
  // An element that is missing or not printed records and prints nothing. The lowest row reached
  // so far is returned unchanged.
  if (e == nullptr || !e->print) return nhLin;
  // The row is the top margin, plus 2 in landscape, plus the scaled layout row, plus the shift
  // that keepBelow has built up.
  double row = app.nSj_MargSup + (app.nOrientacion == 2 ? 2 : 0) + e->row * yScale + shift_;
  double col = e->col * xScale + colOffset;
  // A right-aligned element is pulled left so that it ends inside the right margin less 2.
  if (e->align == kAlignRight) col = std::min(col, rightEdge - app.nSj_MargDer - 2);
  // In the measuring pass the text is only recorded, and its bottom still moves nhLin so the
  // frames come out the same as when printed.
  if (measuring_) {
    row = recordText(prn, *e, row, col, value, lines, lineHeight);
    nhLin = std::max(nhLin, row);
    return row;
  }
  if (const auto fit = fitted_.find(e->tag); fit != fitted_.end()) {
    // Printed as fitted: in its font, on its lines, the caption already joined to the first.
    PrintElement shown = *e;
    shown.tag = fit->second.font;
    shown.text.clear();
    row = printElementText(prn, shown, row, col, Value(), &fit->second.lines, lineHeight);
  } else {
    row = printElementText(prn, *e, row, col, value, lines, lineHeight);
  }
  // nhLin keeps the lowest bottom in the current box, and frame closes the box there.
  nhLin = std::max(nhLin, row);
  return row;
}

double Sj01ImprimeRecibo::recordText(PagePrinter& prn, const PrintElement& e, double row,
                                     double col, const Value& value,
                                     const std::vector<std::string>* lines, double lineHeight) {
  DrawnText t;
  t.key = e.tag;
  t.font = e.tag;
  t.element = &e;
  t.row = row;
  t.col = col;
  t.lineHeight = lineHeight;
  // The point size is the element's size scaled and truncated.
  t.points = std::trunc(e.size * nEscala);
  const std::string caption = trimBlanks(e.text);
  // A caption is joined with one space before the first line, so "Legajo" and "123" give "Legajo
  // 123".
  auto joined = [&](const std::string& text) {
    return caption.empty() ? text : text.empty() ? caption : caption + " " + text;
  };
  // A value wins over the given lines. With neither, only the caption is recorded.
  if (!value.isNil()) {
    t.lines = {joined(elementValueText(value))};
  } else if (lines != nullptr && !lines->empty()) {
    t.lines = *lines;
    t.lines.front() = joined(t.lines.front());
  } else if (!caption.empty()) {
    t.lines = {caption};
  }
  if (!e.text2.empty()) t.below = prn.GetTextExtent_mm(e.text2, e.tag).first;
  // Without a given line height, the step is the first measure GetTextExtent_mm returns for the
  // first line.
  const double step = lineHeight > 0 || t.lines.empty()
                          ? lineHeight
                          : prn.GetTextExtent_mm(t.lines.front(), e.tag).first;
  const double bottom = row + static_cast<double>(t.lines.size()) * step + t.below;
  // A text with no lines and nothing below is not recorded, but its row is still returned as its
  // bottom.
  if (!t.lines.empty() || t.below > 0) drawnTexts_.push_back(std::move(t));
  return bottom;
}

void Sj01ImprimeRecibo::keepBelow(double boxTop, std::initializer_list<const char*> tags,
                                  bool background) {
  // With a background picture, rows keep their layout positions.
  if (background) return;  // the rows then follow the printed form of the picture
  const AppGral& app = oApp();
  const double base = app.nSj_MargSup + (app.nOrientacion == 2 ? 2 : 0) + shift_;
  // top becomes the highest printed row among the tags, capped at the box's bottom plus kDrawnGap.
  // The shift therefore never moves rows up: if a tag sits 5 mm above the box's bottom, everything
  // after it moves down by 5 plus kDrawnGap.
  double top = boxTop + kDrawnGap;
  for (const char* tag : tags) {
    const PrintElement* e = findElement(layout_, tag);
    if (e != nullptr && e->print) top = std::min(top, base + e->row * nEscala);
  }
  shift_ += boxTop + kDrawnGap - top;
}

void Sj01ImprimeRecibo::drawPicture(PagePrinter& prn, const std::string& file, double row,
                                    double col, double height, double width) {
  // An empty name or a file missing under the app path draws nothing. This is checked again on
  // every call.
  if (file.empty()) return;
  const std::string path = oApp().Path + file;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  prn.Picture(row, col, height, width, path);
}

void Sj01ImprimeRecibo::frame(PagePrinter& prn, double& boxTop, double left, double right,
                              bool background) {
  // The box ends at the lowest text plus the extra height. boxTop advances even when nothing is
  // drawn, so both passes place the next box at the same row.
  const double bottom = nhLin + nMasLin;
  if (!background && !measuring_) {
    prn.RoundRect(boxTop, left, bottom, right - oApp().nSj_MargDer, 5, 5, "p0", "b0");
  }
  boxTop = bottom;
}

void Sj01ImprimeRecibo::drawDrawn(const ConceptLines& lines, PagePrinter& prn,
                                  const ReceiptHeader& rec, const ReceiptValues& v, int& half) {
  const AppGral& app = oApp();
  const bool landscape = app.nOrientacion == 2;
  // Asking for two or three copies raises the copy count to at least 2.
  int copies = app.nCopSJ_Win;
  if ((nCopias == 2 || nCopias == 3) && copies < 2) copies = 2;
  const auto printed = printedLines(lines);
  std::error_code ec;
  const bool background = !app.cSj_FondoRecibo.empty() &&
                          std::filesystem::is_regular_file(app.Path + app.cSj_FondoRecibo, ec);

  for (int copy = 1; copy <= copies; ++copy) {
    // nCopias 1 prints only the first copy and 2 only the second; any other value prints all
    // copies.
    if ((nCopias == 1 && copy != 1) || (nCopias == 2 && copy != 2)) continue;
    double left = app.nSj_MargIzq, right = prn.MaxCol;
    if (landscape) {
      // half counts across receipts: odd halves take the left side of a new page, and even halves
      // take the right side and close the page.
      ++half;
      // The truncation comes before the halving. With MaxCol 297 and both margins 5, edge is 143.5
      // and the right half runs from 153.5 plus the separation to 292.
      const double edge = std::trunc(prn.MaxCol - app.nSj_MargDer - app.nSj_MargIzq) / 2;
      const double halfWidth = edge - app.nSj_MargIzq;
      if (half % 2 == 1) {
        right = edge;
      } else {
        left += halfWidth + app.nSj_MargDer + app.nSj_MargIzq + app.nSj_RcSep;
        right = edge + halfWidth + app.nSj_MargIzq + app.nSj_MargDer;
      }
    }
    if (!landscape || half % 2 == 1) {
      prn.StartPage();
      lEndPage = false;
    }

    // Pictures: background, header logo, body logo (the section's own when it has one) and,
    // on the first copy, the signature.
    drawPicture(prn, app.cSj_FondoRecibo, app.nSj_FondoX, left + app.nSj_FondoY,
                app.nSj_FondoH * nEscala, app.nSj_FondoW * nEscala);
    drawPicture(prn, app.cSj_LogoEncab, app.nSj_LogoEncabX, left + app.nSj_LogoEncabY,
                app.nSj_LogoEncabH * nEscala, app.nSj_LogoEncabW * nEscala);
    // The section's logo replaces the body logo only when its file exists.
    const ResultSet section =
        SQLSELECT("TSec", {"Logo", "LogoX", "LogoY", "LogoW", "LogoH"}, WhereMap{{"Cod", rec.Sec}});
    const std::string sectionLogo =
        section.empty() ? std::string() : trimBlanks(section[0].get("Logo").text());
    if (!sectionLogo.empty() && std::filesystem::is_regular_file(app.Path + sectionLogo, ec)) {
      const Row& s = section[0];
      drawPicture(prn, sectionLogo, s.get("LogoX").number(), left + s.get("LogoY").number(),
                  s.get("LogoH").number() * nEscala, s.get("LogoW").number() * nEscala);
    } else {
      drawPicture(prn, app.cSj_LogoCuerpo, app.nSj_LogoCuerpoX, left + app.nSj_LogoCuerpoY,
                  app.nSj_LogoCuerpoH * nEscala, app.nSj_LogoCuerpoW * nEscala);
    }
    if (copy == 1) {
      drawPicture(prn, app.cSj_FirmaRecibo, app.nSj_FirmaX, left + app.nSj_FirmaY,
                  app.nSj_FirmaH * nEscala, app.nSj_FirmaW * nEscala);
    }

    // Two passes over the texts: the first only records where each goes, so that each can be
    // fitted into the room the others leave it; the second prints them and their frames.
    drawnTexts_.clear();
    fitted_.clear();
    measuring_ = true;
    drawTexts(prn, rec, v, printed, copy, left, right, background);
    measuring_ = false;
    // The fitting room runs from 1 mm inside the left edge to the right margin less 2, widened by
    // kDrawnGap.
    fitted_ = fitDrawnTexts(prn, drawnTexts_, left + 1, right - app.nSj_MargDer - 2 + kDrawnGap);
    drawTexts(prn, rec, v, printed, copy, left, right, background);

    // In portrait each copy gets its own page.
    if (!landscape || half % 2 == 0) {
      prn.EndPage();
      lEndPage = true;
    }
  }
}

void Sj01ImprimeRecibo::drawTexts(PagePrinter& prn, const ReceiptHeader& rec,
                                  const ReceiptValues& v,
                                  const std::vector<const ConceptLine*>& printed, int copy,
                                  double left, double right, bool background) {
  const AppGral& app = oApp();
  // Both passes start from the same top with shift_ cleared, so the fitted texts match what was
  // measured.
  double boxTop = app.nSj_MargSup + (app.nOrientacion == 2 ? 2 : 0);
  nhLin = boxTop;
  shift_ = 0;
  const double offset = left + 2;
  auto put = [&](const char* tag, const Value& value = Value()) {
    ImprimeDatoRecibo(prn, value, tag, offset, right, nEscala, nEscala);
  };
  auto putLines = [&](const char* tag, const std::vector<std::string>& texts,
                      double lineHeight = 0) {
    ImprimeDatoRecibo(prn, Value(), tag, offset, right, nEscala, nEscala, &texts, lineHeight);
  };
  // A category or position text is split to 40 mm scaled, less 1. The height and line height
  // returned by the split are not used.
  auto fitted = [&](const std::string& text, const char* tag) {
    double height = 0, lineHeight = 0;
    return DIVIDEEN2TEXTOAIMPRIMIR(prn, text, tag, 40 * nEscala - 1, height, lineHeight, true);
  };

  // Employer.
  put("fRazon_Soc", v.WRAZON_SOC);
  put("fDomic2", v.WDOMIC2);
  put("fDomic1", v.WDOMIC1);
  put("fNroCaja", v.WNROCAJA);
  put("fCuit", v.WCUIT);
  frame(prn, boxTop, left, right, background);

  // Employee.
  keepBelow(boxTop,
            {"fNom",     "fSec",     "fLegajo",   "fF_Ing",    "fF_Rec",    "fNroRec",  "fNom2",
             "fSec2",    "fLegajo2", "fF_Ing2",   "fF_Rec2",   "fNroRec2",  "fPeriodo", "fCat",
             "fCar",     "fCuil",    "fBasico",   "fPeriodo2", "fCat2",     "fCar2",    "fCuil2",
             "fBasico2", "fRebProm", "fRebProm2", "fObraSoc",  "fObraSoc2", "fAfjp"},
            background);
  // These tags print only their captions, which label the values below.
  for (const char* tag : {"fNom", "fSec", "fLegajo", "fF_Ing", "fF_Rec", "fNroRec"}) put(tag);
  put("fNom2", v.WNOM);
  put("fSec2", v.WSEC);
  put("fLegajo2", wholeNumber(v.WLEGAJO));
  put("fF_Ing2", dateText(v.WF_ING));
  put("fF_Rec2", dateText(v.WF_REC));
  put("fNroRec2", wholeNumber(v.WNROREC));
  for (const char* tag : {"fPeriodo", "fCat", "fCar", "fCuil", "fBasico"}) put(tag);
  put("fPeriodo2", v.WPER_PAGO);
  putLines("fCat2", fitted(v.WCAT, "fCat2"));
  putLines("fCar2", fitted(v.WCAR, "fCar2"));
  put("fCuil2", v.WCUIL);
  put("fBasico2", CPICCEROS(v.WBASICO));
  put("fRebProm");
  put("fRebProm2", trimBlanks(TRebProm().cNombre(static_cast<int>(v.WREB_PROM))));
  put("fObraSoc");
  put("fObraSoc2", v.WNOMOBRASOC);
  put("fAfjp", lowerCase(v.WNOMAFJP));
  frame(prn, boxTop, left, right, background);

  // Column titles.
  const auto titles = {"fCodConcep", "fNomConcep", "fUnidades", "fUnitario",
                       "fSujRet",    "fExentas",   "fDescuento"};
  keepBelow(boxTop, titles, background);
  for (const char* tag : titles) put(tag);
  frame(prn, boxTop, left, right, background);

  // Lines, notes and totals.
  keepBelow(boxTop,
            {"fNotas", "fCodConcep2", "fNomConcep2", "fUnidades2", "fUnitario2", "fSujRet2",
             "fExentas2", "fDescuento2", "fSujRet3", "fExentas3", "fDescuento3"},
            background);
  // Each paragraph of the notes goes on its own line, and a trailing blank paragraph is dropped.
  putLines("fNotas", paragraphs(v.WNOTAS));
  std::vector<std::string> code, name, units, unit, subject, exempt, deductions;
  // The seven lists are built in step, so row k of every column describes the same concept line.
  for (const ConceptLine* l : printed) {
    code.push_back(wholeNumber(l->Concep));
    name.push_back(l->Nom);
    units.push_back(CPICSINCEROS(l->Unidad));
    unit.push_back(CPICSINCEROS(l->ValUni));
    subject.push_back(CPICSINCEROS(l->Suj_Ret));
    exempt.push_back(CPICSINCEROS(exemptOf(*l)));
    deductions.push_back(CPICSINCEROS(l->Retenc));
  }
  // Concept rows use the configured line spacing, scaled like the rest of the layout.
  const double spacing = app.nSj_EntreLinea * nEscala;
  putLines("fCodConcep2", code, spacing);
  putLines("fNomConcep2", name, spacing);
  putLines("fUnidades2", units, spacing);
  putLines("fUnitario2", unit, spacing);
  putLines("fSujRet2", subject, spacing);
  putLines("fExentas2", exempt, spacing);
  putLines("fDescuento2", deductions, spacing);
  put("fSujRet3", CPICCEROS(v.WSUJ_RET));
  put("fExentas3", CPICCEROS(v.WHAB_EXE));
  put("fDescuento3", CPICCEROS(v.WRETENC));
  frame(prn, boxTop, left, right, background);

  // Net total.
  keepBelow(boxTop, {"fFPago", "fTotal", "fFPago2", "fTotal2"}, background);
  put("fFPago");
  put("fTotal");
  put("fFPago2", placeAndDate(v.WLUG, v.WF_PAGO));
  put("fTotal2", CPICCEROS(v.WTOTAL));
  frame(prn, boxTop, left, right, background);

  // Closing: the amount in words, the receipt's purpose by copy, deposit data, signature.
  static const std::vector<std::string> kEmployer{
      "En concepto de sus haberes correspondientes al período",
      "arriba indicado y según la presente liquidación"};
  static const std::vector<std::string> kEmployee{
      "Recibí el importe de esta liquidación en pago de mi remuneración correspondiente",
      "al período indicado y duplicado de la misma conforme a la ley vigente"};
  // With nFirma 1, odd copies carry the employer text and even copies the employee text, and
  // nFirma 2 swaps them. With nFirma 3 both signatures share one line, and the text still follows
  // the swapped order.
  const bool odd = copy % 2 == 1;
  const bool employerText = nFirma == 1 ? odd : !odd;
  std::string signature = employerText ? "Firma Empleador" : "Firma Empleado";
  if (nFirma == 3) signature = "Firma Empleado" + std::string(50, ' ') + "Firma Empleador";
  keepBelow(boxTop,
            {"fSon", "fSon2", "fEnConcepto", "fPeriod", "fBanco", "fPago", "fCbu", "fUltDep",
             "fLey20744", "fLineaFirma", "fFirma"},
            background);
  put("fSon");
  put("fSon2", v.WLETRAS);
  putLines("fEnConcepto", employerText ? kEmployer : kEmployee);
  put("fPeriod", v.WPERIOD);
  put("fBanco", v.WBANCO);
  put("fPago", v.WPAGO);
  // The CBU prints only when the receipt has one.
  if (!trimBlanks(rec.CBU).empty()) put("fCbu", v.WCBU);
  put("fUltDep", dateText(v.WULT_DEP));
  put("fLey20744");
  put("fLineaFirma");
  put("fFirma", signature);
  frame(prn, boxTop, left, right, background);
}

void Sj01ImprimeRecibo::drawPositioned(const ConceptLines& lines, PagePrinter& prn,
                                       const ReceiptValues& v, int mode, int& sheet) {
  const AppGral& app = oApp();
  const bool pre = mode == kModePrePrinted;
  // The stationery models always print two copies, two per sheet, offset by 150 mm. Model 4122 is
  // landscape, and the models use 3 or 4 mm line spacing.
  const int copies = pre ? app.nCopSj_Pre : 2;
  const bool twoPerSheet = pre ? app.lDosRecxHojaSJ_Pre : true;
  const bool landscape = pre ? app.nOrientacionSJ_Pre == 2 : mode == kModeHusares4122;
  const double firstOffset = pre ? app.nIzqPrimeroSj_Pre : 0;
  const double secondOffset = pre ? app.nIzqSegundoSj_Pre : 150;
  const double spacing = pre ? app.nEntreLineaSj_Pre : mode == kModeHusares4121 ? 3 : 4;
  const double top = pre                        ? 0
                     : mode == kModeHusares4121 ? app.nMargSup_Husares4121
                                                : app.nMargSup_Husares4122;
  const double leftMargin = pre                        ? 0
                            : mode == kModeHusares4121 ? app.nMargIzq_Husares4121
                                                       : app.nMargIzq_Husares4122;
  const auto positions = positionsOf(mode);
  const auto printed = printedLines(lines);
  // The style of each position's texts: the layout's font "fPre" in the position's alignment.
  const double points = pre ? app.nSizePreImpreso : 8;
  // styles must outlive texts, because each text keeps a pointer to its style.
  std::vector<PrintElement> styles(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    styles[i].tag = "fPre";
    styles[i].font = pre ? app.cFontSj_Pre : "Arial";
    styles[i].size = static_cast<int>(points);
    styles[i].align = positions[i].align;
  }

  for (int copy = 1; copy <= copies; ++copy) {
    // sheet counts receipts across calls. An even count places the receipt in the second slot of
    // the page already open.
    ++sheet;
    const bool second = twoPerSheet && sheet % 2 == 0;
    if (!second) {
      prn.StartPage();
      lEndPage = false;
    }
    // The second slot's offset moves the origin across in landscape and down in portrait. For
    // 4121, the second receipt starts 150 mm lower.
    double originRow = top, originCol = leftMargin;
    (landscape ? originCol : originRow) += second ? secondOffset : firstOffset;

    // Every text as the positions place it, then fitted into the room the others leave it.
    std::vector<DrawnText> texts;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const FixedPosition& p = positions[i];
      DrawnText t;
      // The key is the position's index, which lets the fitted results be matched back to their
      // texts.
      t.key = std::to_string(i);
      t.font = "fPre";
      t.element = &styles[i];
      t.points = points;
      t.row = originRow + p.row;
      t.col = originCol + p.col;
      if (isPerLine(p.code)) {
        // A per-line variable prints one line for each printable concept line, spaced by the
        // model's spacing.
        for (const ConceptLine* l : printed) t.lines.push_back(receiptVariableText(p.code, v, l));
        t.lineHeight = spacing;
      } else if (const std::string text = receiptVariableText(p.code, v, nullptr); p.wrap <= 0) {
        t.lines = {text};
      } else {
        // Wrapped texts are split by paragraph to the position's width and maximum height. The
        // line height is taken from the last split.
        for (const std::string& part : paragraphs(text)) {
          double height = 0, lineHeight = 0;
          for (const std::string& line : DIVIDEEN2TEXTOAIMPRIMIR(prn, part, "fPre", p.wrap, height,
                                                                 lineHeight, true, p.maxHeight)) {
            t.lines.push_back(line);
            t.lineHeight = lineHeight;
          }
        }
      }
      if (!t.lines.empty()) texts.push_back(std::move(t));
    }
    // Side by side, the first receipt ends where the second begins.
    const double rightEdge = landscape && twoPerSheet && !second
                                 ? leftMargin + secondOffset - kDrawnGap
                                 : prn.MaxCol - kPositionedBorder;
    // The texts are fitted so that each stays inside the room the others leave it.
    const auto fitted = fitDrawnTexts(prn, texts, kPositionedBorder, rightEdge);
    for (const DrawnText& t : texts) {
      const auto fit = fitted.find(t.key);
      const std::vector<std::string>& lines = fit == fitted.end() ? t.lines : fit->second.lines;
      const std::string& font = fit == fitted.end() ? t.font : fit->second.font;
      const double step = fit == fitted.end() ? t.lineHeight : fit->second.lineHeight;
      for (std::size_t k = 0; k < lines.size(); ++k) {
        prn.Say(t.row + static_cast<double>(k) * step, t.col, Value(lines[k]), font, std::nullopt,
                t.element->align);
      }
    }
    // The page closes after the second receipt of a sheet, or after every receipt when they are
    // not two per sheet. After an odd receipt the page stays open and lEndPage stays false.
    if (!(twoPerSheet && sheet % 2 == 1)) {
      prn.EndPage();
      lEndPage = true;
    }
  }
}

}  // namespace rd

// Printer output of listings: the print job, page breaks, the page header and the lines.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "common/helpers/convert.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "forms/listing/form_listado.h"
#include "print/page_printer.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Row step of one printed line: half the font size, truncated toward zero, so nSize 9 gives 4 and
// nSize 10 gives 5. It is added to nLin in the same units as the fixed 4, 5 and 6 steps of the
// headers.
double halfLine(double nSize) {
  return std::trunc(nSize / 2);
}

// Formats the current local time with strftime; localtime_r fills the local struct instead of a
// shared static one.
std::string clockText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &local);
  return buf;
}

// Drops every '&' of a header line before it is printed; the text is taken by value, so the
// caller's string is untouched.
std::string withoutAmpersands(std::string text) {
  std::erase(text, '&');
  return text;
}

// A bold font's name ends in "n" ("f0n"): its texts are never cut.
bool isBoldFont(const std::string& cFont) {
  // Only the last letter counts, in either case: "f0n" is treated as bold, while "f0ns" and
  // "f0tit" are not, though they are defined bold, so their texts can still be cut.
  return !cFont.empty() && (cFont.back() == 'n' || cFont.back() == 'N');
}

}  // namespace

// Registers every font name used by the Say calls of a listing. The body fonts follow nSize and
// the page-header fonts have fixed sizes 8, 14 and 12. It runs before Startdoc and leaves "f0" and
// pen "p0" selected.
void FormListado::defineFonts(PagePrinter& oPrn) const {
  const AppGral& app = oApp();
  const std::string& body = app.cLstLetraCuerpo;
  const std::string& titles = app.cLstLetraTitulos;
  oPrn.DefineFont("f0", body, nSize);
  oPrn.DefineFont("f0n", body, nSize, 0, -1, true);
  oPrn.DefineFont("f0ns", body, nSize, 0, -1, true, false, true);
  oPrn.DefineFont("f0tit", titles, nSize, 0, -1, true);
  oPrn.DefineFont("f0Encab", titles, 8);
  oPrn.DefineFont("f0TitEncab", titles, 14, 0, -1, true);
  oPrn.DefineFont("f0TitEncab2", titles, 12, 0, -1, true);
  oPrn.DefinePen("p0", 0, 1, 0);
  oPrn.SelectFont("f0");
  oPrn.SelectPen("p0");
}

// Clears the layout of a run (plan_ and the measuring pointers) and restores nSize from userSize_
// if a run had set it. InicioListado calls it first, so nothing from an earlier run that never
// reached Fin_Listado carries over.
void FormListado::endRun() {
  plan_.reset();
  measureRows_ = nullptr;
  measureFonts_ = nullptr;
  if (userSize_) nSize = *userSize_;
  userSize_.reset();
}

// Opens the print job and returns nLp, the rows a page can hold: 1 for a destination that is not
// the printer, and 0 when the job failed. Example: MaxRow 280 with top and bottom margins of 10
// gives 260.
double FormListado::InicioListado() {
  endRun();
  if (!isPrinter()) {
    nLp = 1;
    return nLp;
  }
  AppGral& app = oApp();
  app.cTituloPdf = cTitulo;
  oPrnJob = std::make_unique<PagePrinter>(PdfJobOptions{app.lPdf, cTitulo, ""});
  PagePrinter& oPrn = *oPrnJob;
  // An empty printer name is passed as no choice at all rather than as a name.
  oPrn.SelectPrinter(app.cPrinter.empty() ? std::nullopt : std::optional(app.cPrinter));
  oPrn.THUMBNAILS = true;
  // With nLp at 0, every later Encab returns at once, so the listing prints nothing more.
  if (oPrn.Error != 0) {
    xMsgStop("¡¡¡Impresión Cancelada!!!");
    oPrnJob.reset();  // closes the PDF writer of the job, if any
    FORMENABLEALLCONTROLS(cForm);
    nLp = 0;
    return nLp;
  }
  // The job's PDF writer and path are published on the app; Fin_Listado clears oPdf again.
  app.oPdf = oPrn.sharedPdf();
  app.cArchPdf = oPrn.pdfPath();
  oPrn.SetUnits(1);
  oPrn.SetDevMode(1, nOrientacion);
  oPrn.PREVIEWMODE = true;
  oPrn.SetTextAlign(0);
  defineFonts(oPrn);
  oPrn.Startdoc(cTitulo);
  nLp = oPrn.MaxRow - nMargSup - nMargInf;
  // This lies far beyond any nLp, so the first Encab finds no room and prints the header of page
  // 1.
  nLin = 10000;
  nPag = 0;
  return nLp;
}

std::string FormListado::formName() const {
  std::string name = cForm;
  // "Form_Recibos" becomes "Recibos"; names without that prefix stay as they are.
  if (name.rfind("Form_", 0) == 0) name.erase(0, 5);
  return name;
}

// When asked, advances nLin by one printed line (halfLine times printedLines), then starts a new
// page only if that line would not fit. Destinations 2 and 3 have no pages: they return early, and
// destination 2 counts a spreadsheet row in nFila instead.
void FormListado::Encab(PagePrinter* oPrn, bool lAdvance, bool lAllEncabs, bool lColHeader) {
  if (nLp == 0) return;  // the print job was cancelled
  const double lineHeight = halfLine(nSize) * printedLines();
  if (lAdvance) nLin += lineHeight;
  if (nDestino == 2 || nDestino == 3) {
    if (nDestino == 2) ++nFila;
    return;
  }
  // The next line must end above the last usable row, not merely start there.
  if (oPrn == nullptr || nLin + lineHeight <= nLp) return;
  // Starts the page, resets nLin to 0 and prints the page header, leaving nLin below it.
  Encabezado(*oPrn, nullptr, "Pag.: ", "", formName());
  const bool logo = !cLogoRep.empty() && !oApp().c_LogoRep.empty();
  // The background mode is changed only when there is a logo, and only then is it restored after
  // the titles.
  const int previousMode = logo ? oPrn->SetBkMode(1) : oPrn->GetBkMode();
  sayCentred(*oPrn, nLin, cTitulo, "f0tit");
  if (!cTitulo2.empty()) {
    nLin += halfLine(nSize);
    sayCentred(*oPrn, nLin, cTitulo2, "f0tit");
  }
  if (logo) oPrn->SetBkMode(previousMode);
  nLin += 5;
  // The lines of aEncabs go on page 1 only, unless lAllEncabs asks for them on every page; each
  // line is cut to the usable width.
  if (nPag == 1 || lAllEncabs) {
    for (const std::string& line : aEncabs) {
      const std::string text = withoutAmpersands(line);
      oPrn->Say(nLin, 0, Value(cTextoEnAncho(Value(text), *oPrn, "f0", usableWidth(*oPrn), 0)),
                "f0");
      nLin += halfLine(nSize);
    }
  }
  if (lColHeader) Encab_Listado(*oPrn);
}

// Unless lSamePage is set, ends the previous page (from page 2 on), opens a new one and puts nLin
// at 0. It then prints the logo, the page or form label, the date and time, and the centred
// company and general titles, stepping nLin by 4 per small row and 6 per title. Returns nPag.
int FormListado::Encabezado(PagePrinter& oPrn, int* nPage, const std::string& cPageLabel,
                            const std::string& cCompany, const std::string& cFormName,
                            double nExtra, const std::string& cExtraLabel, bool lSamePage) {
  const AppGral& app = oApp();
  if (!lSamePage) {
    ++nPag;
    nLin = 0;
    if (nPag > 1) oPrn.EndPage();
    oPrn.StartPage();
  }
  oPrn.SetViewPortOrg(nMargSup, nMargIzq);
  if (!cLogoRep.empty() && !app.c_LogoRep.empty()) {
    const int previousMode = oPrn.SetBkMode(1);
    oPrn.Picture(app.nLogoRepX, app.nLogoRepY, app.nLogoRepH, app.nLogoRepW, app.c_LogoRep);
    oPrn.SetBkMode(previousMode);
  }
  // The page label counts through *nPage if given, else through nFolio; it is printed first and
  // incremented only after the header.
  int& counter = nPage != nullptr ? *nPage : nFolio;
  const std::string pageText = cPageLabel + std::to_string(counter);
  const double rightEdge = oPrn.MaxCol - nMargIzq - nMargDer;
  const bool withForm = !cFormName.empty();

  // A draft (lBorrador) leaves out the first row, the date and the time.
  if (!lBorrador) {
    if (withForm && lImpNomForm) {
      oPrn.Say(nLin, 0, Value("Form: " + cFormName), "f0Encab");
    } else if (lImpNroHoja) {
      oPrn.Say(nLin, 0, Value(pageText), "f0Encab");
    }
    if (lImpFechaHora)
      oPrn.Say(nLin, rightEdge, Value("Fecha: " + Date::today().dmy()), "f0Encab", {}, 2);
    nLin += 4;
  }
  // When the form name takes the first row, the page number moves to the second row.
  if (withForm && lImpNomForm && lImpNroHoja) oPrn.Say(nLin, 0, Value(pageText), "f0Encab");
  if (nExtra != 0) oPrn.Say(nLin, 0, Value(cExtraLabel + plainNumber(nExtra)), "f0Encab");
  if (!lBorrador && lImpFechaHora)
    oPrn.Say(nLin, rightEdge, Value("Hora : " + clockText("%H:%M:%S")), "f0Encab", {}, 2);
  // The second row takes height only if something could have printed on it.
  if (lImpFechaHora || lImpNroHoja || nExtra != 0) nLin += 4;

  // A name too long for the page takes the smaller heading letter before it is cut.
  auto heading = [&](const std::string& text) {
    const bool wide = oPrn.GetTextExtent_mm(text, "f0TitEncab").second > usableWidth(oPrn);
    sayCentred(oPrn, nLin, text, wide ? "f0TitEncab2" : "f0TitEncab");
    nLin += 6;
  };
  heading(cCompany.empty() ? app.RazonSoc : cCompany);
  if (!app.TitGral.empty()) heading(app.TitGral);
  ++counter;
  return nPag;
}

void FormListado::sayCentred(PagePrinter& oPrn, double nRow, const std::string& cText,
                             const std::string& cFont) const {
  // The text is cut to the usable width first, so Centrar centres what is actually printed.
  const std::string text = cTextoEnAncho(Value(cText), oPrn, cFont, usableWidth(oPrn), kListLeft);
  oPrn.Say(nRow, Centrar(oPrn, text, cFont), Value(text), cFont);
}

// Prints one record through the column plan in plan_, which must be set. Only the first n cells
// are used, n being the shortest of aCols, aLine and the plan; zero-width columns and blank cells
// are skipped. plan.line[i] places a cell on a sub-line, halfLine(nSize) below the one before.
void FormListado::printPlannedLine(PagePrinter& oPrn, const std::vector<Value>& aLine, double nRow,
                                   const std::string& cFont) const {
  const ColumnPlan& plan = *plan_;
  const std::size_t n = std::min({aCols.size(), aLine.size(), plan.anchor.size()});
  auto textOf = [&aLine](std::size_t i) {
    const Value& v = aLine[i];
    return v.isText() ? v.text() : valueText(v);
  };
  auto filled = [&](std::size_t i) {
    return textOf(i).find_first_not_of(' ') != std::string::npos;
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (aCols[i] == 0 || !filled(i)) continue;
    // A text may run on to the next filled cell of its printed line, or to the page's edge.
    double limit = plan.usable;
    bool spreads = false;
    for (std::size_t j = i + 1; j < n; ++j) {
      if (aCols[j] == 0 || plan.line[j] != plan.line[i]) continue;
      if (filled(j)) {
        limit = plan.left[j] - plan.gap;
        break;
      }
      spreads = true;
    }
    const double row = nRow + plan.line[i] * halfLine(nSize);
    const std::string text = textOf(i);
    const int align = listingAlign(aAlin, i);
    if (align == kListLeft) {
      oPrn.Say(row, plan.anchor[i],
               Value(cTextoEnAncho(Value(text), oPrn, cFont, limit - plan.left[i], kListLeft)),
               cFont, {}, kListLeft);
      continue;
    }
    // A label wider than its right-aligned or centred column (the caption of a total line)
    // starts at the column's left edge and runs over the empty cells after it. Other centred
    // texts are cut to their column; amounts never: the plan made their columns wide enough.
    const double box = plan.right[i] - plan.left[i];
    // All three must hold: the text, rounded by wholeMm, is wider than its box; at least one empty
    // cell follows on its line; and it has letters, which leaves amounts out.
    if (wholeMm(oPrn.GetTextExtent_mm(text, cFont).second) > box && spreads && hasLetters(text)) {
      oPrn.Say(row, plan.left[i],
               Value(cTextoEnAncho(Value(text), oPrn, cFont, limit - plan.left[i], kListLeft)),
               cFont, {}, kListLeft);
    } else {
      // Right-aligned text is printed whole from its anchor; centred text is cut to its box.
      const std::string shown =
          align == kListCentre ? cTextoEnAncho(Value(text), oPrn, cFont, box, kListLeft) : text;
      oPrn.Say(row, plan.anchor[i], Value(shown), cFont, {}, align);
    }
  }
}

// Prints one line at fixed column positions. A cell may use the distance to the next used column,
// so columns at 10 and 45 give the first cell 35. Centred cells, the last used column, unclipped
// lines and bold fonts get 10000, which leaves the text whole.
void FormListado::printLine(PagePrinter& oPrn, const std::vector<Value>& aLine, double nRow,
                            const std::string& cFont, const std::vector<double>& aColumns,
                            const std::vector<int>& aAlign, bool lClip) const {
  const bool uncut = !lClip || isBoldFont(cFont);
  for (std::size_t i = 0; i < aColumns.size() && i < aLine.size(); ++i) {
    if (aColumns[i] == 0) continue;
    const int align = listingAlign(aAlign, i);
    double room = 10000;
    if (!uncut && align != kListCentre) {
      for (std::size_t j = i + 1; j < aColumns.size(); ++j) {
        if (aColumns[j] != 0) {
          room = aColumns[j] - aColumns[i];
          break;
        }
      }
    }
    const std::string text = cTextoEnAncho(aLine[i], oPrn, cFont, room, align);
    oPrn.Say(nRow, aColumns[i], Value(text), cFont, {}, align);
  }
}

// On the printer, prints the line at nRow and, with lEncab, lets Encab advance and page; nRow
// receives the resulting nLin, so the caller keeps the position. Otherwise it writes the next
// spreadsheet row: nSheetRow is incremented first, and cells start at column 1.
void FormListado::ImprimeLinea(const std::vector<Value>& aLine, PagePrinter* oPrn, double& nRow,
                               const std::string& cFont, const std::vector<double>& aColumns,
                               const std::vector<int>& aAlign, kit::Worksheet* oSheet,
                               int& nSheetRow, bool lBorder, bool lBold, bool lEncab, bool lClip) {
  if (isPrinter()) {
    if (oPrn == nullptr) return;
    if (!cFont.empty()) printLine(*oPrn, aLine, nRow, cFont, aColumns, aAlign, lClip);
    if (lEncab) {
      nLin = nRow;
      Encab(oPrn);
      nRow = nLin;
    }
    return;
  }
  if (oSheet == nullptr) return;
  ++nSheetRow;
  for (std::size_t i = 0; i < aLine.size(); ++i) {
    Celda_Excel(oSheet, nSheetRow, static_cast<int>(i) + 1, Value(LimpiaTexto(aLine[i])));
  }
  centreCells(oSheet, aAlign, nSheetRow, nSheetRow);
  if (lBorder) FilaBorde_Excel(oSheet, nSheetRow);
  if (lBold) FilaNegrita_Excel(oSheet, nSheetRow);
}

// Ends the document and the job. oPrnJob is released only when oPrn is its printer, so a printer
// owned elsewhere is not destroyed here. The app's shared PDF, set by InicioListado, is dropped as
// well.
void FormListado::Fin_Listado(PagePrinter& oPrn) {
  endRun();
  oPrn.EndDoc();
  oPrn.END();
  if (oPrnJob.get() == &oPrn) oPrnJob.reset();
  oApp().oPdf.reset();
  nConteo = 0;
}

}  // namespace rd

// Spreadsheet output of listings: the workbook, its header rows, cells and row formats.
#include <cstdlib>

#include "common/helpers/dates.h"
#include "core/app/app_gral.h"
#include "forms/listing/form_listado.h"
#include "kit/spreadsheet/workbook.h"

namespace rd {
namespace {

// Strips spaces and tabs at both ends; an all-blank text gives "".
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string withoutAmpersands(std::string text) {
  std::erase(text, '&');
  return text;
}

// Spreadsheet number format with grouping: 2 gives "#,##0.00", while 0 or less gives "#,##0".
std::string numberFormat(int decimals) {
  return decimals > 0 ? "#,##0." + std::string(static_cast<std::size_t>(decimals), '0') : "#,##0";
}

// An amount as the program writes it ("-1.234,56": groups of three after the first, a decimal
// comma and 1 to 5 decimals): its value and its decimals. Anything else (codes such as "007",
// names, percentages) is not an amount.
std::optional<std::pair<double, int>> amountText(const std::string& text) {
  // Example "-1.234,56": the sign is set aside and the fraction "56" is checked. Then "1" (at most
  // three digits, since dots follow) and "234" (exactly three) are joined to "1234", and strtod of
  // "1234.56" gives -1234.56 with 2 decimals. "1234,5" passes with no dots; "12.34,5", ",5" and
  // "5," do not.
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t start = negative ? 1 : 0;
  const auto comma = text.find(',');
  if (comma == std::string::npos || comma == start) return std::nullopt;
  auto allDigits = [](const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
  };
  const std::string fraction = text.substr(comma + 1);
  if (fraction.size() > 5 || !allDigits(fraction)) return std::nullopt;
  std::string digits;
  std::size_t group = 0;
  for (std::size_t from = start;; ++group) {
    const auto dot = text.find('.', from);
    // A dot past the comma ends the part at the comma; the fraction check has already refused such
    // text.
    const std::size_t end = dot == std::string::npos || dot > comma ? comma : dot;
    const std::string part = text.substr(from, end - from);
    if (!allDigits(part)) return std::nullopt;
    // With separators: 1 to 3 digits first, then groups of exactly three.
    const bool grouped = end != comma || group > 0;
    if (grouped && (group == 0 ? part.size() > 3 : part.size() != 3)) return std::nullopt;
    digits += part;
    if (end == comma) break;
    from = end + 1;
  }
  const double value = std::strtod((digits + "." + fraction).c_str(), nullptr);
  return std::pair(negative ? -value : value, static_cast<int>(fraction.size()));
}

}  // namespace

// For the printer there is nothing to build. Otherwise it makes a new workbook in the body font,
// with no current sheet and nFila at 0. It always returns true.
bool FormListado::Crear_Excel() {
  if (isPrinter()) return true;  // nothing to create for the printer
  oExcel = std::make_unique<kit::Workbook>();
  oExcel->fontName = oApp().cLstLetraCuerpo;
  oHoja = nullptr;
  nFila = 0;
  return true;
}

// Fills sheet nSheet (counted from 1 and added as needed) with the printed page header and the
// listing's title rows, leaving nFila at the first row after one blank row. Example: a company,
// one title, a subtitle and two lines take rows 1, 2, 3, 5 and 6, and nFila ends at 8.
void FormListado::Encab_Excel(kit::Worksheet*& oSheet, const std::vector<std::string>& aTitle,
                              const std::string& cSubtitle, int nSheet,
                              const std::vector<std::string>& aLines,
                              const std::string& cSheetName) {
  if (!oExcel) return;
  while (oExcel->sheetCount() < nSheet) oExcel->addSheet();
  oSheet = oExcel->sheet(nSheet);
  if (oSheet == nullptr) return;
  if (!cSheetName.empty()) oSheet->setName(cSheetName);
  oSheet->setFontSize(nSize);
  kit::SheetPage& page = oSheet->page();
  // &L, &C and &R open the left, centre and right parts of the sheet's printed page header; &P and
  // &N are the page number and the page count.
  page.header = "&LPágina: &P De: &N&C" + (aTitle.empty() ? std::string() : aTitle.front()) +
                "&RFecha: " + FECHALET(Date::today());
  page.headerMargin = 10;
  page.topMargin = 20;
  page.bottomMargin = 10;

  nFila = 1;
  const std::string company = trimmed(oApp().RazonSoc);
  auto boldLine = [&](const std::string& text) {
    oSheet->setText(nFila, 1, text);
    oSheet->setCellBold(nFila, 1);
    ++nFila;
  };
  if (!company.empty()) boldLine(company);
  for (const std::string& line : aTitle) boldLine(line);
  nColu = 0;
  if (!cSubtitle.empty()) {
    oSheet->setText(nFila, 1, cSubtitle);
    oSheet->setCellBold(nFila, 1);
    nFila += 2;
  }
  for (const std::string& line : aLines) oSheet->setText(nFila++, 1, withoutAmpersands(line));
  ++nFila;
}

// Writes one or two rows of column titles from column 1, each bold and bordered and, for nColour 0
// or more, coloured. nFila is left on the last title row, so moving past it is the caller's task.
void FormListado::EncabGrupo_Excel(kit::Worksheet* oSheet, const std::vector<std::string>& aTitles1,
                                   const std::vector<std::string>& aTitles2, long nColour) {
  if (oSheet == nullptr) return;
  auto titleRow = [&](const std::vector<std::string>& titles) {
    for (std::size_t i = 0; i < titles.size(); ++i)
      oSheet->setText(nFila, static_cast<int>(i) + 1, titles[i]);
    if (nColour >= 0) FilaColor_Excel(oSheet, nFila, nColour);
    FilaNegrita_Excel(oSheet, nFila);
    FilaBorde_Excel(oSheet, nFila);
  };
  titleRow(aTitles1);
  if (!aTitles2.empty()) {
    ++nFila;
    titleRow(aTitles2);
  }
}

// Numbers go in as numbers; texts are trimmed and stay text unless they read as amounts. Rows and
// columns count from 1, and anything below 1 is ignored.
void FormListado::Celda_Excel(kit::Worksheet* oSheet, int nRow, int nCol, const Value& xValue) {
  if (oSheet == nullptr || nRow < 1 || nCol < 1) return;
  if (xValue.isNumber()) {
    oSheet->setNumber(nRow, nCol, xValue.number());
    return;
  }
  const std::string text = trimmed(xValue.isText() ? xValue.text() : LimpiaTexto(xValue));
  // Amounts come already written with a decimal comma: they go in as numbers shown with as many
  // decimals. Every other text stays text, whatever it starts with.
  if (text.empty() || text.back() != '%') {
    if (auto amount = amountText(text)) {
      oSheet->setNumber(nRow, nCol, amount->first, numberFormat(amount->second));
      return;
    }
  }
  oSheet->setText(nRow, nCol, text);
}

// Centres the existing cells in columns whose alignment is kListCentre, for rows nFrom to nTo
// inclusive; entry i of aAlign is sheet column i + 1.
void FormListado::centreCells(kit::Worksheet* oSheet, const std::vector<int>& aAlign, int nFrom,
                              int nTo) {
  if (oSheet == nullptr) return;
  for (std::size_t i = 0; i < aAlign.size(); ++i) {
    if (listingAlign(aAlign, i) != kListCentre) continue;
    const int col = static_cast<int>(i) + 1;
    for (int row = nFrom; row <= nTo; ++row)
      if (oSheet->cell(row, col) != nullptr) oSheet->setCellCentred(row, col);
  }
}

void FormListado::FilaBorde_Excel(kit::Worksheet* oSheet, int nRow) {
  // Like the row and column helpers that follow, this does nothing when there is no sheet.
  if (oSheet != nullptr) oSheet->setRowBorder(nRow);
}

void FormListado::FilaNegrita_Excel(kit::Worksheet* oSheet, int nRow) {
  if (oSheet != nullptr) oSheet->setRowBold(nRow);
}

void FormListado::FilaColor_Excel(kit::Worksheet* oSheet, int nRow, long nColour) {
  if (oSheet != nullptr) oSheet->setRowColour(nRow, static_cast<int>(nColour));
}

void FormListado::ColAncho_Excel(kit::Worksheet* oSheet, int nCol, double nWidth) {
  if (oSheet != nullptr) oSheet->setColumnWidth(nCol, nWidth);
}

void FormListado::ColFormatoNumero_Excel(kit::Worksheet* oSheet, int nCol, int nDecimals) {
  if (oSheet != nullptr) oSheet->setColumnNumberFormat(nCol, numberFormat(nDecimals));
}

void FormListado::ColAnchoAutom_Excel(kit::Worksheet* oSheet, int nCol) {
  if (oSheet != nullptr) oSheet->setColumnAutoFit(nCol);
}

// Saves the workbook and opens it. Destination 3 first auto-fits every column of sheet 1. The
// workbook, the sheet and the counters are cleared whether or not the save worked; on failure a
// stop box shows the error and the answer is false.
bool FormListado::Fin_Excel() {
  if (!oExcel) return false;
  const AppGral& app = oApp();
  const bool calc = nDestino == 3;
  if (calc) {
    if (kit::Worksheet* first = oExcel->sheet(1))
      for (int col = 1; col <= first->lastColumn(); ++col) first->setColumnAutoFit(col);
  }
  std::string error;
  std::string path = kit::privateWorkbookPath(cTitulo, &error);
  // An empty path means no save is attempted.
  const bool saved = !path.empty() && oExcel->save(path, &error);
  oExcel.reset();
  oHoja = nullptr;
  nConteo = nFila = 0;
  if (!saved) {
    xMsgStop("No se pudo crear la planilla de cálculos." + app.Rcarro + "Tipo de Error: " + error);
    return false;
  }
  // cArchExcel keeps the path only after a successful save.
  cArchExcel = path;
  if (calc) xMsgInfo("Creación de la planilla OpenOffice/LibreOffice Calc. Finalizada.");
  // The listing may be gone when the desktop answers: the message needs only the path.
  kit::openSpreadsheet(path,
                       calc ? kit::SpreadsheetProgram::Calc : kit::SpreadsheetProgram::Associated,
                       [path](bool opened) {
                         if (!opened)
                           FormBase().xMsgInfo(
                               "No hay un programa instalado para abrir la planilla. Quedó "
                               "guardada en:" +
                               oApp().Rcarro + path);
                       });
  return true;
}

}  // namespace rd

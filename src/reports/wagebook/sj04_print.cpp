// Sj04: printing the book, the sheets and the model; the page step, the sheet heading, the folio
// place and the text copy.
#include <cmath>

#include "common/helpers/dates.h"
#include "common/helpers/justify.h"
#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "forms/exportframe/form_exportacion_datos.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "kit/ui/ui_host.h"
#include "print/page_printer.h"
#include "printdevice/print_device.h"
#include "reports/wagebook/book_layout.h"
#include "reports/wagebook/sj04.h"
#include "value/cp1252.h"

namespace rd {
namespace {

// The line step of the report's font size, truncated: a size of 10 gives 5, and 9 gives 4.
double halfLine(double nSize) {
  return std::trunc(nSize / 2);
}

// Millimetres at the paper's edges that printers do not reach.
constexpr double kBookPrinterBorder = 5;

// The four column tables of the book.
const std::vector<BookColumn>& employeeRow1() {
  // Row 1 and row 1b fill alternate columns of this table, so the two lines of an employee share
  // one set of eight columns.
  static const std::vector<BookColumn> cols{{"", "Leg-Apellido y Nombres", 0, 32},
                                            {"Calificación", "Profesional", 0, 27},
                                            {"F. de", "Ingreso", 0, 11},
                                            {"F. de", "Egreso", 0, 11},
                                            {"", "Categoría", 0, 21},
                                            {"Remuneración", "Asignada", 2, 10},
                                            {"", "Lugar de Trabajo", 0, 27},
                                            {"Modalidad", "Contratación", 2, 40}};
  return cols;
}

const std::vector<BookColumn>& employeeRow2() {
  static const std::vector<BookColumn> cols{{"Régimen", "Previsional", 0, 24},
                                            {"Modalidad", "Liquidación", 0, 12},
                                            {"F. de", "Nac.", 0, 10},
                                            {"Nacio", "nalidad", 0, 12},
                                            {"Estado", "Civil", 0, 20},
                                            {"", "Domicilio", 0, 24},
                                            {"", "Provincia", 0, 24},
                                            {"Nº", "C.U.I.L.", 0, 18},
                                            {"Tipo", "Doc", 0, 8},
                                            {"Número", "Documento", 2, 18}};
  return cols;
}

// Two groups of four columns with an empty spacer between them, so two concept lines go in each
// printed row.
const std::vector<BookColumn>& conceptColumns() {
  static const std::vector<BookColumn> cols{
      {"Cod", "", 2, 6},       {"Concepto", "", 0, 35}, {"Unidades", "", 2, 10},
      {"Importe", "", 2, 15},  {"", "", 0, 10},         {"Cod", "", 2, 6},
      {"Concepto", "", 0, 35}, {"Unidades", "", 2, 10}, {"Importe", "", 2, 15}};
  return cols;
}

const std::vector<BookColumn>& familyColumns() {
  static const std::vector<BookColumn> cols{{"Nombre Familiar", "", 0, 35},
                                            {"Tipo Doc", "", 0, 22},
                                            {"Nº Documento", "", 0, 20},
                                            {"F. Nac.", "", 0, 15},
                                            {"Parentesco", "", 2, 23}};
  return cols;
}

// The texts of one employee row by column: row 1 and row 1b share the first table.
std::vector<std::string> row1(const BookEmployee& e) {
  return {CPICCEROSENTERO(e.legajo) + "-" + e.name,
          "",
          e.entry,
          "",
          e.category,
          "",
          e.provinceOfWork,
          ""};
}

std::vector<std::string> row1b(const BookEmployee& e) {
  return {"", e.position, "", e.exit, "", e.basic, "", e.modality};
}

std::vector<std::string> row2(const BookEmployee& e) {
  return {e.pension, e.payModality, e.birth, e.nationality, e.civilStatus,
          e.address, e.province,    e.cuil,  e.docType,     e.docNumber};
}

std::vector<std::string> conceptRow(const BookEmployee& e, const std::vector<std::size_t>& row) {
  std::vector<std::string> texts(9);
  for (std::size_t k = 0; k < row.size(); ++k) {
    const BookLine& l = e.lines[row[k]];
    const std::size_t at = k * 5;
    texts[at] = CPICCEROSENTERO(l.code);
    texts[at + 1] = l.name;
    texts[at + 2] = CPICCEROS(l.units);
    texts[at + 3] = CPICCEROS(l.amount);
  }
  return texts;
}

std::vector<std::string> familyRow(const BookFamily& f) {
  return {f.name, f.docType, f.docNumber, f.birth, f.kinship};
}

// Only the first title of each column, used for the one-line headings of the concept and family
// tables.
std::vector<std::string> titles(const std::vector<BookColumn>& cols) {
  std::vector<std::string> out;
  for (const BookColumn& c : cols) out.push_back(c.title1);
  return out;
}

// Adds a row's texts to the texts of each column.
void collect(std::vector<std::vector<std::string>>& byColumn, const std::vector<std::string>& row) {
  // Widened to the longest row, so that each column collects the texts of every row that reaches
  // it.
  byColumn.resize(std::max(byColumn.size(), row.size()));
  for (std::size_t i = 0; i < row.size(); ++i) byColumn[i].push_back(row[i]);
}

}  // namespace

// f5n keeps a fixed size of 7 while f1n follows the report's nSize.
void Sj04::defineBookFonts(PagePrinter& oPrn) {
  const std::string& body = oApp().cLstLetraCuerpo;
  oPrn.DefineFont("f5n", body, 7, 0, -1, true);
  oPrn.DefineFont("f1n", body, nSize, 0, -1, true);
}

// Resets the folio and the first-sheet mark for a new job; it must run before the first Encab,
// which increments the folio before a page prints it.
void Sj04::startJob() {
  const AppGral& app = oApp();
  company_ = {app.RazonSoc, app.cDomic2, app.Cuit, app.cAct};
  folio_ = nFolioLibro;
  firstSheet_ = true;
  // With nUbicacionFolio2 at 2, folioAt prints the folio half a line below nLp, so that half line
  // is kept free here.
  if (app.nUbicacionFolio2 == 2) nLp -= halfLine(nSize);
  // A line printed at the last usable row must end above the bottom margin, and never nearer the
  // paper's edge than a printer reaches (the ministry's sheets have no bottom margin).
  nLp -= halfLine(nSize) + std::max(0.0, kBookPrinterBorder - nMargInf);
}

// Kind 3: at least one sheet is printed even when nHojas is 0 or negative. The folio is raised
// before each sheet, so the first one carries nFolioLibro + 1.
bool Sj04::ImprimeHojas() {
  if (!OpcImp(optionsSuffix())) return false;
  if (InicioListado() == 0) return false;
  PagePrinter& oPrn = *oPrnJob;
  defineBookFonts(oPrn);
  startJob();
  for (int sheet = 0; sheet < std::max(nHojas, 1); ++sheet) {
    if (lFoliar) ++folio_;
    EncabLibro(oPrn);
  }
  Fin_Listado(oPrn);
  return true;
}

// The model needs no query. aTmpVacio receives an empty list or a one-row placeholder, which only
// tells it whether anything was found.
bool Sj04::RecolectaDatos(double nNroLiq, Date dRef) {
  std::vector<BookEmployee> employees;
  if (nTipo == 2) {
    employees.push_back(sampleBookEmployee(lDatosFam));
  } else {
    employees = empleados(nNroLiq, dRef);
    if (aTmpVacio(true, employees.empty() ? ListRows{} : ListRows{{}})) return false;
  }
  if (!OpcImp(optionsSuffix())) return false;
  if (InicioListado() == 0) return false;
  ImprimeLibro(employees);
  return true;
}

void Sj04::ImprimeLibro(const std::vector<BookEmployee>& employees) {
  PagePrinter& oPrn = *oPrnJob;
  defineBookFonts(oPrn);
  startJob();
  layTables(oPrn, employees);

  Encab(&oPrn);  // the first page
  BookTotals grand;
  int shown = 0;
  for (const BookEmployee& e : employees) {
    if (nTipo != 2)
      MuestraMensajes("Imprimiendo Datos del Recibo del Legajo:" +
                      std::to_string(static_cast<long>(e.legajo)));
    // Every 64 employees the UI handles pending events, so the window keeps responding during long
    // books.
    if (++shown % 64 == 0) kit::ui().processEvents();
    printEmployee(oPrn, e);
    grand.add(e.totals);
  }
  // Grand totals close real books only, not the model.
  if (nTipo != 2) {
    oPrn.Say(nLin, 0, Value("TOTALES:"), "f0n");
    Encab(&oPrn);
    TotalRecibo(oPrn, grand, true);
    oPrn.Line(nLin, 0, nLin, pageWidth(oPrn), "p0");
    Encab(&oPrn);
  }
  // The end of the text copy comes after the last page, so every page heading written by Encab is
  // already in cTxt.
  if (lTxt) {
    cTxt += bookTextEnd(grand);
    writeTextCopy();
  }
  Fin_Listado(oPrn);
}

double Sj04::pageWidth(const PagePrinter& oPrn) const {
  return oPrn.MaxCol - nMargIzq - nMargDer;
}

// Every text of every employee is collected before the tables are sized, so the column widths are
// the same on every page of the book.
void Sj04::layTables(PagePrinter& oPrn, const std::vector<BookEmployee>& employees) {
  std::vector<std::vector<std::string>> first, second, lines, family;
  for (const BookEmployee& e : employees) {
    collect(first, row1(e));
    collect(first, row1b(e));
    collect(second, row2(e));
    for (const auto& row : bookLineRows(e.lines.size())) collect(lines, conceptRow(e, row));
    for (const BookFamily& f : e.family) collect(family, familyRow(f));
  }
  const double width = pageWidth(oPrn), factor = Factor();
  row1_ = layBookTable(oPrn, employeeRow1(), factor, width, first, {"f5n", "f0n", "f0ns"});
  row2_ = layBookTable(oPrn, employeeRow2(), factor, width, second, {"f5n", "f0n", "f0ns"});
  lines_ = layBookTable(oPrn, conceptColumns(), factor, width, lines, {"f0", "f0ns", "f0ns"});
  family_ = layBookTable(oPrn, familyColumns(), factor, width, family, {"f0", "f0ns", "f0ns"});
}

// --- One employee ------------------------------------------------------------------------------

void Sj04::printRow(PagePrinter& oPrn, const BookTable& table,
                    const std::vector<std::string>& texts, const std::string& font) {
  printPlaced(oPrn, placeBookRow(oPrn, table, texts, font), font);
}

void Sj04::printPlaced(PagePrinter& oPrn, const std::vector<PlacedText>& row,
                       const std::string& font) {
  // Worked example with a step of 5: a 3-line row at nLin 270 with nLp 275 would end at 280, so
  // nLin is set past any limit and Encab, without advancing, starts a new page first.
  const std::size_t height = bookRowHeight(row);
  // A row of several lines is kept on one page.
  if (height > 1 && nLin + static_cast<double>(height - 1) * halfLine(nSize) > nLp) {
    nLin = 10000;
    Encab(&oPrn, false);
  }
  for (std::size_t k = 0; k < height; ++k) {
    for (const PlacedText& t : row) {
      if (k < t.lines.size()) oPrn.Say(nLin, t.col, Value(t.lines[k]), font, {}, t.align);
    }
    // Each printed line is followed by Encab, which advances one step and breaks the page whenever
    // the limit is passed.
    Encab(&oPrn);
  }
}

void Sj04::printWide(PagePrinter& oPrn, const std::string& text, const std::string& font) {
  PlacedText t;
  t.col = kBookGap;
  // Indented by kBookGap and wrapped to the width left after the indent.
  t.lines = bookLines(oPrn, text, font, pageWidth(oPrn) - kBookGap);
  printPlaced(oPrn, {t}, font);
}

void Sj04::printEmployee(PagePrinter& oPrn, const BookEmployee& e) {
  // Without a text copy, three empty strings keep the indexing below valid. Each text piece is
  // added just before the row it belongs to.
  std::vector<std::string> text = lTxt ? bookTextIdentification(e) : std::vector<std::string>(3);
  if (lTxt) cTxt += text[0];
  printRow(oPrn, row1_, row1(e), "f5n");
  if (lTxt) cTxt += text[1];
  printRow(oPrn, row1_, row1b(e), "f5n");
  if (lTxt) cTxt += text[2];
  printRow(oPrn, row2_, row2(e), "f5n");

  // The concept lines, two to a row.
  if (lTxt) cTxt += bookTextConceptHeader();
  printRow(oPrn, lines_, titles(conceptColumns()), "f0ns");
  for (const auto& row : bookLineRows(e.lines.size())) {
    if (lTxt) cTxt += bookTextConceptRow(e, row);
    printRow(oPrn, lines_, conceptRow(e, row), "f0");
  }
  if (lTxt) cTxt += bookTextTotals(e.totals, false) + kBookCrLf;
  TotalRecibo(oPrn, e.totals, false);

  if (lNotas && !e.notes.empty()) printWide(oPrn, LIMPIATEXTOMEMO(e.notes), "f0");
  if (lDatosFam && !e.family.empty()) {
    printRow(oPrn, family_, titles(familyColumns()), "f0ns");
    for (std::size_t i = 0; i < e.family.size(); ++i) {
      const BookFamily& f = e.family[i];
      if (lTxt) cTxt += bookTextFamily(f, i == 0);
      printRow(oPrn, family_, familyRow(f), "f0");
    }
  }
  if (lFirma) Firma(oPrn);
  // A rule under each employee, then one step down.
  oPrn.Line(nLin, 0, nLin, pageWidth(oPrn), "p0");
  Encab(&oPrn);
  if (lTxt) cTxt += std::string(kBookCrLf) + kBookCrLf;
}

void Sj04::TotalRecibo(PagePrinter& oPrn, const BookTotals& t, bool grand) {
  printWide(oPrn, bookPrintedTotals(t, grand), grand ? "f0n" : "f0");
}

// Three empty lines leave room to sign. The dots and the caption are placed at the eighth anchor
// of row 1, or at the page width when fewer anchors exist, with alignment 2, the same alignment
// folioAt uses at the right edge.
void Sj04::Firma(PagePrinter& oPrn) {
  for (int i = 0; i < 3; ++i) Encab(&oPrn);
  const std::vector<double> anchors = row1_.anchors();
  const double col = anchors.size() > 7 ? anchors[7] : pageWidth(oPrn);
  oPrn.Say(nLin, col, Value(std::string(100, '.')), "f0", {}, 2);
  Encab(&oPrn);
  oPrn.Say(nLin, col, Value("Firma Empleado"), "f0", {}, 2);
  Encab(&oPrn);
}

// --- Pages -------------------------------------------------------------------------------------

void Sj04::folioAt(PagePrinter& oPrn, const std::string& text, double row) {
  // nUbicacionFolio picks the column (2 centred, 3 right, anything else left). With
  // nUbicacionFolio2 at 2, the row passed in is ignored and the text goes into the half line below
  // nLp that startJob kept free.
  const AppGral& app = oApp();
  const double at = app.nUbicacionFolio2 == 2 ? nLp + halfLine(nSize) : row;
  switch (app.nUbicacionFolio) {
    case 2:
      oPrn.Say(at, Centrar(oPrn, text, "f0Encab"), Value(text), "f0Encab");
      break;
    case 3:
      oPrn.Say(at, oPrn.MaxCol - nMargIzq - nMargDer, Value(text), "f0Encab", {}, 2);
      break;
    default:
      oPrn.Say(at, 0, Value(text), "f0Encab");
      break;
  }
}

void Sj04::Encab(PagePrinter* oPrn, bool lAdvance, bool /*lAllEncabs*/, bool lColHeader) {
  // Without a line limit or a printer it does nothing. While nLin stays within nLp, it only
  // advances; past it, a new page begins.
  if (nLp == 0 || oPrn == nullptr) return;
  if (lAdvance) nLin += halfLine(nSize);
  if (nLin <= nLp) return;
  const AppGral& app = oApp();
  const double line = halfLine(nSize);
  // The folio rises only when foliating, and before anything prints it, so the text copy's "Folio:
  // " line and the paper show the same number.
  if (lFoliar) ++folio_;
  if (lTxt) {
    cTxt +=
        bookTextPage(lFoliar ? std::optional(folio_) : std::nullopt,
                     lTomo ? std::optional(nTomo) : std::nullopt, app.cTitLibroLey, aLiq, company_);
  }
  // Pre-stamped paper: EncabLibro starts the page below the stamp, then come the liquidation
  // lines, the sheet number and the print date.
  if (nTipo == 1 && nPapel == 2) {
    EncabLibro(*oPrn);
    for (const std::string& l : aLiq) {
      oPrn->Say(nLin, 0, Value(l), "f0n");
      nLin += line;
    }
    const double row = nLin;
    if (lFoliar) folioAt(*oPrn, "Hoja Número: " + RJUST(Value(folio_), " ", 7), row);
    bool below = false;
    if (lImpFechaHora) {
      // The date moves one line down only when the folio is printed at the left on that same row;
      // otherwise both share the row.
      below = lFoliar && app.nUbicacionFolio == 1 && app.nUbicacionFolio2 != 2;
      oPrn->Say(row + (below ? line : 0), 0, Value("Fecha de Impresión: " + Date::today().dmy()),
                "f0Encab");
    }
    nLin += below ? 2 * line : line;  // the column titles start under the date
  } else {
    // The sheet-number setting is forced on while foliating and restored afterwards. Encabezado
    // gets a copy of the folio, so folio_ stays unchanged whatever it does with the pointer.
    const bool savedNroHoja = lImpNroHoja;
    if (lFoliar) lImpNroHoja = true;
    int shown = folio_;
    Encabezado(*oPrn, lFoliar ? &shown : nullptr, lFoliar ? "Folio: " : "Pag.: ", "", "",
               lTomo ? nTomo : 0, "Tomo Nº: ");
    lImpNroHoja = savedNroHoja;
    centred(*oPrn, app.cTitLibroLey, "f0tit", line);
    nLin += 5;
    for (const std::string& l : aLiq) {
      oPrn->Say(nLin, 0, Value(l), "f0n");
      nLin += line;
    }
    companyLines(*oPrn);
  }
  // With lColHeader false, the page ends its heading without the employee column titles.
  if (lColHeader) columnHeaders(*oPrn);
}

void Sj04::columnHeaders(PagePrinter& oPrn) {
  for (const BookTable* t : {&row1_, &row2_})
    ENCAB_LISTADO(oPrn, nLin, nSize, t->title1, t->title2, t->anchors(), t->align);
}

// Wrapped to the page width, each line centred; lines after the first are `step` apart.
void Sj04::centred(PagePrinter& oPrn, const std::string& text, const std::string& font,
                   double step) {
  const std::vector<std::string> lines = bookLines(oPrn, text, font, pageWidth(oPrn));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) nLin += step;
    oPrn.Say(nLin, Centrar(oPrn, lines[i], font), Value(lines[i]), font);
  }
}

void Sj04::companyLines(PagePrinter& oPrn) {
  for (const std::string& l : {"Razón Social: " + company_.name, "Dirección: " + company_.address,
                               "CUIT: " + company_.cuit + " Actividad: " + company_.activity}) {
    for (const std::string& part : bookLines(oPrn, l, "f1n", pageWidth(oPrn))) {
      oPrn.Say(nLin, 0, Value(part), "f1n");
      nLin += halfLine(nSize);
    }
  }
}

// A page ends only from the second sheet on, so the first sheet is never preceded by a blank page.
// On pre-stamped paper of kind 1 nothing is printed, and the body starts at row 26. Otherwise the
// folio goes on row 0, the volume on row 4, and the company heading follows.
void Sj04::EncabLibro(PagePrinter& oPrn) {
  ++nPag;
  nLin = 0;
  if (nPag > 1) oPrn.EndPage();
  oPrn.StartPage();
  oPrn.SetViewPortOrg(nMargSup, nMargIzq);
  if (nTipo == 1 && nPapel == 2) {
    nLin = 26;  // below the stamped heading
    return;
  }
  const AppGral& app = oApp();
  if (lFoliar) folioAt(oPrn, "Folio:" + RJUST(Value(folio_), " ", 7), nLin);
  nLin += 4;
  if (lTomo) folioAt(oPrn, "Tomo:" + RJUST(Value(nTomo), " ", 7), nLin);
  nLin += 4;
  centred(oPrn, app.RazonSoc, "f0TitEncab", 6);
  nLin += 6;
  centred(oPrn, app.cTitLibroLey, "f0tit", halfLine(nSize));
  nLin += 6;
  companyLines(oPrn);
  nLin += 6;
}

// --- Text copy ---------------------------------------------------------------------------------

bool Sj04::writeTextCopy() {
  // The folder last used is offered again when an ini file is set. Cancelling shows a message,
  // re-enables "Confirma", and writes nothing.
  AppGral& app = oApp();
  const std::string stored =
      app.ArchIni.empty() ? std::string() : kit::iniReadString(app.ArchIni, "Txt", "LibroLey", "");
  const std::string folder = trimBlanks(kit::ui().chooseFolder(
      "Copiar el Archivo Txt con el Contenido del Libro Ley en la siguiente ubicación:", stored));
  if (folder.empty()) {
    xMsgInfo("Operación Cancelada");
    KXENABLE(cForm, "Confirma");
    return false;
  }
  const std::string path =
      FormExportacionDatos::rutaArchivo(folder, bookTextFileName(app.Cuit), true);
  // The file first: only a copy that is really there is announced, remembered and opened.
  if (!grabaArchivoCompleto(*this, path, utf8ToCp1252(cTxt))) return false;
  cArchTxt = path;
  xMsgInfo(
      "Se ha generado el Archivo Txt con el contenido del Libro Ley en la siguiente "
      "ubicación:" +
      app.Rcarro + path);
  if (!app.ArchIni.empty()) kit::iniWriteString(app.ArchIni, "Txt", "LibroLey", folder);
  // The path is captured by value because the callback may run after this method returns; a failed
  // open only shows a message.
  printSystem().openDocument(path, [path](bool opened) {
    if (!opened) FormBase().xMsgStop("No se pudo abrir el archivo:" + oApp().Rcarro + path);
  });
  return true;
}

}  // namespace rd

// Sj04: printing the book, the sheets and the model; the page step, the sheet heading, the folio
// place and the text copy.
#include <cmath>

#include "common/helpers/dates.h"
#include "common/helpers/justify.h"
#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/value/cp1252.h"
#include "exports/frame/form_exportacion_datos.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "kit/ui/ui_host.h"
#include "print/page_printer.h"
#include "printdevice/print_device.h"
#include "reports/wagebook/sj04.h"

namespace rd {
namespace {

double halfLine(double nSize) {
  return std::trunc(nSize / 2);
}

struct Column {
  const char* title1;
  const char* title2;
  int align;
  double width;
};

// The four column tables of the book.
const std::vector<Column>& employeeRow1() {
  static const std::vector<Column> cols{{"", "Leg-Apellido y Nombres", 0, 32},
                                        {"Calificación", "Profesional", 0, 27},
                                        {"F. de", "Ingreso", 0, 11},
                                        {"F. de", "Egreso", 0, 11},
                                        {"", "Categoría", 0, 21},
                                        {"Remuneración", "Asignada", 2, 10},
                                        {"", "Lugar de Trabajo", 0, 27},
                                        {"Modalidad", "Contratación", 2, 40}};
  return cols;
}

const std::vector<Column>& employeeRow2() {
  static const std::vector<Column> cols{{"Régimen", "Previsional", 0, 24},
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

const std::vector<Column>& conceptColumns() {
  static const std::vector<Column> cols{
      {"Cod", "", 2, 6},       {"Concepto", "", 0, 35}, {"Unidades", "", 2, 10},
      {"Importe", "", 2, 15},  {"", "", 0, 10},         {"Cod", "", 2, 6},
      {"Concepto", "", 0, 35}, {"Unidades", "", 2, 10}, {"Importe", "", 2, 15}};
  return cols;
}

const std::vector<Column>& familyColumns() {
  static const std::vector<Column> cols{{"Nombre Familiar", "", 0, 35},
                                        {"Tipo Doc", "", 0, 22},
                                        {"Nº Documento", "", 0, 20},
                                        {"F. Nac.", "", 0, 15},
                                        {"Parentesco", "", 2, 23}};
  return cols;
}

void split(const std::vector<Column>& cols, std::vector<std::string>* t1,
           std::vector<std::string>* t2, std::vector<double>& widths, std::vector<int>& align) {
  widths.clear();
  align.clear();
  for (const Column& c : cols) {
    if (t1) t1->push_back(c.title1);
    if (t2) t2->push_back(c.title2);
    widths.push_back(c.width);
    align.push_back(c.align);
  }
}

std::vector<std::string> titles(const std::vector<Column>& cols) {
  std::vector<std::string> out;
  for (const Column& c : cols) out.push_back(c.title1);
  return out;
}

}  // namespace

void Sj04::defineBookFonts(PagePrinter& oPrn) {
  const std::string& body = oApp().cLstLetraCuerpo;
  oPrn.DefineFont("f5n", body, 7, 0, -1, true);
  oPrn.DefineFont("f1n", body, nSize, 0, -1, true);
}

void Sj04::startJob() {
  const AppGral& app = oApp();
  company_ = {app.RazonSoc, app.cDomic2, app.Cuit, app.cAct};
  folio_ = nFolioLibro;
  firstSheet_ = true;
  if (app.nUbicacionFolio2 == 2) nLp -= halfLine(nSize);
}

bool Sj04::ImprimeHojas() {
  if (!OpcImp()) return false;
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

bool Sj04::RecolectaDatos(double nNroLiq, Date dRef) {
  std::vector<BookEmployee> employees;
  if (nTipo == 2) {
    employees.push_back(sampleBookEmployee(lDatosFam));
  } else {
    employees = empleados(nNroLiq, dRef);
    if (aTmpVacio(true, employees.empty() ? ListRows{} : ListRows{{}})) return false;
  }
  if (!OpcImp()) return false;
  if (InicioListado() == 0) return false;
  ImprimeLibro(employees);
  return true;
}

void Sj04::ImprimeLibro(const std::vector<BookEmployee>& employees) {
  PagePrinter& oPrn = *oPrnJob;
  defineBookFonts(oPrn);
  startJob();

  std::vector<double> widths;
  tit1a_.clear(), tit1b_.clear(), tit2a_.clear(), tit2b_.clear();
  split(employeeRow1(), &tit1a_, &tit1b_, widths, align1_);
  cols1_ = Tabs(oPrn, widths, align1_);
  split(employeeRow2(), &tit2a_, &tit2b_, widths, align2_);
  cols2_ = Tabs(oPrn, widths, align2_);
  split(conceptColumns(), nullptr, nullptr, widths, alignLines_);
  colsLines_ = Tabs(oPrn, widths, alignLines_);
  split(familyColumns(), nullptr, nullptr, widths, alignFamily_);
  colsFamily_ = Tabs(oPrn, widths, alignFamily_);

  Encab(&oPrn);  // the first page
  BookTotals grand;
  int shown = 0;
  for (const BookEmployee& e : employees) {
    if (nTipo != 2)
      MuestraMensajes("Imprimiendo Datos del Recibo del Legajo:" +
                      std::to_string(static_cast<long>(e.legajo)));
    if (++shown % 64 == 0) kit::processEvents();
    printEmployee(oPrn, e);
    grand.add(e.totals);
  }
  if (nTipo != 2) {
    oPrn.Say(nLin, 0, Value("TOTALES:"), "f0n");
    Encab(&oPrn);
    TotalRecibo(oPrn, grand, true);
    Encab(&oPrn);
    oPrn.Line(nLin, 0, nLin, oPrn.MaxCol - nMargIzq - nMargDer, "p0");
    Encab(&oPrn);
  }
  if (lTxt) {
    cTxt += bookTextEnd(grand);
    writeTextCopy();
  }
  Fin_Listado(oPrn);
}

// --- One employee ------------------------------------------------------------------------------

void Sj04::printLines(PagePrinter& oPrn, const std::vector<Value>& aLine,
                      const std::vector<double>& cols, const std::vector<int>& align,
                      const std::string& font) {
  int sheetRow = 0;
  double row = nLin;
  ImprimeLinea(aLine, &oPrn, row, font, cols, align, nullptr, sheetRow);
}

void Sj04::printEmployee(PagePrinter& oPrn, const BookEmployee& e) {
  const std::string who = CPICCEROSENTERO(e.legajo) + "-" + e.name;
  std::vector<std::string> text = lTxt ? bookTextIdentification(e) : std::vector<std::string>(3);
  if (lTxt) cTxt += text[0];
  printLines(oPrn, {who, "", e.entry, "", e.category, "", e.provinceOfWork, ""}, cols1_, align1_,
             "f5n");
  if (lTxt) cTxt += text[1];
  printLines(oPrn, {"", e.position, "", e.exit, "", e.basic, "", e.modality}, cols1_, align1_,
             "f5n");
  if (lTxt) cTxt += text[2];
  printLines(oPrn,
             {e.pension, e.payModality, e.birth, e.nationality, e.civilStatus, e.address,
              e.province, e.cuil, e.docType, e.docNumber},
             cols2_, align2_, "f5n");

  // The concept lines, two to a row.
  if (lTxt) cTxt += bookTextConceptHeader();
  std::vector<Value> header;
  for (const std::string& t : titles(conceptColumns())) header.push_back(t);
  printLines(oPrn, header, colsLines_, alignLines_, "f0ns");
  for (const auto& row : bookLineRows(e.lines.size())) {
    std::vector<Value> aLine(9, Value(""));
    for (std::size_t k = 0; k < row.size(); ++k) {
      const BookLine& l = e.lines[row[k]];
      const std::size_t at = k * 5;
      aLine[at] = CPICCEROSENTERO(l.code);
      aLine[at + 1] = l.name;
      aLine[at + 2] = CPICCEROS(l.units);
      aLine[at + 3] = CPICCEROS(l.amount);
    }
    if (lTxt) cTxt += bookTextConceptRow(e, row);
    printLines(oPrn, aLine, colsLines_, alignLines_, "f0");
  }
  if (lTxt) cTxt += bookTextTotals(e.totals, false) + kBookCrLf;
  TotalRecibo(oPrn, e.totals, false);
  Encab(&oPrn);

  if (lNotas && !e.notes.empty()) {
    oPrn.Say(nLin, cols1_.empty() ? 0 : cols1_[0], Value(LIMPIATEXTOMEMO(e.notes)), "f0");
    Encab(&oPrn);
  }
  if (lDatosFam && !e.family.empty()) {
    std::vector<Value> familyHeader;
    for (const std::string& t : titles(familyColumns())) familyHeader.push_back(t);
    printLines(oPrn, familyHeader, colsFamily_, alignFamily_, "f0ns");
    for (std::size_t i = 0; i < e.family.size(); ++i) {
      const BookFamily& f = e.family[i];
      if (lTxt) cTxt += bookTextFamily(f, i == 0);
      printLines(oPrn, {f.name, f.docType, f.docNumber, f.birth, f.kinship}, colsFamily_,
                 alignFamily_, "f0");
    }
  }
  if (lFirma) Firma(oPrn);
  oPrn.Line(nLin, 0, nLin, oPrn.MaxCol - nMargIzq - nMargDer, "p0");
  Encab(&oPrn);
  if (lTxt) cTxt += std::string(kBookCrLf) + kBookCrLf;
}

void Sj04::TotalRecibo(PagePrinter& oPrn, const BookTotals& t, bool grand) {
  oPrn.Say(nLin, cols1_.empty() ? 0 : cols1_[0], Value(bookPrintedTotals(t, grand)),
           grand ? "f0n" : "f0");
}

void Sj04::Firma(PagePrinter& oPrn) {
  for (int i = 0; i < 3; ++i) Encab(&oPrn);
  const double col = cols1_.size() > 7 ? cols1_[7] : 0;
  oPrn.Say(nLin, col, Value(std::string(100, '.')), "f0", {}, 2);
  Encab(&oPrn);
  oPrn.Say(nLin, col, Value("Firma Empleado"), "f0", {}, 2);
  Encab(&oPrn);
}

// --- Pages -------------------------------------------------------------------------------------

void Sj04::folioAt(PagePrinter& oPrn, const std::string& text, double row) {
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
  if (nLp == 0 || oPrn == nullptr) return;
  if (lAdvance) nLin += halfLine(nSize);
  if (nLin <= nLp) return;
  const AppGral& app = oApp();
  const double line = halfLine(nSize);
  if (lFoliar) ++folio_;
  if (lTxt) {
    cTxt +=
        bookTextPage(lFoliar ? std::optional(folio_) : std::nullopt,
                     lTomo ? std::optional(nTomo) : std::nullopt, app.cTitLibroLey, aLiq, company_);
  }
  if (nTipo == 1 && nPapel == 2) {
    EncabLibro(*oPrn);
    for (const std::string& l : aLiq) {
      oPrn->Say(nLin, 0, Value(l), "f0n");
      nLin += line;
    }
    const double row = nLin;
    if (lFoliar) folioAt(*oPrn, "Hoja Número: " + RJUST(Value(folio_), " ", 7), row);
    if (lImpFechaHora) {
      const bool below = lFoliar && app.nUbicacionFolio == 1 && app.nUbicacionFolio2 != 2;
      oPrn->Say(row + (below ? line : 0), 0, Value("Fecha de Impresión: " + Date::today().dmy()),
                "f0Encab");
    }
    nLin += line;
  } else {
    const bool savedNroHoja = lImpNroHoja;
    if (lFoliar) lImpNroHoja = true;
    int shown = folio_;
    Encabezado(*oPrn, lFoliar ? &shown : nullptr, lFoliar ? "Folio: " : "Pag.: ", "", "",
               lTomo ? nTomo : 0, "Tomo Nº: ");
    lImpNroHoja = savedNroHoja;
    oPrn->Say(nLin, Centrar(*oPrn, app.cTitLibroLey, "f0tit"), Value(app.cTitLibroLey), "f0tit");
    nLin += 5;
    for (const std::string& l : aLiq) {
      oPrn->Say(nLin, 0, Value(l), "f0n");
      nLin += line;
    }
    for (const std::string& l : {"Razón Social: " + company_.name, "Dirección: " + company_.address,
                                 "CUIT: " + company_.cuit + " Actividad: " + company_.activity}) {
      oPrn->Say(nLin, 0, Value(l), "f1n");
      nLin += line;
    }
  }
  if (lColHeader) columnHeaders(*oPrn);
}

void Sj04::columnHeaders(PagePrinter& oPrn) {
  ENCAB_LISTADO(oPrn, nLin, nSize, tit1a_, tit1b_, cols1_, align1_);
  ENCAB_LISTADO(oPrn, nLin, nSize, tit2a_, tit2b_, cols2_, align2_);
}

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
  oPrn.Say(nLin, Centrar(oPrn, app.RazonSoc, "f0TitEncab"), Value(app.RazonSoc), "f0TitEncab");
  nLin += 6;
  oPrn.Say(nLin, Centrar(oPrn, app.cTitLibroLey, "f0tit"), Value(app.cTitLibroLey), "f0tit");
  nLin += 6;
  for (const std::string& l : {"Razón Social: " + company_.name, "Dirección: " + company_.address,
                               "CUIT: " + company_.cuit + " Actividad: " + company_.activity}) {
    oPrn.Say(nLin, 0, Value(l), "f1n");
    nLin += halfLine(nSize);
  }
  nLin += 6;
}

// --- Text copy ---------------------------------------------------------------------------------

bool Sj04::writeTextCopy() {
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
  printSystem().openDocument(path);
  return true;
}

}  // namespace rd

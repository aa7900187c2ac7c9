// The options dialog "Impresión: Destino y Opciones", the column set-up window and the options
// kept per report in the company settings file.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "core/app/company_access.h"
#include "core/settings/ini_values.h"
#include "forms/base/window_room.h"
#include "forms/listing/form_listado.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "print/page_printer.h"

namespace rd {
namespace {

constexpr const char* kOptionsWindow = "FormOpcImp";
constexpr const char* kColumnsWindow = "FormColsRep";
// Upper bound for any column width taken from the column set-up window.
constexpr double kMaxColumnWidth = 10000;

// Only spaces are trimmed; an all-blank string gives an empty one.
std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Reads a control of the options window as a number.
double number(const char* control) {
  return kit::getValue(kOptionsWindow, control).number();
}

// Names are one-based with three digits: i = 0 with "Cols_" gives "Cols_001".
std::string columnControl(const char* prefix, std::size_t i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03zu", i + 1);
  return prefix + std::string(buf);
}

template <typename T>
IniValue asList(const std::vector<T>& list) {
  std::vector<IniValue> items;
  for (const T& item : list) items.emplace_back(Value(item));
  return IniValue::list(std::move(items));
}

// The alignment combo of the column set-up: its items in order and the alignments they stand for.
const std::vector<std::string> kAlignNames{"Izquierda", "Derecha", "Centro"};
// Parallel to kAlignNames; combo items are numbered from 1.
constexpr int kAlignCodes[] = {kListLeft, kListRight, kListCentre};

int alignItem(int align) {
  const auto* at = std::find(std::begin(kAlignCodes), std::end(kAlignCodes), align);
  // An unknown alignment shows as item 1, Izquierda. kListCentre gives 3.
  return at == std::end(kAlignCodes) ? 1 : static_cast<int>(at - std::begin(kAlignCodes)) + 1;
}

int alignOfItem(double item) {
  const int i = static_cast<int>(item);
  // Any item outside 1 to 3 reads back as left.
  return i >= 1 && i <= 3 ? kAlignCodes[i - 1] : kListLeft;
}

const std::vector<const char*>& printerOnlyControls() {
  // These controls only make sense for printer or PDF output and are disabled for spreadsheet
  // destinations.
  static const std::vector<const char*> controls{
      "Impresora",      "CB_Orientacion", "Size",         "MargSup",     "MargIzq",
      "MargDer",        "MargInf",        "CKB_Borrador", "CKB_LogoRep", "CKB_ImpFechaHora",
      "CKB_ImpNroHoja", "CKB_ImpNomForm", "Pag"};
  return controls;
}

}  // namespace

// --- Settings --------------------------------------------------------------------------------

std::string FormListado::settingsFile() const {
  // Before a company is opened Path is the data root, whose file holds no report options.
  if (!companyIsOpen()) return "";
  const AppGral& app = oApp();
  // The settings file name is appended to the company path as it stands.
  return app.Path + app.ArchIniParam;
}

void FormListado::readOptions() {
  const std::string file = settingsFile();
  std::error_code ec;
  // With the option off, no company open or no file yet, the current values are kept.
  if (!lArchIniParam || file.empty() || !std::filesystem::exists(file, ec)) return;
  const kit::IniFile ini = kit::IniFile::load(file);
  auto readNumber = [&](const char* key, double& field) {
    // A missing key leaves its field untouched.
    if (auto text = ini.get(cSeccionParam, key)) field = iniParseNumber(*text);
  };
  readNumber("MargenSuperior", nMargSup);
  readNumber("MargenIzquierdo", nMargIzq);
  readNumber("MargenDerecho", nMargDer);
  readNumber("MargenInferior", nMargInf);
  readNumber("TamanoLetra", nSize);
  // A stored list is taken only while the report still has that many columns.
  auto readList = [&](const char* key, std::size_t count) -> std::optional<std::vector<Value>> {
    auto text = ini.get(cSeccionParam, key);
    // Lists are read only when lColsIniParam is set and the report has columns of that kind.
    if (!lColsIniParam || !text || count == 0) return std::nullopt;
    const IniValue list = iniParseList(*text);
    // A list of another length is ignored, so a report whose columns changed keeps its own
    // defaults.
    if (list.items.size() != count) return std::nullopt;
    std::vector<Value> values;
    for (const IniValue& item : list.items) values.push_back(item.scalar);
    return values;
  };
  // Each list is taken or dropped on its own; a stored aCols may pair with default titles.
  if (auto list = readList("aTit1", aTit1.size()))
    for (std::size_t i = 0; i < list->size(); ++i) aTit1[i] = (*list)[i].text();
  if (auto list = readList("aTit2", aTit2.size()))
    for (std::size_t i = 0; i < list->size(); ++i) aTit2[i] = (*list)[i].text();
  if (auto list = readList("aCols", aCols.size()))
    for (std::size_t i = 0; i < list->size(); ++i) aCols[i] = (*list)[i].number();
  if (auto list = readList("aAlin", aAlin.size()))
    for (std::size_t i = 0; i < list->size(); ++i) aAlin[i] = static_cast<int>((*list)[i].number());
}

void FormListado::writeOptions() {
  const std::string file = settingsFile();
  std::error_code ec;
  // Only an existing settings file is updated; no new file is created.
  if (file.empty() || !std::filesystem::exists(file, ec)) return;
  const bool written = kit::iniUpdate(file, [this](kit::IniFile& ini) {
    ini.set(cSeccionParam, "MargenSuperior", iniValueText(Value(nMargSup)));
    ini.set(cSeccionParam, "MargenIzquierdo", iniValueText(Value(nMargIzq)));
    ini.set(cSeccionParam, "MargenDerecho", iniValueText(Value(nMargDer)));
    ini.set(cSeccionParam, "MargenInferior", iniValueText(Value(nMargInf)));
    ini.set(cSeccionParam, "TamanoLetra", iniValueText(Value(nSize)));
    ini.set(cSeccionParam, "aTit1", iniValueText(asList(aTit1)));
    ini.set(cSeccionParam, "aTit2", iniValueText(asList(aTit2)));
    ini.set(cSeccionParam, "aCols", iniValueText(asList(aCols)));
    ini.set(cSeccionParam, "aAlin", iniValueText(asList(aAlin)));
  });
  // A failed update is reported with the file name; the options stay set in memory.
  if (!written) xMsgStop("No se pudieron guardar las opciones del listado en " + file);
}

bool FormListado::pageHasRoom(int nOrient, double nMargS, double nMargI, double nMargD,
                              double nMargB, double nLetra) const {
  // The page of the chosen printer; without one, the A4 page of a PDF file.
  PagePrinter probe;
  const std::string& printer = oApp().cPrinter;
  // An empty printer name selects the default page.
  probe.SelectPrinter(printer.empty() ? std::nullopt : std::optional(printer));
  probe.SetUnits(1);
  probe.SetDevMode(1, nOrient);
  const double height = probe.MaxRow - nMargS - nMargB;
  const double width = probe.MaxCol - nMargI - nMargD;
  // The arguments come in as top, left, right, bottom, size. Height is the page less top and
  // bottom, and width the page less left and right. Size 10 needs at least 5 of height and 1.5 of
  // width.
  return height >= std::trunc(nLetra / 2) && width >= LIST_NFACTOR(nLetra);
}

// --- Options dialog --------------------------------------------------------------------------

bool FormListado::OpcImp(const std::string& cSuffix) {
  AppGral& app = oApp();
  // Each opening starts from the system's default printer, dropping any earlier choice.
  app.cPrinter = printSystem().defaultPrinter();
  lImpFechaHora = app.lImpFechaHora;
  lImpNroHoja = app.lImpNroHoja;
  lImpNomForm = app.lImpNomForm;
  cLogoRep = app.cLogoRep;
  // The section is built from the form name only once; a later suffix does not rename it.
  if (cSeccionParam.empty()) cSeccionParam = cForm + cSuffix;
  // Must follow the section name, since readOptions reads from that section.
  readOptions();

  // w and hMensajes shape the controls defined below and are restored once the window is finished.
  const int savedW = w, savedMessages = hMensajes;
  w = 160;
  hMensajes = 2;
  bool confirmed = false;
  // The same confirm callback goes to FormMovs and FinFormMovs.
  auto confirm = [this, &confirmed] { ConfirmaOpcImp(confirmed); };
  FormMovs(kOptionsWindow, 400, 600, "Impresión: Destino y Opciones", confirm, true,
           [] { kit::setFocus(kOptionsWindow, "CB_DESTINO"); });
  const int width = 400 - wBorder - y;
  kit::addControl({.kind = kit::ControlKind::Frame,
                   .name = "L_DESTINO",
                   .rect = {y, x, width, 120},
                   .caption = "D&estino"});
  kit::addControl({.kind = kit::ControlKind::RadioGroup,
                   .name = "CB_DESTINO",
                   .rect = {y + 10, x + 20, width - 20, 4 * h},
                   .items = {"1.-Impresora", "2.-Planilla de Cálculos Excel",
                             "3.-Planilla de Cálculos OpenOffice.org Calc, LibreOffice Calc",
                             "4.-Archivo PDF"}});
  // PDF is stored as destination 1 with lPdf set, so nDestino alone never selects item 4 here.
  kit::setValue(kOptionsWindow, "CB_DESTINO", nDestino);
  kit::bind(kOptionsWindow, "CB_DESTINO", kit::EventKind::Change,
            [this](kit::Event&) { CambiaDestino(); });
  x += 125;
  const std::string printerName = app.cPrinter.empty() ? "Impresora predeterminada" : app.cPrinter;
  Btn_Vertical_Auto({{"Impresora", printerName, [this] { Impresora(); }, "Print"}});
  x += hBut + 5;
  CB_ComboBox("CB_Orientacion", std::nullopt,
              {"Orientación de la Hoja: Vertical", "Orientación de la Hoja: Horizontal"}, width,
              nOrientacion);
  Txb_Numero("MargSup", std::string("M&argen Superior (MM)"), "9999", {}, nMargSup);
  Txb_Numero("MargIzq", std::string("Ma&rgen Izquierdo (MM)"), "9999", {}, nMargIzq);
  Txb_Numero("MargDer", std::string("Ma&rgen Derecho (MM)"), "9999", {}, nMargDer);
  Txb_Numero("MargInf", std::string("Ma&rgen Inferior (MM)"), "9999", {}, nMargInf);
  Txb_Numero("Size", std::string("&Tamaño de la Letra"), "99", {}, nSize);
  CKB_CheckBox("CKB_Borrador", "Borrador", 320, lBorrador);
  CKB_CheckBox("CKB_LogoRep", "Imprime logo en el Reporte", width, lLogoRep);
  CKB_CheckBox("CKB_ImpFechaHora", "Imprime Fecha y Hora", width, lImpFechaHora);
  CKB_CheckBox("CKB_ImpNroHoja", "Imprime Nº de Hoja", width, lImpNroHoja);
  CKB_CheckBox("CKB_ImpNomForm", "Imprime Nombre del Formulario", width, lImpNomForm);
  Txb_Numero("Pag", std::string("Numerar Páginas Desde"), "9999999", {}, nFolio);
  Btn_Vertical_Auto(
      {{"ConfigColsRep", "Configurar Columnas del Reporte", [this] { ConfigColsRep(); }, "Edit"}});
  x += hBut;
  FinFormMovs(kOptionsWindow, confirm);
  w = savedW;
  hMensajes = savedMessages;
  // Runs after the window is finished so the printer-only controls start enabled or disabled to
  // match the selected destination.
  CambiaDestino();
  KXACTIVATE(kOptionsWindow);
  // Only ConfirmaOpcImp sets confirmed, and only once all its checks pass.
  return confirmed;
}

void FormListado::CambiaDestino() {
  const int destination = static_cast<int>(number("CB_DESTINO"));
  // PDF (item 4) is kept as printer destination 1 plus the lPdf flag.
  oApp().lPdf = destination == 4;
  nDestino = destination == 4 ? 1 : destination;
  // Printer and PDF keep the page controls enabled; both spreadsheet destinations disable them.
  const bool printer = destination == 1 || destination == 4;
  for (const char* control : printerOnlyControls())
    kit::setEnabled(kOptionsWindow, control, printer);
}

void FormListado::Impresora() {
  PagePrinter chooser;
  chooser.SelectPrinter(std::string());
  // A failed or empty choice leaves the current printer in place.
  if (chooser.Error != 0 || chooser.PrinterName.empty()) return;
  oApp().cPrinter = chooser.PrinterName;
  kit::setProperty(kOptionsWindow, "Impresora", "Caption", chooser.PrinterName);
}

void FormListado::ConfirmaOpcImp(bool& lConfirmed) {
  AppGral& app = oApp();
  const int destination = static_cast<int>(number("CB_DESTINO"));
  // Spreadsheet destinations need lDestino. Otherwise the radio goes back to printer and the
  // dialog stays open.
  if (!lDestino && (destination == 2 || destination == 3)) {
    xMsgStop("Opción no disponible. Solo puede seleccionar destino Impresora ó Archivo PDF");
    kit::setValue(kOptionsWindow, "CB_DESTINO", 1);
    kit::setFocus(kOptionsWindow, "CB_DESTINO");
    return;
  }
  // Any item other than 2 means portrait.
  const int orientation = static_cast<int>(number("CB_Orientacion")) == 2 ? 2 : 1;
  const double size = number("Size");
  const double top = number("MargSup"), left = number("MargIzq");
  const double right = number("MargDer"), bottom = number("MargInf");
  // Letter size and margins are checked only for printer or PDF, where they are used.
  if (destination == 1 || destination == 4) {
    if (size < 6) {
      xMsgStop("El Tamaño de la Letra debe ser de 6 o más.");
      kit::setFocus(kOptionsWindow, "Size");
      return;
    }
    if (!pageHasRoom(orientation, top, left, right, bottom, size)) {
      xMsgStop("Con esos márgenes no queda lugar en la hoja para imprimir una línea.");
      kit::setFocus(kOptionsWindow, "MargSup");
      return;
    }
  }
  // Fields change only after every check has passed, so a rejected entry leaves the form
  // untouched.
  nOrientacion = orientation;
  nSize = size;
  nMargSup = top;
  nMargIzq = left;
  nMargDer = right;
  nMargInf = bottom;
  lBorrador = kit::getValue(kOptionsWindow, "CKB_Borrador").logical();
  lLogoRep = kit::getValue(kOptionsWindow, "CKB_LogoRep").logical();
  lImpFechaHora = kit::getValue(kOptionsWindow, "CKB_ImpFechaHora").logical();
  lImpNroHoja = kit::getValue(kOptionsWindow, "CKB_ImpNroHoja").logical();
  lImpNomForm = kit::getValue(kOptionsWindow, "CKB_ImpNomForm").logical();
  nFolio = static_cast<int>(number("Pag"));
  nDestino = destination == 4 ? 1 : destination;
  app.lPdf = destination == 4;
  // The logo path is kept only when the logo box is checked.
  cLogoRep = lLogoRep ? app.cLogoRep : "";
  // Saves margins, size and the column lists, including any changes made in the column set-up
  // window.
  writeOptions();
  lConfirmed = true;
  kit::release(kOptionsWindow);
}

// --- Column set-up ---------------------------------------------------------------------------

void FormListado::ConfigColsRep() {
  // With no widths yet, each first-row title gets width 10.
  if (aCols.empty()) aCols.assign(aTit1.size(), 10);
  // Alignments are padded with 0 so every column has an entry.
  aAlin.resize(aCols.size(), 0);
  const AppGral& app = oApp();
  kit::WindowSpec spec{.name = kColumnsWindow,
                       .title =
                           "Reporte: Configuración de las Columnas (ancho, alineación, "
                           "texto encabezados)",
                       .width = windowRoom().width,
                       .height = windowRoom().height,
                       .closeBox = false,
                       .fontName = app.cFont,
                       .fontSize = app.nFontSize,
                       .icon = "PrintIcon"};
  // If the window cannot be defined nothing is shown.
  if (!kit::defineWindow(spec)) return;
  trackDefiningWindow();
  kit::addHotKey(kColumnsWindow, "Esc", [] { kit::release(kColumnsWindow); });
  kit::addHotKey(kColumnsWindow, "F10", [this] { ConfirmaConfigColsRep(); });
  kit::addHotKey(kColumnsWindow, "Down", [this] { TeclaAbajo(); });
  kit::addHotKey(kColumnsWindow, "Up", [this] { TeclaArriba(); });
  bindCalculatorKeys(kColumnsWindow, [this] { Calculadora(); });
  for (std::size_t i = 0; i < aCols.size(); ++i) {
    const int columnAlign = listingAlign(aAlin, i);
    const kit::Align align = columnAlign == kListRight    ? kit::Align::Right
                             : columnAlign == kListCentre ? kit::Align::Center
                                                          : kit::Align::Left;
    // Left and width are 0 here because ConfigColsRepCambiaAncho places every column's controls.
    kit::addControl({.kind = kit::ControlKind::TextBox,
                     .name = columnControl("Tit1_", i),
                     .rect = {0, 20, 0, h},
                     .align = align});
    kit::setValue(kColumnsWindow, columnControl("Tit1_", i), i < aTit1.size() ? aTit1[i] : "");
    // Second-row boxes exist only when the report has second titles; ConfigColsRepCambiaAncho
    // checks for them.
    if (!aTit2.empty()) {
      kit::addControl({.kind = kit::ControlKind::TextBox,
                       .name = columnControl("Tit2_", i),
                       .rect = {0, 40, 0, h},
                       .align = align});
      kit::setValue(kColumnsWindow, columnControl("Tit2_", i), i < aTit2.size() ? aTit2[i] : "");
    }
    kit::addControl({.kind = kit::ControlKind::NumberBox,
                     .name = columnControl("Cols_", i),
                     .rect = {0, 60, 0, h},
                     .mask = "99999"});
    kit::setValue(kColumnsWindow, columnControl("Cols_", i), aCols[i]);
    kit::bind(kColumnsWindow, columnControl("Cols_", i), kit::EventKind::Change,
              [this](kit::Event&) { ConfigColsRepCambiaAncho(); });
    kit::addControl({.kind = kit::ControlKind::ComboBox,
                     .name = columnControl("Alin_", i),
                     .rect = {0, 83, 0, h},
                     .items = kAlignNames});
    kit::setValue(kColumnsWindow, columnControl("Alin_", i), alignItem(columnAlign));
  }
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Ancho",
                   .rect = {5, 115, 600, h},
                   .caption = "Ancho de la Columna: 0=No se imprime la columna."});
  kit::setProperty(kColumnsWindow, "L_Ancho", "ForeColor", kit::rgb(0, 0, 255));
  // x and y are borrowed to place the buttons and restored afterwards.
  const int savedX = x, savedY = y;
  x = 145;
  y = 5;
  Btn_Horiz_Auto({{"Confirma", app.BtnConfirmaF10, [this] { ConfirmaConfigColsRep(); }, "Ok"},
                  {"Salir", app.BtnCancelaEsc, [] { kit::release(kColumnsWindow); }, "Exit"}},
                 2 * wBut + y + wBorder);
  x = savedX;
  y = savedY;
  kit::endDefine();
  // Lays the controls out before the window is shown.
  ConfigColsRepCambiaAncho();
  KXACTIVATE(kColumnsWindow);
}

void FormListado::ConfigColsRepCambiaAncho() {
  int left = 5;
  for (std::size_t i = 0; i < aCols.size(); ++i) {
    double width = kit::getValue(kColumnsWindow, columnControl("Cols_", i)).number();
    width = std::clamp(width, 0.0, kMaxColumnWidth);
    // Each column's width is used as pixels plus 40. Widths 10 and 0 put the first column at 5, 50
    // wide, and the second at 55, 40 wide, so a hidden column can still be edited.
    const int pixels = static_cast<int>(width) + 40;
    // All of a column's boxes share its left edge and width, so they stack as one column.
    for (const char* prefix : {"Tit1_", "Tit2_", "Cols_", "Alin_"}) {
      const std::string name = columnControl(prefix, i);
      if (!kit::controlExists(kColumnsWindow, name)) continue;
      kit::setProperty(kColumnsWindow, name, "Left", left);
      kit::setProperty(kColumnsWindow, name, "Width", pixels);
    }
    left += pixels;
  }
}

void FormListado::ConfirmaConfigColsRep() {
  for (std::size_t i = 0; i < aCols.size(); ++i) {
    // Titles are trimmed of spaces. Entries past the end of a title list are not stored.
    if (i < aTit1.size())
      aTit1[i] = trimmed(kit::getValue(kColumnsWindow, columnControl("Tit1_", i)).text());
    if (i < aTit2.size())
      aTit2[i] = trimmed(kit::getValue(kColumnsWindow, columnControl("Tit2_", i)).text());
    // Widths are clamped to 0 to kMaxColumnWidth; 0 hides the column.
    aCols[i] = std::clamp(kit::getValue(kColumnsWindow, columnControl("Cols_", i)).number(), 0.0,
                          kMaxColumnWidth);
    aAlin[i] = alignOfItem(kit::getValue(kColumnsWindow, columnControl("Alin_", i)).number());
  }
  // Values go only to the form's fields; they reach the settings file when the options dialog is
  // confirmed.
  kit::release(kColumnsWindow);
}

}  // namespace rd

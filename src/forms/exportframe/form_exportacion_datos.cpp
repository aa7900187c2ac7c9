/*
 * Shared machinery of the export screens: a modal preview grid of the exported rows, a
 * field-by-field view of one preview row with navigation, a copy of the preview to a workbook, and
 * the writing of export files into a folder the user chooses and the settings remember. The
 * preview's cells are kept as texts in aGrid_, and both the preview grid and the field view read
 * them through cellText. cPreview_ names the preview window only while MuestraTxt is running;
 * Navega does nothing outside that time. GrabaExportacion and GrabaArchivos write each file
 * through grabaArchivoCompleto, which tells the user about each failure.
 */
#include "forms/exportframe/form_exportacion_datos.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "common/helpers/convert.h"
#include "common/helpers/justify.h"
#include "common/helpers/text.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/ui/ui_host.h"
#include "value/cp1252.h"
#include "value/rounding.h"

namespace rd {
namespace {

constexpr const char* kDatosWin = "Form_Txt_Datos";
constexpr const char* kGrid = "Grid_1";
// Label of the extra last line of the field view, which carries the record's total length.
constexpr const char* kLongitud = "***Longitud del Registro (Sin Nº de línea)***";

// Seconds since midnight with hundredths, the point removed ("36125.42" -> "3612542").
std::string secondsDigits() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto sinceMidnight = now - floor<days>(now);
  // Milliseconds are cut to hundredths by integer division: 36125428 ms gives 3612542, printed as
  // 36125 and the zero-padded 42, so 36125.05 s keeps its "05". Midnight is taken on system_clock,
  // which counts UTC.
  const long hundredths =
      static_cast<long>(duration_cast<milliseconds>(sinceMidnight).count() / 10);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld%02ld", hundredths / 100, hundredths % 100);
  return buf;
}

// The grid's value read as a number is its selected 1-based row; callers treat anything below 1 as
// no selection.
int selectedRow(const std::string& win) {
  return static_cast<int>(kit::getValue(win, kGrid).number());
}

}  // namespace

FormExportacionDatos::FormExportacionDatos() = default;

// --- Preview -----------------------------------------------------------------------------------

void FormExportacionDatos::MuestraTxt(const std::string& cPath, const std::string& cTitle) {
  const AppGral& app = oApp();
  cPreview_ = oFormTxt + secondsDigits();
  // A window already open under this name gets fresh digits plus "_2", "_3" and so on, one try
  // after another, until no window has the name.
  for (int n = 2; kit::windowExists(cPreview_); ++n)
    cPreview_ = oFormTxt + secondsDigits() + "_" + std::to_string(n);
  cArch = cPath;
  cTituloPreview_ = cTitle;
  const std::string win = cPreview_;
  // Without a configured size the preview is 1024 by 700.
  const int width = app.nWidth > 0 ? app.nWidth : 1024;
  const int height = app.nHeight > 0 ? app.nHeight : 700;
  FormMovs(win, width, height, cTitle);
  Kx_StatusBar(cTitulo);
  const int gridHeight = height - hTitle - wBorder - kit::kStatusBarHeight - x - hBut - 2 * h;
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = kGrid, .rect = {y, x, width - 30, gridHeight}});
  std::vector<kit::GridColumn> columns;
  for (std::size_t i = 0; i < aEncabGrid.size(); ++i) {
    // A missing width defaults to 80, and only a justification of exactly 1 aligns right; any
    // other value, or none, aligns left.
    columns.push_back(
        {aEncabGrid[i], i < aAnchoGrid.size() ? aAnchoGrid[i] : 80,
         i < aJustifGrid.size() && aJustifGrid[i] == 1 ? kit::Align::Right : kit::Align::Left});
  }
  kit::setGridColumns(win, kGrid, columns);
  // Cells are asked for on demand; a row or column beyond aGrid_ shows as empty text.
  kit::setGridSource(win, kGrid,
                     [this](int row, int col) { return kit::GridCell(cellText(row, col)); });
  kit::setProperty(win, kGrid, "FontName", app.cFontBrowse);
  kit::setProperty(win, kGrid, "FontSize", app.nFontSizeBrowse);
  kit::setProperty(win, kGrid, "GridLines", !app.lNoLines);
  kit::setProperty(win, kGrid, "VScroll", !app.lNoVScroll);
  kit::bind(win, kGrid, kit::EventKind::DoubleClick, [this](kit::Event&) { VerDatos(); });
  kit::bind(win, kGrid, kit::EventKind::GotFocus, [this, win](kit::Event&) { Grid_GotFocus(win); });
  kit::bind(win, kGrid, kit::EventKind::LostFocus,
            [this, win](kit::Event&) { Grid_LostFocus(win); });
  x += gridHeight + h;
  std::vector<ButtonItem> buttons{{"Salir", app.BtnSalir, [win] { kit::release(win); }, "Exit"},
                                  {"VerDatos", "&Ver Datos", [this] { VerDatos(); }, ""}};
  // Both spreadsheet buttons appear only with lExcel; 2 and 3 choose the destination in
  // ExportaAExcel.
  if (lExcel) {
    buttons.push_back({"Excel", "Planilla &Excel", [this] { ExportaAExcel(2); }, "Excel"});
    buttons.push_back(
        {"Calc", "Planilla &OpenOffice/LibreOffice", [this] { ExportaAExcel(3); }, "Excel"});
  }
  Btn_Horiz_Auto(buttons, width - wBorder);
  kit::endDefine();
  aGrid_.clear();
  // Only a preview with lVirtual false is filled here. cPreview_ is already set, so LlenaGrid's
  // refresh reaches this window.
  if (!lVirtual) LlenaGrid();
  kit::setValue(win, "L_Mensajes", cPath.empty() ? cTitle : cTitle + ". Archivo: " + cPath);
  kit::setFocus(win, kGrid);
  kit::activate(win);
  // activate returns once the window is closed. Clearing the name then makes Navega a no-op until
  // the next preview.
  cPreview_.clear();
}

void FormExportacionDatos::MuestraBotones(const std::string& cWin, int nHeight,
                                          std::vector<ButtonItem> aButtons) {
  FormMovs(cWin, 640, nHeight, "Datos Exportados", [cWin] { kit::release(cWin); });
  // Salir is added after the caller's buttons, so it is the last of the stacked buttons.
  aButtons.push_back({"Salir", "Salir", [cWin] { kit::release(cWin); }, "Exit"});
  Btn_Vertical_Auto(aButtons);
  kit::endDefine();
  kit::activate(cWin);
}

void FormExportacionDatos::LlenaGrid() {
  aGrid_.clear();
  nConteo = 0;
  aGrid_.reserve(aTmp.size());
  for (const std::vector<Value>& row : aTmp) {
    std::vector<std::string> cells;
    cells.reserve(row.size());
    for (const Value& v : row) cells.push_back(DATOATEXTO(v));
    aGrid_.push_back(std::move(cells));
    ++nConteo;
    // Every 500 rows pending events are handled, so the window keeps repainting during a long
    // fill.
    if (nConteo % 500 == 0) kit::ui().processEvents();
  }
  // The grid is refreshed only while a preview is shown: nConteo rows, with row 1 selected when
  // there is any row.
  if (!cPreview_.empty()) kit::gridRefresh(cPreview_, kGrid, nConteo, nConteo > 0 ? 1 : 0, false);
}

std::string FormExportacionDatos::cellText(int nRow, int nCol) const {
  // Out-of-range 1-based indices give empty text instead of failing.
  if (nRow < 1 || nRow > static_cast<int>(aGrid_.size())) return {};
  const std::vector<std::string>& row = aGrid_[static_cast<std::size_t>(nRow - 1)];
  if (nCol < 1 || nCol > static_cast<int>(row.size())) return {};
  return row[static_cast<std::size_t>(nCol - 1)];
}

std::vector<std::vector<std::string>> FormExportacionDatos::lineasDatos(int nRow) const {
  std::vector<std::vector<std::string>> lines;
  std::size_t total = 0;
  for (std::size_t c = 0; c < aEncabGrid.size(); ++c) {
    const std::string text = cellText(nRow, static_cast<int>(c) + 1);
    const std::size_t length = utf8Length(text);
    // Each line is {header, text, length in characters}. The "Línea" column is listed but left out
    // of the total: Línea "1", CUIT "20123456789" and Nombre "ABC" give 14.
    if (aEncabGrid[c] != "Línea") total += length;
    lines.push_back({aEncabGrid[c], text, std::to_string(length)});
  }
  lines.push_back({kLongitud, "", std::to_string(total)});
  return lines;
}

void FormExportacionDatos::VerDatos() {
  const std::string preview = cPreview_;
  if (aGrid_.empty()) {
    xMsgInfo("No hay movimientos exportados para navegar");
    return;
  }
  const int row = selectedRow(preview);
  // Nothing is selected in the preview.
  if (row < 1) {
    xMsgInfo("Seleccione con el botón izquierdo del mouse una línea disponible de la grilla");
    return;
  }
  const AppGral& app = oApp();
  const std::string title =
      "Datos Exportados" + (cArch.empty() ? std::string() : ". Archivo: " + cArch);
  const int width = app.nWidth > 0 ? app.nWidth : 1024;
  const int height = app.nHeight > 0 ? app.nHeight : 700;
  FormMovs(kDatosWin, width, height, title);
  // This window has no status bar, so its grid is kit::kStatusBarHeight taller than the preview's.
  const int gridHeight = height - hTitle - wBorder - x - hBut - 2 * h;
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = kGrid, .rect = {y, x, width - 30, gridHeight}});
  kit::setGridColumns(kDatosWin, kGrid,
                      {{"Dato", 400}, {"Valor", 400}, {"Longitud", 100, kit::Align::Right}});
  // Reads aDatos_, which refreshDatos replaces on each move, so the same source serves every row
  // shown.
  kit::setGridSource(kDatosWin, kGrid, [this](int r, int c) -> kit::GridCell {
    if (r < 1 || r > static_cast<int>(aDatos_.size()) || c < 1 || c > 3) return {};
    return aDatos_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
  });
  x += gridHeight + h;
  Btn_Horiz_Auto({{"Salir", app.BtnSalir, [] { kit::release(kDatosWin); }, "Exit"},
                  {"Primero", "Primero", [this] { Navega(1); }, "first"},
                  {"Anterior", "Anterior", [this] { Navega(2); }, "previous"},
                  {"Siguiente", "Siguiente", [this] { Navega(3); }, "next"},
                  {"Ultimo", "Ultimo", [this] { Navega(4); }, "last"}},
                 width - wBorder);
  kit::endDefine();
  // The lines are built before the buttons are set, both from the preview's selected row.
  refreshDatos(row);
  setNavButtons(row, static_cast<int>(aGrid_.size()));
  kit::setFocus(kDatosWin, kGrid);
  kit::activate(kDatosWin);
}

void FormExportacionDatos::refreshDatos(int nRow) {
  aDatos_ = lineasDatos(nRow);
  kit::gridRefresh(kDatosWin, kGrid, static_cast<int>(aDatos_.size()), 1, false);
}

void FormExportacionDatos::setNavButtons(int nRow, int nRows) {
  // On row 1, Primero and Anterior are off; on the last row, Siguiente and Ultimo are off; with a
  // single row, all four are off.
  const bool notFirst = nRow > 1;
  const bool notLast = nRow < nRows;
  kit::setEnabled(kDatosWin, "Primero", notFirst);
  kit::setEnabled(kDatosWin, "Anterior", notFirst);
  kit::setEnabled(kDatosWin, "Siguiente", notLast);
  kit::setEnabled(kDatosWin, "Ultimo", notLast);
}

void FormExportacionDatos::Navega(int nMode) {
  const int rows = static_cast<int>(aGrid_.size());
  if (rows == 0 || cPreview_.empty()) return;
  // Starts from the preview's selection, taken as row 1 when nothing is selected.
  int row = std::max(1, selectedRow(cPreview_));
  switch (nMode) {
    case 1:
      row = 1;
      break;
    case 2:
      // Moves are clamped: with 5 rows, Siguiente on row 5 stays on row 5. Any mode other than 1,
      // 2 or 3 goes to the last row.
      row = std::max(1, row - 1);
      break;
    case 3:
      row = std::min(rows, row + 1);
      break;
    default:
      row = rows;
      break;
  }
  // The preview's selection moves first; the field view follows only while its window is open.
  kit::setValue(cPreview_, kGrid, row);
  if (kit::windowExists(kDatosWin)) {
    refreshDatos(row);
    setNavButtons(row, rows);
  }
}

void FormExportacionDatos::ExportaAExcel(int nDestinoPlanilla) {
  const std::string win = cPreview_;
  if (aGrid_.empty()) {
    xMsgInfo("No hay Datos para generar la Planilla");
    return;
  }
  MuestraMensajes("", false, true);
  // The window's controls stay disabled while the workbook is built and are enabled again whether
  // or not it was finished.
  FORMDISABLEALLCONTROLS(win);
  // Any destination other than 3 is taken as 2.
  nDestino = nDestinoPlanilla == 3 ? 3 : 2;
  Crear_Excel();
  kit::Worksheet* sheet = &oExcel->addSheet("Detalle");
  nFila = 1;
  nColu = 1;
  // Row 1 holds the title and row 2 the headers, so the data start on row 3.
  sheet->setText(nFila, 1, cTitulo);
  FilaNegrita_Excel(sheet, nFila);
  ++nFila;
  for (std::size_t c = 0; c < aEncabGrid.size(); ++c) {
    sheet->setText(nFila, static_cast<int>(c) + 1, aEncabGrid[c]);
  }
  FilaNegrita_Excel(sheet, nFila);
  FilaBorde_Excel(sheet, nFila);
  for (std::size_t r = 0; r < aGrid_.size(); ++r) {
    ++nFila;
    const std::vector<std::string>& row = aGrid_[r];
    for (std::size_t c = 0; c < row.size(); ++c) {
      sheet->setText(nFila, static_cast<int>(c) + 1, row[c]);
    }
    // A row is bold only when one of its cells equals cTextTotales exactly.
    if (std::find(row.begin(), row.end(), cTextTotales) != row.end()) {
      FilaNegrita_Excel(sheet, nFila);
    }
    FilaBorde_Excel(sheet, nFila);
    // The status text starts at the first row (r = 0) and then updates every 100 rows, handling
    // pending events each time.
    if (r % 100 == 0) {
      kit::ui().setStatusText(1, "Línea: " + std::to_string(r + 1));
      kit::ui().processEvents();
    }
  }
  kit::ui().setStatusText(1, "");
  // Only as many columns as there are headers are auto-sized; cells beyond them keep the default
  // width.
  for (std::size_t c = 0; c < aEncabGrid.size(); ++c) {
    ColAnchoAutom_Excel(sheet, static_cast<int>(c) + 1);
  }
  const bool done = Fin_Excel();
  FORMENABLEALLCONTROLS(win);
  // The message line names the workbook only when Fin_Excel reports success; otherwise the
  // messages are cleared.
  if (done) {
    kit::setValue(win, "L_Mensajes", "Datos Exportados. Archivo: " + cArchExcel);
  } else {
    BorraMensajes();
  }
}

// --- File --------------------------------------------------------------------------------------

std::string FormExportacionDatos::carpetaRecordada(const std::string& cSection) {
  const std::string& ini = oApp().ArchIni;
  // Without a settings file no folder is remembered, and recuerdaCarpeta writes nothing.
  if (ini.empty()) return {};
  return kit::iniReadString(ini, cSection, "ArchExport", "");
}

void FormExportacionDatos::recuerdaCarpeta(const std::string& cSection,
                                           const std::string& cFolder) {
  const std::string& ini = oApp().ArchIni;
  if (!ini.empty()) kit::iniWriteString(ini, cSection, "ArchExport", cFolder);
}

std::string FormExportacionDatos::rutaArchivo(const std::string& cFolder,
                                              const std::string& cFileName, bool lCollapse) {
  std::string path = trimBlanks(cFolder) + "/" + cFileName;
  if (lCollapse) {
    // Searching again from the same position collapses any run of slashes: the folder "/" gives
    // "//name" and then "/name", and "C:/exp/" gives "C:/exp/f.txt".
    for (std::size_t i = path.find("//"); i != std::string::npos; i = path.find("//", i)) {
      path.erase(i, 1);
    }
  }
  return path;
}

void FormExportacionDatos::AvisaExcedidos(const std::vector<std::string>& aExcedidos) {
  InformaLista(
      "Los siguientes valores no caben en su campo: los importes se graban con asteriscos y los "
      "códigos con sus primeros dígitos:",
      aExcedidos);
}

std::string FormExportacionDatos::nombreArchivoSeguro(const std::string& cName) {
  std::string name;
  for (char c : cName) {
    if (c == '/' || c == '\\') {
      name += '_';
    } else if (static_cast<unsigned char>(c) >= 32 && c != 127) {
      name += c;
    }
  }
  // Runs of dots are replaced pair by pair from the left: "a/../b" becomes "a_.._b" and then
  // "a___b", and "..." becomes "_.".
  for (std::size_t i = name.find(".."); i != std::string::npos; i = name.find("..", i)) {
    // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    name.replace(i, 2, "_");
#pragma GCC diagnostic pop
  }
  return name;
}

std::string FormExportacionDatos::sinGuiones(const std::string& cCuit) {
  std::string digits;
  for (char c : cCuit)
    if (c != '-') digits += c;
  // Trimmed after the hyphens go, so "20-12345678-9 " gives "20123456789".
  return trimBlanks(digits);
}

std::string FormExportacionDatos::cuitArchivo() {
  return nombreArchivoSeguro(sinGuiones(oApp().Cuit));
}

void FormExportacionDatos::InformaLista(const std::string& cLead,
                                        const std::vector<std::string>& aItems) {
  if (aItems.empty()) return;
  std::string text = cLead;
  // Each item starts on a line of its own, after the lead text.
  for (const std::string& item : aItems) text += oApp().Rcarro + item;
  xMsgInfo(text);
}

bool grabaArchivoCompleto(FormBase& form, const std::string& cPath, const std::string& cBytes) {
  const std::string reason = writeWholeFile(cPath, cBytes);
  if (reason.empty()) return true;
  const std::string& br = oApp().Rcarro;
  // The stop box names the path and the reason writeWholeFile gave.
  form.xMsgStop("No se pudo grabar el archivo:" + br + cPath + br + reason);
  return false;
}

bool FormExportacionDatos::GuardaTxt(const std::string& cPath, const std::string& cBytes) {
  return grabaArchivoCompleto(*this, cPath, cBytes);
}

FormExportacionDatos::Result FormExportacionDatos::GrabaExportacion(const std::string& cSection,
                                                                    const std::string& cFileName,
                                                                    const ExportText& text,
                                                                    const std::string& cCaption,
                                                                    bool lCollapse) {
  Result result;
  // An empty text is reported and gives Outcome::Empty without asking for a folder.
  if (text.empty()) {
    xMsgInfo(kNoHayDatos);
    return result;
  }
  const ResultadoArchivos written =
      GrabaArchivos(cSection, {{cFileName, text.bytes()}}, cCaption, lCollapse);
  result.outcome = written.outcome;
  // The path is kept even when the write failed, but cArch is set only after a good write, so only
  // a written file is named in the preview.
  if (!written.rutas.empty()) result.path = written.rutas.front();
  if (result.outcome == Outcome::Written) cArch = result.path;
  return result;
}

FormExportacionDatos::ResultadoArchivos FormExportacionDatos::GrabaArchivos(
    const std::string& cSection, const std::vector<Archivo>& aFiles, const std::string& cCaption,
    bool lCollapse) {
  ResultadoArchivos result;
  // The folder dialog opens on the folder remembered for this section.
  const std::string folder =
      trimBlanks(kit::ui().chooseFolder(cCaption, carpetaRecordada(cSection)));
  if (folder.empty()) {
    xMsgInfo("Operación Cancelada");
    // A cancelled dialog gives Outcome::Cancelled with no paths.
    return result;
  }
  result.outcome = Outcome::Written;
  // Each file is tried even after an earlier one failed; a single failure makes the outcome
  // Failed.
  for (const Archivo& file : aFiles) {
    const std::string path = rutaArchivo(folder, file.nombre, lCollapse);
    result.rutas.push_back(path);
    if (GuardaTxt(path, file.bytes)) {
      result.escritos.push_back(path);
    } else {
      result.outcome = Outcome::Failed;
    }
  }
  // The folder is remembered only when every file was written.
  if (result.outcome == Outcome::Written) recuerdaCarpeta(cSection, folder);
  return result;
}

// The minus sign takes one of the nWidth places, so a negative number's digits are padded only to
// nWidth - 1: if the number's text is 12.5, width 8 gives "-00012.5".
std::string FormExportacionDatos::ExportaConvAString(double nValue, int nWidth,
                                                     const std::string& cSep) {
  // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  std::string text = nValue < 0
                         ? "-" + RJUST(Value(plainNumber(std::fabs(nValue))), "0", nWidth - 1)
                         : RJUST(Value(plainNumber(nValue)), "0", nWidth);
#pragma GCC diagnostic pop
  // The separator is swapped after padding, so the width does not change: "-00012.5" becomes
  // "-00012,5".
  if (cSep == ",") {
    for (char& c : text)
      if (c == '.') c = ',';
  }
  return text;
}

}  // namespace rd

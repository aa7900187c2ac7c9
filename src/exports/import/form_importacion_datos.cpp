/*
 * Imports rows from a spreadsheet into one dictionary table. New gathers the table's dictionary
 * entries into aDes in column order; the column-editing methods remove, restore and move entries
 * and renumber the kept ones as sheet columns 1, 2, 3. Reading has two halves: PreparaLectura
 * checks the choices, and CargaFilas converts each cell of the chosen rows by its entry's type
 * into aDatos. That happens either directly through LeeFilas or, from the window, after lectura_
 * has read the workbook. Inserta pairs aDatos with aCampos and inserts row by row, and
 * ConfirmaDatos reports the refused rows.
 */
#include "exports/import/form_importacion_datos.h"

#include <algorithm>
#include <utility>

#include "common/helpers/convert.h"
#include "common/sheetcells/sheet_cells.h"
#include "core/app/app_gral.h"
#include "data/dictionary/dictionary.h"
#include "data/sql/sql.h"
#include "exports/import/refused_rows.h"
#include "kit/gui/gui.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/ui/ui_host.h"

namespace rd {
namespace {

constexpr const char* kWindow = "oForm";
constexpr const char* kDatos = "Form_Datos";
constexpr const char* kGrid = "Grid_1";
// Used by both the data window's title and its status bar, followed by the workbook path.
constexpr const char* kRecolectado = "Datos Recolectado de la Planilla: ";

}  // namespace

void FormImportacionDatos::New(const std::string& cTable, const std::string& cTitle) {
  // aDes keeps only entries whose Alias equals the upper-cased table name. The pointers refer to
  // oApp().aDicc's own entries, so the column edits change those entries in place.
  cArea = upperAscii(cTable);
  cTitulo = "Importar Datos de: " + cTitle;
  cTituloLst = "Formato de la Planilla para Importar: " + cTitle;
  aTit1 = {"", "Col", "Tipo Dato", "Longitud", "Decimales", "Descripción", "Ejemplo"};
  aDes.clear();
  for (DiccField& f : oApp().aDicc)
    if (f.Alias == cArea) aDes.push_back(&f);
  // Stable, so entries with the same PosCampo keep their dictionary order.
  std::stable_sort(aDes.begin(), aDes.end(), [](const DiccField* a, const DiccField* b) {
    return a->PosCampo < b->PosCampo;
  });
}

// --- Column editing ----------------------------------------------------------------------------

void FormImportacionDatos::OrdenaCols() {
  // Removed entries get PosCampo 0 and the others 1, 2, 3 in list order. For example, entries A, B
  // (removed), C become 1, 0, 2, so C is read from the sheet's second column.
  int column = 0;
  for (DiccField* f : aDes) f->PosCampo = f->Baja == 1 ? 0 : ++column;
}

int FormImportacionDatos::EliminaColumna(int nRow) {
  if (nRow < 1 || nRow > static_cast<int>(aDes.size())) {
    xMsgInfo("Debe seleccionar una Columna de la lista.");
    return 0;
  }
  DiccField* f = aDes[static_cast<std::size_t>(nRow - 1)];
  // Toggles the removed flag, so the same button both removes and restores the entry.
  f->Baja = f->Baja == 1 ? 0 : 1;
  OrdenaCols();
  return nRow;
}

int FormImportacionDatos::SubirColumna(int nRow) {
  if (nRow < 1 || nRow > static_cast<int>(aDes.size())) {
    xMsgInfo("Debe seleccionar una Columna de la lista.");
    return 0;
  }
  if (nRow == 1) {
    xMsgInfo("Ya no es posible subir mas la Columna");
    return 0;
  }
  // Swaps with the entry above; renumbering then gives the moved entry the lower column number,
  // and the returned row keeps it selected.
  std::swap(aDes[static_cast<std::size_t>(nRow - 2)], aDes[static_cast<std::size_t>(nRow - 1)]);
  OrdenaCols();
  return nRow - 1;
}

int FormImportacionDatos::BajarColumna(int nRow) {
  if (nRow < 1 || nRow > static_cast<int>(aDes.size())) {
    xMsgInfo("Debe seleccionar una Columna de la lista.");
    return 0;
  }
  if (nRow == static_cast<int>(aDes.size())) {
    xMsgInfo("Ya no es posible bajar mas la Columna.");
    return 0;
  }
  std::swap(aDes[static_cast<std::size_t>(nRow - 1)], aDes[static_cast<std::size_t>(nRow)]);
  OrdenaCols();
  return nRow + 1;
}

// The entries actually read, in list order. The PosCampo > 0 test also leaves out entries that the
// dictionary placed at 0 before any renumbering.
std::vector<DiccField*> FormImportacionDatos::kept() const {
  std::vector<DiccField*> out;
  for (DiccField* f : aDes)
    if (f->Baja != 1 && f->PosCampo > 0) out.push_back(f);
  return out;
}

// --- Reading -----------------------------------------------------------------------------------

namespace {

// Reads the whole workbook synchronously. On failure, sheets is empty and error holds the reason.
kit::WorkbookRead readNow(const std::string& path) {
  kit::WorkbookRead read;
  read.sheets = kit::readWorkbook(path, &read.error);
  return read;
}

}  // namespace

std::vector<std::string> FormImportacionDatos::Hojas(const std::string& cPath, bool lCalc) {
  return NombresDeHojas(readNow(cPath), lCalc);
}

std::vector<std::string> FormImportacionDatos::NombresDeHojas(const kit::WorkbookRead& read,
                                                              bool lCalc) {
  if (!read.sheets) {
    xMsgStop("No se pudo leer la planilla " + std::string(lCalc ? "Calc." : "Excel.") +
             oApp().Rcarro + "Tipo de Error: " + read.error);
    return {};
  }
  std::vector<std::string> names;
  // Calc documents are listed by 1-based number rather than by name; either way, the list order is
  // what the sheet position in nHoja refers to.
  for (std::size_t k = 0; k < read.sheets->size(); ++k)
    names.push_back(lCalc ? std::to_string(k + 1) : (*read.sheets)[k].name);
  return names;
}

bool FormImportacionDatos::LeeFilas() {
  return PreparaLectura() && CargaFilas(readNow(cArch));
}

bool FormImportacionDatos::PreparaLectura() {
  // The checks run in this order and stop at the first failure, after its message.
  if (aDes.empty()) {
    xMsgInfo("No hay estructura para los datos a Importar.");
    return false;
  }
  if (cArch.empty()) {
    xMsgInfo("Seleccione una planilla a Importar.");
    return false;
  }
  if (nHoja < 1) {
    xMsgInfo("Seleccione una hoja de la planilla a Importar.");
    return false;
  }
  // Cleared before the read, so a failed read leaves no rows from an earlier one.
  aDatos.clear();
  // A reversed range is accepted: from 10 to 3 becomes 3 to 10.
  if (nHasta < nDesde) std::swap(nDesde, nHasta);
  return true;
}

bool FormImportacionDatos::CargaFilas(const kit::WorkbookRead& read) {
  const auto& sheets = read.sheets;
  // nHoja is 1-based and already at least 1; a number beyond the sheet count is reported as a
  // missing sheet.
  if (!sheets || nHoja > static_cast<int>(sheets->size())) {
    xMsgStop("No se pudo leer la planilla " + std::string(lCalc_ ? "Calc." : "Excel.") +
             oApp().Rcarro + "Tipo de Error: " +
             (sheets ? "la hoja " + std::to_string(nHoja) + " no existe" : read.error));
    return false;
  }
  const kit::ReadSheet& sheet = (*sheets)[static_cast<std::size_t>(nHoja - 1)];
  const std::vector<DiccField*> columns = kept();
  aCampos.clear();
  for (const DiccField* f : columns) aCampos.push_back(f->Campo);
  if (!columns.empty()) {
    // Both limits are inclusive, and every row in range is kept, even an empty one. So aDatos[k]
    // is sheet row nDesde + k, which the refused-row report relies on.
    for (int row = nDesde; row <= nHasta; ++row) {
      // Every 100 rows the status bar shows the row and pending events are processed, so a long
      // read keeps the window responsive.
      if (row % 100 == 0) {
        kit::ui().setStatusText(1, "Linea: " + std::to_string(row));
        kit::ui().processEvents();
      }
      std::vector<Value> values;
      for (const DiccField* f : columns) {
        // PosCampo is the 1-based sheet column. An absent cell reaches CHEQUEATIPO as null,
        // together with the entry's type, length and decimals.
        const std::optional<kit::ReadCell> cell = sheet.cell(row, f->PosCampo);
        values.push_back(CHEQUEATIPO(cell ? &*cell : nullptr, f->Tipo, f->Longitud, f->Deci));
      }
      aDatos.push_back(std::move(values));
    }
  }
  // For Calc sources this notice is shown whatever the outcome.
  if (lCalc_) xMsgInfo("Importación de datos finalizada.");
  // Having no kept columns also ends here, since then no row is read.
  if (aDatos.empty()) {
    xMsgInfo("No existen Datos para Importar.");
    return false;
  }
  return true;
}

std::vector<RefusedRow> FormImportacionDatos::Inserta() {
  std::vector<Row> rows;
  rows.reserve(aDatos.size());
  for (const std::vector<Value>& values : aDatos) {
    Row row;
    // Values pair with aCampos by position; if the two counts differ, only the shorter length is
    // used.
    for (std::size_t k = 0; k < aCampos.size() && k < values.size(); ++k)
      row.set(aCampos[k], values[k]);
    rows.push_back(std::move(row));
  }
  // The callback gets each row's 0-based position, so the count is shown at the 100th, 200th and
  // later rows, and events are processed there.
  return SQLINSERTCADAFILA(cArea, rows, [](std::size_t k) {
    if ((k + 1) % 100 == 0) {
      kit::ui().setStatusText(1, std::to_string(k + 1));
      kit::ui().processEvents();
    }
  });
}

// --- Guide -------------------------------------------------------------------------------------

void FormImportacionDatos::Reporte() {
  cTitulo2 = cTituloLst;
  // Seven columns, matching the seven values of each aTmp row; the fourth and fifth, Longitud and
  // Decimales, get alignment 2.
  aCols = {0, 5, 5, 5, 5, 15, 15};
  aAlin = {0, 0, 0, 2, 2, 0, 0};
  aEncabs = {cTituloLst};
  aTmp.clear();
  // Removed entries are listed too, and their column comes from PosCampo 0.
  for (const DiccField* f : aDes)
    aTmp.push_back({"", NUMACOLEXCEL(f->PosCampo), CTIPODATO(f->Tipo), f->Longitud, f->Deci,
                    f->Detalle, f->Ejemplo});
  // When Repo_Config returns false, nothing is printed.
  if (!Repo_Config(aTmp)) return;
  Repo_Inicio();
  for (const auto& row : aTmp) {
    aLineaImp = row;
    Repo_Linea("f0");
  }
  Repo_Fin();
}

// --- Windows -----------------------------------------------------------------------------------

void FormImportacionDatos::refreshGrid(int nSelected) {
  // Redraws the column grid with one line per entry and selects nSelected, where 0 means none.
  kit::gridRefresh(kWindow, kGrid, static_cast<int>(aDes.size()), nSelected, false);
}

void FormImportacionDatos::enableControls(bool lEnabled) {
  for (const char* c : {"Origen", "Arch", "Hojas", "dLin", "hLin", kGrid, "Elimina", "Subir",
                        "Bajar", "Reporte", "Confirma"})
    kit::setEnabled(kWindow, c, lEnabled);
}

void FormImportacionDatos::Muestra() {
  const AppGral& app = oApp();
  // Falls back to 1024 by 700 when the application has no size set.
  const int width = app.nWidth > 0 ? app.nWidth : 1024;
  const int height = app.nHeight > 0 ? app.nHeight : 700;
  x = 5;
  FormMovs(kWindow, width, height, cTitulo, [this] { ConfirmaImportar(); });
  Kx_StatusBar(cTitulo);
  Lbl_Titulo("L_Origen", "Origen");
  RG_RadioGroup(
      "Origen",
      {"1.-Planilla de Cálculos Excel", "2.-Planilla de Cálculos OpenOffice/LibreOffice Calc"}, 400,
      1);
  Btn_SeleccArchXLS("Arch", "Planilla", "", [this] { LlenaHojas(); });
  CB_ComboBox("Hojas", std::string("Hoja de la Planilla"), {}, 250);
  Txb_Numero("dLin", std::string("Desde la Fila Nº"), "999999", {}, 1);
  Txb_Numero("hLin", std::string("Hasta la Fila Nº"), "999999", {}, 1);
  Lbl_Label("L_Orden", "Los Datos se Importarán en el orden de columnas que abajo se detalla.",
            600);
  Kx_Linea();
  // The grid takes the height left after the title, the border, the status bar, the controls
  // already placed up to x, the buttons and three spacings.
  const int gridHeight = height - hTitle - wBorder - kit::kStatusBarHeight - x - hBut - 3 * h;
  kit::addControl({.kind = kit::ControlKind::Grid,
                   .name = kGrid,
                   .rect = {y, x, width - wBut - 3 * wBorder - 10, gridHeight}});
  const std::vector<int> widths{10, 40, 70, 60, 70, 300, 300};
  std::vector<kit::GridColumn> columns;
  for (std::size_t k = 0; k < aTit1.size(); ++k)
    columns.push_back(
        {aTit1[k], widths[k], k == 3 || k == 4 ? kit::Align::Right : kit::Align::Left});
  kit::setGridColumns(kWindow, kGrid, columns);
  kit::setGridSource(kWindow, kGrid, [this](int row, int col) -> kit::GridCell {
    // Rows and columns are 1-based. Column 1 shows "No" for removed entries, column 2 shows
    // NUMACOLEXCEL of PosCampo, and columns 4 and 5 are right-aligned.
    if (row < 1 || row > static_cast<int>(aDes.size())) return {};
    const DiccField* f = aDes[static_cast<std::size_t>(row - 1)];
    switch (col) {
      case 1:
        return f->Baja == 1 ? "No" : "";
      case 2:
        return NUMACOLEXCEL(f->PosCampo);
      case 3:
        return CTIPODATO(f->Tipo);
      case 4:
        return std::to_string(f->Longitud);
      case 5:
        return std::to_string(f->Deci);
      case 6:
        return f->Detalle;
      case 7:
        return f->Ejemplo;
      default:
        return {};
    }
  });
  const int saveY = y;
  // y moves to the right edge for the vertical button column and is restored afterwards, so the
  // form continues below the grid.
  y = width - wBut - 2 * wBorder - 5;
  auto selected = [] { return static_cast<int>(kit::getValue(kWindow, kGrid).number()); };
  Btn_Vertical({{"Elimina", "Elimina/Restaura",
                 [this, selected] {
                   // The edit methods return 0 when nothing changed, so the grid is refreshed,
                   // with the moved entry selected, only after a real change.
                   if (int row = EliminaColumna(selected())) refreshGrid(row);
                 },
                 ""},
                {"Subir", "Subir",
                 [this, selected] {
                   if (int row = SubirColumna(selected())) refreshGrid(row);
                 },
                 ""},
                {"Bajar", "Bajar",
                 [this, selected] {
                   if (int row = BajarColumna(selected())) refreshGrid(row);
                 },
                 ""},
                {"Reporte", "Guía", [this] { Reporte(); }, ""}});
  y = saveY;
  x += gridHeight + h;
  FinFormMovs(kWindow, [this] { ConfirmaImportar(); });
  // Selects the first entry, or nothing when the table has no entries.
  refreshGrid(aDes.empty() ? 0 : 1);
  kit::activate(kWindow);
  lectura_.stop();  // the window closed while a workbook was read
}

void FormImportacionDatos::LlenaHojas() {
  // Value 2 of the radio group is the Calc origin; it decides the file filter, the sheet naming
  // and the messages.
  lCalc_ = kit::getValue(kWindow, "Origen").number() == 2;
  const char* kind =
      lCalc_ ? "Planilla OpenOffice/LibreOffice Calc a Importar" : "Planilla Excel a Importar";
  const std::string path =
      kit::ui().chooseOpenFile("Seleccione Archivo", "", {{kind, lCalc_ ? "*.*" : "*.Xls*"}});
  if (path.empty()) {
    xMsgInfo("Debe seleccionar una planilla a Importar.");
    return;
  }
  // The origin is locked once a file is chosen, so lCalc_ keeps matching that file.
  kit::setEnabled(kWindow, "Origen", false);
  kit::setValue(kWindow, "L_Arch", path);
  cArch = path;
  // The window paints while the workbook is read, and takes no input but the reading's cancel;
  // its sheets come once it is read.
  lectura_.start(
      kit::Work(), kWindow, path,
      [this, lCalc = lCalc_](kit::WorkbookRead read) {
        const std::vector<std::string> names = NombresDeHojas(read, lCalc);
        kit::setItems(kWindow, "Hojas", names);
        // The first sheet is preselected whenever the workbook has any.
        if (!names.empty()) kit::setValue(kWindow, "Hojas", 1);
      },
      {}, "Salir");
}

void FormImportacionDatos::ConfirmaImportar() {
  // The sheet is the combo's selected position, 1-based, in the order NombresDeHojas produced.
  nHoja = static_cast<int>(kit::getValue(kWindow, "Hojas").number());
  nDesde = static_cast<int>(kit::getValue(kWindow, "dLin").number());
  nHasta = static_cast<int>(kit::getValue(kWindow, "hLin").number());
  // Controls are disabled before the checks and enabled again if the checks fail.
  enableControls(false);
  if (!PreparaLectura()) {
    enableControls(true);
    return;
  }
  // From here to the end box of the inserts the window takes no input but the reading's cancel.
  lectura_.start(
      kit::Work(), kWindow, cArch, [this](kit::WorkbookRead read) { MuestraDatos(read); },
      [this] { enableControls(true); }, "Salir");
}

void FormImportacionDatos::MuestraDatos(const kit::WorkbookRead& read) {
  if (!CargaFilas(read)) {
    enableControls(true);
    return;
  }
  // The first 19 characters of cTitulo are exactly "Importar Datos de: ", the prefix New put
  // there. So the title becomes that prefix, then kRecolectado, then the path.
  FormMovs(kDatos, 800, 500, cTitulo.substr(0, 19) + kRecolectado + cArch,
           [this] { ConfirmaDatos(); });
  Kx_StatusBar(kRecolectado + cArch);
  const int gridHeight = 500 - hTitle - wBorder - kit::kStatusBarHeight - x - hBut - 2 * h;
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = kGrid, .rect = {y, x, 800 - 30, gridHeight}});
  std::vector<kit::GridColumn> columns;
  for (const DiccField* f : kept())
    columns.push_back({f->Detalle, std::max(60, 9 * static_cast<int>(f->Detalle.size())),
                       f->Tipo == "N" ? kit::Align::Right : kit::Align::Left});
  kit::setGridColumns(kDatos, kGrid, columns);
  kit::setGridSource(kDatos, kGrid, [this](int row, int col) -> kit::GridCell {
    if (row < 1 || row > static_cast<int>(aDatos.size())) return {};
    const auto& values = aDatos[static_cast<std::size_t>(row - 1)];
    if (col < 1 || col > static_cast<int>(values.size())) return {};
    return DATOATEXTO(values[static_cast<std::size_t>(col - 1)]);
  });
  x += gridHeight + h;
  FinFormMovs(kDatos, [this] { ConfirmaDatos(); });
  kit::gridRefresh(kDatos, kGrid, static_cast<int>(aDatos.size()), 1, false);
  kit::activate(kDatos);
  // The main window is enabled again while the data window stays open for confirmation.
  enableControls(true);
}

void FormImportacionDatos::ConfirmaDatos() {
  // Disabled first, so the same rows cannot be inserted twice from this window.
  for (const char* c : {kGrid, "Confirma"}) kit::setEnabled(kDatos, c, false);
  const std::vector<RefusedRow> refused = Inserta();
  const std::string& br = oApp().Rcarro;
  std::string text = "Proceso de Importación." + br + "Finalizada.";
  if (!refused.empty()) {
    // Imported rows are the rows read minus the refused ones: 120 rows with 3 refused report 117
    // and 3. refusedRowsText gets nDesde to turn 0-based positions into sheet rows.
    text += br + "Filas importadas: " + std::to_string(aDatos.size() - refused.size()) +
            ". Filas rechazadas: " + std::to_string(refused.size()) + "." + br +
            refusedRowsText(refused, nDesde, aDes) + br +
            "El detalle de cada fila rechazada quedó en el registro de errores SQL.";
  }
  xMsgInfo(text);
  kit::release(kDatos);
}

}  // namespace rd

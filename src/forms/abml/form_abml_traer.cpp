// FormABML: copying a row from another company, and the journal-entry numbers.
#include <filesystem>

#include "common/helpers/convert.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "forms/abml/abml_internal.h"
#include "forms/abml/form_abml.h"
#include "forms/base/window_room.h"
#include "kit/gui/gui.h"

namespace rd {
namespace {

// Every kit call here addresses the modal window by this name, and TraerDatos returns at once
// while it exists, so only one copy is ever open.
constexpr const char* kTraerWin = "oFormTraerDatos";

// Wraps a table name in double quotes for the SELECT, doubling each quote inside it: ab"c becomes
// "ab""c".
std::string quotedName(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

// Builds the modal window: the company grid above, the selected company's rows below, two search
// boxes and the buttons; the data window's "Traer" button stays disabled while it is built.
void FormABML::TraerDatos() {
  if (kit::windowExists(kTraerWin)) return;
  const AppGral& app = oApp();
  const std::string dataWin = cFormDatos;
  KXDISABLE(dataWin, "Traer");
  // The company list is read again on each opening, so the grid sees folders or rights added since
  // the last opening.
  traerEmpresas_ = companiesUserMayOpen();
  // x, y and w are the layout cursor shared with Lbl_Titulo and Txb_TextBox; they are saved here
  // and restored after endDefine so the data window's own layout is left as it was.
  const int saveX = x, saveY = y, saveW = w;
  const std::string title = "Traer Datos de: " + cTitulo + ". Desde otra Empresa";
  kit::WindowSpec spec;
  spec.name = kTraerWin;
  spec.kind = kit::WindowKind::Modal;
  spec.title = title;
  const WindowRoom room = windowRoom();
  spec.width = room.width;
  spec.height = room.height;
  spec.fontName = app.cFont;
  spec.fontSize = app.nFontSize;
  if (!kit::defineWindow(spec)) return;
  trackDefiningWindow();
  kit::addHotKey(kTraerWin, "F10", [this] { ConfirmaTraerDatos(); });
  kit::addHotKey(kTraerWin, "Esc", [] { kit::release(kTraerWin); });
  // Here x advances downward and y is the left edge, as the rects {y, x, width, height} show.
  x = y = 5;
  fittedMessageLine(title);
  const int width = room.width - 2 * wBorder - 10;
  // The two grids share what the message line leaves to them, their titles (two rows each), the
  // search boxes, the buttons and the status bar.
  const int below = 2 * 2 * h + 2 * 5 + 2 * h + hBut + kit::kStatusBarHeight + 5;
  // Each grid gets half of the height left after the title, the current top and `below`; with h
  // 20, hBut 30 and a status bar 20 high, below is 80 + 10 + 40 + 30 + 20 + 5 = 185.
  const int gridHeight = (room.height - hTitle - x - below) / 2;
  Lbl_Titulo("L_Empresas", "Empresas", 1, width);
  x += h;
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = "Grid_Empre", .rect = {y, x, width, gridHeight}});
  // The third column has width 0, so it is not visible, and its cells repeat the CUIT.
  kit::setGridColumns(kTraerWin, "Grid_Empre",
                      {{"C.U.I.T.", 150, kit::Align::Left},
                       {"Empresa", width - 190, kit::Align::Left},
                       {"", 0, kit::Align::Left}});
  // Grid rows are 1-based; a row outside the list gets an empty cell.
  kit::setGridSource(kTraerWin, "Grid_Empre", [this](int row, int col) {
    if (row < 1 || row > static_cast<int>(traerEmpresas_.size())) return kit::GridCell();
    const CompanyRef& c = traerEmpresas_[row - 1];
    return kit::GridCell(col == 1 ? c.cuit : col == 2 ? c.name : c.cuit);
  });
  // Moving to another company reloads the lower grid from that company's database.
  kit::bind(kTraerWin, "Grid_Empre", kit::EventKind::RowChange,
            [this](kit::Event&) { TraerDatosTabla(); });
  x += gridHeight + 5;
  Lbl_Titulo("L_Datos",
             "Datos de " + cTitulo +
                 "  ***Podrá realizar una búsqueda por código ó por nombre tipeando en las "
                 "casillas de abajo ***",
             1, width);
  x += h;
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = "Grid_Datos", .rect = {y, x, width, gridHeight}});
  kit::setGridColumns(
      kTraerWin, "Grid_Datos",
      {{"Código", 100, kit::Align::Right}, {"Nombre", width - 140, kit::Align::Left}});
  kit::setGridSource(kTraerWin, "Grid_Datos", [this](int row, int col) {
    if (row < 1 || row > static_cast<int>(aSqlTraerDatos.size())) return kit::GridCell();
    const Row& r = aSqlTraerDatos[row - 1];
    // Column 1 shows the code field, any other column the name field, both as text.
    return kit::GridCell(KX_CONVASTR(r.get(col == 1 ? cCampoCod : cCampoNom)));
  });
  kit::bind(kTraerWin, "Grid_Datos", kit::EventKind::DoubleClick,
            [this](kit::Event&) { ConfirmaTraerDatos(); });
  kit::bind(kTraerWin, "Grid_Datos", kit::EventKind::Enter,
            [this](kit::Event&) { ConfirmaTraerDatos(); });
  x += gridHeight + 5;
  w = 180;
  Txb_TextBox("Codigo", 20, "Búsqueda por Código", "Ingrese el Código a buscar", {}, "", -1,
              [this] { TraerDatos_BuscaPorCodigo(); });
  Txb_TextBox("Nombre", 60, "Búsqueda por Nombre", "Ingrese el Nombre a buscar", {}, "", -1,
              [this] { TraerDatos_BuscaPorNombre(); });
  Btn_Horiz_Auto({{"Confirma", app.BtnConfirmaF10, [this] { ConfirmaTraerDatos(); }, "Ok"},
                  {"Salir", app.BtnSalir, [] { kit::release(kTraerWin); }, "Exit"}},
                 2 * 200 + y + wBorder);
  kit::addControl({.kind = kit::ControlKind::StatusBar, .name = "StatusBar"});
  kit::endDefine();
  x = saveX, y = saveY, w = saveW;
  const int companies = static_cast<int>(traerEmpresas_.size());
  // nPosGridEmpre keeps the row confirmed last time; if the list shrank below it, selection falls
  // back to row 1, or to 0 when there are no companies (remembered 5 with 3 companies gives 1).
  if (nPosGridEmpre > companies) nPosGridEmpre = companies > 0 ? 1 : 0;
  kit::gridRefresh(kTraerWin, "Grid_Empre", companies, nPosGridEmpre, false);
  // The rows stay loaded between openings, so the table is read only when none are held.
  if (aSqlTraerDatos.empty()) TraerDatosTabla();
  kit::activate(kTraerWin);
  KXENABLE(dataWin, "Traer");
}

// Reloads both row lists from the company selected in Grid_Empre; clearing them first leaves the
// lower grid empty when no company is selected or its database is missing.
void FormABML::TraerDatosTabla() {
  const int row = static_cast<int>(kit::getValue(kTraerWin, "Grid_Empre").number());
  aSqlTraerDatos.clear();
  aSqlTraerDatoscArea2.clear();
  if (row >= 1 && row <= static_cast<int>(traerEmpresas_.size())) {
    const std::string cuit = traerEmpresas_[row - 1].cuit;
    namespace fs = std::filesystem;
    // The database lives at <root>/<cuit>/<cuit>.db; the error_code overload turns a filesystem
    // error into the "not found" message instead of an exception.
    const fs::path file = fs::path(oApp().PathRaiz) / cuit / (cuit + ".db");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
      const std::string& br = oApp().Rcarro;
      xMsgInfo("No es posible traer datos desde la Empresa Seleccionada." + br + br +
               "Ingrese a la Empresa desde la cual quiere traer datos para que el sistema "
               "actualice el formato de las bases de datos");
    } else {
      DbHandle connection;
      if (SQLOPEN(connection, file.string())) {
        // Whole tables are read through the other company's connection; lTraerDatoscArea2 marks
        // that the second table was loaded too.
        aSqlTraerDatos = SQLQUERY(cArea, "SELECT * FROM " + quotedName(cArea), {}, &connection);
        if (!cArea2.empty()) {
          aSqlTraerDatoscArea2 =
              SQLQUERY(cArea2, "SELECT * FROM " + quotedName(cArea2), {}, &connection);
          lTraerDatoscArea2 = true;
        }
      }
      traerCuit_ = cuit;
    }
  }
  const int count = static_cast<int>(aSqlTraerDatos.size());
  // Selects the first row, or none when the table came back empty.
  kit::gridRefresh(kTraerWin, "Grid_Datos", count, count > 0 ? 1 : 0, false);
}

namespace {

// Selects the first row whose column text, trimmed and in upper case, begins with the box's text.
void selectByPrefix(const ResultSet& rows, const std::string& column, const std::string& box) {
  // The box text is trimmed and upper-cased, but the column values are only upper-cased, so " ab "
  // matches "ABC" and not " ABC"; empty text leaves the selection alone.
  const std::string text = abml::upper(abml::trim(kit::getValue(kTraerWin, box).text()));
  if (text.empty()) return;
  for (size_t i = 0; i < rows.size(); ++i) {
    // rfind at position 0 is a prefix test, and the first match in table order wins.
    if (abml::upper(KX_CONVASTR(rows[i].get(column))).rfind(text, 0) == 0) {
      kit::gridRefresh(kTraerWin, "Grid_Datos", static_cast<int>(rows.size()),
                       static_cast<int>(i) + 1, false);
      return;
    }
  }
  // No row matched: beep only when sounds are enabled.
  if (oApp().lSonidos) kit::beep(64);
}

}  // namespace

void FormABML::TraerDatos_BuscaPorCodigo() {
  selectByPrefix(aSqlTraerDatos, cCampoCod, "Codigo");
}

void FormABML::TraerDatos_BuscaPorNombre() {
  selectByPrefix(aSqlTraerDatos, cCampoNom, "Nombre");
}

// Both grid positions are stored so the next opening returns to the same company; without a valid
// data row the window just closes and nothing is copied.
void FormABML::ConfirmaTraerDatos() {
  nPosGridEmpre = static_cast<int>(kit::getValue(kTraerWin, "Grid_Empre").number());
  nPosGridDatos = static_cast<int>(kit::getValue(kTraerWin, "Grid_Datos").number());
  if (nPosGridDatos < 1 || nPosGridDatos > static_cast<int>(aSqlTraerDatos.size())) {
    kit::release(kTraerWin);
    return;
  }
  // The chosen row is copied without its kNroReg field, and ValorCod takes its code before the
  // copy is handed over in aEleTraerDatos.
  Row chosen = aSqlTraerDatos[nPosGridDatos - 1];
  chosen.erase(kNroReg);
  ValorCod = chosen.get(cCampoCod);
  aEleTraerDatos = chosen;
  // Set from whether a second table exists, not from whether it was loaded.
  lTraerDatoscArea2 = !cArea2.empty();
  kit::release(kTraerWin);
  TraeDatos();
}

// Fills the data form from the held row (AsignaDatos before AsignaFormDatos), then enables the
// code box, preferring a "T_"-prefixed control when the form has one, and marks the form modified.
void FormABML::TraeDatos() {
  AsignaDatos(cArea);
  AsignaFormDatos();
  const std::string key =
      kit::controlExists(cFormDatos, "T_" + cCampoCod) ? "T_" + cCampoCod : cCampoCod;
  KXENABLE(cFormDatos, key);
  lModif = true;
}

// --- Journal-entry numbers -----------------------------------------------------------------------

void FormABML::Sql_BuscaAsiento() {
  // Looks up the entry by NroAut and MarcaAut; when it is gone both numbers drop to 0, so the next
  // Sql_NroAsi call allocates fresh ones.
  Row where;
  where.set("NroAut", nNroAut);
  where.set("MarcaAut", cMarcaAut);
  const ResultSet rows = SQLSELECT("Asient", {"NroAsi"}, where);
  if (rows.empty()) {
    nNroAsi = nNroAut = 0;
  } else {
    nNroAsi = rows.front().get("NroAsi").number();
  }
}

// Does nothing when entries are summarised; if either number is 0, the next free NroAsi and NroAut
// are both taken from Asient, otherwise the existing entry is looked up again and this call may
// leave both at 0.
void FormABML::Sql_NroAsi() {
  if (oApp().lAsientosResumen) return;
  if (nNroAut == 0 || nNroAsi == 0) {
    nNroAsi = ProximoCodigo("Asient", "NroAsi");
    nNroAut = ProximoCodigo("Asient", "NroAut");
  } else {
    Sql_BuscaAsiento();
  }
}

}  // namespace rd

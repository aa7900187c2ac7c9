/*
 * Implements the stored-SQL-query screen on top of FormABML. The constructor sets the table,
 * columns and window sizes, Datos lays out the record window, and Asigna gives a new record the
 * next free code. Choosing a table in the combo runs SeleccArea, which loads that table's
 * dictionary fields into aStru; Grid_1 reads them cell by cell. Running the statement fills
 * aResultado, and takeColumns then derives aColumnas and aAlin from it, so takeColumns must follow
 * every new result before ImprimeReporte or VerResultados reads those lists.
 */
#include "forms/sqltool/tsql.h"

#include "common/helpers/convert.h"
#include "core/app/app_gral.h"
#include "data/dictionary/schema.h"
#include "forms/menu/menu.h"
#include "kit/gui/gui.h"

namespace rd {
namespace {

// The results window's name, used both to create it and to address its grid and its "Salir"
// button.
constexpr const char* kVerWin = "FormVer";

// The database file shown for a table: the one the data layer opened for its folder, or the
// folder key itself for the accounting tables.
std::string databaseOf(const std::string& dir) {
  const AppGral& app = oApp();
  if (dir == "Path") return app.cArchdbCuit;
  if (dir == "PathRaiz") return app.cArchdbRaiz;
  // Any other folder key, including an empty one, is shown as it stands.
  return dir;
}

}  // namespace

TSql::TSql() {
  const AppGral& app = oApp();
  cTitulo = "Consultas SQL";
  cArea = cPermiso = "TSql";
  cCampoCod = "Cod";
  cCampoNom = "Consulta";
  aCampos = {"Cod", "Nom", "Consulta"};
  aEncabs = {"Código", "Nombre de la Consulta", "SQL SELECT"};
  aAnchos = {55, 350, 400};
  aJustif = {1, 0, 0};
  oForm = "Form_TSql";
  cFormDatos = "Form_TSql_Child";
  nWidth = nFormWidth = app.nWidth;
  nHeight = nFormHeight = app.nHeight;
  lAbm = lNavega = lImpriMov = lFormDatos_StatusBar = lFormDatosMensajes = true;
  cVideo = videoAddress("Ejemplo de como generar consultas SQL");
}

// The default record has the next code of cArea and an empty name and statement, and it is set
// before Sql_Asigna runs.
void TSql::Asigna(int nKey, int nRow) {
  aReg =
      Row{{"Cod", Value(ProximoCodigo(cArea, "Cod"))}, {"Nom", Value("")}, {"Consulta", Value("")}};
  Sql_Asigna(nKey, nRow);
}

void TSql::Datos(int nKey, int nRow) {
  const std::string win = cFormDatos;
  // Both lists are rebuilt on each call, so combo positions match aNomTablas one to one;
  // SeleccArea indexes both with the position minus one.
  aTablas.clear();
  aNomTablas.clear();
  for (const DiccTable& t : sqlToolTables()) {
    aTablas.push_back(t.Descrip);
    aNomTablas.push_back(t.Alias);
  }
  // Grid_1 stays empty until a table is chosen.
  aStru.clear();
  // Saves the layout cursor before the code, name and combo boxes advance it, so the final x is
  // never above where this window's rows began.
  const int top = x;
  Txb_Cod("Cod", "999999", "Có&digo", nKey);
  Txb_TextBox("Nom", 200, "Nomb&re", "Ingrese un Nombre para la Consulta");
  CB_ComboBox("Tablas", "Tablas", aTablas, 600, 0, [this] { SeleccArea(); });

  // Left: the columns of the chosen table; right: the statement and its button.
  const int half = (nFormWidth - 30) / 2;
  const int bodyTop = x;
  // The space left below the combo once the title, three button heights and three control heights
  // are taken off, never less than 150.
  const int bodyHeight = std::max(150, nFormHeight - bodyTop - hTitle - 3 * hBut - 3 * h);
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_NombreTabla",
                   .rect = {5, bodyTop, half, 2 * h}});
  kit::addControl({.kind = kit::ControlKind::Grid,
                   .name = "Grid_1",
                   .rect = {5, bodyTop + 2 * h, half, bodyHeight - 2 * h}});
  kit::setGridColumns(win, "Grid_1", {{"Nombre", 150}, {"Tipo Dato", 65}, {"Descripción", 400}});
  // Cells are pulled on demand, so the grid shows whatever aStru holds at its last refresh.
  kit::setGridSource(win, "Grid_1",
                     [this](int r, int c) { return kit::GridCell(LlenaGrid_1(r, c)); });
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Consulta",
                   .rect = {half + 15, bodyTop, half, h},
                   .caption = "Consulta SQL: SELECT"});
  kit::addControl({.kind = kit::ControlKind::EditBox,
                   .name = "Consulta",
                   .rect = {half + 15, bodyTop + h, half, bodyHeight - h - hBut - 5},
                   .maxLength = 100000});
  // The statement's lines take the arrows while it is being written.
  kit::bind(win, "Consulta", kit::EventKind::GotFocus,
            [this, win](kit::Event&) { Grid_GotFocus(win); });
  kit::bind(win, "Consulta", kit::EventKind::LostFocus, [this, win](kit::Event&) {
    if (!kit::isReleasing(win)) Grid_LostFocus(win);
  });
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Ejecutar",
                   .rect = {half + 15, bodyTop + bodyHeight - hBut, 200, hBut},
                   .caption = "&Ejecutar Consulta"});
  // The button uses mode 2 (show); the argument-less InformeMov override uses mode 1 (print).
  kit::bind(win, "Ejecutar", kit::EventKind::Click, [this](kit::Event&) { InformeMov(2); });
  x = std::max(top, bodyTop + bodyHeight + 5);
  Asigna(nKey, nRow);
}

std::string TSql::LlenaGrid_1(int nRow, int nCol) const {
  // Rows are 1-based, and an out-of-range row gives an empty cell. Column 1 is the name, column 2
  // the type text, and any other column the detail.
  if (nRow < 1 || nRow > static_cast<int>(aStru.size())) return {};
  const DiccField& f = aStru[static_cast<size_t>(nRow - 1)];
  if (nCol == 1) return f.Campo;
  if (nCol == 2) return CTIPODATO(f.Tipo);
  return f.Detalle;
}

void TSql::SeleccArea() {
  const std::string win = cFormDatos;
  // The combo value is a 1-based position; 0 or a position past the list leaves the label and grid
  // unchanged.
  const int pos = static_cast<int>(kit::getValue(win, "Tablas").number());
  if (pos < 1 || pos > static_cast<int>(aNomTablas.size())) return;
  const std::string& alias = aNomTablas[static_cast<size_t>(pos - 1)];
  aStru = SQLESTRUCTURATABLADICC(alias);
  // Read again at the same position, which relies on sqlToolTables returning the tables in the
  // order Datos listed them.
  const DiccTables tables = sqlToolTables();
  const std::string dir = tables[static_cast<size_t>(pos - 1)].Dir;
  kit::setProperty(win, "L_NombreTabla", "Caption",
                   "B.D: " + databaseOf(dir) + oApp().Rcarro + "Tabla: " + alias);
  // The current row is 1, or 0 when the table has no fields.
  kit::gridRefresh(win, "Grid_1", static_cast<int>(aStru.size()), aStru.empty() ? 0 : 1, false);
}

void TSql::takeColumns() {
  aColumnas.clear();
  aCols.clear();
  aAlin.clear();
  // Columns come from the first row's keys, so an empty result leaves all three lists empty.
  if (aResultado.empty()) return;
  const Row& first = aResultado.front();
  for (const auto& [key, value] : first) {
    if (key == "NroReg") continue;
    aColumnas.push_back(key);
    aCols.push_back(20);
    // Alignment is judged by the first row's value only: 2 (right) for a number, 0 (left)
    // otherwise.
    aAlin.push_back(value.isNumber() ? 2 : 0);
  }
}

void TSql::InformeMov(int nMode) {
  const std::string text = kit::getValue(cFormDatos, "Consulta").text();
  const SqlToolResult result = runSqlToolStatement(text);
  // On either failure a stop box is shown and the previous aResultado and columns are kept.
  if (result.outcome == SqlToolOutcome::Invalid) {
    xMsgStop(kSqlInvalida);
    return;
  }
  if (result.outcome == SqlToolOutcome::NoData) {
    xMsgStop(kSqlSinDatos);
    return;
  }
  aResultado = result.rows;
  takeColumns();
  if (nMode == 1)
    ImprimeReporte();
  else
    VerResultados();
}

void TSql::ImprimeReporte() {
  const std::string win = cFormDatos;
  // The control list is taken once, so exactly the same controls are re-enabled at the end.
  const std::vector<std::string> controls = kit::controlNames(win);
  for (const std::string& c : controls) kit::setEnabled(win, c, false);
  // The report takes cTitulo as its title (the query's name) and aTit1 as its headings, so both
  // are saved here and restored afterwards.
  const std::string savedTitle = cTitulo;
  const std::vector<std::string> savedTit1 = aTit1;
  cTitulo = kit::getValue(win, "Nom").text();
  aTit1 = aColumnas;
  aEncabs.clear();
  nDestino = 2;
  ListRows rows;
  // Each line is built in aColumnas order so its values line up with the headings in aTit1.
  for (const Row& row : aResultado) {
    std::vector<Value> line;
    for (const std::string& c : aColumnas) line.push_back(row.get(c));
    rows.push_back(std::move(line));
  }
  if (Repo_Config(rows)) {
    Repo_Inicio();
    // A countdown in the status bar: with 3 rows it shows 3, 2 and then 1.
    int left = static_cast<int>(rows.size());
    for (const auto& line : rows) {
      ProgresoEnStatusBar(1, std::to_string(left--));
      aLineaImp = line;
      Repo_Linea("f0");
    }
    Repo_Fin();
  }
  cTitulo = savedTitle;
  aTit1 = savedTit1;
  // Reset to the constructor's headings rather than to a saved copy.
  aEncabs = {"Código", "Nombre de la Consulta", "SQL SELECT"};
  for (const std::string& c : controls) kit::setEnabled(win, c, true);
}

std::string TSql::LlenaGrid_Resultado(int nRow, int nCol) const {
  if (nRow < 1 || nRow > static_cast<int>(aResultado.size())) return {};
  if (nCol < 1 || nCol > static_cast<int>(aColumnas.size())) return {};
  // Both indexes are 1-based; the cell is the text of the row's value under that column.
  return DATOATEXTO(aResultado[static_cast<size_t>(nRow - 1)].get(aColumnas[nCol - 1]));
}

void TSql::VerResultados() {
  const AppGral& app = oApp();
  FormMovs(kVerWin, app.nWidth, app.nHeight, "Consultas SQL");
  std::vector<kit::GridColumn> columns;
  for (size_t i = 0; i < aColumnas.size(); ++i)
    columns.push_back({aColumnas[i], 20 * 8, aAlin[i] == 2 ? kit::Align::Right : kit::Align::Left});
  kit::addControl({.kind = kit::ControlKind::Grid,
                   .name = "oGrid",
                   .rect = {y, x, app.nWidth - 30, app.nHeight - x - hTitle - 3 * hBut}});
  kit::setGridColumns(kVerWin, "oGrid", columns);
  kit::setGridSource(kVerWin, "oGrid",
                     [this](int r, int c) { return kit::GridCell(LlenaGrid_Resultado(r, c)); });
  FinFormMovs(kVerWin);
  kit::setProperty(kVerWin, "Salir", "Caption", app.BtnSalir);
  const int n = static_cast<int>(aResultado.size());
  // The grid gets n rows, with the last row as the current one.
  kit::gridRefresh(kVerWin, "oGrid", n, n, false);
  kit::activate(kVerWin);
}

void installSqlTool() {
  // Each selection builds a fresh TSql and opens it in ABM mode; the option's text is ignored.
  registerMenuOption("TSql", [](const std::string&) { TSql().New(true); });
  registerMenuOption("SqlVerifStruct", [](const std::string&) { SQLVERIFSTRUCT(); });
}

}  // namespace rd

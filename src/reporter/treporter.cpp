/*
 * Implements the report designer on top of FormABML: the constructor sets up the browse of stored
 * reports and the parallel lists of data sources, Datos lays out the data window, and Asigna then
 * AsignaFormDatos load the record, its stored columns and sorts and the source's fields. The
 * column editor writes straight into the selected entry of aColumnas through GuardaGrid_2, and
 * CambiaGrid_2 loads another column into it. loadingEditor_ is shared by these methods: it is set
 * while values are put into controls, so the change callbacks those controls fire return at once.
 * GrabaModif writes the columns and the report row in one transaction. ImprimeReporte checks the
 * design, reads and builds the lines through the report_run functions and prints them with the
 * listing engine, swapping the browse's title and headings out for the run and restoring them
 * afterwards.
 */
#include "reporter/treporter.h"

#include <algorithm>

#include "common/helpers/convert.h"
#include "core/app/app_gral.h"
#include "data/dictionary/schema.h"
#include "forms/menu/menu.h"
#include "kit/gui/gui.h"
#include "reporter/report_filter.h"
#include "reporter/report_run.h"

namespace rd {
namespace {

// Combo items in the order of RepColumn::Alin, where 1 is left, 2 centre and 3 right; this is why
// Alin is clamped to 1..3 whenever it is shown or stored.
const std::vector<std::string> kAlineaciones{"Izquierda", "Centro", "Derecha"};

// Ties a checkbox's control name and caption to the RepColumn flag it edits, through a pointer to
// member, so Datos, CambiaGrid_2 and GuardaGrid_2 can treat all four summaries in one loop.
struct SummaryBox {
  const char* name;
  const char* caption;
  bool RepColumn::*flag;
};
constexpr SummaryBox kSummaryBoxes[] = {
    {"TotalCol", "Imprime el Total para la Columna", &RepColumn::Total},
    {"MinimoCol", "Imprime el Mínimo para la Columna", &RepColumn::Minimo},
    {"MaximoCol", "Imprime el Máximo para la Columna", &RepColumn::Maximo},
    {"PromedioCol", "Imprime el Promedio para la Columna", &RepColumn::Promedio},
};

// Cell of Grid_2 or Grid_3 for the 1-based row: grid column 1 shows the "Delete" picture only for
// an element marked deleted, every other column shows the field's description, and a row outside
// 1..size gives an empty cell.
kit::GridCell markedCell(const std::vector<RepColumn>& list, int nRow, int nCol) {
  if (nRow < 1 || nRow > static_cast<int>(list.size())) return {};
  const RepColumn& c = list[static_cast<size_t>(nRow - 1)];
  if (nCol == 1) {
    kit::GridCell cell;
    if (c.deleted) cell.picture = "Delete";
    return cell;
  }
  return kit::GridCell(c.field.Detalle);
}

// A column's alignment (1 left, 2 centre, 3 right) as the listing engine takes it.
int listingAlignment(int alin) {
  // For example Alin 3 gives kListRight; any value other than 2 or 3, including 0, falls back to
  // left.
  return alin == 3 ? kListRight : alin == 2 ? kListCentre : kListLeft;
}

}  // namespace

TReporter::TReporter() {
  const AppGral& app = oApp();
  cTitulo = "Generador de Reportes";
  cArea = "Reporter";
  cPermiso = "TReporter";
  cCampoCod = "Cod";
  cCampoNom = "Nom";
  // aCampos, aEncabs, aAnchos and aJustif are parallel, with one entry per browse column.
  aCampos = {"Cod", "Nom", "Alias", "Titulo"};
  aEncabs = {"Código", "Nombre", "Fuente de Datos", "Título del Reporte"};
  aAnchos = {55, 450, 300, 450};
  aJustif = {1, 0, 0, 0};
  oForm = "Form_TReporter";
  cFormDatos = "Form_TReporter_Child";
  cForm = "Form_TReporter";
  // The columns are the report's as designed: the options kept for the last report run (whatever
  // report it was) must not replace their titles, widths or alignments.
  lColsIniParam = false;
  // Both the window and the form take the application's size.
  nWidth = nFormWidth = app.nWidth;
  nHeight = nFormHeight = app.nHeight;
  lAbm = lNavega = lSigueAltas = lImpriMov = true;
  lImpri = false;
  // aAreas and aAreaAlias are filled in step, so a 1-based combo position picks the matching alias
  // in SeleccArea and loadSource.
  for (const DiccTable& t : reporterSources()) {
    aAreas.push_back(t.Descrip);
    aAreaAlias.push_back(t.Alias);
  }
}

// Browse column 3 is Alias, in the order of aCampos; its cell shows the source's description
// instead of the alias, and every other cell falls back to the base class.
std::string TReporter::LlenaGridDatosSql(int nRow, int nCol) {
  if (nCol == 3 && nRow >= 1 && nRow <= static_cast<int>(aDatosSql.size()))
    return FUENTEDATOS_DESCRIP(aDatosSql[static_cast<size_t>(nRow - 1)].get("Alias").text());
  return FormABML::LlenaGridDatosSql(nRow, nCol);
}

// --- Data window -------------------------------------------------------------------------------

void TReporter::Datos(int nKey, int nRow) {
  const std::string win = cFormDatos;
  Txb_Cod("Cod", "999999", "Có&digo", nKey);
  Txb_TextBox("Nom", 100, "Nomb&re", "Ingrese un Nombre para el Reporte");
  CB_ComboBox("Area", "&Fuente de Datos", aAreas, 600, 0, [this] { SeleccArea(); });
  Txb_TextBox("Titulo", 100, "&Título del Reporte", "Ingrese un Título para el Reporte");

  // In this window x is the vertical cursor and y the horizontal one, which is how the editor is
  // placed below Grid_2 further down.
  const int top = x + 5;
  // Three equal panels across the window. For example, a width of 1000 gives 320 each, with the
  // panels starting at 5, 335 and 665.
  const int third = (nFormWidth - 40) / 3;
  // Leaves room below the grids for the title bar and three button heights; the grids are never
  // shorter than 120.
  const int bottom = nFormHeight - hTitle - 3 * hBut - 30;
  const int buttonTop = bottom - hBut;
  const int gridHeight = std::max(120, buttonTop - top - 5);
  // Adds a 45-wide button that tab does not stop at and that runs `action` on click.
  auto button = [&](const std::string& name, const std::string& caption, int left, int top2,
                    std::function<void()> action) {
    kit::addControl({.kind = kit::ControlKind::Button,
                     .name = name,
                     .rect = {left, top2, 45, hBut},
                     .caption = caption,
                     .tabStop = false});
    kit::bind(win, name, kit::EventKind::Click, [action](kit::Event&) { action(); });
  };

  // Left: the source's fields.
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = "Grid_1", .rect = {5, top, third, gridHeight}});
  kit::setGridColumns(win, "Grid_1", {{"Tipo Dato", 80}, {"Descripción", third - 100}});
  kit::setGridSource(win, "Grid_1",
                     [this](int r, int c) { return kit::GridCell(LlenaGrid_1(r, c)); });
  button("AgregaCol", "→", 5, buttonTop, [this] { AgregaColumna(); });
  button("EliminaCol", "X", 55, buttonTop, [this] { EliminaColumna(); });
  button("SubeCol", "↑", 105, buttonTop, [this] { SubirColumna(); });
  button("BajaCol", "↓", 155, buttonTop, [this] { BajarColumna(); });

  // Middle: the printed columns and their editor.
  const int mid = 15 + third;
  // Grid_2 gives up eight control heights to the editor placed below it, and is kept at least 80
  // tall.
  const int editorRows = 8 * h;
  kit::addControl({.kind = kit::ControlKind::Grid,
                   .name = "Grid_2",
                   .rect = {mid, top, third, std::max(80, gridHeight - editorRows)}});
  kit::setGridColumns(win, "Grid_2", {{"", 25}, {"Columnas del Reporte", third - 45}});
  kit::setGridSource(win, "Grid_2", [this](int r, int c) { return LlenaGrid_2(r, c); });
  kit::bind(win, "Grid_2", kit::EventKind::RowChange,
            [this](kit::Event& e) { CambiaGrid_2(e.index); });
  // The layout cursor is saved and restored so that placing the editor does not shift the controls
  // added after it.
  const int saveX = x, saveY = y, saveW = w;
  x = top + std::max(80, gridHeight - editorRows) + 5;
  y = mid;
  w = 110;
  // Every editor control stores its change into the selected column at once.
  auto store = [this] { GuardaGrid_2(); };
  Txb_TextBox("TituloCol", 40, "Tít&ulo a Imprimir", "Ingrese un Título para la Columna", {}, "",
              third - w, store);
  Txb_Numero("AnchoCol", "&Ancho (mm)", "999.99", store);
  CB_ComboBox("AlinCol", "A&lineación", kAlineaciones, 150, 1, store);
  for (const SummaryBox& b : kSummaryBoxes) CKB_CheckBox(b.name, b.caption, third, false, store);
  x = saveX, y = saveY, w = saveW;

  // Right: the sort columns.
  const int right = 25 + 2 * third;
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = "Grid_3", .rect = {right, top, third, gridHeight}});
  kit::setGridColumns(win, "Grid_3", {{"", 25}, {"Columnas del Orden", third - 45}});
  kit::setGridSource(win, "Grid_3", [this](int r, int c) { return LlenaGrid_3(r, c); });
  button("AgregaOrd", "+", right, buttonTop, [this] { AgregaOrden(); });
  button("EliminaOrd", "X", right + 50, buttonTop, [this] { EliminaOrden(); });
  button("SubeOrd", "↑", right + 100, buttonTop, [this] { SubirOrden(); });
  button("BajaOrd", "↓", right + 150, buttonTop, [this] { BajarOrden(); });
  for (const char* grid : {"Grid_1", "Grid_2", "Grid_3"}) arrowsLeaveGrid(win, grid);
  // Moves the vertical cursor below the grids before the record is assigned.
  x = bottom;
  Asigna(nKey, nRow);
}

void TReporter::Asigna(int nKey, int nRow) {
  // Defaults for a new report: the next free code of the area and blank texts, handed to
  // Sql_Asigna after this.
  aReg = Row{{"Cod", Value(ProximoCodigo(cArea, "Cod"))},
             {"Nom", Value("")},
             {"Alias", Value("")},
             {"Titulo", Value("")}};
  Sql_Asigna(nKey, nRow);
}

void TReporter::AsignaFormDatos() {
  Sql_AsignaFormDatos();
  const std::string win = cFormDatos;
  nCod = aReg.get("Cod").number();
  cNom = aReg.get("Nom").text();
  c_Titulo = aReg.get("Titulo").text();
  aColumnas.clear();
  aColOrden.clear();
  // Stored columns and sorts are read only when modifying; when adding, both lists stay empty.
  if (nTecla == kModifica) {
    RepDefinition stored = readReport(nCod);
    aColumnas = std::move(stored.columns);
    aColOrden = std::move(stored.sorts);
  }
  loadSource(aReg.get("Alias").text());
  // The source can be changed only while adding.
  kit::setEnabled(win, "Area", nTecla == kAlta);
  // Clearing the selection and the pending flag keeps CambiaGrid_2 below from saving the editor
  // into a column of the previous record.
  nEleGrid_2 = 0;
  lModifGrid_2 = false;
  refreshGrid("Grid_2", aColumnas.empty() ? 0 : 1);
  refreshGrid("Grid_3", aColOrden.empty() ? 0 : 1);
  CambiaGrid_2(aColumnas.empty() ? 0 : 1);
}

void TReporter::loadSource(const std::string& alias) {
  // knownSource's result is preferred; when it has none, the alias is kept as given.
  cAlias = knownSource(alias).value_or(alias);
  aStru = availableFields(cAlias);
  // Stays 0, which leaves the combo without a selection, when the alias is not among the sources.
  int position = 0;
  for (size_t i = 0; i < aAreaAlias.size(); ++i) {
    if (aAreaAlias[i] == cAlias) position = static_cast<int>(i) + 1;
  }
  // Without this flag, the combo's change event would run SeleccArea, which maps position 0 to an
  // empty alias and would overwrite cAlias and aStru.
  loadingEditor_ = true;
  kit::setValue(cFormDatos, "Area", Value(position));
  loadingEditor_ = false;
  refreshGrid("Grid_1", aStru.empty() ? 0 : 1);
}

void TReporter::SeleccArea() {
  if (loadingEditor_) return;
  // The combo value is the 1-based position; 0 or any value out of range leaves no alias.
  const int pos = static_cast<int>(kit::getValue(cFormDatos, "Area").number());
  cAlias = pos >= 1 && pos <= static_cast<int>(aAreaAlias.size())
               ? aAreaAlias[static_cast<size_t>(pos - 1)]
               : "";
  aStru = availableFields(cAlias);
  refreshGrid("Grid_1", aStru.empty() ? 0 : 1);
}

std::string TReporter::LlenaGrid_1(int nRow, int nCol) const {
  if (nRow < 1 || nRow > static_cast<int>(aStru.size())) return {};
  const RepField& f = aStru[static_cast<size_t>(nRow - 1)];
  // Grid column 1 shows the type's name and any other column the field's description.
  return nCol == 1 ? CTIPODATO(f.Tipo) : f.Detalle;
}

kit::GridCell TReporter::LlenaGrid_2(int nRow, int nCol) const {
  return markedCell(aColumnas, nRow, nCol);
}

kit::GridCell TReporter::LlenaGrid_3(int nRow, int nCol) const {
  return markedCell(aColOrden, nRow, nCol);
}

int TReporter::selectedRow(const std::string& grid) const {
  // The grid's value is its selected 1-based row; every caller checks the range itself.
  return static_cast<int>(kit::getValue(cFormDatos, grid).number());
}

void TReporter::refreshGrid(const std::string& grid, int selected) {
  // Any grid name other than Grid_1 or Grid_2 counts aColOrden.
  const size_t count = grid == "Grid_1"   ? aStru.size()
                       : grid == "Grid_2" ? aColumnas.size()
                                          : aColOrden.size();
  kit::gridRefresh(cFormDatos, grid, static_cast<int>(count), selected, false);
}

// --- Column editor -----------------------------------------------------------------------------

void TReporter::CambiaGrid_2(int nRow) {
  // Ignored while the editor is being filled from code.
  if (loadingEditor_) return;
  const std::string win = cFormDatos;
  // A pending edit goes into the previously selected column before the selection moves.
  if (lModifGrid_2) GuardaGrid_2();
  // A row out of range selects nothing and leaves the editor blank.
  nEleGrid_2 = nRow >= 1 && nRow <= static_cast<int>(aColumnas.size()) ? nRow : 0;
  lModifGrid_2 = false;
  loadingEditor_ = true;
  const RepColumn* c = nEleGrid_2 ? &aColumnas[static_cast<size_t>(nEleGrid_2 - 1)] : nullptr;
  kit::setValue(win, "TituloCol", Value(c ? c->Titulo : ""));
  kit::setValue(win, "AnchoCol", Value(c ? c->Ancho : 0.0));
  // A stored Alin of 0, for example, shows as 1 (Izquierda).
  kit::setValue(win, "AlinCol", Value(c ? std::clamp(c->Alin, 1, 3) : 1));
  // The summaries apply only to numeric columns: for any other column the boxes are cleared and
  // disabled.
  const bool numeric = c && c->numeric();
  for (const SummaryBox& b : kSummaryBoxes) {
    kit::setValue(win, b.name, Value(numeric && c->*b.flag));
    kit::setEnabled(win, b.name, numeric);
  }
  loadingEditor_ = false;
}

void TReporter::GuardaGrid_2() {
  // Does nothing while the editor is being filled or when no column is selected, so change events
  // raised by CambiaGrid_2 cannot write half-loaded values.
  if (loadingEditor_ || nEleGrid_2 < 1 || nEleGrid_2 > static_cast<int>(aColumnas.size())) return;
  const std::string win = cFormDatos;
  RepColumn& c = aColumnas[static_cast<size_t>(nEleGrid_2 - 1)];
  c.Titulo = kit::getValue(win, "TituloCol").text();
  c.Ancho = kit::getValue(win, "AnchoCol").number();
  // An out-of-range combo value, such as 0 with nothing chosen, is stored as 1.
  c.Alin = std::clamp(static_cast<int>(kit::getValue(win, "AlinCol").number()), 1, 3);
  const bool numeric = c.numeric();
  // A non-numeric column always ends with all four summary flags false.
  for (const SummaryBox& b : kSummaryBoxes)
    c.*b.flag = numeric && kit::getValue(win, b.name).logical();
  lModifGrid_2 = false;
}

void TReporter::AgregaColumna() {
  const int row = selectedRow("Grid_1");
  if (row < 1 || row > static_cast<int>(aStru.size())) {
    xMsgInfo("Debe seleccionar una Columna");
    return;
  }
  // The editor's values go into the current column before the new column becomes the selected one.
  GuardaGrid_2();
  // Nothing checks whether the field is already present, so one field may appear in several
  // columns.
  aColumnas.push_back(newColumn(aStru[static_cast<size_t>(row - 1)]));
  const int added = static_cast<int>(aColumnas.size());
  refreshGrid("Grid_2", added);
  CambiaGrid_2(added);
}

void TReporter::toggleElement(std::vector<RepColumn>& list, const std::string& grid,
                              const std::string& noSelection) {
  const int row = selectedRow(grid);
  if (row < 1 || row > static_cast<int>(list.size())) {
    xMsgInfo("Debe seleccionar una Columna de la lista:" + oApp().Rcarro + noSelection);
    return;
  }
  RepColumn& c = list[static_cast<size_t>(row - 1)];
  // Deleting only marks the element; it stays in the list and is saved, a second press restores
  // it, and ImprimeReporte skips marked elements.
  c.deleted = !c.deleted;
  refreshGrid(grid, row);
}

void TReporter::moveElement(std::vector<RepColumn>& list, const std::string& grid, int step,
                            const std::string& atEnd, const std::string& noSelection) {
  const int row = selectedRow(grid);
  if (row < 1 || row > static_cast<int>(list.size())) {
    xMsgInfo("Debe seleccionar una Columna de la lista:" + oApp().Rcarro + noSelection);
    return;
  }
  // For example, moving row 2 up swaps it with row 1 and the selection follows to row 1; at row 1
  // the atEnd message is shown instead.
  const int other = row + step;
  if (other < 1 || other > static_cast<int>(list.size())) {
    xMsgInfo(atEnd);
    return;
  }
  // The editor is saved before the swap, because afterwards nEleGrid_2 would point at the other
  // element.
  if (&list == &aColumnas) GuardaGrid_2();
  std::swap(list[static_cast<size_t>(row - 1)], list[static_cast<size_t>(other - 1)]);
  refreshGrid(grid, other);
  if (&list == &aColumnas) {
    // The editor is then reloaded for the moved column at its new row.
    nEleGrid_2 = 0;
    CambiaGrid_2(other);
  }
}

void TReporter::EliminaColumna() {
  toggleElement(aColumnas, "Grid_2", "Columnas del Reporte");
}

void TReporter::SubirColumna() {
  moveElement(aColumnas, "Grid_2", -1, "Ya no es posible subir mas la Columna del Reporte",
              "Columnas del Reporte");
}

void TReporter::BajarColumna() {
  moveElement(aColumnas, "Grid_2", 1, "Ya no es posible bajar mas la Columna del Reporte",
              "Columnas del Reporte");
}

void TReporter::AgregaOrden() {
  const int row = selectedRow("Grid_2");
  if (row < 1 || row > static_cast<int>(aColumnas.size())) {
    xMsgInfo("Debe seleccionar una Columna del Reporte");
    return;
  }
  // The sort is built fresh from the selected printed column's field with newColumn's defaults; it
  // does not take that column's title, width or flags.
  RepColumn sort = newColumn(aColumnas[static_cast<size_t>(row - 1)].field);
  aColOrden.push_back(sort);
  refreshGrid("Grid_3", static_cast<int>(aColOrden.size()));
}

void TReporter::EliminaOrden() {
  toggleElement(aColOrden, "Grid_3", "Columnas del Orden");
}

void TReporter::SubirOrden() {
  moveElement(aColOrden, "Grid_3", -1,
              "Ya no es posible subir mas la Columna del Orden del Reporte",
              "Columnas del Orden del Reporte");
}

void TReporter::BajarOrden() {
  moveElement(aColOrden, "Grid_3", 1, "Ya no es posible bajar mas la Columna del Orden del Reporte",
              "Columnas del Orden del Reporte");
}

// --- Saving and deleting -----------------------------------------------------------------------

void TReporter::GrabaModif(int nKey) {
  const std::string win = cFormDatos;
  // Edits still in the column editor are stored before anything is written.
  GuardaGrid_2();
  const Value code = kit::getValue(win, "Cod");
  // Stops here when Sql_BuscaClave rejects the code.
  if (!Sql_BuscaClave("Cod", code, nKey)) return;
  if (!knownSource(cAlias)) {
    xMsgStop("Debe seleccionar una Fuente de Datos");
    return;
  }
  // The report may be run before saving. If the window was closed in the meantime, nothing is
  // saved.
  if (xMsgYesNo("¿Imprime el Reporte?")) InformeMov();
  if (!kit::windowExists(win)) return;
  const Row row{{"Cod", code},
                {"Nom", kit::getValue(win, "Nom")},
                {"Alias", Value(cAlias)},
                {"Titulo", kit::getValue(win, "Titulo")}};
  WhereMap where;
  where.set("Cod", nKey == kAlta ? code : aReg.get("Cod"));
  if (!SQLINICIATRANSACTION(cArea)) return;
  // The columns and the report row are written in one transaction: if either fails, it is rolled
  // back, and the form closes only when the commit succeeds.
  const bool ok = writeColumns(code.number(), aColumnas, aColOrden) &&
                  GrabaModifSql(nKey, cArea, row, where, &row);
  if (!ok) {
    SQLDESHACERTRANSACCION(cArea);
    return;
  }
  if (SQLFINTRANSACTION(cArea)) Sql_CierraForm();
}

bool TReporter::Sql_BajaMovs(const Row& row) {
  // Deleting a report deletes its columns by the report's code; the deletion's result is returned.
  return deleteColumns(row.get("Cod").number());
}

// --- Running -----------------------------------------------------------------------------------

void TReporter::InformeMov() {
  const std::string win = cFormDatos;
  GuardaGrid_2();
  // Takes the title from the window while it is open, and otherwise keeps the loaded c_Titulo.
  if (kit::windowExists(win)) c_Titulo = kit::getValue(win, "Titulo").text();
  ImprimeReporte();
}

WhereMap TReporter::Filtro() {
  // When the workstation has lFiltro off there are no conditions, so every row of the source is
  // read.
  if (!oApp().lFiltro) return {};
  DiccFields fields = SQLESTRUCTURATABLADICC(cAlias);
  ReportFilter filter(std::move(fields), FUENTEDATOS_DESCRIP(cAlias));
  cFormFiltro = filter.windowName();
  return filter.Filtro();
}

void TReporter::ImprimeReporte() {
  const auto live = [](const RepColumn& c) { return !c.deleted; };
  // A run needs at least one printed column and one sort column that are not marked deleted.
  if (std::none_of(aColumnas.begin(), aColumnas.end(), live)) {
    xMsgStop(kRepSinColumnas);
    return;
  }
  if (std::none_of(aColOrden.begin(), aColOrden.end(), live)) {
    xMsgStop(kRepSinOrden);
    return;
  }
  // Stops on the first name that unknownName reports as missing from the source.
  if (const auto unknown = unknownName(cAlias, aColumnas, aColOrden)) {
    xMsgStop("El Reporte hace referencia a un nombre que no existe en la Fuente de Datos: " +
             *unknown);
    return;
  }
  const WhereMap where = Filtro();
  const ResultSet data = SQLSELECT(cAlias, fieldsToRead(aColumnas, aColOrden), where);
  // No data only informs the user; the listing is still built and opened with zero rows.
  if (data.empty()) xMsgInfo(kRepSinDatos);
  const ReportLines lines = buildReportLines(aColumnas, aColOrden, data);

  // cTitulo and aEncabs belong to the browse. They are replaced for this run and restored at the
  // end, and aEncabs is cleared so the report prints none of the browse's headings.
  const std::string savedTitle = cTitulo;
  const std::vector<std::string> savedEncabs = aEncabs;
  cTitulo = c_Titulo;
  aTit1.clear();
  aTit2.clear();
  aCols.clear();
  aAlin.clear();
  aEncabs.clear();
  // One title, width and alignment per printed column that is not marked deleted, in column order.
  for (const RepColumn& c : aColumnas) {
    if (c.deleted) continue;
    aTit1.push_back(c.Titulo);
    aCols.push_back(c.Ancho);
    aAlin.push_back(listingAlignment(c.Alin));
  }
  // lSinFactor is set only while this report prints and is reset afterwards.
  lSinFactor = true;
  if (Repo_Abre(static_cast<int>(lines.rows.size()))) {
    Repo_Inicio();
    // The status bar counts down the rows still to print, for example 3, 2, 1.
    int left = static_cast<int>(lines.rows.size());
    for (const auto& line : lines.rows) {
      ProgresoEnStatusBar(1, std::to_string(left--));
      aLineaImp = line;
      Repo_Linea("f0");
    }
    // The summary lines follow the rows, with the same line format.
    for (const auto& line : lines.summaries) {
      aLineaImp = line;
      Repo_Linea("f0");
    }
    Repo_Fin();
  }
  lSinFactor = false;
  cTitulo = savedTitle;
  aEncabs = savedEncabs;
}

void installReporter() {
  // Each menu choice opens a new designer.
  registerMenuOption("TReporter", [](const std::string&) { TReporter().New(true); });
}

}  // namespace rd

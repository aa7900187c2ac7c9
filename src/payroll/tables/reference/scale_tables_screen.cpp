/*
 * Edits the scale tables and their threshold rows. New lists the tables, Datos builds the data
 * window around the rows grid, and AsignaFormDatos loads the table's MovTab rows into aMovs, each
 * with its record number (Reg, 0 for unsaved rows) and the Baja and Modif flags. NuevoMov and
 * GrabaModifMovs change aMovs only. GrabaModif writes the changed rows and the table in one
 * transaction and then empties the scale-table cache, as deleting a table's rows also does.
 */
#include "payroll/tables/reference/scale_tables_screen.h"

#include <cstdio>

#include "common/helpers/pictures.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "forms/abml/grid_keys.h"
#include "kit/gui/gui.h"
#include "value/date.h"

namespace rd {
namespace {

// Reads the number as yyyymmdd and writes dd-mm-yyyy: the last two digits are the day, the two
// before them the month, the rest the year, so 12345678 gives "78-56-1234". Any fraction is
// dropped first.
std::string dateOf(double ymd) {
  const int n = static_cast<int>(ymd);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", n % 100, n / 100 % 100, n / 10000);
  return buf;
}

}  // namespace

void clearScaleTableCache() {
  oApp().OlvidaTablasSJ();
}

TTablas::TTablas() {
  cTitulo = "Tablas de Valores por Escalas";
  cArea = cPermiso = "Tablas";
  cPermiso = "TTablas";
  cCampoCod = "Cod";
  cCampoNom = "Nom";
  aCampos = {"Cod", "Nom", "Tipo"};
  aEncabs = {"Código", "Nombre", "Tipo de Valores"};
  aAnchos = {100, 300, 150};
  aJustif = {1, 0, 0};
  aOrden = {"Código", "Nombre", "Tipo de Valores"};
  nOrdenInicial = 2;
  oForm = "Form_TTablas";
  cFormDatos = "Form_TTablas_Child";
  nWidth = nFormWidth = 800;
  nHeight = nFormHeight = 600;
  lAbm = lNavega = lSigueAltas = lDeshacerRehacer = lFormDatosMensajes = lTraerDatos = true;
}

Value TTablas::New(bool lAbmMode) {
  aDatosSql = SQLSELECT(cArea, {"Cod", "Nom", "Tipo"});
  return FormComunSql(lAbmMode);
}

// Column 3 shows the stored Tipo as text: 0 or 1 reads "Numéricos", any other value "Fechas".
// Other columns, and rows out of range, go to the generic filler.
std::string TTablas::LlenaGridDatosSql(int nRow, int nCol) {
  if (nCol == 3 && nRow >= 1 && nRow <= static_cast<int>(aDatosSql.size())) {
    const double tipo = aDatosSql[nRow - 1].get("Tipo").number();
    return tipo == 0 || tipo == 1 ? "Numéricos" : "Fechas";
  }
  return FormABML::LlenaGridDatosSql(nRow, nCol);
}

void TTablas::Datos(int nKey, int nRow) {
  const std::string win = kit::definingWindow();
  Txb_Cod("Cod", 6, "Có&digo", nKey);
  Txb_TextBox("Nom", 35, "Nomb&re", "Ingrese un Nombre para la Tabla");
  // Changing the type repaints the rows grid on its current row, so the thresholds redraw as dates
  // or numbers.
  CB_ComboBox("Tipo", "Tipo de Valores", {"Numéricos", "Fechas"}, 150, 1,
              [this, win] { refreshRows(static_cast<int>(kit::getValue(win, "oGrid").number())); });
  Kx_Linea();
  kit::addControl({.kind = kit::ControlKind::Grid, .name = "oGrid", .rect = {y, x, 420, 300}});
  kit::setGridColumns(win, "oGrid",
                      {{"", 10},
                       {"Desde (Inclusive)", 120, kit::Align::Right},
                       {"Categoría", 165},
                       {"Valor", 100, kit::Align::Right}});
  kit::setGridSource(win, "oGrid", [this](int r, int c) { return kit::GridCell(LlenaGrid(r, c)); });
  const int saveY = y;
  y += 440;
  wBut = 120;
  Btn_Vertical({{"AltaMov", "&Agregar", [this] { NuevoMov(0); }},
                {"ModifMov", "&Modificar",
                 [this, win] { NuevoMov(static_cast<int>(kit::getValue(win, "oGrid").number())); }},
                {"BajaMov", "&Eliminar", [this, win] { BajaMovs(win); }}});
  y = saveY;
  x += 310;
  kit::addHotKey(win, "F3", [this] { NuevoMov(0); });
  bindGridAddKey(win, {"oGrid"}, [this](const std::string&) { NuevoMov(0); });
  bindGridOpenKeys(win, "oGrid", [this, win] {
    NuevoMov(static_cast<int>(kit::getValue(win, "oGrid").number()));
  });
  Asigna(nKey, nRow);
}

void TTablas::Asigna(int nKey, int nRow) {
  // A new table starts with the next free code, an empty name and the numeric type. aMovs is
  // emptied so that no rows of a previously shown table carry over.
  aReg = Row{{"Cod", ProximoCodigo(cArea, "Cod")}, {"Nom", std::string()}, {"Tipo", 1}};
  aMovs.clear();
  Sql_Asigna(nKey, nRow);
}

// Category 0 means every category and reads "Todas". A code with no TCat row gives an empty name,
// which GrabaModifMovs takes as an unknown category.
std::string TTablas::NombreCategoria(double cat) {
  if (cat == 0) return "Todas";
  ResultSet rows = SQLQUERY("TCat", "SELECT Nom FROM TCat WHERE Cod = ?", {Value(cat)});
  return rows.empty() ? std::string() : rows.front().get("Nom").text();
}

void TTablas::AsignaFormDatos() {
  const std::string win = cFormDatos;
  aMovs.clear();
  // Each stored row gets Baja and Modif false and keeps its record number in Reg, which later
  // tells GrabaModif to update rather than insert. The rows come ordered by category and
  // threshold.
  if (nTecla == kModifica || !aReg.get("Cod").isNil()) {
    for (const Row& r : SQLQUERY("MovTab",
                                 "SELECT Cod, Cat, Desde, Valor FROM MovTab WHERE Cod = ? "
                                 "ORDER BY Cat, Desde",
                                 {aReg.get("Cod")})) {
      Row m = r;
      m.set("Baja", false);
      m.set("Modif", false);
      m.set("Reg", r.get(kNroReg));
      m.set("NomCat", NombreCategoria(r.get("Cat").number()));
      aMovs.push_back(m);
    }
  }
  Sql_AsignaFormDatos();
  const double tipo = aReg.get("Tipo").number();
  // A stored Tipo of 2 selects dates, and any other value selects numbers. The type box is enabled
  // only while the table has no rows, since thresholds are kept as plain numbers whose reading
  // depends on it.
  kit::setValue(win, "Tipo", tipo == 2 ? 2 : 1);
  KXSETENABLED(win, "Tipo", aMovs.empty());
  refreshRows(aMovs.empty() ? 0 : 1);
  lModif = false;
}

bool TTablas::isDateTable() const {
  return kit::getValue(cFormDatos, "Tipo").number() == 2;
}

void TTablas::refreshRows(int selected) {
  kit::gridRefresh(cFormDatos, "oGrid", static_cast<int>(aMovs.size()), selected, false);
}

std::string TTablas::LlenaGrid(int nRow, int nCol) const {
  if (nRow < 1 || nRow > static_cast<int>(aMovs.size())) return {};
  const Row& m = aMovs[nRow - 1];
  switch (nCol) {
    case 1:
      return m.get("Baja").logical() || m.get("Baja").number() != 0 ? "X" : "";
    case 2:
      return isDateTable() ? dateOf(m.get("Desde").number()) : CPICCEROS(m.get("Desde").number());
    case 3:
      return m.get("NomCat").text();
    default:
      return CPICCEROS(m.get("Valor").number());
  }
}

// nRow is 1-based. The row being edited and rows marked deleted are skipped, so re-saving a row
// under its own key, or reusing a deleted row's key, passes.
bool TTablas::Repetido(double cat, double desde, int nRow) const {
  for (int i = 0; i < static_cast<int>(aMovs.size()); ++i) {
    const Row& m = aMovs[i];
    if (i + 1 == nRow || m.get("Baja").logical() || m.get("Baja").number() != 0) continue;
    if (m.get("Cat").number() == cat && m.get("Desde").number() == desde) return true;
  }
  return false;
}

void TTablas::NuevoMov(int nRow) {
  // nRow 0 opens an empty dialog for a new row, and 1 to the row count opens that row. Any other
  // value does nothing.
  if (nRow < 0 || nRow > static_cast<int>(aMovs.size())) return;
  const bool adding = nRow == 0;
  const bool stored = !adding && aMovs[nRow - 1].get("Reg").number() != 0;
  const bool dates = isDateTable();
  const std::string dlg = kFormEscala;
  const int saveX = x, saveY = y;
  // The dialog is laid out from its own corner, so the data window's layout cursor is saved and
  // restored around it.
  x = y = 10;
  FormMovs(dlg, 500, 220, std::string(adding ? "Alta" : "Modificación") + " un Valor de la escala",
           [this, nRow] { GrabaModifMovs(nRow); });
  Txb_Numero("Cat", "Ca&tegoría", "999", [this, dlg] {
    kit::setValue(dlg, "L_NomCat", NombreCategoria(kit::getValue(dlg, "Cat").number()));
  });
  kit::addControl(
      {.kind = kit::ControlKind::Label, .name = "L_NomCat", .rect = {y + w + 60, x - h, 250, h}});
  setBoxAction(dlg, "Cat",
               [this, dlg] { Sql_ConsultaCodigo(dlg, "Cat", "L_NomCat", &categories_); });
  if (dates)
    Txb_Fecha("Desde", "&Desde (Inclusive)", Date::today());
  else
    Txb_Numero("Desde", "&Desde (Inclusive)", "999999999999.99");
  Txb_Numero("Valor", "&Valor", "9999999999.99");
  FinFormMovs(dlg, [this, nRow] { GrabaModifMovs(nRow); });
  x = saveX;
  y = saveY;
  double cat = 0;
  if (!adding) {
    const Row& m = aMovs[nRow - 1];
    cat = m.get("Cat").number();
    kit::setValue(dlg, "Cat", cat);
    const double desde = m.get("Desde").number();
    // Date thresholds are held as yyyymmdd numbers and are turned back into a date for the date
    // box.
    if (dates)
      kit::setValue(dlg, "Desde", Date::fromYmdText(std::to_string(static_cast<long>(desde))));
    else
      kit::setValue(dlg, "Desde", desde);
    kit::setValue(dlg, "Valor", m.get("Valor"));
  }
  kit::setValue(dlg, "L_NomCat", NombreCategoria(cat));
  // A stored row (Reg not 0) keeps its category and threshold locked, because GrabaModif finds it
  // in MovTab by code, category and threshold as read.
  KXSETENABLED(dlg, "Cat", !stored);
  KXSETENABLED(dlg, "Desde", !stored);
  kit::bind(dlg, "", kit::EventKind::FirstShow,
            [dlg, adding](kit::Event&) { kit::setFocus(dlg, adding ? "Cat" : "Valor"); });
  kit::activate(dlg, true);
  kit::setFocus(cFormDatos, "oGrid");
}

bool TTablas::GrabaModifMovs(int nRow) {
  const std::string dlg = kFormEscala;
  double cat = kit::getValue(dlg, "Cat").number();
  // A category code with no name is shown as "No Existe", and the row is kept under category 0,
  // that is, for every category.
  if (cat != 0 && NombreCategoria(cat).empty()) {
    kit::setValue(dlg, "L_NomCat", "No Existe");
    cat = 0;
  }
  const Value d = kit::getValue(dlg, "Desde");
  const double desde = d.isDate() ? static_cast<double>(d.date().ymd()) : d.number();
  if (Repetido(cat, desde, nRow)) {
    xMsgStop("Ya existe el Valor en:\nTablas de Valores por Escalas");
    kit::setFocus(dlg, "Cat");
    return false;
  }
  // A new row starts with Reg 0 and not deleted, so GrabaModif inserts it. An edited row keeps its
  // Reg and flags.
  Row m = nRow == 0 ? Row{{"Reg", 0}, {"Baja", false}} : aMovs[nRow - 1];
  m.set("Cod", kit::getValue(cFormDatos, "Cod"));
  m.set("Cat", cat);
  m.set("Desde", desde);
  m.set("Valor", kit::getValue(dlg, "Valor").number());
  m.set("NomCat", NombreCategoria(cat));
  const int selected = storeMov(m, nRow);
  kit::release(dlg);
  // Once the table holds a row, the type box is locked, and the grid is repainted on the row
  // storeMov returned.
  KXSETENABLED(cFormDatos, "Tipo", false);
  refreshRows(selected);
  return true;
}

void TTablas::GrabaModif(int nKey) {
  const std::string win = cFormDatos;
  const Value cod = kit::getValue(win, "Cod");
  Row row{{"Cod", cod}, {"Nom", kit::getValue(win, "Nom")}, {"Tipo", kit::getValue(win, "Tipo")}};
  // An edit looks the table up by the code as it was read, so a changed code still finds the
  // stored record. An add uses the typed code and is refused when that code already exists.
  WhereMap where;
  where.set("Cod", nKey == kAlta ? cod : keyAsRead_);
  if (nKey == kAlta && !SQLSELECT(cArea, {"Cod"}, where).empty()) {
    xMsgInfo("El Registro ya existe.");
    return;
  }
  auto isDeleted = [](const Row& m) { return m.get("Baja").logical() || m.get("Baja").number(); };
  auto storedKey = [&](const Row& m) {
    WhereMap k;
    k.set("Cod", where.get("Cod"));
    k.set("Cat", m.get("Cat"));
    k.set("Desde", m.get("Desde"));
    return k;
  };
  if (!SQLINICIATRANSACTION(cArea)) return;
  bool ok = true;
  // Deletes first, so that a new row reusing a deleted row's key survives.
  for (const Row& m : aMovs)
    if (ok && m.get("Modif").logical() && isDeleted(m) && m.get("Reg").number() != 0)
      ok = SQLDELETE("MovTab", storedKey(m));
  // Only rows flagged Modif are written, under the new code. They are inserted when they have no
  // record number and updated through their old key otherwise. Rows added and then deleted before
  // saving never reach MovTab.
  for (const Row& m : aMovs) {
    if (!ok || !m.get("Modif").logical() || isDeleted(m)) continue;
    Row values{
        {"Cod", cod}, {"Cat", m.get("Cat")}, {"Desde", m.get("Desde")}, {"Valor", m.get("Valor")}};
    ok = m.get("Reg").number() == 0 ? SQLINSERT("MovTab", values)
                                    : SQLUPDATE("MovTab", values, storedKey(m));
  }
  // When the code changed, the rows still filed under the old code (those not rewritten above) are
  // moved to the new one before the table record is written.
  if (ok && nKey != kAlta && where.get("Cod") != cod) {
    WhereMap old;
    old.set("Cod", where.get("Cod"));
    ok = SQLUPDATE("MovTab", Row{{"Cod", cod}}, old);
  }
  if (ok) ok = GrabaModifSql(nKey, cArea, row, where, &row);
  if (!ok) {
    SQLDESHACERTRANSACCION(cArea);
    return;
  }
  if (!SQLFINTRANSACTION(cArea)) return;
  // The cache is emptied only after a successful commit, and then the data window closes. Any
  // earlier failure rolls back and leaves the window open.
  clearScaleTableCache();
  Sql_CierraForm();
}

// Deletes every row of the table's code, then empties the cache whatever the delete returned.
bool TTablas::Sql_BajaMovs(const Row& row) {
  WhereMap where;
  where.set("Cod", row.get("Cod"));
  const bool ok = SQLDELETE("MovTab", where);
  clearScaleTableCache();
  return ok;
}

}  // namespace rd

/*
 * Configures three FormABML screens over the tables Gcias2, Deduc and Dismi. Each constructor sets
 * the area, key field, grid columns and forms, and Datos builds the child form's controls. Asigna
 * then puts default values in aReg before Sql_Asigna runs. TGcias remembers in nAnio the year last
 * loaded or saved, so that a new scale starts there, and it keeps its last bound fixed. TDismi has
 * no single-field key, so it records which grid row was picked and the key as read, and uses that
 * key to write a modify.
 */
#include "payroll/incometax/tablescreens/tax_table_screens.h"

#include "common/helpers/dates.h"
#include "common/helpers/pictures.h"
#include "common/wrappers/wrappers.h"
#include "kit/gui/gui.h"
#include "payroll/incometax/tables/tax_tables.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Edit mask of the amount fields of Deduc and Dismi.
constexpr const char* kMascaraImporte = "999,999,999.99";

// The current calendar year, used as the default year of new rows.
double anioActual() {
  return Date::today().year();
}

}  // namespace

// --- TGcias ----------------------------------------------------------------------------------

TGcias::TGcias() : nAnio(anioActual()) {
  cTitulo = "R.G. 2234. Ganancias. Tramos de Escalas. Artículo 90 L.I.G.";
  cArea = "Gcias2";
  cPermiso = "TGcias";
  cCampoCod = "Anio";
  cCampoNom = "A1";  // a modify starts on the first bound
  aCampos = {"Anio"};
  aEncabs = {"Desde Año"};
  aAnchos = {550};
  aJustif = {1};
  aOrden = {"Desde Año"};
  nOrdenInicial = 1;
  oForm = "Form_Gcias";
  cFormDatos = "Form_Gcias_Child";
  nFormWidth = 700;
  nFormHeight = 500;
  lNavega = true;
  lSigueAltas = true;
  lFormDatosMensajes = true;
  lDeshacerRehacer = true;
}

void TGcias::Datos(int nKey, int nRow) {
  Lbl_Titulo("L_Titulo", "Tramos de Escalas (Artículo 90). Totales anuales");
  Txb_Cod("Anio", "9999", "&Desde Año", nKey);
  Kx_Linea();
  Lbl_Titulo("L_Titulo2", "Totales Ganancia Neta Imponible Acumulada Anual");
  Lbl_aTitulo({{"L_Desde", "Desde", w2, 1, "DERECHA"},
               {"L_A", "A", w2, 1, "DERECHA"},
               {"L_Fijo", "Importe Fijo", w2, 1, "DERECHA"},
               {"L_Porc", "%", w2, 1, "DERECHA"}});
  for (int k = 1; k <= EscalaGcias::kTramos; ++k) Txb_EscalaGcias(k);
  // A9 is disabled because AsignaDatos always overwrites it with the top of the scale.
  KXDISABLE(kit::definingWindow(), "A9");
  Asigna(nKey, nRow);
}

void TGcias::Asigna(int nKey, int nRow) {
  // The defaults are the usual scale for nAnio, so a new row starts on the year shown last.
  // Sql_Asigna runs afterwards, so a stored row can replace these values.
  aReg = EscalaGcias::porDefecto(nAnio).toRow();
  Sql_Asigna(nKey, nRow);
}

void TGcias::AsignaDatos(const std::string& cTable) {
  FormABML::AsignaDatos(cTable);
  // The last bound is always the top of the scale, whatever was stored.
  if (!aReg.empty()) aReg.set("A9", EscalaGcias::kUltimoTope);
  // Remembers the loaded year so that the next new row starts with it.
  if (aReg.has("Anio")) nAnio = aReg.get("Anio").number();
}

void TGcias::AsignaFormDatos() {
  FormABML::AsignaFormDatos();
  // Each bracket starts where the previous one ends.
  for (int k = 1; k <= EscalaGcias::kTramos; ++k) {
    // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    const double desde = k == 1 ? 0 : aReg.get("A" + std::to_string(k - 1)).number();
#pragma GCC diagnostic pop
    // The Desde label of bracket k shows the A of bracket k-1, or 0 for the first; with the
    // default scale L_DeMas2 shows 20000.
    kit::setValue(cFormDatos, "L_DeMas" + std::to_string(k), plainNumber(desde));
  }
}

void TGcias::GrabaModif(int nKey) {
  FormABML::GrabaModif(nKey);
  // Takes the saved year, when aDbDatos holds one, so that the next new row starts on it.
  if (aDbDatos.has("Anio")) nAnio = aDbDatos.get("Anio").number();
}

// --- TDeducGcias -----------------------------------------------------------------------------

TDeducGcias::TDeducGcias() {
  cTitulo = "Ganancias. Totales de Deducciones Personales. Art. 23. L.I.G.";
  cArea = "Deduc";
  cPermiso = "TDeducGcias";
  cCampoCod = "Anio";
  cCampoNom = "NoImp";  // a modify starts on the first amount
  aCampos = {"Anio", "NoImp", "Conyuge", "Hijo", "Otras", "Especial1", "Especial2"};
  aEncabs = {"Desde Año",
             "A) Ganancias no Imponibles",
             "Conyuge",
             "Hijo",
             "Otras Cargas",
             "C) Deducción Especial Autónomos",
             "D) Deducción Especial Empleados"};
  aAnchos = {50, 100, 100, 100, 100, 100, 100};
  aJustif = {0, 1, 1, 1, 1, 1, 1};
  aOrden = {"Desde Año"};
  nOrdenInicial = 1;
  oForm = "Form_Deduc";
  cFormDatos = "Form_Deduc_Child";
  nFormWidth = 570;
  nFormHeight = 370;
  w = 400;  // room for the long captions of the special deductions
  lNavega = true;
}

void TDeducGcias::Datos(int nKey, int nRow) {
  Lbl_Titulo("L_Titulo", "Totales Deducciones acumuladas correspondientes al Año");
  Txb_Cod("Anio", "9999", "&Desde Año", nKey);
  Txb_Numero("NoImp", std::string("A) Ganancias no Imponibles.Art 23 Inc.a)"), kMascaraImporte);
  Lbl_Titulo("L_Titulo2", "B) Deducción por carga de familia. Art.23Inc.b)");
  Txb_Numero("Conyuge", std::string("C&onyuge"), kMascaraImporte);
  Txb_Numero("Hijo", std::string("&Hijo"), kMascaraImporte);
  Txb_Numero("Otras", std::string("O&tras Cargas"), kMascaraImporte);
  Txb_Numero("Especial1",
             std::string("C) Deducción Especial (Autónomos). Art.23 Inc c). Art.79 Inc e)"),
             kMascaraImporte);
  Txb_Numero("Especial2",
             std::string("D) Deducción Especial (Empleados). Art.23 Inc c). Art.79 Inc a),b) y c)"),
             kMascaraImporte);
  Asigna(nKey, nRow);
}

void TDeducGcias::Asigna(int nKey, int nRow) {
  // A new row starts on the current year with every amount at 0.
  aReg = Row{{"Anio", anioActual()}, {"NoImp", 0},     {"Conyuge", 0},  {"Hijo", 0},
             {"Otras", 0},           {"Especial1", 0}, {"Especial2", 0}};
  Sql_Asigna(nKey, nRow);
}

// --- TDismi ----------------------------------------------------------------------------------

TDismi::TDismi() {
  cTitulo =
      "R.G. 2234.Gcias.Porcentaje de Diminución de las Deducciones del Art.23.(Fuera de uso a "
      "partir de 2010)";
  cArea = "Dismi";
  cPermiso = "TDismi";
  cCampoCod = "Anio";
  cCampoNom = "DeMas";  // a modify starts on the lower bound
  aCampos = {"Anio", "Mes", "DeMas", "A", "PorcAplic"};
  aEncabs = {"Desde Año", "Mes", "De Mas de $", "A $", "% Disminución"};
  aAnchos = {70, 100, 130, 130, 130};
  aJustif = {1, 0, 1, 1, 1};
  aOrden = {"Desde Año"};
  nOrdenInicial = 1;
  oForm = "Form_Dismi";
  cFormDatos = "Form_Dismi_Child";
  nFormWidth = 550;
  nFormHeight = 290;
  lNavega = true;
}

void TDismi::Datos(int nKey, int nRow) {
  Lbl_Titulo("L_Titulo",
             "Deducciones(Art.23).Ganancias Netas Acumuladas. (Fuera de uso a partir de 2010)");
  // The year is not a key of its own here: several rows share it.
  Txb_Numero("Anio", std::string("&Desde Año"), "9999");
  CB_ComboBox("Mes", std::string("&Mes"), AMESES(), 150);
  Txb_Numero("DeMas", std::string("&De Mas de $"), kMascaraImporte);
  Txb_Numero("A", std::string("&A $"), kMascaraImporte);
  Txb_Numero("PorcAplic", std::string("% &Disminución"), "999.99");
  Asigna(nKey, nRow);
}

void TDismi::Asigna(int nKey, int nRow) {
  const Date today = Date::today();
  // New rows default to the current year and month.
  aReg =
      Row{{"Anio", today.year()}, {"Mes", today.month()}, {"DeMas", 0}, {"A", 0}, {"PorcAplic", 0}};
  // Records which grid row AsignaDatos will load: nRow, or the browse's current row when nRow is
  // negative.
  rowToLoad_ = nRow < 0 ? browseRow() : nRow;
  Sql_Asigna(nKey, nRow);
  // Year and month are part of the key and cannot be changed in a modify; the lower bound stays
  // editable, and the write still reaches the stored row through keyAsRead_.
  if (nKey == kModifica) {
    KXDISABLE(cFormDatos, "Anio");
    KXDISABLE(cFormDatos, "Mes");
  }
}

void TDismi::AsignaDatos(const std::string& cTable) {
  // Outside 1 to the number of grid rows nothing is loaded, and aReg keeps the defaults set by
  // Asigna.
  if (rowToLoad_ < 1 || rowToLoad_ > static_cast<int>(aDatosSql.size())) return;
  // The key is taken from the grid row before loading, so it still names the stored row after
  // DeMas is edited.
  keyAsRead_ = keyWhere(aDatosSql[rowToLoad_ - 1]);
  aReg = Sql_AsignaDatos(cTable, keyAsRead_);
}

void TDismi::GrabaModif(int nKey) {
  // Only the fields of aReg that have a control on the form are written, each with the form's
  // value.
  aDbDatos = Row();
  for (const auto& [name, value] : aReg) {
    if (!kit::controlExists(cFormDatos, name)) continue;
    aDbDatos.set(name, kit::getValue(cFormDatos, name));
  }
  // A new row is addressed by the key of its own values, a modify by the key as read, so the row
  // that was loaded is the one written even when DeMas changed.
  aWhere = nKey == kAlta ? keyWhere(aDbDatos) : keyAsRead_;
  // The form closes only when the write succeeds.
  if (GrabaModifSql(nKey, cArea, aDbDatos, aWhere, &aDbDatos)) Sql_CierraForm();
}

WhereMap TDismi::keyWhere(const Row& row) const {
  // Year, month and lower bound together identify a Dismi row.
  return WhereMap{{"Anio", row.get("Anio")}, {"Mes", row.get("Mes")}, {"DeMas", row.get("DeMas")}};
}

std::string TDismi::LlenaGridDatosSql(int nRow, int nCol) {
  // Grid rows are numbered from 1. A row out of range or an unknown column gives an empty cell.
  if (nRow < 1 || nRow > static_cast<int>(aDatosSql.size())) return "";
  const Row& r = aDatosSql[nRow - 1];
  switch (nCol) {
    case 1:
      return plainNumber(r.get("Anio").number());
    case 2:
      // The month is shown by its name, and the percentage gets a trailing %.
      return NOMBREDELMES(static_cast<int>(r.get("Mes").number()));
    case 3:
      return CPICCEROS(r.get("DeMas").number());
    case 4:
      return CPICCEROS(r.get("A").number());
    case 5:
      return CPICCEROS(r.get("PorcAplic").number()) + "%";
  }
  return "";
}

}  // namespace rd

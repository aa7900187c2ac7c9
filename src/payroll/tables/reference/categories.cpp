/*
 * Maintains the categories table through the FormABML screen machinery. The constructor sets the
 * grid columns and window features, New loads the active rows and opens the common screen, and
 * Datos builds the data window before calling Asigna, which sets defaults and hands over to
 * Sql_Asigna. AsignaFormDatos then copies the stored row onto the controls, and GrabaModif writes
 * it back. The formula box uses the shared oFormulas tools. When "CKB_Cambia" is ticked, a
 * successful save also sets Basico in Temple for the rows whose Cat equals the saved code, inside
 * a transaction of its own.
 */
#include "payroll/tables/reference/categories.h"

#include "common/helpers/text.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"

namespace rd {

TCat::TCat() {
  cTitulo = "Categorías";
  cArea = cPermiso = "TCat";
  cCampoCod = "Cod";
  cCampoNom = "Nom";
  aCampos = {"lActivo", "Cod", "Nom", "Importe"};
  aEncabs = {"Activo", "Código", "Nombre", "Importe"};
  aAnchos = {25, 100, 400, 200};
  aJustif = {0, 1, 0, 1};
  aOrden = {"Activo", "Código", "Nombre", "Importe"};
  nOrdenInicial = 3;
  oForm = "Form_TCat";
  cFormDatos = "Form_Tcat_Child";
  nWidth = nFormWidth = 800;
  nHeight = nFormHeight = 600;
  // The screen filters on the logical column lActivo, so the filter's data type is "L".
  cCampoFiltro = "lActivo";
  // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  cTipoDatoFiltro = "L";
#pragma GCC diagnostic pop
  // Add, navigation, continuous adds, undo/redo, data-window messages and fetching data are all
  // switched on for this screen.
  lAbm = lNavega = lSigueAltas = lDeshacerRehacer = lFormDatosMensajes = lTraerDatos = true;
}

Value TCat::New(bool lAbmMode) {
  // The formula arrays are reset before the rows are read, so every opening of the screen starts
  // from a clean formula state.
  oFormulas.IniciaArreglosFormulas();
  Row where;
  where.set("lActivo", true);
  // Only rows with lActivo true are read, so inactive categories never reach the grid.
  aDatosSql = SQLSELECT(cArea, {"lActivo", "Cod", "Nom", "Importe"}, where);
  return FormComunSql(lAbmMode);
}

std::string TCat::LlenaGridDatosSql(int nRow, int nCol) {
  // Grid rows are 1-based; row 0 or any row past the end gives empty text rather than reading
  // outside aDatosSql.
  if (nRow < 1 || nRow > static_cast<int>(aDatosSql.size())) return {};
  const Row& r = aDatosSql[nRow - 1];
  // Column 1 shows the logical lActivo as "Si" or "No"; every other column uses the base class's
  // text.
  if (nCol == 1) return r.get("lActivo").logical() ? "Si" : "No";
  return FormABML::LlenaGridDatosSql(nRow, nCol);
}

void TCat::Datos(int nKey, int nRow) {
  const std::string win = kit::definingWindow();
  CKB_CheckBox("CKB_Activo", "Categoría Acti&va", 300, true);
  Txb_Cod("Cod", 3, "Có&digo", nKey);
  Txb_TextBox("Nom", 30, "Nomb&re", "Ingrese el Nombre de la Categoría");
  Txb_Numero("Importe", "&Importe", "999999999.999");
  CKB_CheckBox("CKB_Cambia", "Cambia el &Jornal/Básico a los Legajos", 400, true);
  // The cursor is captured before the edit box is placed, so formulaTop is where the box starts.
  const int formulaTop = x;
  const int formulaWidth = 420;
  Txb_EditBox("ED_Formula", "Formula para el Basico de la Categoría", {}, "", formulaWidth, 12);
  CKB_CheckBox("CKB_Actualiza",
               "&Al Liquidar, actualiza el Básico del Legajo con el resultado de la formula",
               formulaWidth, true);
  // The layout cursor is saved, moved beside the formula box, and restored afterwards, so later
  // controls continue from where the check box left them.
  const int saveX = x, saveY = y;
  // The formula tools at the right of the formula box.
  x = formulaTop;
  // 5 + 420 + 10 = 435: just past the right edge of the 420-wide formula box, with a 10-unit gap.
  y = 5 + formulaWidth + 10;
  formulaButtons();
  x = saveX;
  y = saveY;
  // Asigna runs last because it fills controls that must already exist.
  Asigna(nKey, nRow);
}

void TCat::formulaButtons() {
  const std::string win = kit::definingWindow();
  // The box callback names the control the tools insert into. Apply marks the form modified only
  // when the insertion reports a change. Check validates the box's current text, read from the
  // window captured while the layout was being built.
  oFormulas.placeTools(*this, {.box = [] { return std::string("ED_Formula"); },
                               .apply =
                                   [this](const std::function<bool()>& insertion) {
                                     if (insertion()) lModif = true;
                                   },
                               .check =
                                   [this, win] {
                                     oFormulas.ValidaFormula(
                                         *this, kit::getValue(win, "ED_Formula").text(),
                                         "de la Categoría");
                                   }});
}

void TCat::Asigna(int nKey, int nRow) {
  // Defaults for a new row: the next free code from ProximoCodigo, an empty name and formula,
  // amount 0, and both flags on. Sql_Asigna then replaces them when a stored row is read.
  aReg = Row{{"Cod", ProximoCodigo(cArea, "Cod")}, {"Nom", std::string()}, {"Importe", 0.0},
             {"Formula", std::string()},           {"Actualiza", true},    {"lActivo", true}};
  Sql_Asigna(nKey, nRow);
}

void TCat::AsignaFormDatos() {
  const std::string win = cFormDatos;
  Sql_AsignaFormDatos();
  // Fields that need conversion are set after the generic copy: the formula goes through
  // formulaForBox, and the check boxes take logical values.
  kit::setValue(win, "ED_Formula", formulaForBox(aReg.get("Formula").text()));
  kit::setValue(win, "CKB_Activo", aReg.get("lActivo").logical());
  kit::setValue(win, "CKB_Actualiza", aReg.get("Actualiza").logical());
  // "Cambia" always starts ticked, whatever was chosen the last time this category was saved.
  kit::setValue(win, "CKB_Cambia", true);
  // This is cleared last, so the setValue calls above do not count as user edits.
  lModif = false;
}

void TCat::GrabaModif(int nKey) {
  const std::string win = cFormDatos;
  // A row without a name stops the save here, before anything is written.
  if (refusesNamelessRow("Debe ingresar el Nombre de la Categoría")) return;
  const Value cod = kit::getValue(win, "Cod");
  const double importe = kit::getValue(win, "Importe").number();
  Row row{{"Cod", cod},
          {"Nom", kit::getValue(win, "Nom")},
          {"Importe", importe},
          {"Formula", formulaForStore(kit::getValue(win, "ED_Formula").text())},
          {"Actualiza", kit::getValue(win, "CKB_Actualiza").logical()},
          {"lActivo", kit::getValue(win, "CKB_Activo").logical()}};
  const bool cambia = kit::getValue(win, "CKB_Cambia").logical();
  WhereMap where;
  where.set("Cod", nKey == kAlta ? cod : keyAsRead_);
  Row shown{
      {"lActivo", row.get("lActivo")}, {"Cod", cod}, {"Nom", row.get("Nom")}, {"Importe", importe}};
  // A failed or refused save returns before Temple is touched and leaves the data window open.
  if (!GrabaModifSql(nKey, cArea, row, where, &shown)) return;
  if (cambia) {
    SQLINICIATRANSACTION("Temple");
    // Every employee with Cat equal to the code gets Basico set to the amount just saved. For
    // example, code 12 with amount 1500.5 updates every Temple row whose Cat is 12.
    SQLEXEC("Temple", "UPDATE Temple SET Basico = ? WHERE Cat = ?", {Value(importe), cod},
            "actualizar");
    SQLFINTRANSACTION("Temple");
  }
  Sql_CierraForm();
}

}  // namespace rd

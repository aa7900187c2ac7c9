#include "payroll/tables/reference/categories.h"

#include <cstdio>

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"

namespace rd {

std::vector<std::string> scaleTablePickNames() {
  std::vector<std::string> names;
  for (const Row& r : SQLSELECT("Tablas", {"Nom"})) {
    std::string n = r.get("Nom").text();
    while (!n.empty() && n.back() == ' ') n.pop_back();
    names.push_back(n + "()");
  }
  return names;
}

void formulaKeypad(FormBase& form, const std::function<void(const std::string&)>& insert) {
  const auto& keys = FormFormulas::aTeclas();
  const int top = form.x, left = form.y, size = 40;
  for (int r = 0; r < 6; ++r) {
    for (int k = 0; k < 4; ++k) {
      char name[16];
      std::snprintf(name, sizeof name, "Boton%02d%02d", r + 1, k + 1);
      const std::string caption = keys[r][k];
      kit::addControl({.kind = kit::ControlKind::Button,
                       .name = name,
                       .rect = {left + k * size, top + r * size, size, size},
                       .caption = caption.empty() ? " " : caption,
                       .tabStop = false});
      kit::bind(kit::definingWindow(), name, kit::EventKind::Click,
                [insert, caption](kit::Event&) { insert(caption); });
    }
  }
  form.x = top + 6 * size + 5;
  form.Btn_Horiz_Auto({{"Espacio", "Espacio", [insert] { insert(" "); }},
                       {"Enter", "Enter", [insert] { insert("\n"); }}},
                      4 * size);
}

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
  cCampoFiltro = "lActivo";
  cTipoDatoFiltro = "L";
  lAbm = lNavega = lSigueAltas = lDeshacerRehacer = lFormDatosMensajes = lTraerDatos = true;
}

Value TCat::New(bool lAbmMode) {
  oFormulas.IniciaArreglosFormulas();
  Row where;
  where.set("lActivo", true);
  aDatosSql = SQLSELECT(cArea, {"lActivo", "Cod", "Nom", "Importe"}, where);
  return FormComunSql(lAbmMode);
}

std::string TCat::LlenaGridDatosSql(int nRow, int nCol) {
  if (nRow < 1 || nRow > static_cast<int>(aDatosSql.size())) return {};
  const Row& r = aDatosSql[nRow - 1];
  if (nCol == 1) return r.get("lActivo").logical() ? "Si" : "No";
  if (nCol == 4) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", r.get("Importe").number());
    return buf;
  }
  return FormABML::LlenaGridDatosSql(nRow, nCol);
}

void TCat::Datos(int nKey, int nRow) {
  const std::string win = kit::definingWindow();
  CKB_CheckBox("CKB_Activo", "Categoría Acti&va", 300, true);
  Txb_Cod("Cod", 3, "Có&digo", nKey);
  Txb_TextBox("Nom", 30, "Nomb&re", "Ingrese el Nombre de la Categoría");
  Txb_Numero("Importe", "&Importe", "999999999.999");
  CKB_CheckBox("CKB_Cambia", "Cambia el &Jornal/Básico a los Legajos", 400, true);
  const int formulaTop = x;
  Txb_EditBox("ED_Formula", "Formula para el Basico de la Categoría", {}, "", 420, 12);
  CKB_CheckBox("CKB_Actualiza",
               "&Al Liquidar, actualiza el Básico del Legajo con el resultado de la formula", 600,
               true);
  const int saveX = x, saveY = y;
  x = formulaTop;
  y = 620;
  formulaButtons();
  x = saveX;
  y = saveY;
  Asigna(nKey, nRow);
}

void TCat::formulaButtons() {
  const std::string win = kit::definingWindow();
  auto pick = [this, win](const std::vector<std::string>* names,
                          const std::vector<std::string>* helps, std::string title,
                          std::string heading, std::vector<int> widths) {
    return [=, this] {
      if (oFormulas.Formula(win, "ED_Formula", *names, *helps, title, heading, widths))
        lModif = true;
    };
  };
  static const std::vector<std::string> kNoHelp;
  auto tables = std::make_shared<std::vector<std::string>>();
  wBut = 150;
  hBut = 25;
  Btn_Vertical(
      {{"VarLegajo", "&Var.Legajo",
        pick(&oFormulas.aVarEmpl, &oFormulas.aMensVarEmpl,
             "Seleccione una Variable referente al Legajo", "Variable", {150, 300})},
       {"VarLiquidacion", "V&ar.Liquidación",
        pick(&oFormulas.aVarLiq, &oFormulas.aMensVarLiq,
             "Seleccione una Variable referente a las Liquidaciones", "Variable", {180, 550})},
       {"VarConcepto", "V&ar.Concepto",
        pick(&oFormulas.aVarCon, &oFormulas.aMensVarCon,
             "Seleccione una Variable referente a los Conceptos", "Variable", {100, 300})},
       {"Funciones", "&Funciones",
        pick(&oFormulas.aFunciones, &oFormulas.aMensFunciones, "Seleccione una Función", "Función",
             {300, 450})},
       {"Tablas", "&Tablas", [this, win, tables] {
          *tables = scaleTablePickNames();
          if (oFormulas.Formula(win, "ED_Formula", *tables, kNoHelp, "Seleccione una Tabla",
                                "Tabla", {300, 10}))
            lModif = true;
        }}});
  x += 5 * hBut + 10;
  formulaKeypad(*this, [this, win](const std::string& piece) {
    if (FormFormulas::Formula_Extras(win, "ED_Formula", piece)) lModif = true;
  });
  Btn_Horiz_Auto({{"Chequea", "Che&quea Formula",
                   [this, win] {
                     oFormulas.ValidaFormula(*this, kit::getValue(win, "ED_Formula").text(),
                                             "de la Categoría");
                   }}},
                 160);
  hBut = hButGral;
  wBut = 120;
}

void TCat::Asigna(int nKey, int nRow) {
  aReg = Row{{"Cod", ProximoCodigo(cArea, "Cod")}, {"Nom", std::string()}, {"Importe", 0.0},
             {"Formula", std::string()},           {"Actualiza", true},    {"lActivo", true}};
  Sql_Asigna(nKey, nRow);
}

void TCat::AsignaFormDatos() {
  const std::string win = cFormDatos;
  Sql_AsignaFormDatos();
  kit::setValue(win, "ED_Formula", formulaForBox(aReg.get("Formula").text()));
  kit::setValue(win, "CKB_Activo", aReg.get("lActivo").logical());
  kit::setValue(win, "CKB_Actualiza", aReg.get("Actualiza").logical());
  kit::setValue(win, "CKB_Cambia", true);
  lModif = false;
}

void TCat::GrabaModif(int nKey) {
  const std::string win = cFormDatos;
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
  if (!GrabaModifSql(nKey, cArea, row, where, &shown)) return;
  if (cambia) {
    SQLINICIATRANSACTION("Temple");
    SQLEXEC("Temple", "UPDATE Temple SET Basico = ? WHERE Cat = ?", {Value(importe), cod},
            "actualizar");
    SQLFINTRANSACTION("Temple");
  }
  Sql_CierraForm();
}

}  // namespace rd

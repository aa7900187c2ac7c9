/*
 * Sets up TABML's shared defaults. New loads the Cod and Nom of cArea and opens the generic
 * screen, Datos adds the two boxes sized by nLongCod and nLongNom, and GrabaModif refuses a
 * nameless row before the generic save.
 */
#include "forms/tabml/tabml.h"

#include "core/app/app_gral.h"

namespace rd {

TABML::TABML() {
  const AppGral& app = oApp();
  lTraerDatos = false;
  lAbm = lNavega = lSigueAltas = lDeshacerRehacer = lFormDatosMensajes = true;
  oForm = "Form_TABML";
  cFormDatos = "Form_TABML_Child";
  nWidth = nFormWidth = app.nWidth800;
  nHeight = nFormHeight = app.nHeight600;
  w = 80;
  aCampos = {"Cod", "Nom"};
  aAnchos = {140, 550};
  aEncabs = {"Código", "Nombre"};
  aJustif = {1, 0};
  cCampoCod = "Cod";
  cCampoNom = "Nom";
  nCampoOrd = 1;
}

Value TABML::New(bool lAbmMode) {
  // The rows must be loaded into aDatosSql before FormComunSql opens the screen over them.
  aDatosSql = SQLSELECT(cArea, {"Cod", "Nom"});
  return FormComunSql(lAbmMode);
}

void TABML::Asigna(int nKey, int nRow) {
  aReg = Row{{"Cod", ProximoCodigo(cArea, "Cod")}, {"Nom", std::string()}};
  Sql_Asigna(nKey, nRow);
}

void TABML::Datos(int nKey, int nRow) {
  Txb_Cod("Cod", nLongCod, cTitCod, nKey);
  Txb_TextBox("Nom", nLongNom, "Nomb&re", "Ingrese un nombre descriptivo para " + cTitulo);
  // Leaves a 10-unit gap below the name box.
  x += 10;
  Asigna(nKey, nRow);
}

void TABML::GrabaModif(int nKey) {
  if (refusesNamelessRow("Debe ingresar el Nombre")) return;
  Sql_GrabaModif(nKey);
}

}  // namespace rd

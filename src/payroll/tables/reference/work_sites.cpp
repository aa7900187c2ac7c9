/*
 * Edits the work sites and the activities recorded at each. New lists the sites, Datos builds the
 * data window around the activities grid, and AsignaFormDatos loads a site's ActDom rows into
 * aMovs, keeping each row's record number (Reg) and the code it was read with (CodOrig).
 * NuevoActDomExp and GrabaModifMovsActiv change aMovs only. GrabaModif writes the changed
 * activities and the site in one transaction, running deletes before inserts and updates.
 */
#include "payroll/tables/reference/work_sites.h"

#include <algorithm>
#include <cctype>

#include "common/codetables/code_table.h"
#include "common/codetables/filled_tables.h"
#include "common/codetables/provinces.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "forms/abml/grid_keys.h"
#include "kit/gui/gui.h"

namespace rd {
namespace {

// The Nom of the row whose Cod matches in the given table, or an empty string when there is none.
std::string nameIn(const char* table, const Value& code) {
  ResultSet rows =
      SQLQUERY(table, std::string("SELECT Nom FROM ") + table + " WHERE Cod = ?", {code});
  return rows.empty() ? std::string() : rows.front().get("Nom").text();
}

// The name of an activity as the site's grid and dialog show it: the shared table's rows come
// with the data files installed with the program, so a code may have no row there.
std::string activityName(const Value& code) {
  // Code 0 means no activity and shows nothing, without a query.
  return code.number() == 0 ? std::string() : shownName(nameIn("Activ", code));
}

// Baja may hold a logical or a number, and either a true or a nonzero value marks the row deleted
// in memory.
bool isDeleted(const Row& m) {
  return m.get("Baja").logical() || m.get("Baja").number() != 0;
}

}  // namespace

TDomExp::TDomExp() : activities_("TActiv") {
  cTitulo = "Domicilios de Explotación";
  cArea = "DomExp";
  cPermiso = "TDomExp";
  cCampoCod = "Suc";
  cCampoNom = "Dom";
  aCampos = {"Suc", "Dom", "Puerta", "Torre", "Bloque", "Piso", "Dpto", "CP", "Pcia", "DomAmb"};
  aEncabs = {"Sucursal", "Domicilio",    "Puerta", "Torre",     "Bloque",
             "Piso",     "Departamento", "C.P.",   "Provincia", "Domicilio Ambulante o no Fijo"};
  aAnchos = {80, 230, 50, 50, 50, 50, 50, 50, 150, 150};
  aJustif = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  aOrden = {"Sucursal", "Domicilio"};
  nOrdenInicial = 1;
  oForm = "Form_DomExp";
  cFormDatos = "Form_DomExp_Child";
  nWidth = nFormWidth = 900;
  nHeight = nFormHeight = 600;
  lAbm = lNavega = lSigueAltas = lDeshacerRehacer = lFormDatosMensajes = true;
}

Value TDomExp::New(bool lAbmMode) {
  aDatosSql = SQLSELECT(cArea, FieldList(aCampos.begin(), aCampos.end()));
  return FormComunSql(lAbmMode);
}

std::string TDomExp::LlenaGridDatosSql(int nRow, int nCol) {
  if (nRow >= 1 && nRow <= static_cast<int>(aDatosSql.size())) {
    const Row& r = aDatosSql[nRow - 1];
    if (nCol == 10) return r.get("DomAmb").logical() ? "Si" : "No";
    // Pcia holds a jurisdiction code. ValidaJurisd turns it into a position in the province list,
    // whose name is shown, or nothing when the position falls outside the list.
    if (nCol == 9) {
      TPcia p;
      const int pos = p.ValidaJurisd(static_cast<int>(r.get("Pcia").number()));
      const auto names = p.aNombres();
      return pos >= 1 && pos <= static_cast<int>(names.size()) ? names[pos - 1] : std::string();
    }
  }
  return FormABML::LlenaGridDatosSql(nRow, nCol);
}

void TDomExp::Datos(int nKey, int nRow) {
  const std::string win = kit::definingWindow();
  Txb_Cod("Suc", 5, "S&ucursal", nKey);
  Txb_TextBox("Dom", 30, "&Domicilio", "Ingrese el Domicilio");
  Txb_TextBox("Puerta", 6, "&Puerta");
  Txb_TextBox("Torre", 5, "&Torre");
  Txb_TextBox("Bloque", 5, "Bloque");
  Txb_TextBox("Piso", 5, "P&iso");
  Txb_TextBox("Dpto", 5, "De&partamento");
  Txb_TextMask("CP", "!!!!!!!!", "Có&digo Postal");
  Txb_Numero("CodCiud", "&Localidad", "9999999999", [win] {
    kit::setValue(win, "L_NomCiud", nameIn("Locali", kit::getValue(win, "CodCiud")));
  });
  kit::addControl(
      {.kind = kit::ControlKind::Label, .name = "L_NomCiud", .rect = {y + w + 130, x - h, 300, h}});
  setBoxAction(win, "CodCiud",
               [this, win] { Sql_ConsultaCodigo(win, "CodCiud", "L_NomCiud", &cities_); });
  CB_Pcia(0);
  CKB_CheckBox("DomAmb", "Do&micilio Ambulante o no Fijo", 300, false);
  Kx_Linea();
  kit::addControl({.kind = kit::ControlKind::Grid, .name = "oGrid", .rect = {y, x, 700, 160}});
  kit::setGridColumns(
      win, "oGrid", {{"", 10}, {"Código", 65}, {"Actividad en el Domicilio de Explotación", 600}});
  kit::setGridSource(win, "oGrid", [this](int r, int c) { return kit::GridCell(LlenaGrid(r, c)); });
  const int saveY = y;
  y += 720;
  Btn_Vertical(
      {{"AltaMov", "&Agregar", [this] { NuevoActDomExp(0); }},
       {"ModifMov", "&Modificar",
        [this, win] { NuevoActDomExp(static_cast<int>(kit::getValue(win, "oGrid").number())); }},
       {"BajaMov", "&Eliminar", [this, win] { BajaMovs(win); }}});
  y = saveY;
  x += 170;
  kit::addHotKey(win, "F3", [this] { NuevoActDomExp(0); });
  bindGridAddKey(win, {"oGrid"}, [this](const std::string&) { NuevoActDomExp(0); });
  Asigna(nKey, nRow);
}

void TDomExp::Asigna(int nKey, int nRow) {
  aReg = Row{{"Suc", ProximoCodigo(cArea, "Suc")},
             {"Dom", std::string()},
             {"Puerta", std::string()},
             {"Torre", std::string()},
             {"Bloque", std::string()},
             {"Piso", std::string()},
             {"Dpto", std::string()},
             {"CP", std::string()},
             {"CodCiud", 0},
             {"Pcia", 0},
             {"DomAmb", false}};
  Sql_Asigna(nKey, nRow);
}

void TDomExp::AsignaFormDatos() {
  const std::string win = cFormDatos;
  aMovs.clear();
  // Activities are read only when an existing site is modified, and any other entry starts with
  // none. CodOrig keeps the code as read, because a stored activity's code may be changed and the
  // save must still find it by the old one.
  if (nTecla == kModifica) {
    for (const Row& r :
         SQLQUERY("ActDom", "SELECT Suc, CodActDom FROM ActDom WHERE Suc = ?", {aReg.get("Suc")})) {
      Row m = r;
      m.set("Baja", false);
      m.set("Modif", false);
      m.set("Reg", r.get(kNroReg));
      m.set("CodOrig", r.get("CodActDom"));
      m.set("Nom", activityName(r.get("CodActDom")));
      aMovs.push_back(m);
    }
  }
  // The province combo works by list position, so Pcia is swapped for its position while the form
  // is filled and the stored jurisdiction code is put back afterwards. GrabaModif converts the
  // position back.
  const Value pcia = aReg.get("Pcia");
  aReg.set("Pcia", TPcia().ValidaJurisd(static_cast<int>(pcia.number())));
  Sql_AsignaFormDatos();
  aReg.set("Pcia", pcia);
  // The city label is filled from Locali and stays blank when the code has no row there.
  kit::setValue(win, "L_NomCiud", nameIn("Locali", aReg.get("CodCiud")));
  refreshRows(aMovs.empty() ? 0 : 1);
  lModif = false;
}

void TDomExp::refreshRows(int selected) {
  kit::gridRefresh(cFormDatos, "oGrid", static_cast<int>(aMovs.size()), selected, false);
}

std::string TDomExp::LlenaGrid(int nRow, int nCol) const {
  if (nRow < 1 || nRow > static_cast<int>(aMovs.size())) return {};
  const Row& m = aMovs[nRow - 1];
  if (nCol == 1) return isDeleted(m) ? "X" : "";
  if (nCol == 2) return referenceCodeText("Activ", m.get("CodActDom").number());
  return m.get("Nom").text();
}

void TDomExp::NuevoActDomExp(int nRow) {
  // nRow 0 adds, 1 to the row count edits that row, and anything else is ignored. Unlike the scale
  // rows, a stored activity's code stays editable, since the save finds the row by CodOrig.
  if (nRow < 0 || nRow > static_cast<int>(aMovs.size())) return;
  const std::string dlg = kFormMov;
  const int saveX = x, saveY = y;
  x = y = 10;
  FormMovs(dlg, 800, 200,
           std::string(nRow == 0 ? "Alta" : "Modificación") +
               " de una Actividad en el Domicilio de Explotación",
           [this, nRow] { GrabaModifMovsActiv(nRow); });
  Txb_Numero("CodActDom", "Código de &Actividad", "9999999999", [dlg] {
    kit::setValue(dlg, "L_NomAct", activityName(kit::getValue(dlg, "CodActDom")));
  });
  // An activity's name may be long: it takes the width up to the window's edge and the room
  // down to the buttons, on as many lines as it needs.
  const int nameLeft = y + w + 130, nameTop = x - h;
  // The top of the button row is the dialog height less the title bar, the button height and one
  // line. The label reaches down to 5 units above it but is never less than one line high.
  const int buttonsTop = definingHeight() - hTitle - hBut - h;
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_NomAct",
                   .rect = {nameLeft, nameTop, definingWidth() - nameLeft - wBorder,
                            std::max(h, buttonsTop - nameTop - 5)}});
  setBoxAction(dlg, "CodActDom",
               [this, dlg] { Sql_ConsultaCodigo(dlg, "CodActDom", "L_NomAct", &activities_); });
  FinFormMovs(dlg, [this, nRow] { GrabaModifMovsActiv(nRow); });
  x = saveX;
  y = saveY;
  // An edit starts from the row's current code.
  if (nRow > 0) kit::setValue(dlg, "CodActDom", aMovs[nRow - 1].get("CodActDom"));
  kit::activate(dlg, true);
  kit::setFocus(cFormDatos, "oGrid");
}

bool TDomExp::GrabaModifMovsActiv(int nRow) {
  const std::string dlg = kFormMov;
  const double code = kit::getValue(dlg, "CodActDom").number();
  // A code of 0 closes the dialog and counts as accepted, without touching aMovs.
  if (code == 0) {
    kit::release(dlg);
    return true;
  }
  // A code already on another live row is refused. The row being edited and deleted rows are
  // skipped, so a deleted activity can be added again.
  for (int i = 0; i < static_cast<int>(aMovs.size()); ++i) {
    if (i + 1 == nRow || isDeleted(aMovs[i])) continue;
    if (aMovs[i].get("CodActDom").number() == code) {
      xMsgStop("La Actividad ya figura en el Domicilio de Explotación");
      kit::setFocus(dlg, "CodActDom");
      return false;
    }
  }
  // A new activity has Reg 0 and CodOrig 0, so the save inserts it.
  Row m = nRow == 0 ? Row{{"Reg", 0}, {"Baja", false}, {"CodOrig", 0}} : aMovs[nRow - 1];
  m.set("CodActDom", code);
  m.set("Nom", activityName(Value(code)));
  const int selected = storeMov(m, nRow);
  kit::release(dlg);
  refreshRows(selected);
  return true;
}

void TDomExp::GrabaModif(int nKey) {
  const std::string win = cFormDatos;
  Row row;
  for (const char* c : {"Suc", "Dom", "Puerta", "Torre", "Bloque", "Piso", "Dpto", "CodCiud"})
    row.set(c, kit::getValue(win, c));
  std::string cp = kit::getValue(win, "CP").text();
  // The postal code is stored in capitals, whatever was typed.
  for (char& ch : cp) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  row.set("CP", cp);
  const int pos = static_cast<int>(kit::getValue(win, "Pcia").number());
  const auto jurisd = TPcia().aJurisd();
  // The combo's position is turned back into a jurisdiction code: position 3 stores aJurisd()[2].
  // No selection, or a position out of range, stores 0.
  row.set("Pcia", pos >= 1 && pos <= static_cast<int>(jurisd.size()) ? jurisd[pos - 1] : 0);
  row.set("DomAmb", kit::getValue(win, "DomAmb").logical());
  const Value suc = row.get("Suc");
  // An edit finds the site by the code as read. An add uses the typed code and is refused when
  // that code exists.
  WhereMap where;
  where.set("Suc", nKey == kAlta ? suc : keyAsRead_);
  if (nKey == kAlta && !SQLSELECT(cArea, {"Suc"}, where).empty()) {
    xMsgInfo("El Registro ya existe.");
    return;
  }
  // Stored activities are matched by the site code as read and the activity code as read.
  auto storedKey = [&](const Row& m) {
    WhereMap k;
    k.set("Suc", where.get("Suc"));
    k.set("CodActDom", m.get("CodOrig"));
    return k;
  };
  if (!SQLINICIATRANSACTION(cArea)) return;
  bool ok = true;
  // Deletes first, so that a new activity reusing a deleted one's code survives.
  for (const Row& m : aMovs)
    if (ok && m.get("Modif").logical() && isDeleted(m) && m.get("Reg").number() != 0)
      ok = SQLDELETE("ActDom", storedKey(m));
  // Only rows flagged Modif are written, with Baja 0 and the new site code. They are inserted when
  // they have no record number and updated through their old key otherwise. Activities added and
  // deleted before saving never reach ActDom.
  for (const Row& m : aMovs) {
    if (!ok || !m.get("Modif").logical() || isDeleted(m)) continue;
    Row values{{"Baja", 0}, {"Suc", suc}, {"CodActDom", m.get("CodActDom")}};
    ok = m.get("Reg").number() == 0 ? SQLINSERT("ActDom", values)
                                    : SQLUPDATE("ActDom", values, storedKey(m));
  }
  Row shown = row;
  if (ok) ok = GrabaModifSql(nKey, cArea, row, where, &shown);
  // A failed step rolls everything back and the window stays open. The form closes only once the
  // commit succeeds.
  if (!ok) {
    SQLDESHACERTRANSACCION(cArea);
    return;
  }
  if (SQLFINTRANSACTION(cArea)) Sql_CierraForm();
}

// Removes every activity filed under the site's code.
bool TDomExp::Sql_BajaMovs(const Row& row) {
  WhereMap where;
  where.set("Suc", row.get("Suc"));
  return SQLDELETE("ActDom", where);
}

}  // namespace rd

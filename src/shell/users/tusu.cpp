/*
 * The users table screen, built on FormABML. New lets in only level 1, the supervisor, and needs
 * the user tables. Datos builds the edit form with two grids: menu-point permissions and company
 * access. Asigna and AsignaDatos fill the working copies aPermisos and aEmpresas and keep the
 * stored Clave aside. GrabaModif writes the user row, its UsuExcl rows and its UsuCuit rows inside
 * one transaction. The checkboxes show rights while the table stores restrictions (NoSelEmp,
 * NoCreaEmp), so both values are inverted on the way in and on the way out.
 */
#include "shell/users/tusu.h"

#include "data/sql/sql.h"
#include "forms/menu/permissions.h"
#include "kit/gui/gui.h"
#include "shell/companies/company_list.h"
#include "shell/login/passwords.h"
#include "shell/login/users.h"
#include "value/text_case.h"

namespace rd {
namespace {

// Strips only spaces and tabs. "  ana\t" gives "ana", and an all-blank string gives "".
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The grid's value is its selected row, 1-based. The callers treat values below 1 as no selection.
int gridRow(const std::string& win, const char* grid) {
  return static_cast<int>(kit::getValue(win, grid).number());
}

}  // namespace

TUsu::TUsu() {
  const AppGral& app = oApp();
  cTitulo = "Usuarios";
  cArea = "Usu";
  cPermiso = "Usuarios";
  cCampoCod = "CodUsu";
  cCampoNom = "NomUsu";
  aCampos = {"CodUsu", "NomUsu"};
  aEncabs = {"Código", "Nombre"};
  aAnchos = {149, 430};
  aJustif = {1, 0};
  oForm = "Form_TUsu";
  cFormDatos = "Form_TUsu_Child";
  // The data window takes the 800 x 600 sizes, and the list window takes the application window
  // size.
  nWidth = app.nWidth800;
  nHeight = app.nHeight600;
  nFormWidth = app.nWidth;
  nFormHeight = app.nHeight;
  lNavega = true;
  lImpri = false;
  lSigueAltas = true;
  nOrdenInicial = 1;
}

Value TUsu::New(bool lAbmMode) {
  if (oApp().n_Nivel != 1) {
    xMsgStop("Para Acceder a los Usuarios debe tener Nivel de Usuario: Supervisor.");
    return {};
  }
  if (!ensureUserTables()) return {};
  return FormABML::New(lAbmMode);
}

void TUsu::Datos(int nKey, int nRow) {
  const std::string win = cFormDatos;
  Txb_Cod("CodUsu", "999", "Có&digo", nKey);
  Txb_TextBox("NomUsu", 40, "Nomb&re", "Ingrese un Nombre para el Usuario. Ej: tobal");
  CB_ComboBox("Nivel", "Ni&vel", {"Supervisor", "Operador"}, 150);
  Txb_TextBoxPassWord("Clave", 100, "C&lave", "Ingrese la Clave del Usuario");
  // Ticking or clearing this box enables or disables the company grid's buttons through
  // PermisosEmpresas.
  CKB_CheckBox("NoSelEmp", "Acceso a Todas las Empresas", 300, true,
               [this] { PermisosEmpresas(); });
  CKB_CheckBox("NoCreaEmp", "Acceso a Crear y/o Borrar Empresas", 300, true);
  const int gridWidth = 70 + 100 + 400 + 30;
  // The height left below the fields is split between the two grids, with at least 100 each. For
  // example, nFormHeight 600, x 100, hTitle 30, hBut 25 and h 20 give (600-100-30-75-80)/2 = 157.
  const int gridHeight = std::max(100, (nFormHeight - x - hTitle - 3 * hBut - 4 * h) / 2);
  auto gridBlock = [&](const std::string& title, const char* grid,
                       const std::vector<kit::GridColumn>& columns, const char* suffix,
                       std::function<void(bool)> one, std::function<void(bool)> all) {
    Lbl_Titulo(std::string("L_") + grid, title, 1, gridWidth);
    Kx_Linea();
    kit::addControl(
        {.kind = kit::ControlKind::Grid, .name = grid, .rect = {y, x, gridWidth, gridHeight}});
    kit::setGridColumns(win, grid, columns);
    arrowsLeaveGrid(win, grid);
    // The buttons go to the right of the grid. y is then restored, and x moves down past the grid
    // for the next block.
    const int saveY = y;
    y = y + gridWidth + 10;
    wBut = 150;
    Btn_Vertical({{std::string("Si_") + suffix, "Permitir", [one] { one(true); }},
                  {std::string("No_") + suffix, "Denegar", [one] { one(false); }},
                  {std::string("Todo_") + suffix, "Permitir Todo", [all] { all(true); }},
                  {std::string("Nada_") + suffix, "Denegar Todo", [all] { all(false); }}});
    y = saveY;
    x += gridHeight + 5;
  };
  gridBlock(
      "Permisos. Acceso por punto de menú", "oGrid1",
      {{"Acceso", 70}, {"Menú", 100}, {"Nombre", 400}}, "Movs1", [this](bool a) { ValorGrid1(a); },
      [this](bool a) { TodoGrid1(a); });
  gridBlock(
      "Acceso a las Empresas", "oGrid2", {{"Acceso", 70}, {"CUIT", 130}, {"Razón Social", 400}},
      "Movs2", [this](bool a) { ValorGrid2(a); }, [this](bool a) { TodoGrid2(a); });
  // Column 1 shows "Si" when kPermExcluye is true, column 2 the menu and column 3 the description.
  // Rows outside the list give an empty cell.
  kit::setGridSource(win, "oGrid1", [this](int row, int column) {
    if (row < 1 || row > static_cast<int>(aPermisos.size())) return kit::GridCell();
    const auto& e = aPermisos[row - 1];
    if (column == 1) return kit::GridCell(e[kPermExcluye].logical() ? "Si" : "No");
    return kit::GridCell(e[column == 2 ? kPermMenu : kPermDescrip].text());
  });
  kit::setGridSource(win, "oGrid2", [this](int row, int column) {
    if (row < 1 || row > static_cast<int>(aEmpresas.size())) return kit::GridCell();
    const auto& e = aEmpresas[row - 1];
    if (column == 1) return kit::GridCell(e.acceso ? "Si" : "No");
    return kit::GridCell(column == 2 ? e.carpeta : e.nombre);
  });
  Asigna(nKey, nRow);
}

void TUsu::Asigna(int nKey, int nRow) {
  // Every point of the global permission list starts marked true. kPermReg 0 means no UsuExcl row
  // is known yet.
  aPermisos = oApp().aPermisos;
  for (auto& e : aPermisos) {
    e[kPermExcluye] = Value(true);
    e[kPermReg] = Value(0);
  }
  aEmpresas.clear();
  clave_.clear();
  // A new user gets the highest stored code plus 1: 7 gives 8, and an empty table gives 1. Nivel 2
  // is the second combo entry, "Operador".
  const ResultSet top = SQLSELECT_USU("SELECT CodUsu FROM Usu ORDER BY CodUsu DESC LIMIT 1");
  const double highest = top.empty() ? 0 : top.front().get("CodUsu").number();
  aReg =
      Row{{"CodUsu", Value(highest + 1)}, {"NomUsu", Value("")},      {"Nivel", Value(2)},
          {"Clave", Value("")},           {"NoSelEmp", Value(false)}, {"NoCreaEmp", Value(false)}};
  Sql_Asigna(nKey, nRow);
}

void TUsu::AsignaDatos(const std::string& cTable) {
  FormABML::AsignaDatos(cTable);
  const int cod = static_cast<int>(aReg.get("CodUsu").number());
  // The stored Clave is kept in clave_ and blanked in the record, so the form never shows it.
  // GrabaModif reuses clave_ when the password box is left empty.
  clave_ = aReg.get("Clave").text();
  aReg.set("Clave", Value(""));
  for (const Row& row :
       SQLSELECT_USU("SELECT Punto, Excluye FROM UsuExcl WHERE CodUsu = ?", {Value(cod)})) {
    // Each stored point is normalized before matching. Every permission entry with that point
    // takes the stored value and kPermReg 1, so saving updates it instead of inserting it.
    const std::string point = normalizedPoint(row.get("Punto").text());
    for (auto& e : aPermisos) {
      if (e[kPermPunto].text() == point) {
        e[kPermExcluye] = Value(row.get("Excluye").logical());
        e[kPermReg] = Value(1);
      }
    }
  }
  if (oApp().TablaArchivos.empty()) CARGA_TABLAARCHIVOS();
  // Each company starts with access unless the user is restricted. A stored UsuCuit row matching
  // the folder, after trimming and upper-casing, turns access on and marks guardada; for example,
  // " emp01" matches "EMP01".
  const bool restricted = aReg.get("NoSelEmp").logical();
  const ResultSet stored = SQLSELECT_USU("SELECT Cuit FROM UsuCuit WHERE CodUsu = ?", {Value(cod)});
  for (const auto& company : oApp().TablaArchivos) {
    Empresa e{.acceso = !restricted,
              .carpeta = company[kEmpCarpeta].text(),
              .nombre = company[kEmpNombre].text()};
    for (const Row& r : stored) {
      if (asciiUpper(trim(r.get("Cuit").text())) == asciiUpper(trim(e.carpeta))) {
        e.acceso = true;
        e.guardada = true;
      }
    }
    aEmpresas.push_back(e);
  }
}

void TUsu::AsignaFormDatos() {
  const std::string win = cFormDatos;
  Sql_AsignaFormDatos();
  // The boxes show the rights, the opposite of the stored restrictions.
  kit::setValue(win, "NoSelEmp", !aReg.get("NoSelEmp").logical());
  kit::setValue(win, "NoCreaEmp", !aReg.get("NoCreaEmp").logical());
  kit::setValue(win, "Clave", "");
  // Row 1 is selected when the list is not empty.
  kit::gridRefresh(win, "oGrid1", static_cast<int>(aPermisos.size()), aPermisos.empty() ? 0 : 1,
                   false);
  LlenaGrid2();
  PermisosEmpresas();
}

void TUsu::LlenaGrid1() {
  const int row = gridRow(cFormDatos, "oGrid1");
  kit::gridRefresh(cFormDatos, "oGrid1", static_cast<int>(aPermisos.size()), row, false);
}

void TUsu::LlenaGrid2() {
  // The current selection is kept, but raised to at least 1 when there are companies.
  const int row = std::max(gridRow(cFormDatos, "oGrid2"), aEmpresas.empty() ? 0 : 1);
  kit::gridRefresh(cFormDatos, "oGrid2", static_cast<int>(aEmpresas.size()), row, false);
}

// The four company buttons work only when "Acceso a Todas las Empresas" is clear.
void TUsu::PermisosEmpresas() {
  const bool all = kit::getValue(cFormDatos, "NoSelEmp").logical();
  for (const char* b : {"Si_Movs2", "No_Movs2", "Todo_Movs2", "Nada_Movs2"})
    kit::setEnabled(cFormDatos, b, !all);
}

void TUsu::ValorGrid1(bool allow) {
  const int row = gridRow(cFormDatos, "oGrid1");
  // No selected row, or one outside the list, stops with a message and changes nothing.
  if (row < 1 || row > static_cast<int>(aPermisos.size())) {
    xMsgStop("Debe seleccionar un movimiento de la grilla");
    return;
  }
  aPermisos[row - 1][kPermExcluye] = Value(allow);
  LlenaGrid1();
}

void TUsu::ValorGrid2(bool allow) {
  const int row = gridRow(cFormDatos, "oGrid2");
  if (row < 1 || row > static_cast<int>(aEmpresas.size())) {
    xMsgStop("Debe seleccionar un movimiento de la grilla");
    return;
  }
  aEmpresas[row - 1].acceso = allow;
  LlenaGrid2();
}

void TUsu::TodoGrid1(bool allow) {
  for (auto& e : aPermisos) e[kPermExcluye] = Value(allow);
  LlenaGrid1();
}

void TUsu::TodoGrid2(bool allow) {
  for (auto& e : aEmpresas) e.acceso = allow;
  LlenaGrid2();
}

void TUsu::GrabaModif(int nKey) {
  const std::string win = cFormDatos;
  const int cod = static_cast<int>(kit::getValue(win, "CodUsu").number());
  const std::string name = trim(kit::getValue(win, "NomUsu").text());
  // max(1, ...) turns an unselected level into Supervisor.
  const int level = std::max(1, static_cast<int>(kit::getValue(win, "Nivel").number()));
  const std::string password = trim(kit::getValue(win, "Clave").text());
  const bool allCompanies = kit::getValue(win, "NoSelEmp").logical();
  const bool mayCreate = kit::getValue(win, "NoCreaEmp").logical();
  const std::string refusal = userSaveRefusal(cod, name, level, password, nKey == kAlta);
  if (!refusal.empty()) {
    MensajeError(win, "NomUsu", refusal);
    return;
  }
  std::string clave = clave_;
  // A blank password box keeps the stored value in clave_. Otherwise, the new password is hashed.
  if (!password.empty()) clave = hashPassword(password);
  Row user{{"CodUsu", Value(cod)},
           {"NomUsu", Value(name)},
           {"Nivel", Value(level)},
           {"Clave", Value(clave)},
           {"NoSelEmp", Value(!allCompanies)},
           {"NoCreaEmp", Value(!mayCreate)},
           {"Marca", Value(true)}};
  // If the transaction cannot start, nothing is written.
  if (!SQLINICIATRANSACTION("Usu")) return;
  for (auto& e : aPermisos) {
    Row row{{"CodUsu", Value(cod)}, {"Punto", e[kPermPunto]}, {"Excluye", e[kPermExcluye]}};
    // kPermReg decides between updating an existing UsuExcl row and inserting a new one.
    if (e[kPermReg].number() == 1) {
      SQLUPDATE("UsuExcl", row, WhereMap{{"CodUsu", Value(cod)}, {"Punto", e[kPermPunto]}});
    } else {
      SQLINSERT("UsuExcl", row);
    }
  }
  // Previously stored company rows are deleted first. New rows are inserted only when the user is
  // not allowed all companies, so with that box ticked no UsuCuit rows remain for the listed
  // companies.
  for (const Empresa& e : aEmpresas)
    if (e.guardada)
      SQLDELETE("UsuCuit", WhereMap{{"CodUsu", Value(cod)}, {"Cuit", Value(e.carpeta)}});
  if (!allCompanies) {
    for (const Empresa& e : aEmpresas)
      if (e.acceso) SQLINSERT("UsuCuit", Row{{"CodUsu", Value(cod)}, {"Cuit", Value(e.carpeta)}});
  }
  Row shown{{"CodUsu", Value(cod)}, {"NomUsu", Value(name)}};
  // On an addition the key is the new code. Otherwise it is the code of the edited record
  // (ValorCod), so a changed code updates the old row.
  WhereMap where{{"CodUsu", Value(nKey == kAlta ? cod : static_cast<int>(ValorCod.number()))}};
  const bool saved = GrabaModifSql(nKey, "Usu", user, where, &shown);
  // If the save or the transaction end fails, the form stays open.
  if (!SQLFINTRANSACTION("Usu") || !saved) return;
  // After the save every point has a UsuExcl row, so a later save in this form updates them
  // instead of inserting them.
  for (auto& e : aPermisos) e[kPermReg] = Value(1);
  Permisos();
  Sql_CierraForm();
}

// The refusal from userDeleteRefusal is shown and stops the delete. Because of &&, UsuCuit is only
// deleted when the UsuExcl delete succeeded.
bool TUsu::Sql_BajaMovs(const Row& row) {
  const int cod = static_cast<int>(row.get("CodUsu").number());
  const std::string refusal = userDeleteRefusal(cod);
  if (!refusal.empty()) {
    xMsgStop(refusal);
    return false;
  }
  return SQLDELETE("UsuExcl", WhereMap{{"CodUsu", Value(cod)}}) &&
         SQLDELETE("UsuCuit", WhereMap{{"CodUsu", Value(cod)}});
}

}  // namespace rd

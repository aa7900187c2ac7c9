/*
 * Keeps the users of usu.db and the login state in oApp(). checkLogin makes sure the tables and a
 * first-run supervisor exist, looks up the name, verifies the password and installs the user. The
 * new-password, save and delete checks return a message, which is empty when the action is
 * allowed. Remembered credentials go to the workstation file with the password protected by
 * kit::protectText. Company access follows the user's NoSelEmp flag; when it is set, his UsuCuit
 * rows are read again on every check.
 */
#include "shell/login/users.h"

#include "core/app/app_gral.h"
#include "core/app/company_access.h"
#include "core/settings/app_settings.h"
#include "core/settings/ini_values.h"
#include "data/dictionary/schema.h"
#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "kit/secrets/secrets.h"
#include "shell/login/passwords.h"

namespace rd {
namespace {

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  // Only spaces and tabs are trimmed: "  ab\t" gives "ab", and an all-blank string gives "".
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

int supervisorsOtherThan(int codUsu) {
  // Counts the rows returned, so the result is the number of level-1 users other than codUsu.
  return static_cast<int>(
      SQLSELECT_USU("SELECT CodUsu FROM Usu WHERE Nivel = 1 AND CodUsu <> ?", {codUsu}).size());
}

}  // namespace

std::string firstRunUserName() {
  return iniReadText(dataRootFile(), "Usuarios", "PrimerUsuario", "S");
}

std::string firstRunPassword() {
  return iniReadText(dataRootFile(), "Usuarios", "PrimeraClave", "S");
}

bool ensureUserTables() {
  bool ok = true;
  // The call comes before && ok, so every table is still checked after one of them fails.
  for (const char* table : {"Usu", "UsuCuit", "UsuExcl"}) ok = SQLVERIFDB(table) && ok;
  return ok;
}

bool insertFirstRunAccountIfNone() {
  bool readOk = true;
  // A failed read gives false instead of inserting, so an unreadable table is never mistaken for
  // an empty one.
  const ResultSet any = SQLQUERY("Usu", "SELECT CodUsu FROM Usu LIMIT 1", {}, nullptr, &readOk);
  if (!readOk) return false;
  if (!any.empty()) return true;
  const std::string hash = hashPassword(firstRunPassword());
  if (hash.empty()) return false;
  return SQLINSERT_USU(
      "INSERT INTO Usu (CodUsu, NomUsu, Nivel, Clave, NoSelEmp, NoCreaEmp, Marca) "
      "VALUES (1, ?, 1, ?, 0, 0, 1)",
      {Value(firstRunUserName()), Value(hash)});
}

LoginOutcome checkLogin(const std::string& name, const std::string& password) {
  AppGral& app = oApp();
  if (!ensureUserTables() || !insertFirstRunAccountIfNone()) return LoginOutcome::Failed;
  const ResultSet rows =
      SQLSELECT_USU("SELECT * FROM Usu WHERE NomUsu = ? ORDER BY rowid LIMIT 1", {Value(name)});
  // A failed read is kept apart from UnknownUser, so it is not reported as a missing user.
  if (!sqlLastReadOk()) return LoginOutcome::Failed;
  if (rows.empty()) return LoginOutcome::UnknownUser;
  const Row& row = rows.front();
  const int cod = static_cast<int>(row.get("CodUsu").number());
  const PasswordCheck check = verifyPassword(password, row.get("Clave").text());
  if (check.damaged) return LoginOutcome::DamagedRecord;
  if (!check.matches) return LoginOutcome::WrongPassword;
  // A matched legacy value is replaced by a hash of the typed password; if that write fails, the
  // login still goes on.
  if (!check.rehash.empty()) setUserPassword(cod, password);
  app.n_CodUsu = cod;
  app.n_Nivel = static_cast<int>(row.get("Nivel").number());
  app.c_NomUsu = row.get("NomUsu").text();
  app.lNoSelEmp = row.get("NoSelEmp").logical();
  app.lNoCreaEmp = row.get("NoCreaEmp").logical();
  // The typed password is compared, so any user who logs in with the first-run password, not only
  // the first-run account, must change it.
  return password == firstRunPassword() ? LoginOutcome::MustChangePassword : LoginOutcome::Ok;
}

std::string damagedUserText(const std::string& name) {
  return "El registro del Usuario " + name +
         " está dañado: su Clave guardada no es válida. Un Supervisor debe asignarle una nueva "
         "Clave desde Archivos - Usuarios.";
}

std::string newPasswordRefusal(const std::string& password, const std::string& repeated) {
  // A password made only of spaces or tabs counts as empty, while any other password is kept
  // exactly as typed.
  if (trimmed(password).empty()) return "Debe ingresar una Contraseña";
  if (password != repeated) return "Las Contraseñas ingresadas no coinciden";
  if (password == firstRunPassword())
    return "La Contraseña debe ser distinta de la Contraseña inicial";
  return {};
}

bool setUserPassword(int codUsu, const std::string& password) {
  const std::string hash = hashPassword(password);
  if (hash.empty()) return false;
  return SQLINSERT_USU("UPDATE Usu SET Clave = ? WHERE CodUsu = ?", {Value(hash), Value(codUsu)});
}

void rememberCredentials(bool remember, const std::string& name, const std::string& password) {
  const std::string file = workstationFile();
  const std::string protectedText = remember ? kit::protectText(password) : std::string();
  kit::iniUpdate(file, [&](kit::IniFile& ini) {
    // If protecting the password fails, the text is empty and RecuerdaClave is written "F", while
    // Usuario still gets the name.
    ini.set("Seteos", "RecuerdaClave", remember && !protectedText.empty() ? "T" : "F");
    ini.set("Seteos", "Usuario", remember ? name : "");
    ini.set("Seteos", "Clave", protectedText);
  });
}

void loadRememberedCredentials() {
  AppGral& app = oApp();
  const auto ini = kit::IniFile::load(workstationFile());
  app.lRecuerdaClave = iniParseLogical(ini.get("Seteos", "RecuerdaClave", "F"));
  if (!app.lRecuerdaClave) return;
  app.c_NomUsu = ini.get("Seteos", "Usuario", app.c_NomUsu);
  const std::string stored = ini.get("Seteos", "Clave", "");
  if (kit::isProtectedText(stored)) {
    // A protected value that cannot be unprotected gives an empty password.
    app.c_Clave = kit::unprotectText(stored).value_or("");
  } else {
    app.c_Clave = stored;  // written in clear by an older installation
  }
}

bool DbUsuCuit() {
  AppGral& app = oApp();
  app.aAccesoCuit.clear();
  const ResultSet rows =
      SQLSELECT_USU("SELECT Cuit FROM UsuCuit WHERE CodUsu = ?", {Value(app.n_CodUsu)});
  if (!sqlLastReadOk()) return false;
  for (const Row& row : rows) app.aAccesoCuit.push_back(row.get("Cuit").text());
  return true;
}

CompanyRight companyRightOf(const std::string& folder) {
  AppGral& app = oApp();
  // A user not restricted to a list is granted without reading anything.
  if (!app.lNoSelEmp) return CompanyRight::Granted;
  if (!DbUsuCuit()) return CompanyRight::Unknown;
  return SELECCIONAEMPRESA_ACCEDEAEMPRESA(app.aAccesoCuit, folder) ? CompanyRight::Granted
                                                                   : CompanyRight::Denied;
}

std::string unreadCompanyRightsText() {
  return "No se pudo leer a qué Empresas tiene acceso el Usuario " + oApp().c_NomUsu +
         ": la base de datos de usuarios (usu.db) no respondió la consulta.";
}

std::string companyRightRefusal(CompanyRight right, const std::string& title) {
  const AppGral& app = oApp();
  switch (right) {
    case CompanyRight::Granted:
      return {};
    case CompanyRight::Denied:
      return "El Usuario " + app.c_NomUsu + " no tiene acceso a la Empresa: " + title;
    case CompanyRight::Unknown:
      break;
  }
  return unreadCompanyRightsText() + app.Rcarro +
         "Sin saber si tiene acceso a la Empresa: " + title + ", no se trabaja en ella.";
}

std::string userSaveRefusal(int codUsu, const std::string& name, int level,
                            const std::string& password, bool isNew) {
  if (trimmed(name).empty()) return "Debe ingresar un Nombre para el Usuario";
  // The trimmed name is compared only with other codes, so saving a user under his own unchanged
  // name is allowed.
  const ResultSet same = SQLSELECT_USU("SELECT CodUsu FROM Usu WHERE NomUsu = ? AND CodUsu <> ?",
                                       {Value(trimmed(name)), Value(codUsu)});
  if (!same.empty()) return "Ya existe un Usuario con el Nombre: " + trimmed(name);
  if (isNew && trimmed(password).empty()) return "Debe ingresar una Clave para el Usuario";
  // Demotion is refused only when the saved user was a supervisor and no other supervisor exists.
  // For example, with a single level-1 user, saving that user at level 2 is refused.
  if (!isNew && level != 1) {
    const ResultSet was = SQLSELECT_USU("SELECT Nivel FROM Usu WHERE CodUsu = ?", {Value(codUsu)});
    if (!was.empty() && was.front().get("Nivel").number() == 1 && supervisorsOtherThan(codUsu) == 0)
      return "Debe quedar al menos un Usuario con Nivel Supervisor";
  }
  return {};
}

std::string userDeleteRefusal(int codUsu) {
  const ResultSet was = SQLSELECT_USU("SELECT Nivel FROM Usu WHERE CodUsu = ?", {Value(codUsu)});
  // The same last-supervisor rule as when saving; a code with no row is not refused.
  if (!was.empty() && was.front().get("Nivel").number() == 1 && supervisorsOtherThan(codUsu) == 0)
    return "No es posible borrar el último Usuario con Nivel Supervisor";
  return {};
}

}  // namespace rd

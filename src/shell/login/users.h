#pragma once

// Users of the data root (usu.db: Usu, UsuExcl, UsuCuit) and the login state in oApp().

#include <string>

namespace rd {

// The first-run account's name and password: settings of the data root's "Parametros.Ini",
// [Usuarios] PrimerUsuario and PrimeraClave, both "S" by default. Whoever logs in with that
// password must choose another one first.
std::string firstRunUserName();
std::string firstRunPassword();

// Creates Usu, UsuExcl and UsuCuit in usu.db when missing; false when it could not (reported).
bool ensureUserTables();
// When Usu has no row at all, inserts the first-run supervisor (code 1, level 1, every company,
// may create companies) with its password hashed.
bool insertFirstRunAccountIfNone();

enum class LoginOutcome {
  Ok,
  UnknownUser,
  WrongPassword,
  DamagedRecord,
  MustChangePassword,
  Failed
};

// The message of a login refused because the user's stored password is damaged.
std::string damagedUserText(const std::string& name);

// Checks a login: the Usu row whose NomUsu equals `name` exactly (the first when several), and
// the password against its stored hash (a legacy plain value that matches is re-hashed; a hash
// with damaged cost fields is DamagedRecord, refused before any hashing). On Ok
// and on MustChangePassword the user is installed in oApp() (code, level, name as stored,
// company rights); on MustChangePassword the caller must have a new password set before the
// user works.
LoginOutcome checkLogin(const std::string& name, const std::string& password);

// Why a new password is refused ("" when it is accepted): empty, different from its repetition,
// or the first-run password.
std::string newPasswordRefusal(const std::string& password, const std::string& repeated);
// Stores the hash of a new password for the user; false when it could not be written.
bool setUserPassword(int codUsu, const std::string& password);

// Workstation [Seteos] Usuario, Clave, RecuerdaClave after a successful login: the name and the
// protected password when remembering, else both "".
void rememberCredentials(bool remember, const std::string& name, const std::string& password);
// The remembered name and password into oApp().c_NomUsu and c_Clave when RecuerdaClave is on; a
// password stored in clear by an older installation is taken as it is (rewritten protected at
// the next login).
void loadRememberedCredentials();

// oApp().aAccesoCuit := the Cuit values of the logged-in user's UsuCuit rows. False when they
// could not be read (the data layer has reported why): the list is then empty, which tells
// nothing about his rights.
bool DbUsuCuit();

// May the logged-in user open the company of that folder, by his rights as they are stored now:
// one not restricted to his list may open every company; for one restricted, his UsuCuit rows are
// read again (into oApp().aAccesoCuit). Unknown when they could not be read.
enum class CompanyRight { Granted, Denied, Unknown };
CompanyRight companyRightOf(const std::string& folder);
// The logged-in user's rows of UsuCuit could not be read: "No se pudo leer a qué Empresas tiene
// acceso el Usuario ...".
std::string unreadCompanyRightsText();
// Why a company of that title is not open for the logged-in user: "El Usuario ... no tiene acceso
// a la Empresa: ..." when denied, that his rights could not be read when unknown ("" when
// granted).
std::string companyRightRefusal(CompanyRight right, const std::string& title);

// Checks of the users window before a user is saved or deleted ("" when allowed): a name in
// use by another user (exact comparison), an empty password for a new user, and the last
// supervisor demoted or deleted are refused.
std::string userSaveRefusal(int codUsu, const std::string& name, int level,
                            const std::string& password, bool isNew);
std::string userDeleteRefusal(int codUsu);

}  // namespace rd

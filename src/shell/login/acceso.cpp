/*
 * Runs the login window. New disables the main window, fills the fields from the remembered
 * credentials and shows the form. ConfirmaAcceso reads the fields and asks checkLogin. A refusal
 * re-enables the fields and puts the user back to code 0 and level 2. A success stores the
 * remembered credentials, enables the main window, shows the user on the status bar, applies the
 * permissions and runs the check registered through onLoginConfirmed. cambiaClave is the
 * new-password window used when checkLogin demands a change.
 */
#include "shell/login/acceso.h"

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "core/app/program_end.h"
#include "forms/menu/permissions.h"
#include "kit/gui/gui.h"
#include "shell/help/help_documents.h"
#include "shell/login/users.h"
#include "shell/mainwindow/main_window.h"

namespace rd {
namespace {

// A function-local static holds the check, so it exists before anyone registers one; while it is
// empty, nothing runs after a login.
std::function<void()>& loginConfirmedCheck() {
  static std::function<void()> check;
  return check;
}

void setMainWindowControls(bool enabled) {
  const std::string main = kit::mainWindow();
  if (main.empty()) return;
  if (enabled)
    FORMENABLEALLCONTROLS(main);
  else
    FORMDISABLEALLCONTROLS(main);
}

}  // namespace

void Acceso::New() {
  AppGral& app = oApp();
  setMainWindowControls(false);
  // Nobody holds a level before the login succeeds.
  app.n_CodUsu = 0;
  app.n_Nivel = 2;
  // Fills c_NomUsu, c_Clave and lRecuerdaClave, which the fields below take as their starting
  // values.
  loadRememberedCredentials();
  const std::string win = kLoginWindow;
  cTitulo = "Acceso a: " + app.NombreAplicacion + ". Versión: " + app.cVersion();
  FormMovs(
      win, 600, 280, cTitulo, [this] { ConfirmaAcceso(); }, /*lEscCloses=*/false);
  Txb_TextBox("Nom", 25, "&Usuario", "Ingrese su Nombre del Usuario", {},
              app.lRecuerdaClave ? app.c_NomUsu : "", 200);
  Txb_TextBoxPassWord("Clave", 100, "&Contraseña", "Ingrese su Contraseña", {},
                      app.lRecuerdaClave ? app.c_Clave : "");
  kit::setProperty(win, "Clave", "Width", 200);
  CKB_CheckBox("CKB_Recordar", "&Recordar Contraseña", 300, app.lRecuerdaClave);
  Lbl_Titulo("L_Nota",
             "Nota: Desde Archivos - Usuarios podrá agregar/modificar/borrar usuarios a su "
             "conveniencia.");
  Kx_Linea();
  std::vector<ButtonItem> buttons{
      {"Confirma", app.BtnConfirmaF10, [this] { ConfirmaAcceso(); }, "Ok"},
      {"Salir", app.BtnCancela, [] { endProgram(); }, "Exit2"}};
  if (!app.cArchComoEmpezar.empty()) {
    buttons.push_back({"ComoEmpezar", "¿Como Empezar?",
                       [] { abreDocumentoDeAyuda(oApp().cArchComoEmpezar); }, "Help"});
  }
  Btn_Horiz_Auto(buttons);
  kit::endDefine();
  // Closing the window by other means than its buttons ends the program, as "Salir" does.
  kit::bind(win, "", kit::EventKind::CloseRequest, [](kit::Event&) {
    // The program ends only while nobody is logged in: n_CodUsu is 0 from New until ConfirmaAcceso
    // succeeds, and a refusal sets it back to 0.
    if (oApp().n_CodUsu == 0) endProgram();
  });
  kit::setFocus(win, "Nom");
  kit::activate(win);
}

bool Acceso::ConfirmaAcceso() {
  // Stops a second confirmation from starting while one is running; both the refusal path and the
  // success path clear the flag again.
  if (lConfirmando_) return false;
  lConfirmando_ = true;
  AppGral& app = oApp();
  const std::string win = kLoginWindow;
  // The fields stay disabled during the check so they cannot change midway; refuse enables them
  // again.
  for (const char* c : {"Nom", "Clave", "CKB_Recordar", "Confirma"}) kit::setEnabled(win, c, false);
  const std::string name = kit::getValue(win, "Nom").text();
  const std::string password = kit::getValue(win, "Clave").text();
  const bool remember = kit::getValue(win, "CKB_Recordar").logical();
  // c_Clave holds the typed password only until rememberCredentials has read it below; it is
  // cleared right after.
  app.c_Clave = password;
  app.lRecuerdaClave = remember;
  LoginOutcome outcome = checkLogin(name, password);
  auto refuse = [&](const std::string& text, const char* focus) {
    for (const char* c : {"Nom", "Clave", "CKB_Recordar", "Confirma"})
      kit::setEnabled(win, c, true);
    if (!text.empty()) MensajeError(win, focus, text);
    kit::setFocus(win, focus);
    app.n_CodUsu = 0;
    app.n_Nivel = 2;
    lConfirmando_ = false;
    return false;
  };
  switch (outcome) {
    case LoginOutcome::UnknownUser:
      return refuse("El Usuario no existe", "Nom");
    case LoginOutcome::WrongPassword:
      return refuse("Clave Incorrecta", "Clave");
    case LoginOutcome::DamagedRecord:
      return refuse(damagedUserText(name), "Nom");
    case LoginOutcome::Failed:
      return refuse("", "Nom");
    case LoginOutcome::MustChangePassword:
      // The new-password window writes the accepted password into this window's Clave field, so it
      // is read back here and remembered instead of the first-run password.
      if (!cambiaClave(*this)) return refuse("Debe elegir una nueva Contraseña", "Clave");
      app.c_Clave = kit::getValue(win, "Clave").text();
      break;
    case LoginOutcome::Ok:
      break;
  }
  // c_NomUsu is the name from the Usu row, set by checkLogin.
  rememberCredentials(remember, app.c_NomUsu, app.c_Clave);
  app.c_Clave.clear();  // kept only while it was needed to remember it
  setMainWindowControls(true);
  kit::release(win);
  const std::string main = kit::mainWindow();
  if (!main.empty()) {
    // Item 2 shows the user's name; item 3 shows the level, where 1 is Supervisor and any other
    // level is Operador.
    KXSETPROPERTY(main, "StatusBar", "Item", Value(2), Value(app.c_NomUsu));
    KXSETPROPERTY(main, "StatusBar", "Item", Value(3),
                  Value(app.n_Nivel == 1 ? "Supervisor" : "Operador"));
  }
  Permisos();
  lConfirmando_ = false;
  // Runs after Permisos, so the registered check sees the new user's rights.
  if (loginConfirmedCheck()) loginConfirmedCheck()();
  return true;
}

void onLoginConfirmed(std::function<void()> check) {
  loginConfirmedCheck() = std::move(check);
}

bool cambiaClave(FormBase& form) {
  FormBase f;
  const std::string win = kNewPasswordWindow;
  bool done = false;
  // On a refusal the window stays open and focus returns to Clave1. done becomes true only after
  // the hash is stored and the new password is copied into the login window; release then closes
  // this window. If the store fails, the window stays open with no message from here.
  auto confirm = [&f, &done, win] {
    const std::string a = kit::getValue(win, "Clave1").text();
    const std::string b = kit::getValue(win, "Clave2").text();
    const std::string refusal = newPasswordRefusal(a, b);
    if (!refusal.empty()) {
      f.MensajeError(win, "Clave1", refusal);
      kit::setFocus(win, "Clave1");
      return;
    }
    if (!setUserPassword(oApp().n_CodUsu, a)) return;
    kit::setValue(kLoginWindow, "Clave", a);
    done = true;
    kit::release(win);
  };
  f.FormMovs(win, 600, 250, "Debe elegir una nueva Contraseña para el Usuario: " + oApp().c_NomUsu,
             confirm);
  f.Txb_TextBoxPassWord("Clave1", 100, "&Nueva Contraseña", "Ingrese la nueva Contraseña");
  f.Txb_TextBoxPassWord("Clave2", 100, "&Repita la Contraseña",
                        "Ingrese otra vez la nueva Contraseña");
  f.FinFormMovs(win, confirm);
  kit::setFocus(win, "Clave1");
  kit::activate(win);
  // Gives whatever confirm has set in done by the time activate returns.
  return done;
}

}  // namespace rd

/*
 * Shows the exit confirmation window with its backup box and reports whether the exit was
 * confirmed. New() builds the window, activates it and, once kit::activate returns, answers with
 * confirmed_, which only Confirma() sets. Both the Salir button and the form's confirm action call
 * Confirma(). It stores the box's state, runs SQLBACKUP, releases the window and only then starts
 * the backup function.
 */
#include "shell/exit/exit_dialog.h"

#include <filesystem>

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "core/settings/app_settings.h"
#include "core/settings/ini_values.h"
#include "data/sql/sql.h"
#include "forms/base/form_base.h"
#include "kit/gui/gui.h"

namespace rd {

// The main window's controls stay disabled while the dialog is built. They are enabled again below
// only when the exit was not confirmed.
bool SalirDelSistema::New() {
  AppGral& app = oApp();
  const std::string main = kit::mainWindow();
  if (!main.empty()) FORMDISABLEALLCONTROLS(main);
  if (app.lSonidos) kit::beep(64);
  if (kit::windowExists(kExitWindow)) return false;
  confirmed_ = false;
  const std::string win = kExitWindow;
  const std::string caption = "¿ Desea Salir del Aplicativo ?";
  FormBase form;
  form.FormMovs(
      win, 700, 540, caption, [this] { Confirma(); }, /*lEscCloses=*/true);
  kit::setProperty(win, "L_Mensajes", "FontSize", 24);
  kit::addControl({.kind = kit::ControlKind::Image,
                   .name = "Imagen",
                   .rect = {5, form.x, 170, 310},
                   .picture = "Aplicacion2"});
  form.y = 180;
  form.x += 20;
  form.CKB_CheckBox("CKB_Copia", "&Realiza Copia de Seguridad", 300, app.lCopiaAntesDeSalir);
  form.Kx_StatusBar(caption);
  // Puts the button row near the bottom of the 540-high window, above the title, status bar,
  // button height and a 20-unit margin.
  const int top = 540 - app.hTitle - kit::kStatusBarHeight - form.hBut - 20;
  form.x = top;
  form.y = 180;
  form.Btn_Horiz_Auto({{"Salir", app.BtnConfirmaF10, [this] { Confirma(); }, "Exit2"},
                       {"Cancela", app.BtnCancelaEsc, [win] { kit::release(win); }, "Cancel"}},
                      700 - 180 - 2 * app.wBorder - 10);
  kit::endDefine();
  kit::setFocus(win, "Salir");
  kit::activate(win);
  if (!confirmed_ && !main.empty()) FORMENABLEALLCONTROLS(main);
  return confirmed_;
}

void SalirDelSistema::Confirma() {
  AppGral& app = oApp();
  const std::string win = kExitWindow;
  // The box is read before the window's controls are disabled.
  app.lCopiaAntesDeSalir = kit::getValue(win, "CKB_Copia").logical();
  FORMDISABLEALLCONTROLS(win);
  std::error_code ec;
  if (std::filesystem::exists(workstationFile(), ec))
    iniWrite(workstationFile(), "Seteos", "CopiaAntesDeSalir", Value(app.lCopiaAntesDeSalir));
  SQLBACKUP();
  confirmed_ = true;
  kit::release(win);
  // Runs only when the box was ticked and a backup function is set.
  if (app.lCopiaAntesDeSalir && app.bFuncionCopiaSeguridad) app.bFuncionCopiaSeguridad();
}

}  // namespace rd

/*
 * Drives the whole program through a script of per-window steps. SetUp installs the program parts,
 * checks each window on screen when on a real display, and replaces the main-window start with a
 * fixed-size build. firstLogIn queues the login, new-password and tutorials steps, so a test calls
 * it before queuing its own. runProgram then starts the script and runs MAIN.
 */
#include "e2e/program_walk.h"

#include "common/helpers/settings.h"
#include "core/app/program_end.h"
#include "core/app/startup.h"
#include "core/settings/app_settings.h"
#include "e2e/screen_check.h"
#include "kit/grab/screen_view.h"
#include "kit/gui/gui.h"
#include "program_parts.h"
#include "shell/exit/help_windows.h"
#include "shell/login/acceso.h"
#include "shell/mainwindow/main_window.h"
#include "shell/mainwindow/menu_table.h"

namespace rd {

void ProgramWalkTest::SetUp() {
  ProgramShellTest::SetUp();
  installProgramParts();
  script.checkEachWindow([](const std::string& window) {
    if (kit::onRealDisplay()) rdtest::expectOnScreen(window);
  });
  // The hook fixes the application size at 1024 by 740 before the settings and menus are built,
  // then activates the main window.
  setFormPrincipalHook([this] {
    AppGral& app = oApp();
    app.nWidth = 1024;
    app.nHeight = 740;
    PARAMETROS();
    beforeMainWindow();
    APPSETEOSCOMUNES();
    buildMainWindow(menuGroups());
    kit::activate(kMainWindow, true);
    return true;
  });
}

bool ProgramWalkTest::runProgram() {
  resetProgramEnd();
  script.start();
  const bool ran = MAIN(dataRoot());
  // An early program end still returns MAIN's result, but any step left unrun fails the test.
  EXPECT_TRUE(script.finished()) << "steps left when the program ended";
  return ran;
}

void ProgramWalkTest::firstLogIn(const std::string& password) {
  script.then(kLoginWindow, [](const std::string&) {
    rdtest::typeInto(kLoginWindow, {{"Nom", "S"}, {"Clave", "S"}});
    kit::sendKey(kLoginWindow, "Confirma", "Enter");
  });
  script.then(kNewPasswordWindow, [password](const std::string&) {
    rdtest::typeInto(kNewPasswordWindow, {{"Clave1", password}, {"Clave2", password}});
    kit::sendKey(kNewPasswordWindow, "Confirma", "Enter");
  });
  script.then(kTutorialsWindow,
              [](const std::string&) { kit::sendKey(kTutorialsWindow, "Salir", "Enter"); });
}

}  // namespace rd

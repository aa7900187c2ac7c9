// The help documents shipped beside the program: every way into them (the "Ayuda" and
// "Tutoriales" entries of the main menu, its "Manual" drop-down, the login's "¿Como Empezar?" and
// the company chooser's "Manual" drop-down) asks the desktop to open a shipped file, a missing one
// is reported, and the shipped pages hold together.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/app/startup.h"
#include "kit/gui/gui.h"
#include "kit/shell/shell.h"
#include "shell/companies/company_chooser.h"
#include "shell/exit/help_windows.h"
#include "shell/help/help_documents.h"
#include "shell/login/acceso.h"
#include "shell/login/users.h"
#include "shell/mainwindow/main_window.h"
#include "shell/mainwindow/menu_table.h"
#include "shell/program/shell_install.h"
#include "shell_fixture.h"
#include "support/event_wait.h"
#include "support/fake_opener.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// The folder the build fills beside the program.
const std::string kShipped = std::string(RD_HELP_FOLDER) + "/";

class HelpDocumentsTest : public ProgramShellTest {
 protected:
  void SetUp() override {
    ProgramShellTest::SetUp();
    installShell();
    // The names of the documents as the program's start sets them.
    setFormPrincipalHook([] {
      loadStartupDictionary();
      return true;
    });
    ASSERT_TRUE(SUELDOS(root()));
    oApp().cCarpetaAyuda = kShipped;  // beside this test program there is none
    oApp().lSonidos = false;
    setFirstShowHook([] {});
    kit::setOpener([this](const std::string& target) {
      opened.push_back(target);
      return true;
    });
  }
  void TearDown() override {
    kit::setOpener(nullptr);
    ProgramShellTest::TearDown();
  }

  static void runOption(const std::string& group, const std::string& caption) {
    EXPECT_TRUE(runMainMenuOption(group, caption)) << group << " / " << caption;
  }
  // The login's "¿Como Empezar?", then the login left.
  static void loginComoEmpezar() {
    whenActive([] {
      kit::sendKey(kLoginWindow, "ComoEmpezar", "Enter");
      kit::sendKey(kLoginWindow, "Salir", "Enter");
    });
    Acceso().New();
    resetProgramEnd();
  }
  // An item of the company chooser's "Manual" drop-down.
  static void chooserManual(int item) {
    whenActive([item] {
      kit::doMethod(kChooserWindow, "oBut2", "Click", {item});
      kit::release(kChooserWindow);
    });
    SELECCIONAEMPRESA(false);
  }

  std::vector<std::string> opened;
};

TEST_F(HelpDocumentsTest, EveryHelpEntryOpensAShippedDocument) {
  const AppGral& app = oApp();
  ASSERT_EQ(checkLogin("S", "S"), LoginOutcome::MustChangePassword);
  buildMainWindow(menuGroups());
  const struct {
    const char* where;
    std::function<void()> open;
    std::string document;
  } entries[] = {
      {"Ayuda: ¿Como Empezar?", [] { runOption("Ayuda", "¿Como Empezar?"); }, app.cArchComoEmpezar},
      {"Ayuda: Manual", [] { runOption("Ayuda", "Manual del Aplicativo"); }, app.cArchHelp},
      {"Ayuda: Utilidades",
       [] { runOption("Ayuda", "Utilidades y características comunes a todos los Aplicativos"); },
       app.cArchHelpComun},
      {"Ayuda: Registro de Cambios",
       [] { runOption("Ayuda", "Registro de Cambios Introducidos al Aplicativo por Fecha"); },
       app.cArchCambios},
      {"Tutoriales: ¿Como Empezar?", [] { runOption("Tutoriales", "¿Como Empezar?"); },
       app.cArchComoEmpezar},
      {"toolbar: Manual", [] { kit::doMethod(kMainWindow, "oBut2", "Click", {1}); }, app.cArchHelp},
      {"toolbar: Utilidades", [] { kit::doMethod(kMainWindow, "oBut2", "Click", {2}); },
       app.cArchHelpComun},
      {"chooser: ¿Como Empezar?", [] { chooserManual(1); }, app.cArchComoEmpezar},
      {"chooser: Manual", [] { chooserManual(2); }, app.cArchHelp},
      {"chooser: Utilidades", [] { chooserManual(3); }, app.cArchHelpComun},
      {"login: ¿Como Empezar?", loginComoEmpezar, app.cArchComoEmpezar},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.where);
    opened.clear();
    e.open();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], kShipped + e.document);
    EXPECT_TRUE(fs::is_regular_file(opened[0]));
    EXPECT_EQ(fs::path(opened[0]).extension(), ".html") << "a page every desktop opens";
  }
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
}

TEST_F(HelpDocumentsTest, AMissingDocumentIsReportedAndOneKeptInTheDataRootIsFound) {
  // A copy of the shipped folder from which documents are removed.
  const std::string shipped = dir.str() + "ayuda/";
  fs::copy(kShipped, shipped, fs::copy_options::recursive);
  oApp().cCarpetaAyuda = shipped;
  const AppGral& app = oApp();
  for (const std::string& name : {app.cArchHelp, app.cArchCambios, app.cArchComoEmpezar})
    ASSERT_TRUE(fs::remove(shipped + name)) << name;
  buildMainWindow(menuGroups());

  runOption("Ayuda", "Manual del Aplicativo");
  runOption("Ayuda", "Registro de Cambios Introducidos al Aplicativo por Fecha");
  MuestraRegistroDeCambiosComunes();  // nothing common to other programs is shipped
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[0].text, "No se encontró el archivo:\n" + shipped + app.cArchHelp);
  EXPECT_EQ(ui.messages[1].text, "No hay registro de cambios");
  EXPECT_EQ(ui.messages[2].text, "No hay registro de cambios común a todos los aplicativos");

  // A document the site keeps in the data root still opens; a shipped one comes first.
  rdtest::writeFile(root() + app.cArchHelp, "<p>Manual de la oficina</p>");
  rdtest::writeFile(root() + app.cArchHelpComun, "<p>Utilidades de la oficina</p>");
  runOption("Ayuda", "Manual del Aplicativo");
  runOption("Ayuda", "Utilidades y características comunes a todos los Aplicativos");
  EXPECT_EQ(opened,
            (std::vector<std::string>{root() + app.cArchHelp, shipped + app.cArchHelpComun}));

  // The login's button, last: leaving the login ends the program's windows.
  opened.clear();
  loginComoEmpezar();
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(ui.messages.size(), 4u);
  EXPECT_EQ(ui.messages[3].text, "No se encontró el archivo:\n" + shipped + app.cArchComoEmpezar);
}

// A desktop that searches a while before it says it has no program for the document: the entry
// returns at once and the document is named when the desktop has answered.
using HelpDocumentOpenerTest = HelpDocumentsTest;

TEST_F(HelpDocumentOpenerTest, ADocumentTheDesktopCannotOpenIsNamedOnceItSaysSo) {
  kit::setOpener(nullptr);
  rdtest::FakeDesktopOpener desktop(dir.path());
  desktop.runs("sleep 1\nexit 3");
  buildMainWindow(menuGroups());
  runOption("Ayuda", "Manual del Aplicativo");
  EXPECT_TRUE(ui.messages.empty()) << "nothing said before the desktop answers";
  ASSERT_TRUE(rdtest::runEventsUntil([this] { return !ui.messages.empty(); }));
  EXPECT_EQ(ui.messages[0].text, "No se pudo abrir el archivo:\n" + kShipped + oApp().cArchHelp);
}

using TutorialsListTest = HelpDocumentsTest;

TEST_F(TutorialsListTest, EscClosesTheList) {
  oApp().lTutorial = true;
  bool shown = false, closedByEsc = false;
  whenActive([&] {
    shown = kit::windowExists(kTutorialsWindow);
    kit::sendKey(kTutorialsWindow, "Grid_1", "Esc");
    closedByEsc = !kit::windowExists(kTutorialsWindow);
    if (!closedByEsc) kit::release(kTutorialsWindow);
  });
  EXPECT_TRUE(Tutoriales(menuGroups()));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(closedByEsc);
  EXPECT_TRUE(opened.empty()) << "Esc runs no video";
}

// The values of the attribute `name` in a page ("src" or "href").
std::vector<std::string> attributeValues(const std::string& page, const std::string& name) {
  std::vector<std::string> values;
  const std::string start = " " + name + "=\"";
  for (auto at = page.find(start); at != std::string::npos; at = page.find(start, at + 1)) {
    const auto from = at + start.size();
    values.push_back(page.substr(from, page.find('"', from) - from));
  }
  return values;
}

TEST_F(HelpDocumentsTest, ShippedPagesAreUtf8SpanishAndTheirLinksAndPicturesExist) {
  const AppGral& app = oApp();
  EXPECT_NE(rdtest::readFile(kShipped + app.cArchCambios).find("Versión " + app.cVersion()),
            std::string::npos)
      << "the change log names the version the program shows";
  for (const std::string& name :
       {app.cArchHelp, app.cArchHelpComun, app.cArchCambios, app.cArchComoEmpezar}) {
    SCOPED_TRACE(name);
    const std::string page = rdtest::readFile(kShipped + name);
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find("<html lang=\"es-AR\">"), std::string::npos);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    std::vector<std::string> targets = attributeValues(page, "src");
    for (const std::string& href : attributeValues(page, "href")) targets.push_back(href);
    for (const std::string& target : targets) {
      const std::string file = target.substr(0, target.find('#'));
      const std::string anchor =
          target.find('#') == std::string::npos ? "" : target.substr(target.find('#') + 1);
      if (!file.empty()) {
        EXPECT_TRUE(fs::is_regular_file(kShipped + file)) << target;
      } else {
        EXPECT_NE(page.find("id=\"" + anchor + "\""), std::string::npos) << target;
      }
    }
  }
}

}  // namespace
}  // namespace rd

// The main window as a user meets it: where the focus is after an option's window closes, the
// desktop's calculator from the menu, a refusal caused by a damaged users database, and the
// program's own box before the main window exists.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/app/app_gral.h"
#include "core/app/startup.h"
#include "forms/menu/permissions.h"
#include "kit/gui/gui.h"
#include "kit/ui/scripted_ui.h"
#include "shell/mainwindow/main_window.h"
#include "shell/mainwindow/menu_table.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

class MainWindowDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::startGui();
    oApp().lSonidos = false;
    oApp().lCalculadora = true;
    // A company is open: the options of a company run.
    oApp().PathRaiz = "/raiz/";
    oApp().Path = "/raiz/20-12345678-6/";
    setFirstShowHook([] {});
    buildMainWindow(menuGroups());
  }
  void TearDown() override {
    registerMenuOption("Sj01", nullptr);
    for (const std::string& w : kit::windowNames()) kit::release(w);
  }

  // Runs `steps` once the main window is on the screen, then closes it.
  void whileShown(const std::function<void()>& steps) {
    kit::post([steps] {
      kit::processEventsTakingInput();
      steps();
      kit::release(kMainWindow);
    });
    kit::activate(kMainWindow, true);
  }

  kit::ScriptedUi scripted;
};

TEST_F(MainWindowDesktopTest, TheFocusReturnsToTheOptionsGridAfterAnOptionsWindowCloses) {
  registerMenuOption("Sj01", [](const std::string&) {
    kit::defineWindow({.name = "oFormLiq", .title = "Liquidaciones"});
    kit::addControl({.kind = kit::ControlKind::TextBox, .name = "Txb", .rect = {5, 5, 90, 20}});
    kit::endDefine();
    kit::post([] {
      kit::setFocus("oFormLiq", "Txb");
      kit::release("oFormLiq");
    });
    kit::activate("oFormLiq");
  });
  std::string before, after;
  whileShown([&] {
    kit::sendKey(kMainWindow, "Grid_0", "Right");
    before = kit::focusedControl();
    kit::sendKey(kMainWindow, "Grid_1", "Enter");  // "Liquidaciones", the first option
    kit::processEventsTakingInput();
    after = kit::focusedControl();
  });
  EXPECT_EQ(before, "Grid_1");
  EXPECT_EQ(after, "Grid_1");
}

TEST_F(MainWindowDesktopTest, TheMenuOptionStartsTheDesktopsCalculatorOrSaysThereIsNone) {
  const char* p = std::getenv("PATH");
  const std::string savedPath = p ? p : "";
  rdtest::TempDir bin;
  setenv("PATH", bin.str().c_str(), 1);  // nothing installed there
  runMenuOption("Calculadora", "Calculadora");
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_NE(scripted.messages[0].text.find("No hay una calculadora"), std::string::npos);

  scripted.messages.clear();
  std::filesystem::create_symlink("/bin/true", bin / "galculator");
  runMenuOption("Calculadora", "Calculadora");
  EXPECT_TRUE(scripted.messages.empty());
  setenv("PATH", savedPath.c_str(), 1);
}

TEST_F(MainWindowDesktopTest, ARefusalCausedByADamagedUsersDatabaseNamesIt) {
  rdtest::TempDir root;
  const std::string savedRoot = oApp().PathRaiz;
  oApp().PathRaiz = oApp().Path = root.str();
  rdtest::writeFile(root / "usu.db", std::string(4096, 'x'));
  Permisos();
  scripted.messages.clear();
  EXPECT_FALSE(PermisoDeAcceso("Sj01"));
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].text, std::string(kSinPermiso) + oApp().Rcarro + kUsuariosDanada);

  oApp().PathRaiz = oApp().Path = savedRoot;
}

TEST(StartupRefusal, AnUnusableDataRootIsRefusedInABoxTitledWithTheProgramsName) {
  rdtest::TempDir dir;
  rdtest::writeFile(dir / "archivo", "x");
  kit::ScriptedUi scripted;
  const auto cwd = std::filesystem::current_path();
  setFormPrincipalHook(nullptr);
  EXPECT_FALSE(SUELDOS((dir / "archivo" / "datos").string()));
  std::filesystem::current_path(cwd);
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].kind, kit::MsgKind::Stop);
  EXPECT_EQ(scripted.messages[0].title, oApp().NombreAplicacion);
  EXPECT_FALSE(oApp().NombreAplicacion.empty());
  oApp() = AppGral();
}

}  // namespace
}  // namespace rd

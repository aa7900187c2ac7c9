#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "core/app/program_end.h"
#include "core/app/startup.h"
#include "core/settings/app_settings.h"
#include "data/declarations/company_schema.h"
#include "kit/gui/gui.h"
#include "kit/ui/scripted_ui.h"
#include "shell/login/acceso.h"
#include "shell/mainwindow/main_window.h"
#include "shell/mainwindow/menu_table.h"
#include "support/temp_dir.h"

namespace rd {

// An empty data root with its own workstation folder, the dictionary loaded and the kit started
// offscreen; boxes go to the scripted answerer.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::startGui();
    std::filesystem::create_directories(dir / "raiz");
    std::filesystem::create_directories(dir / "config");
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    const char* h = std::getenv("HOME");
    home = h ? h : "";
    std::filesystem::create_directories(dir / "home");
    setenv("HOME", (dir / "home").c_str(), 1);
    oApp() = AppGral();
    AppGral& app = oApp();
    app.PathRaiz = app.Path = dir.str() + "raiz/";
    app.ArchIni = dir.str() + "config/ZiD.Ini";
    app.NombreAplicacion = "Redizad i Dadudeza";
    app.cNombreVersion = "VersionRedovorEd";
    app.nVersion = 2.33;
    app.lSonidos = false;
    app.cArchComoEmpezar.clear();
    loadStartupDictionary();
    resetProgramEnd();
  }
  void TearDown() override {
    for (const std::string& w : kit::windowNames()) kit::release(w);
    kit::processEventsTakingInput();
    oApp() = AppGral();
    resetProgramEnd();
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", home.c_str(), 1);
  }
  std::string root() const { return dir.str() + "raiz/"; }

  // Runs `action` inside the next modal loop, once its window is active.
  static void whenActive(std::function<void()> action) {
    kit::post([action] {
      kit::processEventsTakingInput();
      action();
    });
  }

  rdtest::TempDir dir;
  std::string home;
  kit::ScriptedUi ui;
};

// Runs `action` once the window is the active one (polling the event queue), as a user who
// waits for the window to appear.
inline void whenWindow(const std::string& window, std::function<void()> action, int tries = 500) {
  kit::post(
      [window, action, tries] {
        kit::processEventsTakingInput();
        if (kit::windowExists(window) && kit::activeWindow() == window) {
          action();
        } else if (tries > 0) {
          whenWindow(window, action, tries - 1);
        } else {
          ADD_FAILURE() << "the window never came: " << window;
          endProgram();
        }
      },
      10);
}

// A shell test that starts the program's parts: the start-up hooks it installs are taken back,
// and the current folder, which the start-up moves to the data root, is restored.
class ProgramShellTest : public ShellTest {
 protected:
  // The main window as the program builds it, without the toolkit's own dialogs: the boxes go
  // to the scripted answerer.
  static void useTheProgramsMainWindow() {
    setFormPrincipalHook([] {
      APPSETEOSCOMUNES();
      buildMainWindow(menuGroups());
      kit::activate(kMainWindow, true);
      return true;
    });
  }
  // The first login of an empty users database: "S" with the password "S", then `password` as
  // the new one.
  static void firstLogin(const std::string& password) {
    whenWindow(kLoginWindow, [password] {
      kit::setValue(kLoginWindow, "Nom", "S");
      kit::setValue(kLoginWindow, "Clave", "S");
      whenWindow(kNewPasswordWindow, [password] {
        kit::setValue(kNewPasswordWindow, "Clave1", password);
        kit::setValue(kNewPasswordWindow, "Clave2", password);
        kit::sendKey(kNewPasswordWindow, "Confirma", "Enter");
      });
      kit::sendKey(kLoginWindow, "Confirma", "Enter");
    });
  }

  void TearDown() override {
    std::filesystem::current_path(cwd);
    setFormPrincipalHook(nullptr);
    setApplicationCallbacksHook(nullptr);
    setFirstShowHook(nullptr);
    setExitDialogHook(nullptr);
    setTableFilling(nullptr);
    ShellTest::TearDown();
  }
  std::filesystem::path cwd = std::filesystem::current_path();
};

// Chooses a group of the main window's menu and one of its options by their captions (the
// option's without its indent) and runs it with Enter, as the user does. False when the menu has
// no such option.
inline bool runMainMenuOption(const std::string& group, const std::string& option) {
  const auto& groups = mainMenuGroups();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].caption != group) continue;
    kit::setValue(kMainWindow, "Grid_0", static_cast<int>(g) + 1);
    const auto& items = groups[g].items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (trimBlanks(items[i].caption) != option) continue;
      kit::setValue(kMainWindow, "Grid_1", static_cast<int>(i) + 1);
      kit::sendKey(kMainWindow, "Grid_1", "Enter");
      return true;
    }
  }
  return false;
}

}  // namespace rd

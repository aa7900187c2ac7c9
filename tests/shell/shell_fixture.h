#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "kit/gui/gui.h"
#include "kit/ui/scripted_ui.h"
#include "shell/login/program_end.h"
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
    kit::processEvents();
    oApp() = AppGral();
    resetProgramEnd();
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", home.c_str(), 1);
  }
  std::string root() const { return dir.str() + "raiz/"; }

  // Runs `action` inside the next modal loop, once its window is active.
  static void whenActive(std::function<void()> action) {
    kit::post([action] {
      kit::processEvents();
      action();
    });
  }

  rdtest::TempDir dir;
  std::string home;
  kit::ScriptedUi ui;
};

}  // namespace rd

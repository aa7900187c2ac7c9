#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "core/settings/ini_values.h"
#include "forms/listing/form_listado.h"
#include "kit/gui/gui.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/ui/scripted_ui.h"
#include "print/fake_print_system.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace rdtest {

// The settings text of a list of values.
inline std::string listText(std::initializer_list<rd::Value> values) {
  std::vector<rd::IniValue> items(values.begin(), values.end());
  return rd::iniValueText(rd::IniValue::list(std::move(items)));
}

// Runs `action` inside the loop of the next modal window, once the window is active.
inline void whenActive(std::function<void()> action) {
  kit::post([action] {
    kit::processEventsTakingInput();
    action();
  });
}

// A company folder with its settings file, temporary files kept in a private folder, no
// printers, spreadsheets "opened" by recording their path.
class ListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::startGui();
    rd::AppGral& app = rd::oApp();
    saved_ = {app.PathRaiz, app.Path, app.RazonSoc, app.cPrinter, app.lPdf};
    app.lSonidos = false;
    app.PathRaiz = root.str();
    app.Path = (root / "20-12345678-6").string() + "/";
    std::filesystem::create_directories(app.Path);
    settings = app.Path + app.ArchIniParam;
    writeFile(settings, "[General]\r\nVersion=2.33\r\n");
    app.RazonSoc = "Empresa de Prueba S.A.";
    app.TitGral.clear();
    app.cLogoRep.clear();
    app.c_LogoRep.clear();
    app.lPdf = false;
    tmpdir_.emplace("TMPDIR", temp.path());
    kit::setSpreadsheetOpener([this](const std::string& path, kit::SpreadsheetProgram program) {
      opened.push_back({path, program});
      return true;
    });
  }
  void TearDown() override {
    for (const std::string& w : kit::windowNames()) kit::release(w);
    kit::setSpreadsheetOpener(nullptr);
    tmpdir_.reset();
    rd::AppGral& app = rd::oApp();
    app.PathRaiz = saved_.pathRaiz;
    app.Path = saved_.path;
    app.RazonSoc = saved_.razonSoc;
    app.cPrinter = saved_.printer;
    app.lPdf = saved_.pdf;
  }

  struct Opened {
    std::string path;
    kit::SpreadsheetProgram program;
  };

  TempDir root, temp;
  std::string settings;
  FakePrintSystem printers;
  kit::ScriptedUi ui;
  std::vector<Opened> opened;

 private:
  struct Saved {
    std::string pathRaiz, path, razonSoc, printer;
    bool pdf = false;
  } saved_;
  std::optional<rdtest::ScopedEnv> tmpdir_;
};

}  // namespace rdtest

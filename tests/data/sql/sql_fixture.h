#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/app/app_gral.h"
#include "core/app/call_trace.h"
#include "data/sql/sql.h"
#include "kit/ui/scripted_ui.h"
#include "support/temp_dir.h"

namespace rd {

// A data root with an open company "20-12345678-9" and a small dictionary: company tables TEMPLE
// and TCAT, shared table TPAIS, accounting table CCUENTAS. TEMPLE is created on the company
// database with one column of each declared type.
class SqlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppGral& app = oApp();
    app = AppGral();
    app.PathRaiz = dir.str();
    std::filesystem::create_directories(dir / "20-12345678-9");
    app.Path = dir.str() + "20-12345678-9/";
    app.Cuit = "20-12345678-9";
    for (const char* alias : {"TEMPLE", "TCAT"}) declare(alias, "Path");
    declare("TPAIS", "PathRaiz");
    declare("CCUENTAS", "PathContab");
    ASSERT_TRUE(
        SQLEXEC("Temple",
                "CREATE TABLE Temple (Legajo INTEGER DEFAULT 0 PRIMARY KEY, Nom TEXT DEFAULT '', "
                "F_Ingr DATE DEFAULT 0, Activo BOOL DEFAULT 0, Sueldo FLOAT DEFAULT 0, "
                "Porc DOUBLE DEFAULT 0)",
                "crear Tabla"))
        << (ui.messages.empty() ? "" : ui.messages[0].text);
    ui.messages.clear();
  }

  void TearDown() override { oApp() = AppGral(); }

  static void declare(const std::string& alias, const std::string& folderKey) {
    DiccField f;
    f.Alias = alias;
    f.Campo = "Cod";
    f.Tipo = "N";
    f.Dir = f.DirTexto = folderKey;
    oApp().aDicc.push_back(f);
  }

  static Row employee(int legajo, const std::string& nom) {
    return Row{{"Legajo", legajo}, {"Nom", nom},       {"F_Ingr", Date::fromYmd(2020, 3, 1)},
               {"Activo", true},   {"Sueldo", 1500.5}, {"Porc", 0.25}};
  }

  // Legajo of every employee row, in table order.
  static std::vector<int> legajos() {
    std::vector<int> out;
    for (const Row& r : SQLQUERY("TEMPLE", "SELECT Legajo FROM Temple ORDER BY Legajo"))
      out.push_back(static_cast<int>(r.get("Legajo").number()));
    return out;
  }

  std::string companyFile() const { return (dir / "20-12345678-9" / "20-12345678-9.db").string(); }
  std::string logText() const {
    return rdtest::readFile(dir / "20-12345678-9" / "ErrorLog_SQL.Htm");
  }

  rdtest::TempDir dir;
  kit::ScriptedUi ui;
};

}  // namespace rd

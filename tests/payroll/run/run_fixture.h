#pragma once

// A data root with an open company linked to an accounting company, every table created from the
// dictionary, and helpers to put employees, concepts and stored periods in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "data/sql/sql.h"
#include "kit/ui/scripted_ui.h"
#include "support/temp_dir.h"

namespace rd {

// Links the company to the accounting company "EMP", year 2024, under `root`; set before the
// company's databases are opened so that the accounting tables are created too.
inline void linkAccounting(const rdtest::TempDir& root) {
  AppGral& app = oApp();
  app.lAsientos = true;
  app.cPathContab = (root / "Contab").string() + "/";
  app.cEmpresa = "EMP";
  app.cEjercicio = "2024";
  std::filesystem::create_directories(root / "Contab" / "EMP" / "2024");
  rdtest::writeFile(root / "Contab" / "EMP" / "2024" / "EMP.db", "");
}

class RunTest : public ::testing::Test {
 protected:
  static constexpr const char* kCuit = "20123456786";

  void SetUp() override {
    AppGral& app = oApp();
    app = AppGral();
    app.InitVariables();
    app.PathRaiz = root.str();
    std::filesystem::create_directories(root / companyCuit);
    app.Path = root.str() + companyCuit + "/";
    app.Cuit = companyCuit;
    linkAccounting(root);
    SchemaCheck check = openCompanyDatabases(true);
    ASSERT_TRUE(check.complete);
    ui.messages.clear();
  }

  void TearDown() override { oApp() = AppGral(); }

  static void insert(const char* table, const Row& row) { ASSERT_TRUE(SQLINSERT(table, row)); }

  static void employee(double cod, const std::string& nom, double basico, double cat = 1) {
    insert("Temple", Row{{"Cod", cod},
                         {"Nom", nom},
                         {"Basico", basico},
                         {"Cat", cat},
                         {"CodSitu", 1},
                         {"CUIL", "20-1111111" + std::to_string(int(cod) % 10) + "-3"},
                         {"MJ", "M"},
                         {"Pcia", 1},
                         {"CP", "1000"},
                         {"F_Ing", Date::fromYmd(2020, 3, 1)},
                         {"F_Rec", Date::fromYmd(2020, 3, 1)},
                         {"F_Nac", Date::fromYmd(1990, 5, 2)}});
  }

  // Employees 1 "Perez Juan" (basic pay 1000) and 2 "Gomez Ana" (2000), category 1.
  static void twoEmployees() {
    employee(1, "Perez Juan", 1000);
    employee(2, "Gomez Ana", 2000);
  }

  // Concept with its type, periodicity, class, receipt indicator and accounts.
  static void addConcept(double cod, const std::string& nom, double tipCon, double period = 2,
                         double clase = 1, double indRec = 1, double ctaDebe = 0,
                         double ctaHaber = 0) {
    insert("TConce", Row{{"Cod", cod},
                         {"Nom", nom},
                         {"TipCon", tipCon},
                         {"Period", period},
                         {"Clase", clase},
                         {"IndRec", indRec},
                         {"ValGen", 10},
                         {"CtaDebe", ctaDebe},
                         {"CtaHaber", ctaHaber},
                         {"Formula", "IMPORTE"}});
  }

  // Every row of a table in storage order, as text, for before/after comparisons.
  static std::string dump(const char* table) {
    std::string out;
    for (const Row& r :
         SQLQUERY(table, std::string("SELECT rowid, * FROM \"") + table + "\" ORDER BY rowid")) {
      for (const auto& [k, v] : r) out += k + "=" + describe(v) + ";";
      out += "\n";
    }
    return out;
  }

  bool shown(const std::string& text) const {
    for (const auto& m : ui.messages)
      if (m.text == text) return true;
    return false;
  }

  std::string companyCuit = kCuit;  // the company's folder and database name; set before SetUp
  rdtest::TempDir root;
  kit::ScriptedUi ui;
};

}  // namespace rd

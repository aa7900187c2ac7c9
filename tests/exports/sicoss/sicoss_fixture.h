#pragma once

// A company "30-12345678-1" with every table created from the dictionary, and helpers that store
// employees, concepts flagged for the declaration and saved payroll periods in it.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "kit/ui/scripted_ui.h"
#include "payroll/run/model/period_key.h"
#include "support/temp_dir.h"

namespace rd {

class SicossTest : public ::testing::Test {
 protected:
  static constexpr const char* kCuit = "30-12345678-1";

  void SetUp() override {
    AppGral& app = oApp();
    app = AppGral();
    app.InitVariables();
    app.PathRaiz = root.str();
    std::filesystem::create_directories(root / kCuit);
    std::filesystem::create_directories(root / "salida");
    app.Path = root.str() + kCuit + "/";
    app.Cuit = kCuit;
    app.ArchIni = (root / "ZiD.Ini").string();
    app.lAsientos = false;
    ASSERT_TRUE(openCompanyDatabases(true).complete);
    ui.messages.clear();
  }
  void TearDown() override { oApp() = AppGral(); }

  static void insert(const char* table, const Row& row) { ASSERT_TRUE(SQLINSERT(table, row)); }

  static void employee(double cod, const std::string& nom, const std::string& cuil,
                       double hsJornada = 8) {
    insert("Temple", Row{{"Cod", cod},
                         {"Nom", nom},
                         {"CUIL", cuil},
                         {"Hs_Jornada", hsJornada},
                         {"Apo_Adic", 0},
                         {"Discap", 0}});
  }

  // A concept with the given declaration flags set.
  static void flaggedConcept(double cod, const std::string& nom,
                             const std::vector<std::string>& flags) {
    Row r{{"Cod", cod}, {"Nom", nom}, {"TipCon", 1}, {"lActivo", true}};
    for (const std::string& f : flags) r.set(f, true);
    insert("TConce", r);
  }

  static void period(double nroLiq, const std::string& nom, Date ref) {
    insert("MLiq", Row{{"NroLiq", nroLiq},
                       {"NroLiqLibroLey", nroLiq},
                       {"NomLiq", nom},
                       {"F_Ref", ref},
                       {"F_Pago", ref},
                       {"Per_Liq", 1},
                       {"Per_Pago", "Junio 2024"}});
  }

  // A receipt header of the period for the employee, situation 1 and agreement worker.
  static void receipt(double nroLiq, Date ref, double legajo) {
    insert("MRec", Row{{"NroLiq", nroLiq},
                       {"F_Ref", ref},
                       {"Legajo", legajo},
                       {"CodSitu", 1},
                       {"CodCond", 1},
                       {"CodAct", 49},
                       {"Lug", 1},
                       {"Reb_Prom", 8},
                       {"CodObra", 126205},
                       {"AFJP", "REP"},
                       {"Convenc", true},
                       {"TipOper", 0},
                       {"ConSegCol", false}});
  }

  // A line of `amount` in the wages column (and `units` units).
  static void line(double nroLiq, double legajo, double concep, double amount, double units = 0) {
    insert("MRec2", Row{{"NroLiq", nroLiq},
                        {"Legajo", legajo},
                        {"Concep", concep},
                        {"TipCon", 1},
                        {"Unidad", units},
                        {"Import", amount},
                        {"Suj_Ret", amount}});
  }

  static void situation(Date month, double legajo, const std::string& sit1, const std::string& sit2,
                        double dias) {
    insert("MSitRev", Row{{"Periodo", periodoMes(month)},
                          {"Legajo", legajo},
                          {"SitRev1", sit1},
                          {"IniRev1", "1"},
                          {"SitRev2", sit2},
                          {"IniRev2", sit2 == "0" ? "0" : "15"},
                          {"SitRev3", "0"},
                          {"IniRev3", "0"},
                          {"DiasTra", dias}});
  }

  // How a clerk declines the period selector ("Form_SjLiq") of an export.
  enum class Decline { Esc, CancelButton };
  // Declines the selector once it shows, after adding its first period; true in `shown` then.
  static void declineSelector(Decline how, bool& shown) {
    kit::startGui();
    kit::post([how, &shown] {
      kit::processEventsTakingInput();
      shown = kit::windowExists("Form_SjLiq");
      if (!shown) return;
      kit::setValue("Form_SjLiq", "Grid_1", 1);
      kit::doMethod("Form_SjLiq", "Agrega", "Click");
      if (how == Decline::Esc) {
        kit::sendKey("Form_SjLiq", "", "Esc");
      } else {
        kit::doMethod("Form_SjLiq", "Cancela", "Click");
      }
    });
  }
  // Runs an export whose selector is declined each way: a cancelled selector gives no periods
  // and so no file. After the `explained` boxes the export shows before its selector, the clerk
  // is told `told` once; no folder is asked for, no file is written.
  void expectDeclinedTelling(const std::function<void()>& runExport, const std::string& told,
                             std::size_t explained = 0) {
    for (const Decline how : {Decline::Esc, Decline::CancelButton}) {
      SCOPED_TRACE(how == Decline::Esc ? "Esc" : "Ca&ncela");
      ui.messages.clear();
      bool shown = false;
      declineSelector(how, shown);
      runExport();
      EXPECT_TRUE(shown);
      ASSERT_EQ(ui.messages.size(), explained + 1) << shownTexts();
      EXPECT_EQ(ui.messages.back().text, told);
    }
    EXPECT_TRUE(ui.dialogs.empty()) << "no folder is asked for";
    EXPECT_TRUE(std::filesystem::is_empty(root / "salida"));
  }

  // Every message shown, one per line.
  std::string shownTexts() const {
    std::string all;
    for (const auto& m : ui.messages) all += m.text + "\n";
    return all;
  }

  bool shownContaining(const std::string& text) const {
    for (const auto& m : ui.messages)
      if (m.text.find(text) != std::string::npos) return true;
    return false;
  }

 protected:
  rdtest::TempDir root;
  kit::ScriptedUi ui;
};

}  // namespace rd

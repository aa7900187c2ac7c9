#pragma once

// A payroll company linked to the accounting company "EMP", fiscal year "2024", with helpers to
// lay out more accounting companies and fiscal years under the accounting root.

#include <filesystem>
#include <string>

#include "payroll/tables/reference/screen_test_support.h"

namespace rd {

class AccountingTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    oApp().lNoSelEmp = false;
  }

  // A fiscal year's "Parametros.Ini" under the accounting root; `extra` adds lines to its
  // [Contabilidad] section.
  void fiscalYear(const std::string& company, const std::string& year, const std::string& name,
                  const std::string& cuit, const std::string& from, const std::string& to,
                  int schema = 1, int dbf = 0, const std::string& extra = "") {
    const std::filesystem::path folder = root / "Contab" / company / year;
    std::filesystem::create_directories(folder);
    rdtest::writeFile(folder / "Parametros.Ini",
                      "[General]\r\nSqLite_VersionContabKx=" + std::to_string(schema) +
                          "\r\nVersionContabKx=" + std::to_string(dbf) + "\r\nRazonSoc=" + name +
                          "\r\nCuit=" + cuit + "\r\n[Contabilidad]\r\ndF_Per=" + from +
                          "\r\nhF_Per=" + to + "\r\n" + extra);
  }

  // The workstation file names the accounting root "Contab" under the test's folder.
  void useAccountingRoot() {
    oApp().ArchIni = (root / "ZiD.Ini").string();
    rdtest::writeFile(root / "ZiD.Ini",
                      "[Contabilidad]\r\nCarpeta=" + (root / "Contab").string() + "/\r\n");
  }

  static void account(double cod, const std::string& nom, double dh = 1) {
    insert("TAnali", Row{{"Cod", cod}, {"Nom", nom}, {"DH", dh}});
  }

  static bool saidSomething(const kit::ScriptedUi& ui, const std::string& text) {
    for (const auto& m : ui.messages)
      if (m.text.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace rd

#pragma once

// A data root with one open company whose tables are all created (the payroll tests' fixture),
// with the company's settings file at hand.

#include <filesystem>

#include "payroll/run/run_fixture.h"

namespace rd {

class CompanyTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    oApp().lSonidos = false;
  }
  std::filesystem::path companyIni() const { return root / kCuit / "Parametros.Ini"; }
};

}  // namespace rd

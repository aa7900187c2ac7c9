/*
 * Tests the contract model file helpers. contractModelName reduces any stored name to a bare file
 * name and falls back to Contrato.Txt when nothing usable is left. readContractModel and
 * writeContractModel move the text through oApp().Path, storing it on disk as Windows-1252 bytes.
 */
#include "payroll/employees/contract/contract_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/app/app_gral.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

TEST(ContractModel, StoredNameIsReducedToABareNameInTheCompanyFolder) {
  const struct {
    const char* stored;
    const char* name;
  } cases[] = {{"", "Contrato.Txt"},      {"Modelo.txt", "Modelo.txt"}, {"../../x.txt", "x.txt"},
               {"/etc/passwd", "passwd"}, {"C:\\Otra\\m.txt", "m.txt"}, {"dir/..", "Contrato.Txt"}};
  // The stored text is printed on failure, so a failing case names itself.
  for (const auto& c : cases) EXPECT_EQ(contractModelName(c.stored), c.name) << c.stored;
}

TEST(ContractModel, TextTravelsAsWindows1252) {
  rdtest::TempDir dir;
  oApp().Path = dir.str();
  EXPECT_EQ(readContractModel(""), "") << "no file yet";
  ASSERT_TRUE(writeContractModel("../Modelo.txt", "Año: Apellido_y_Nombres_Empleado"));
  std::ifstream in(dir.str() + "Modelo.txt", std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(raw, "A\xF1o: Apellido_y_Nombres_Empleado");
  EXPECT_EQ(readContractModel("Modelo.txt"), "Año: Apellido_y_Nombres_Empleado");
  // A company folder that does not exist makes the write fail.
  oApp().Path = dir.str() + "missing/";
  EXPECT_FALSE(writeContractModel("", "x"));
  // Path is reset so later tests don't inherit the temporary folder.
  oApp().Path.clear();
}

}  // namespace
}  // namespace rd

// The company parameters window driven offscreen: the settings saved into the company file and
// read back, unnumbered receipts storing 0, and company creation refused for an empty or an
// existing CUIT and done, with the definitions copied from another company, for a good one.
#include <gtest/gtest.h>

#include "core/settings/app_settings.h"
#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "payroll/tables/params/sj_param.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "shell/login/program_end.h"
#include "shell/login/users.h"
#include "shell/shell_fixture.h"

namespace rd {
namespace {

// Each test starts logged in with the initial S/S user, whose login reports that the password must
// change. It also has one company, CUIT 20-12345678-6, created and listed.
class SjParamTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(checkLogin("S", "S"), LoginOutcome::MustChangePassword);
    ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
    CARGA_TABLAARCHIVOS();
  }
  // Opens the company of the list whose folder is `cuit`.
  static bool open(const std::string& cuit) {
    const auto& list = oApp().TablaArchivos;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i][kEmpCarpeta].text() == cuit) return abreEmpresa(static_cast<int>(i) + 1, false);
    return false;
  }
  // Reads one key of the company's Parametros.Ini straight from disk. A missing key reads as "?",
  // so an absent key is told apart from a stored empty value.
  static std::string key(const std::string& cuit, const char* section, const char* k) {
    return kit::IniFile::load(oApp().PathRaiz + cuit + "/Parametros.Ini").get(section, k, "?");
  }
};

TEST_F(SjParamTest, ParametersAreSavedIntoTheCompanyFileAndReadBack) {
  ASSERT_TRUE(open("20-12345678-6"));
  SjParam p;
  bool cuitLocked = false;
  whenActive([&] {
    const std::string w = SjParam::kWindow;
    // The CUIT box is read while the window edits an existing company, and it is expected to be
    // disabled.
    cuitLocked = !kit::isEnabled(w, "Cuit");
    kit::setValue(w, "Razon_Soc", "Zeta Servicios SRL");
    kit::setValue(w, "Domic1", "Belgrano 12");
    // Numbering is switched on, a receipt number is typed, then numbering is switched off again,
    // so the save must drop the 55 and store 0.
    kit::setValue(w, "CKB_SigueNumeracion", true);
    kit::setValue(w, "Recibo", 55);
    kit::setValue(w, "CKB_SigueNumeracion", false);
    kit::setValue(w, "NCopSj_Win", 3);
    kit::setValue(w, "CB_FontSj_Pre", 5);
    kit::setValue(w, "MargIzq", 12);
    kit::sendKey(w, "Confirma", "Enter");
  });
  p.New(false);
  EXPECT_TRUE(cuitLocked);
  EXPECT_FALSE(kit::windowExists(SjParam::kWindow));
  const std::string cuit = "20-12345678-6";
  EXPECT_EQ(key(cuit, "General", "RazonSoc"), "Zeta Servicios SRL");
  EXPECT_EQ(key(cuit, "General", "NroRecibo"), "0") << "unnumbered receipts keep no number";
  EXPECT_EQ(key(cuit, "Recibo", "Letra"), "Tahoma");
  EXPECT_EQ(key(cuit, "Recibo Win32", "CopiasAImprimir"), "3");
  // No step touches B_ColorRecuadro, yet the save writes it, with 255.
  EXPECT_EQ(key(cuit, "Recibo Win32", "B_ColorRecuadro"), "255");
  // The in-memory copies are cleared first, so the checks below pass only if SJDATOS refills them
  // from the file.
  oApp().RazonSoc.clear();
  oApp().nSj_MargIzq = 0;
  SJDATOS();
  EXPECT_EQ(oApp().RazonSoc, "Zeta Servicios SRL");
  EXPECT_EQ(oApp().cDomic1, "Belgrano 12");
  EXPECT_EQ(oApp().nSj_MargIzq, 12);
  EXPECT_EQ(oApp().nCopSJ_Win, 3);
}

TEST_F(SjParamTest, CreationRefusesAnEmptyOrExistingCuitAndCopiesDefinitionsForAGoodOne) {
  ASSERT_TRUE(open("20-12345678-6"));
  // A category and an employee are stored in the source company. The category must reach the new
  // company and the employee must not.
  ASSERT_TRUE(SQLINSERT("TCat", Row{{"Cod", 4}, {"Nom", "Peón"}, {"Importe", 1000}}));
  ASSERT_TRUE(SQLINSERT("Temple", Row{{"Cod", 1}, {"Nom", "No se copia"}}));
  SQLBACKUP();
  oApp().Path = oApp().PathRaiz;
  SjParam p;
  std::vector<std::string> lines;
  bool copyOffered = false;
  whenActive([&] {
    const std::string w = SjParam::kWindow;
    copyOffered = kit::controlExists(w, "CKB_Copia_Archs");
    kit::setValue(w, "Razon_Soc", "Nueva SA");
    // There are three confirms in a row: with no CUIT, with the existing CUIT, and with a fresh
    // one. The first two leave the window open with a message in L_Mensajes. The third creates the
    // company, so nothing is read after it.
    kit::sendKey(w, "Confirma", "Enter");
    lines.push_back(kit::getValue(w, "L_Mensajes").text());
    kit::setValue(w, "Cuit", "20-12345678-6");
    kit::sendKey(w, "Confirma", "Enter");
    lines.push_back(kit::getValue(w, "L_Mensajes").text());
    kit::setValue(w, "Cuit", "30-71234567-1");
    kit::sendKey(w, "Confirma", "Enter");
  });
  p.New(true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Debe ingresar un número de CUIT"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("Ya existe"), std::string::npos) << lines[1];
  EXPECT_TRUE(copyOffered);
  // A creation asks the program to end, so the flag is reset before the same test opens the new
  // company.
  EXPECT_TRUE(programEnding()) << "the program closes after a creation";
  resetProgramEnd();
  EXPECT_EQ(key("30-71234567-1", "General", "RazonSoc"), "Nueva SA");
  ASSERT_TRUE(open("30-71234567-1"));
  EXPECT_EQ(SQLQUERY("TCat", "SELECT Nom FROM TCat WHERE Cod = 4").size(), 1u);
  EXPECT_EQ(SQLQUERY("Temple", "SELECT * FROM Temple").size(), 0u) << "employees are not copied";
}

}  // namespace
}  // namespace rd

// The link dialog: the company's link to an accounting company and fiscal year is stored in its
// settings and the program ends so that the link applies at the next start.
#include "accounting/accounting_link.h"

#include "accounting/accounting_fixture.h"
#include "core/app/program_end.h"
#include "core/settings/app_settings.h"
#include "core/settings/ini_values.h"

namespace rd {
namespace {

class AccountingLinkTest : public AccountingTest {
 protected:
  void SetUp() override {
    AccountingTest::SetUp();
    useAccountingRoot();
  }
  void TearDown() override {
    resetProgramEnd();
    AccountingTest::TearDown();
  }
  // Opens the dialog and runs `inside` in it, then confirms with F10.
  void confirmDialog(std::function<void(SjContabilidad&, const std::string&)> inside) {
    SjContabilidad d;
    // Registered before d.New(), which opens the dialog; the steps run once it is active, and F10
    // then closes it.
    whenActive([&] {
      inside(d, SjContabilidad::kWindow);
      kit::sendKey(SjContabilidad::kWindow, "DescAsieSJ", "F10");
    });
    d.New();
  }
  std::string stored(const char* key) {
    // "?" as the default tells a key never written from any stored value.
    return iniReadText(companyFile(), "Contabilidad", key, "?");
  }
};

TEST_F(AccountingLinkTest, TheLinkIsSetOnACompanyWithAFiscalYearAndTheProgramEnds) {
  fiscalYear("EMP", "2024", "Emp SA", "30-1", "20240101", "20241231");
  fiscalYear("OTRA", "2022", "Otra SA", "30-2", "20220101", "20221231");
  fiscalYear("OTRA", "2023", "Otra SA", "30-2", "20230101", "20231231");
  int companyShown = -1, yearShown = -1;
  std::vector<std::string> years;
  confirmDialog([&](SjContabilidad& d, const std::string& win) {
    companyShown = static_cast<int>(kit::getValue(win, "CuitOtraEmpresa").number());
    yearShown = static_cast<int>(kit::getValue(win, "Ejercicio").number());
    // Company 2 is OTRA, in name order after EMP; year 2 of its list is 2023.
    kit::setValue(win, "CuitOtraEmpresa", 2);
    // Read after the company change, so it holds OTRA's years and not EMP's.
    years = d.aEjercicios;
    kit::setValue(win, "Ejercicio", 2);
    kit::setValue(win, "DescAsieSJ", "Sueldos del mes");
  });
  EXPECT_EQ(companyShown, 1);  // the linked company and year come preselected
  EXPECT_EQ(yearShown, 1);
  EXPECT_EQ(years, (std::vector<std::string>{"2022", "2023"}));
  EXPECT_EQ(stored("Empresa"), "OTRA");
  EXPECT_EQ(stored("Ejercicio"), "2023");
  EXPECT_EQ(stored("Descrip"), "Sueldos del mes");
  // Asientos is stored even though CKB_Asientos was never ticked here; the linked company starts
  // with it on.
  EXPECT_TRUE(iniReadLogical(companyFile(), "Contabilidad", "Asientos", false));
  EXPECT_TRUE(
      saidSomething(ui, "Para completar la conexión con Contabilidad el software se cerrará."));
  EXPECT_TRUE(programEnding());
}

TEST_F(AccountingLinkTest, WithoutAFiscalYearToChooseTheLinkIsStoredOff) {
  AppGral& app = oApp();
  app.lAsientos = false;
  app.cEmpresa.clear();
  app.cEjercicio.clear();
  // No fiscal year is laid out in this test, so the year combo has nothing chosen.
  confirmDialog([&](SjContabilidad&, const std::string& win) {
    EXPECT_EQ(kit::getValue(win, "Ejercicio").number(), 0);
    kit::setValue(win, "CKB_Asientos", true);
  });
  // The tick alone does not store Asientos on when no year could be chosen; true as the default
  // shows it was written off.
  EXPECT_FALSE(iniReadLogical(companyFile(), "Contabilidad", "Asientos", true));
  EXPECT_FALSE(oApp().lAsientos);
}

TEST_F(AccountingLinkTest, ClosedYearGuardAndBalanceNames) {
  oApp().lCerrado = false;
  // While the year is open the guard passes and says nothing.
  EXPECT_TRUE(CONTABMODIF());
  EXPECT_TRUE(ui.messages.empty());
  oApp().lCerrado = true;
  EXPECT_FALSE(CONTABMODIF());
  EXPECT_TRUE(saidSomething(ui, "No es posible modificar el ejercicio"));
  EXPECT_EQ(NOM_DH(1), "Deudor");
  EXPECT_EQ(NOM_DH(2), "Acreedor");
  // Any code other than 1 or 2 has no name.
  EXPECT_EQ(NOM_DH(3), "");
  EXPECT_EQ(CARGA_DH(), (std::vector<std::string>{"Deudor", "Acreedor"}));
}

}  // namespace
}  // namespace rd

// The accounting companies and fiscal years offered by the link dialog, and the linked fiscal
// year's settings read at a company opening.
#include "accounting/accounting_years.h"

#include "accounting/accounting_fixture.h"
#include "core/settings/app_settings.h"

namespace rd {
namespace {

class AccountingYearsTest : public AccountingTest {
 protected:
  FiscalYearRows scan(int& companies) {
    // The same folder is passed twice.
    const std::string folder = (root / "Contab").string() + "/";
    return SELCONT_TABLAARCHIVOS(companies, folder, folder);
  }
};

TEST_F(AccountingYearsTest, CompaniesAndYearsInNameOrderWithTheirPeriodsAndMissingData) {
  fiscalYear("ZETA", "2023", "Zeta SA", "30-11111111-9", "20230101", "20231231");
  fiscalYear("ALFA", "2024", "Alfa SRL", "30-22222222-9", "20240101", "20241231");
  fiscalYear("ALFA", "2023", "", "30-22222222-9", "20230101", "20231231");
  fiscalYear("BETA", "2023", "Beta", "  -        - ", "20230101", "20231231");
  // Schema 0 and dbf 0 mark a year that is skipped, so VIEJA is neither listed nor counted.
  fiscalYear("VIEJA", "2019", "Vieja", "30-3", "20190101", "20191231", 0, 0);  // never used

  int companies = 0;
  const FiscalYearRows rows = scan(companies);
  // ALFA, BETA and ZETA; EMP is counted too only when it has a settings file.
  EXPECT_EQ(companies, 3);
  ASSERT_EQ(rows.size(), 4u);  // EMP/2024 of the fixture has no settings file
  EXPECT_EQ(rows[0][kContEmpresa].text(), "ALFA");
  EXPECT_EQ(rows[0][kContEjercicio].text(), "2023");
  // An empty company name falls back to the folder name, with the missing-data note for that year.
  EXPECT_EQ(rows[0][kContNombre].text(), "ALFA ** Faltan Datos en Período: 2023");
  EXPECT_EQ(rows[0][kContPeriodo].text(), "01-01-2023 Al 31-12-2023");
  // 99999999 - 20230101 = 79769898, so a later start date gives a smaller Orden.
  EXPECT_EQ(rows[0][kContOrden].number(), 99999999 - 20230101);
  EXPECT_EQ(rows[0][kContTipo].number(), 1);
  EXPECT_EQ(rows[1][kContEjercicio].text(), "2024");
  // BETA's Cuit is only the blank mask, so the column holds the folder name instead.
  EXPECT_EQ(rows[2][kContCuit].text(), "BETA");
  // A blank Cuit also adds the missing-data note, here after the name "Beta".
  EXPECT_EQ(rows[2][kContNombre].text(), "Beta ** Faltan Datos en Período: 2023");
  EXPECT_EQ(rows[3][kContEmpresa].text(), "ZETA");

  std::string rootSeen;
  int position = -1;
  std::vector<std::string> texts;
  auto folders = SELCONT_EMPRESAS(rows, "ZETA", rootSeen, position, texts);
  EXPECT_EQ(folders, (std::vector<std::string>{"ALFA", "BETA", "ZETA"}));
  // A 1-based position in the folder list: ZETA is third.
  EXPECT_EQ(position, 3);
  // Each text is the folder, two blanks and the company name.
  EXPECT_EQ(texts[2], "ZETA  Zeta SA");
  // A linked company that is gone stays offered, last, with no fiscal years.
  folders = SELCONT_EMPRESAS(rows, "BORRADA", rootSeen, position, texts);
  EXPECT_EQ(folders.back(), "BORRADA");
  // 0 here means no fiscal year of the gone company can be chosen.
  EXPECT_EQ(position, 0);
}

TEST_F(AccountingYearsTest, ARestrictedUserSeesOnlyHisCompaniesAndMigrationIsAnnounced) {
  fiscalYear("ALFA", "2024", "Alfa", "30-1", "20240101", "20241231");
  fiscalYear("BETA", "2024", "Beta", "30-2", "20240101", "20241231");
  fiscalYear("BETA", "2010", "Beta", "30-2", "20100101", "20101231", 0, 5);  // waits for migration
  oApp().lNoSelEmp = true;
  // The allowed list is matched without its end blanks and without regard to case, so " beta "
  // lets in BETA.
  oApp().aAccesoCuit = {" beta "};
  int companies = 0;
  const FiscalYearRows rows = scan(companies);
  // Only BETA counts, with both its years; ALFA is left out.
  EXPECT_EQ(companies, 1);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][kContEjercicio].text(), "2010");
  // Schema 0 with dbf 5 marks a year that waits for migration: it is still listed, with the
  // migration title in its period.
  EXPECT_NE(rows[0][kContPeriodo].text().find(oApp().cTitMigrarEmpresa), std::string::npos);
  EXPECT_TRUE(saidSomething(ui, "Es necesario migrar las bases de datos"));
}

TEST_F(AccountingYearsTest, TheYearComboFollowsTheChosenCompany) {
  fiscalYear("ALFA", "2023", "Alfa", "30-1", "20230101", "20231231");
  fiscalYear("ALFA", "2024", "Alfa", "30-1", "20240101", "20241231");
  fiscalYear("BETA", "2024", "Beta", "30-2", "20240101", "20241231");
  int companies = 0;
  const FiscalYearRows rows = scan(companies);
  // A bare form with only the two combos that SELCONT_EJERCICIOS reads and fills.
  kit::defineWindow({.name = "oFormPrueba", .title = "Prueba", .width = 400, .height = 200});
  kit::addControl({.kind = kit::ControlKind::ComboBox,
                   .name = "CuitOtraEmpresa",
                   .rect = {5, 5, 300, 20},
                   .items = {"ALFA", "BETA"}});
  kit::addControl(
      {.kind = kit::ControlKind::ComboBox, .name = "Ejercicio", .rect = {5, 30, 300, 20}});
  kit::endDefine();
  std::vector<std::string> periods;
  const std::vector<std::string> folders{"ALFA", "BETA"};
  // With no company chosen, no years are offered.
  EXPECT_TRUE(SELCONT_EJERCICIOS(folders, periods, rows, "oFormPrueba").empty());
  kit::setValue("oFormPrueba", "CuitOtraEmpresa", 1);
  EXPECT_EQ(SELCONT_EJERCICIOS(folders, periods, rows, "oFormPrueba"),
            (std::vector<std::string>{"2023", "2024"}));
  EXPECT_EQ(periods[1], "01-01-2024 Al 31-12-2024");
  // After the years are loaded, the first one is selected.
  EXPECT_EQ(kit::getValue("oFormPrueba", "Ejercicio").number(), 1);
  kit::release("oFormPrueba");
}

TEST_F(AccountingYearsTest, TheLinkedYearsSettingsAreReadOnlyWhileLinked) {
  fiscalYear("EMP", "2024", "Emp", "30-1", "20240701", "20250630", 1, 0,
             "MaskAnali=9.99.999\r\nCCostoCMovAsiento=F\r\nCerrado=T\r\n");
  AppGral& app = oApp();
  app.lAsientos = false;
  PARAMCONEXCONTAB();
  // While unlinked the fiscal year's file is not read, so the mask keeps its previous value.
  EXPECT_EQ(app.cMaskAnali, "999999");
  app.lAsientos = true;
  PARAMCONEXCONTAB();
  EXPECT_EQ(app.cMaskAnali, "9.99.999");
  // dF_Per and hF_Per come from the yyyymmdd texts 20240701 and 20250630.
  EXPECT_EQ(app.dF_Per, Date::fromYmd(2024, 7, 1));
  EXPECT_EQ(app.hF_Per, Date::fromYmd(2025, 6, 30));
  // "F" is read as false and "T" as true.
  EXPECT_FALSE(app.lCCostoCMovAsiento);
  EXPECT_TRUE(app.lCerrado);
}

TEST_F(AccountingYearsTest, TheAccountingRootIsASettingDerivedFromTheDataRootByDefault) {
  AppGral& app = oApp();
  app.PathRaiz = "/datos/Zevivoz/";
  app.ArchIni = (root / "ZiD.Ini").string();
  // Before ZiD.Ini names a Carpeta, the root is derived from PathRaiz: "/datos/Zevivoz/" gives the
  // sibling "/datos/Vizado/".
  EXPECT_EQ(accountingRoot(), "/datos/Vizado/");
  rdtest::writeFile(root / "ZiD.Ini", "[Contabilidad]\r\nCarpeta=/otra/Contab/\r\n");
  // Once Carpeta is set, it wins over the derived root.
  EXPECT_EQ(accountingRoot(), "/otra/Contab/");
}

}  // namespace
}  // namespace rd

// The concept screen's account boxes while the company is linked to the accounting product, and
// the chart lookup's changes kept to users who may maintain the chart.
#include "accounting/accounting_fixture.h"
#include "forms/base/access.h"
#include "payroll/concepts/screen/sj_conce.h"

namespace rd {
namespace {

// TearDown clears the option permission callback, so a test that set one leaves later tests
// unrestricted.
class ConceptAccountsTest : public AccountingTest {
 protected:
  void TearDown() override {
    setOptionPermission({});
    AccountingTest::TearDown();
  }
  // Opens the concept data window on row `row` (0 adds) and runs `edit` in it.
  void conceptWindow(int row, std::function<void(SjConce&, const std::string&)> edit) {
    SjConce t;
    dataWindow(t, row, edit);
  }
};

// The link is on at first here: both account codes are stored, and the debit account's name shows
// beside its box. Once lAsientos is false the boxes are gone, and a save leaves CtaDebe as it was.
TEST_F(ConceptAccountsTest, AccountsAreOfferedStoredAndNamedOnlyWithTheLink) {
  account(510, "Sueldos y Jornales");
  account(210, "Sueldos a Pagar", 2);
  conceptWindow(0, [&](SjConce&, const std::string& win) {
    kit::setValue(win, "Nom", "Basico");
    kit::setValue(win, "ED_Formula", "BASICO");
    kit::setValue(win, "CtaDebe", "510");
    kit::setValue(win, "CtaHaber", "210");
  });
  EXPECT_EQ(num("TConce", "SELECT CtaDebe AS V FROM TConce"), 510);
  EXPECT_EQ(num("TConce", "SELECT CtaHaber AS V FROM TConce"), 210);

  std::string debitName;
  conceptWindow(1, [&](SjConce&, const std::string& win) {
    debitName = kit::getValue(win, "L_NomCtaDebe").text();
  });
  EXPECT_EQ(debitName, "Sueldos y Jornales");

  oApp().lAsientos = false;
  bool offered = true;
  conceptWindow(1, [&](SjConce&, const std::string& win) {
    offered = kit::controlExists(win, "CtaDebe");
    kit::setValue(win, "Nom", "Basico mensual");
  });
  EXPECT_FALSE(offered);
  EXPECT_EQ(num("TConce", "SELECT CtaDebe AS V FROM TConce"), 510);  // kept by a save without link
}

TEST_F(ConceptAccountsTest, TheChartLookupOffersChangesOnlyWithTheChartsPermission) {
  account(510, "Sueldos");
  for (const bool permitted : {false, true}) {
    // Every option point is allowed, except "SjContabilidad" when not permitted.
    setOptionPermission(
        [&](const std::string& point) { return permitted || point != "SjContabilidad"; });
    SjConce screen;
    screen.oAnali = std::make_unique<TTAnali>();
    // Starts opposite to the expected value, so the check fails if the queued steps never ran.
    bool alta = !permitted;
    whenActive([&] {
      alta = kit::controlExists(screen.oAnali->oForm, "ALTA");
      // Enter picks the browse's current row, account 510, which pickCode then returns.
      kit::sendKey(screen.oAnali->oForm, "oBrowse", "Enter");
    });
    const Value chosen = screen.oAnali->pickCode();
    EXPECT_EQ(alta, permitted);
    EXPECT_EQ(chosen.number(), 510);
  }
}

TEST_F(ConceptAccountsTest, TheAccountingNoticeGoesToTheStatusBar) {
  // A test window with a status bar. The queued steps check the notice there and release the
  // window so that activate returns.
  kit::defineWindow({.name = "oFormPrueba", .title = "Prueba", .width = 300, .height = 200});
  kit::addControl({.kind = kit::ControlKind::StatusBar, .name = "StatusBar"});
  kit::endDefine();
  whenActive([] {
    EXPECT_TRUE(SJMSGCONTABILIDAD());
    EXPECT_EQ(kit::getValue("oFormPrueba", "StatusBar").text(),
              "Debe tener instalado el Modulo Contabilidad");
    kit::release("oFormPrueba");
  });
  kit::activate("oFormPrueba");
}

}  // namespace
}  // namespace rd

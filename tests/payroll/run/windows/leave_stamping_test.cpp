// Leaves taken into a period are stamped with it when the period is saved only where the save
// pays them: a leave whose line or whole receipt was deleted stays free for a later period.
#include <gtest/gtest.h>

#include <algorithm>

#include "payroll/run/period_load.h"
#include "payroll/run/period_save.h"
#include "payroll/run/receipt_edits.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/windows/employee_choice.h"
#include "payroll/run/windows/run_windows_fixture.h"
#include "value/rounding.h"

namespace rd {
namespace {

constexpr double kLicencia = 600;

// Employees 1, 2 and 3, each with a leave of five days starting in May 2024.
class LeaveStampingTest : public PeriodsWindowTest {
 protected:
  void SetUp() override {
    PeriodsWindowTest::SetUp();
    leaveConcept(kLicencia);
    for (double cod : {1, 2, 3}) {
      insert("Temple", Row{{"Cod", cod},
                           {"Nom", "Empleado " + plainNumber(cod)},
                           {"MJ", "M"},
                           {"CodSitu", 1},
                           {"Cat", 1},
                           {"F_Ing", Date::fromYmd(2020, 3, 1)}});
      mayLeave(cod, kLicencia);
    }
  }

  // A new month period of May 2024 with a receipt for every employee offered, and the leaves of
  // the month taken into it.
  PayrollRunState periodWithLeaves(double nro) {
    PayrollRunState st;
    st.header.NroLiq = nro;
    st.header.NomLiq = "Mayo " + plainNumber(nro);
    st.header.F_Ref = Date::fromYmd(2024, 5, 31);
    st.header.F_Pago = Date::fromYmd(2024, 6, 5);
    st.header.Per_Liq = 3;
    std::vector<double> legajos;
    for (const Row& r : candidatos({}, st.header.F_Ref, st.header.Per_Liq, st.aRecibos()))
      legajos.push_back(r.get("Cod").number());
    agregaRecibos(st, legajos, false, nullptr);
    ui.answer(kit::MsgAnswer::Yes);
    CargaLicencias(st, nullptr);
    return st;
  }

  static std::vector<double> takenLeaves(const PayrollRunState& st) {
    std::vector<double> out;
    for (const Row& l : st.aLicen) out.push_back(l.get("Cod").number());
    std::sort(out.begin(), out.end());
    return out;
  }

  static double stampOf(double cod) {
    return SQLSELECT("Licen", {"NroLiq"}, Row{{"Cod", cod}}).front().get("NroLiq").number();
  }

  static ConceptLine* leaveLine(PayrollRunState& st, double legajo) {
    for (const ConceptLinePtr& l : st.aTmpRec())
      if (l->Legajo == legajo && l->Concep == kLicencia) return l.get();
    return nullptr;
  }
};

TEST_F(LeaveStampingTest, LeavesOfDeletedLinesAndReceiptsStayForTheNextPeriod) {
  PayrollRunState first = periodWithLeaves(1);
  ASSERT_EQ(takenLeaves(first), (std::vector<double>{1, 2, 3}));
  // The line of employee 1's leave is deleted, and employee 2's whole receipt.
  ConceptLine* line = leaveLine(first, 1);
  ASSERT_NE(line, nullptr);
  line->nBaja = 1;
  line->lModificado = true;
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_TRUE(BajaRecibo(first, posicionRecibo(first.aRecibos(), 2)));
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_EQ(GuardaLiquidacion(first), SaveResult::Saved);

  EXPECT_EQ(stampOf(1), 0);
  EXPECT_EQ(stampOf(2), 0);
  EXPECT_EQ(stampOf(3), 1);
  EXPECT_EQ(count("MRec2", " WHERE NroLiq = 1 AND Concep = 600"), 1);
  for (const Row& l : first.aLicen)
    EXPECT_EQ(l.get("NroLiq").number(), l.get("Cod").number() == 3 ? 1 : 0);

  // The next period of the month chooses the employees again: the two unpaid leaves are offered
  // and paid, the paid one is not taken twice.
  PayrollRunState second = periodWithLeaves(2);
  EXPECT_EQ(takenLeaves(second), (std::vector<double>{1, 2}));
  ASSERT_NE(leaveLine(second, 1), nullptr);
  ASSERT_NE(leaveLine(second, 2), nullptr);
  EXPECT_EQ(leaveLine(second, 1)->Unidad, 5);
  EXPECT_EQ(leaveLine(second, 3), nullptr);
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_EQ(GuardaLiquidacion(second), SaveResult::Saved);
  EXPECT_EQ(stampOf(1), 2);
  EXPECT_EQ(stampOf(2), 2);
  EXPECT_EQ(stampOf(3), 1);
}

// A leave paid at an earlier save of the period is free again once a later save no longer pays
// it, whether the period stayed open or was opened again from what was stored.
TEST_F(LeaveStampingTest, LeavesUnpaidAtALaterSaveOfThePeriodAreFreeAgain) {
  PayrollRunState first = periodWithLeaves(1);
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_EQ(GuardaLiquidacion(first), SaveResult::Saved);
  ASSERT_EQ(stampOf(1), 1);
  ASSERT_EQ(stampOf(2), 1);

  // Still open: employee 1's leave line is deleted and the period saved again.
  ConceptLine* line = leaveLine(first, 1);
  ASSERT_NE(line, nullptr);
  line->nBaja = 1;
  line->lModificado = true;
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_EQ(GuardaLiquidacion(first), SaveResult::Saved);
  EXPECT_EQ(stampOf(1), 0);
  EXPECT_EQ(stampOf(2), 1);
  EXPECT_EQ(stampOf(3), 1);

  // Opened again, without taking the leaves: employee 2's receipt is deleted and saved.
  PayrollRunState reopened;
  reopened.header = first.header;
  reopened.lNueva = false;
  ASSERT_TRUE(CargaMovsLiq(reopened, 1, first.header.F_Ref));
  const int pos = posicionRecibo(reopened.aRecibos(), 2);
  ASSERT_NE(pos, 0);
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_TRUE(BajaRecibo(reopened, pos));
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_EQ(GuardaLiquidacion(reopened), SaveResult::Saved);
  EXPECT_EQ(stampOf(1), 0);
  EXPECT_EQ(stampOf(2), 0);
  EXPECT_EQ(stampOf(3), 1);

  PayrollRunState second = periodWithLeaves(2);
  EXPECT_EQ(takenLeaves(second), (std::vector<double>{1, 2}));
}

// A deleted receipt enabled again before the save brings its lines back, and its leave is paid.
TEST_F(LeaveStampingTest, AReceiptEnabledAgainPaysItsLeave) {
  PayrollRunState st = periodWithLeaves(1);
  const int pos = posicionRecibo(st.aRecibos(), 2);
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_TRUE(BajaRecibo(st, pos));
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_TRUE(BajaRecibo(st, pos));
  ui.answer(kit::MsgAnswer::Yes);
  ASSERT_EQ(GuardaLiquidacion(st), SaveResult::Saved);
  EXPECT_EQ(stampOf(1), 1);
  EXPECT_EQ(stampOf(2), 1);
  EXPECT_EQ(stampOf(3), 1);
}

}  // namespace
}  // namespace rd

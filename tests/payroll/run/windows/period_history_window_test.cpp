// The period window evaluates with the period as it shows it (the payment date and the ticks of
// page 1, saved or not), and a save that fails leaves the window open with the evaluated
// receipts, to be saved again.

#include <gtest/gtest.h>

#include <memory>

#include "forms/base/pick_list.h"
#include "payroll/run/windows/run_windows_fixture.h"

namespace rd {
namespace {

// Closes the error list an action shows, counting it, for a while after it is made (a test
// must fail, not hang, on an error list it did not expect).
void closeErrorLists(std::shared_ptr<int> shown, int tries = 20000) {
  kit::post(
      [shown, tries] {
        if (kit::windowExists(MuestraTabla::windowName())) {
          ++*shown;
          kit::release(MuestraTabla::windowName());
        }
        if (tries > 0) closeErrorLists(shown, tries - 1);
      },
      1);
}

// A monthly employee whose concept history holds the basic pay and the income-tax withholding.
class PeriodHistoryWindowTest : public PeriodsWindowTest {
 protected:
  void SetUp() override {
    PeriodsWindowTest::SetUp();
    monthlyEmployee();
    for (const auto& [cod, tip, formula, periodo] :
         {std::tuple{1.0, 1.0, "BASICO", 2.0},
          std::tuple{110.0, 10.0, "RETENCIONGANANCIAS", 6.0}}) {
      insert("TConce", Row{{"Cod", cod},
                           {"Nom", cod == 1 ? "Basico" : "Retencion Ganancias"},
                           {"TipCon", tip},
                           {"Gcias", cod == 1 ? 1 : 10},
                           {"Period", periodo},
                           {"Clase", 1},
                           {"IndRec", 1},
                           {"Formula", formula}});
      insert("HRec2", Row{{"Legajo", 1}, {"Concep", cod}, {"TipCon", tip}});
    }
  }

  // A new period of May 2024 paid on 05-06-2024, its employee chosen; `inPeriod` runs after.
  // The error lists shown from the choice on are closed and counted in `errorLists`.
  void newPeriodChosen(Sj01& t, const std::function<void()>& inPeriod) {
    whenActive([&] {
      whenActive([&] {
        const std::string w = t.cFormDatos;
        closeErrorLists(errorLists);
        kit::setValue(w, "NomLiq", "Mayo 2024");
        kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
        kit::setValue(w, "F_Pago", Date::fromYmd(2024, 6, 5));
        chooseEveryone(t);
        inPeriod();
        if (kit::windowExists(w)) {
          ui.answer(kit::MsgAnswer::Yes);
          kit::sendKey(w, "Tab_1", "Esc");
        }
      });
      kit::doMethod(t.oForm, "ALTA", "Click");
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
  }

  std::shared_ptr<int> errorLists = std::make_shared<int>(0);
};

// The receipts chosen into a new period are evaluated with the payment date typed on page 1,
// and re-liquidating them takes a tick cleared meanwhile.
TEST_F(PeriodHistoryWindowTest, EvaluationReadsThePeriodAsTheWindowShowsIt) {
  Sj01 t;
  int month = 0, year = 0;
  std::size_t receipts = 0;
  bool toldNotCounted = false;
  newPeriodChosen(t, [&] {
    receipts = t.run.aRecibos().size();
    month = t.gcias.nMes;
    year = t.gcias.nAnio;
    kit::setValue(t.cFormDatos, "CKB_Ganancias", false);
    kit::doMethod(t.cFormDatos, "Recibos", "Click", {8});  // "Re-liquida TODOS los Recibos"
    toldNotCounted = shown(
        "La Liquidación no se tiene en cuenta para Ganancias. Si debe formar parte del cálculo "
        "de ganancias ingrese a la solapa 1.-Datos Generales y tilde: Tener en cuenta a la "
        "liquidación para el cálculo de Ganancias");
  });
  EXPECT_EQ(receipts, 1u);
  EXPECT_EQ(month, 6);
  EXPECT_EQ(year, 2024);
  EXPECT_FALSE(shown("Debe Ingresar la Fecha de Pago en la solapa: Datos de la Liquidación"));
  EXPECT_TRUE(toldNotCounted);
  EXPECT_EQ(*errorLists, 0);
}

// F10 on a period whose save the database refuses: the clerk reads why, the window stays with
// the receipts as they were evaluated, and F10 saves them once the fault is gone.
TEST_F(PeriodHistoryWindowTest, AFailedSaveKeepsThePeriodOpenWithItsEvaluatedReceipts) {
  ASSERT_TRUE(SQLEXEC(
      "MSitRev",
      "CREATE TRIGGER falla BEFORE INSERT ON MSitRev BEGIN SELECT RAISE(ABORT, 'falla'); END",
      "crear"));
  Sj01 t;
  bool stayed = false, closedAfter = false;
  double total = 0, totalAfterFailure = -1;
  newPeriodChosen(t, [&] {
    total = t.run.aRecibos().at(0).Total;
    ui.answer(kit::MsgAnswer::Yes);  // "¿¿¿ Guarda Las Modificaciones ...???"
    kit::sendKey(t.cFormDatos, "NomLiq", "F10");
    stayed = kit::windowExists(t.cFormDatos) && kit::isEnabled(t.cFormDatos, "NomLiq");
    totalAfterFailure = t.run.aRecibos().at(0).Total;
    ASSERT_TRUE(SQLEXEC("MSitRev", "DROP TRIGGER falla", "borrar"));
    ui.answer(kit::MsgAnswer::Yes);
    kit::sendKey(t.cFormDatos, "NomLiq", "F10");
    closedAfter = !kit::windowExists(t.cFormDatos);
  });
  EXPECT_EQ(total, 1000);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(totalAfterFailure, total);
  EXPECT_TRUE(shown(
      "No se pudo guardar la liquidación: la base de datos rechazó uno de los datos (una regla "
      "de la tabla no lo admite). No se grabó ningún dato y los recibos siguen en pantalla sin "
      "guardar, como estaban liquidados. Intente nuevamente una vez resuelto ese problema."));
  EXPECT_TRUE(closedAfter);
  ASSERT_EQ(count("MRec"), 1);
  EXPECT_EQ(SQLSELECT("MRec").at(0).get("Total").number(), total);
}

}  // namespace
}  // namespace rd

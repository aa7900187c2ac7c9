// While the period window's long work runs (making the chosen employees' receipts, evaluating
// them all again, reloading the employees' data, adding a concept to every receipt or deleting
// one from every receipt, taking in the leaves, planning and writing the save, loading a saved
// period) every key and close box of every window, the period window, the browse under it and
// the chooser, is pressed on every pass of the loop's events: nothing of it runs, not then and
// not afterwards, and the period comes out as without them.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "payroll/run/windows/run_windows_fixture.h"
#include "support/key_storm.h"

namespace rd {
namespace {

constexpr int kEmpleados = 60;

class WorkStormTest : public PeriodsWindowTest {
 protected:
  void SetUp() override {
    PeriodsWindowTest::SetUp();
    insert("TConce", Row{{"Cod", 1},
                         {"Nom", "Basico"},
                         {"TipCon", 1},
                         {"Period", 2},
                         {"Clase", 1},
                         {"IndRec", 1},
                         {"Formula", "BASICO"}});
    for (int cod = 1; cod <= kEmpleados; ++cod) {
      monthlyEmployee(cod, "Empleado " + std::to_string(cod));
      insert("HRec2", Row{{"Legajo", cod}, {"Concep", 1}, {"TipCon", 1}});
    }
  }

  // Runs `work` with the storm on every pass of its events; notes how often it pressed.
  void underStorm(const std::string& work, const std::function<void()>& action) {
    const int before = storm.storms;
    untilLoopsPassEvents();
    ui.onEvents = std::ref(storm);
    action();
    ui.onEvents = nullptr;
    storms[work] = storm.storms - before;
  }

  static double storedTotal() {
    double total = 0;
    for (const Row& r : SQLSELECT("MRec")) total += r.get("Total").number();
    return total;
  }

  rdtest::KeyStorm storm;
  std::map<std::string, int> storms;
};

TEST_F(WorkStormTest, NoKeyNorCloseBoxReachesAWindowWhileThePeriodIsMadeSavedAndLoaded) {
  Sj01 t;
  std::size_t chosen = 0, reliquidated = 0;
  bool openAfterWork = false, closedBySave = false;
  newPeriod(t, [&] {
    const std::string w = t.cFormDatos;
    kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
    underStorm("choosing", [&] { chooseEveryone(t); });
    chosen = t.run.aRecibos().size();
    underStorm("re-liquidating", [&] { kit::doMethod(w, "Recibos", "Click", {8}); });
    underStorm("reloading", [&] { kit::doMethod(w, "Recibos", "Click", {7}); });
    underStorm("reloading and re-liquidating", [&] { kit::doMethod(w, "Recibos", "Click", {9}); });
    reliquidated = t.run.aRecibos().size();
    openAfterWork = kit::windowExists(w);
    underStorm("saving", [&] { save(t); });
    closedBySave = !kit::windowExists(w);
  });
  EXPECT_EQ(chosen, std::size_t{kEmpleados});
  EXPECT_EQ(reliquidated, std::size_t{kEmpleados});
  EXPECT_TRUE(openAfterWork);
  EXPECT_TRUE(closedBySave);
  EXPECT_EQ(count("MLiq"), 1);
  EXPECT_EQ(count("MRec"), kEmpleados);
  EXPECT_DOUBLE_EQ(storedTotal(), 1000.0 * kEmpleados);

  // The saved period opened again: its loading takes no key either.
  Sj01 again;
  std::size_t loaded = 0;
  bool openWhenLoaded = false;
  whenActive([&] {
    selectPeriod(again, 1);
    untilLoopsPassEvents();  // before the period window's own wait, which would take the browse
    whenActive([&] {
      ui.onEvents = nullptr;
      storms["loading"] = storm.storms - storms["before loading"];
      loaded = again.run.aRecibos().size();
      openWhenLoaded = kit::windowExists(again.cFormDatos);
      ui.answer(kit::MsgAnswer::Yes);
      kit::sendKey(again.cFormDatos, "Tab_1", "Esc");
    });
    storms["before loading"] = storm.storms;
    ui.onEvents = std::ref(storm);
    kit::doMethod(again.oForm, "MODIF", "Click");
    kit::sendKey(again.oForm, "oBrowse", "Esc");
  });
  again.New(true);
  EXPECT_TRUE(openWhenLoaded);
  EXPECT_EQ(loaded, std::size_t{kEmpleados});
  EXPECT_EQ(count("MRec"), kEmpleados);
  for (const char* work : {"choosing", "re-liquidating", "reloading",
                           "reloading and re-liquidating", "saving", "loading"})
    EXPECT_GT(storms[work], 0) << work;
}

// The loops over every receipt of the receipts menu pass the events as the others do: a concept
// added to every receipt, one deleted from every receipt and the leaves taken in.
using ReceiptLoopsStorm = WorkStormTest;
TEST_F(ReceiptLoopsStorm, TheLoopsOverEveryReceiptOfTheMenuTakeNoKeyEither) {
  constexpr double kPremio = 700, kLicencia = 600;
  insert("TConce", Row{{"Cod", kPremio},
                       {"Nom", "Premio"},
                       {"TipCon", 1},
                       {"Period", 2},
                       {"Clase", 1},
                       {"IndRec", 1},
                       {"lActivo", true},
                       {"InfTot", true},
                       {"Formula", "IMPORTE"}});
  leaveConcept(kLicencia);
  for (int cod = 1; cod <= kEmpleados; ++cod) mayLeave(cod, kLicencia);
  Sj01 t;
  auto lines = [&t](double concep) {
    int n = 0;
    for (const ConceptLinePtr& l : t.run.aTmpRec()) n += l->Concep == concep && l->nBaja == 0;
    return n;
  };
  int premiosAdded = -1, premiosLeft = -1, leaves = -1;
  newPeriod(t, [&] {
    const std::string w = t.cFormDatos;
    kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
    chooseEveryone(t);
    underStorm("adding to every receipt", [&] {
      chooseFirstConcept(50);
      kit::doMethod(w, "Recibos", "Click", {4});
    });
    premiosAdded = lines(kPremio);
    underStorm("deleting from every receipt", [&] {
      whenActive([this] {
        kit::setValue("Form_4", "CB_Concep", 2);
        ui.answer(kit::MsgAnswer::Yes);
        kit::sendKey("Form_4", "CB_Concep", "F10");
      });
      kit::doMethod(w, "Recibos", "Click", {5});
    });
    premiosLeft = lines(kPremio);
    underStorm("taking in the leaves", [&] {
      ui.answer(kit::MsgAnswer::Yes);
      kit::doMethod(w, "Recibos", "Click", {11});
    });
    leaves = lines(kLicencia);
    ui.answer(kit::MsgAnswer::Yes);
    kit::sendKey(w, "Tab_1", "Esc");
  });
  EXPECT_EQ(premiosAdded, kEmpleados);
  EXPECT_EQ(premiosLeft, 0);
  EXPECT_EQ(leaves, kEmpleados);
  for (const char* work :
       {"adding to every receipt", "deleting from every receipt", "taking in the leaves"})
    EXPECT_GT(storms[work], 0) << work;
}

}  // namespace
}  // namespace rd

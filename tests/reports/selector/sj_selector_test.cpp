/*
 * Drives the period selector dialog Form_SjLiq through Sj::Selec_SjLiq over three saved periods.
 * SetUp fills `all` once with Llena_SjLiq, and every run hands that list to the dialog. Each test
 * gives run a script that is posted before the modal dialog opens. The script moves rows between
 * the left grid Grid_1 and the right grid Grid_2, reads messages, counts and focus, then ends the
 * dialog with F10, Confirma, Esc or Cancela. Only then does run return the chosen rows.
 */
#include "reports/selector/sj_selector.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/codetables/small_tables.h"
#include "exports/sicoss/sicoss_fixture.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"

namespace rd {
namespace {

constexpr const char* kWin = "Form_SjLiq";

// Periods 10, 9 and 100 of October 2024.
class SelectorTest : public SicossTest {
 protected:
  void SetUp() override {
    SicossTest::SetUp();
    kit::startGui();
    oApp().lSonidos = false;
    // The periods are inserted as 10, 9, 100, out of numeric order, so the tests can tell listing
    // order from the order the selection is returned in.
    for (double n : {10.0, 9.0, 100.0})
      period(n, "Periodo " + plainText(n), Date::fromYmd(2024, 10, 31));
    selector.Llena_SjLiq(all);
  }
  void TearDown() override {
    for (const std::string& w : kit::windowNames()) kit::release(w);
    SicossTest::TearDown();
  }
  static std::string plainText(double n) { return std::to_string(static_cast<int>(n)); }

  // Runs the dialog with `script` inside it; gives the selection.
  std::vector<PeriodRow> run(const Sj::Options& options, std::function<void()> script,
                             bool* rectif = nullptr) {
    // The script runs inside the dialog's event loop. The dialog stays open, and Selec_SjLiq does
    // not return, until the script closes it.
    kit::post([script] {
      kit::processEventsTakingInput();
      script();
    });
    std::vector<PeriodRow> chosen;
    selector.Selec_SjLiq(all, chosen, options, rectif);
    return chosen;
  }
  static void add(int leftRow) {
    // The selected left row moves to the right grid and leaves the left one, so repeated add(1)
    // calls take successive periods.
    kit::setValue(kWin, "Grid_1", leftRow);
    kit::doMethod(kWin, "Agrega", "Click");
  }
  static std::string message() { return kit::getValue(kWin, "L_Mensajes").text(); }
  std::string setting(const char* key) const {
    // Reads a key of the SICOSS section in Parametros.Ini under the application path; "(none)"
    // marks a key that was never written.
    return kit::iniReadString(oApp().Path + "Parametros.Ini", "SICOSS", key, "(none)");
  }

  Sj selector;
  std::vector<PeriodRow> all;
};

TEST_F(SelectorTest, PeriodRowsAsTheGridsShowThem) {
  ASSERT_EQ(all.size(), 3u);
  // Both dates show as dd-mm-yy, so 31 October 2024 becomes "31-10-24".
  EXPECT_EQ(all[0], (PeriodRow{"10", "Periodo 10", "31-10-24", "31-10-24", TPerLiq().cNombre(1),
                               "Junio 2024", "10"}));
}

TEST_F(SelectorTest, ChosenPeriodsComeBackInNumericOrder) {
  std::string afterAdd;
  const auto chosen = run({}, [&] {
    add(1);  // 10
    afterAdd = message();
    // After 10 has moved, the left grid holds 9 and 100, so row 1 is now 9.
    add(1);  // 9
    add(1);  // 100
    kit::sendKey(kWin, "Grid_1", "F10");
  });
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(chosen[0][0], "9");
  EXPECT_EQ(chosen[1][0], "10");
  EXPECT_EQ(chosen[2][0], "100");
  // The message already reads like this after the first period is chosen.
  EXPECT_EQ(afterAdd, "Precione el Botón Confirma ó la Tecla F10 para Emitir el Reporte");
}

TEST_F(SelectorTest, RemovingMovesTheRowBackAndEscCancels) {
  int leftRows = 0, leftSelected = 0;
  std::string emptyMessage;
  const auto chosen = run({}, [&] {
    add(3);  // the last row: the left grid's position becomes its new last row
    leftSelected = static_cast<int>(kit::getValue(kWin, "Grid_1").number());
    // Right row 1 is the period 100 that was just moved. Quita returns it to the left grid, which
    // holds three rows again. The second Quita finds the right grid empty and only shows a
    // message.
    kit::setValue(kWin, "Grid_2", 1);
    kit::doMethod(kWin, "Quita", "Click");
    leftRows = static_cast<int>(kit::getProperty(kWin, "Grid_1", "ItemCount").number());
    kit::doMethod(kWin, "Quita", "Click");
    emptyMessage = message();
    kit::sendKey(kWin, "Grid_1", "Esc");
  });
  EXPECT_TRUE(chosen.empty());
  // After the last of three rows moves, the left position is 2, the new last row.
  EXPECT_EQ(leftSelected, 2);
  EXPECT_EQ(leftRows, 3);
  EXPECT_NE(emptyMessage.find("Debe seleccionar del panel derecho la Liquidación a quitar"),
            std::string::npos);
}

TEST_F(SelectorTest, ConfirmingWithoutPeriodsKeepsTheDialogOpen) {
  std::string text;
  bool open = false;
  const auto chosen = run({}, [&] {
    // Confirma with the right grid empty only shows a message and leaves the dialog open; Cancela
    // then closes it with nothing chosen.
    kit::doMethod(kWin, "Confirma", "Click");
    text = message();
    open = kit::windowExists(kWin);
    kit::doMethod(kWin, "Cancela", "Click");
  });
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(open);
  EXPECT_NE(text.find("Debe seleccionar al menos una Liquidación del Panel Izquierdo"),
            std::string::npos);
}

TEST_F(SelectorTest, CapsAreStoredWhetherShownOrNot) {
  // Set before the dialog opens, so the stored RemImp4 shows that the application value is written
  // even when the caps are hidden.
  oApp().nSjRemImp4 = 12000;
  Sj::Options hidden;
  hidden.lCaps = false;
  run(hidden, [] {
    add(1);
    kit::doMethod(kWin, "Confirma", "Click");
  });
  // Even with lCaps false, confirming writes the caps to the SICOSS section of the parameters
  // file.
  EXPECT_EQ(setting("RemImp1"), "10119.08");
  EXPECT_EQ(setting("RemImp4"), "12000");
  EXPECT_EQ(setting("SjLey27430"), "3237.98");

  run({}, [] {
    // A cap typed into the dialog ends up both in oApp and in the file, where RemImp1 is written
    // with two decimals: 20000.5 becomes "20000.50".
    kit::setValue(kWin, "RemImp1", 20000.5);
    add(1);
    kit::doMethod(kWin, "Confirma", "Click");
  });
  EXPECT_EQ(oApp().nSjRemImp1, 20000.5);
  EXPECT_EQ(setting("RemImp1"), "20000.50");
}

TEST_F(SelectorTest, SinglePeriodModeUnlessRectification) {
  Sj::Options single;
  // Mode 2 allows a single period unless the rectification box shown by lRectifBox is ticked.
  single.nMode = 2;
  single.lRectifBox = true;
  std::string text;
  bool rectif = false;
  const auto chosen = run(
      single,
      [&] {
        add(1);
        add(1);
        // The first Confirma refuses two periods and shows a message. Ticking CKB_Rectif lifts the
        // limit, so the second Confirma returns both and sets *rectif.
        kit::doMethod(kWin, "Confirma", "Click");
        text = message();
        kit::setValue(kWin, "CKB_Rectif", true);
        kit::doMethod(kWin, "Confirma", "Click");
      },
      &rectif);
  EXPECT_NE(text.find("Solo puede seleccionar una Liquidación"), std::string::npos);
  EXPECT_EQ(chosen.size(), 2u);
  EXPECT_TRUE(rectif);
}

TEST_F(SelectorTest, ArrowKeysOnTheGridsAddAndRemove) {
  int rightRows = 0;
  const auto chosen = run({}, [&] {
    kit::setFocus(kWin, "Grid_1");
    kit::processEventsTakingInput();
    // Row 2 is 9. After Right moves it, the left grid holds 10 and 100 and its position stays 2,
    // so the second Right moves 100.
    kit::setValue(kWin, "Grid_1", 2);
    kit::sendKey(kWin, "Grid_1", "Right");
    kit::sendKey(kWin, "Grid_1", "Right");
    rightRows = static_cast<int>(kit::getProperty(kWin, "Grid_2", "ItemCount").number());
    kit::sendKey(kWin, "Grid_1", "F10");
  });
  EXPECT_EQ(rightRows, 2);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[0][0], "9");
  EXPECT_EQ(chosen[1][0], "100");
}

// The keys of the panels not met elsewhere: F3 and F4 take the focus to the last row of the left
// and right panel, Left removes the chosen period the right panel selects.
TEST_F(SelectorTest, PanelKeys) {
  // Reports the focused grid, its current row and the right grid's row count, as one comparable
  // string.
  auto where = [] {
    const std::string grid = kit::focusedControl();
    return grid + " row " + std::to_string(static_cast<int>(kit::getValue(kWin, grid).number())) +
           ", right " +
           std::to_string(static_cast<int>(kit::getProperty(kWin, "Grid_2", "ItemCount").number()));
  };
  struct Key {
    const char* key;
    const char* from;
    std::string expected;
  };
  const Key keys[] = {
      {"F4", "Grid_1", "Grid_2 row 2, right 2"},
      {"Left", "Grid_2", "Grid_2 row 1, right 1"},
      {"F3", "Grid_2", "Grid_1 row 2, right 1"},
  };
  std::vector<std::string> wrong;
  run({}, [&] {
    add(1);
    add(1);
    for (const Key& k : keys) {
      kit::setFocus(kWin, k.from);
      kit::processEventsTakingInput();
      kit::sendKey(kWin, k.from, k.key);
      // Mismatches are only collected here and reported after run returns, so the script always
      // gets to the Esc that closes the dialog.
      if (const std::string seen = where(); seen != k.expected)
        wrong.push_back(std::string(k.key) + ": " + seen);
    }
    kit::sendKey(kWin, "Grid_1", "Esc");
  });
  for (const std::string& e : wrong) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace rd

// The scale-table screen: rows through the row dialog, the duplicate check, date thresholds,
// deletions, and the formula engine seeing the saved values at once.
#include "payroll/tables/reference/scale_tables_screen.h"

#include "payroll/concepts/formula/scale_tables.h"
#include "payroll/concepts/sql_payroll_history.h"
#include "payroll/tables/reference/screen_test_support.h"

namespace rd {
namespace {

class ScaleTablesTest : public ScreenTest {
 protected:
  // Adds one row through the dialog (the threshold a number or a date).
  static void addRow(TTablas& t, double cat, const Value& desde, double valor) {
    whenActive([=] {
      const std::string dlg = TTablas::kFormEscala;
      kit::setValue(dlg, "Cat", cat);
      kit::setValue(dlg, "Desde", desde);
      kit::setValue(dlg, "Valor", valor);
      kit::sendKey(dlg, "Valor", "F10");
      if (kit::windowExists(dlg)) kit::sendKey(dlg, "Valor", "Esc");
    });
    t.NuevoMov(0);
  }

  static double valueOf(SqlPayrollHistory& h, double x) {
    h.scaleTablesVersion();
    return SJVALORENTABLA(h.scaleTables(), "ESCALA", x, 1, [](const std::string&) {});
  }

  // Runs `edit` in the data window of a new table (add) or of the first table (modify).
  void editTable(bool adding, std::function<void(TTablas&, const std::string&)> edit) {
    TTablas t;
    dataWindow(t, adding ? 0 : 1, edit);
  }
};

TEST_F(ScaleTablesTest, RowsDuplicatesDeletionsAndTheNextEvaluation) {
  insert("TCat", Row{{"Cod", 2}, {"Nom", "Oficial"}, {"lActivo", true}});
  SqlPayrollHistory history;
  editTable(true, [&](TTablas& t, const std::string& win) {
    kit::setValue(win, "Nom", "Escala");
    addRow(t, 0, 0.0, 100);
    addRow(t, 0, 3.0, 100);
    ui.messages.clear();
    addRow(t, 0, 3.0, 999);  // refused
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.front().text, "Ya existe el Valor en:\nTablas de Valores por Escalas");
    addRow(t, 2, 3.0, 50);  // same threshold, another category
    EXPECT_EQ(t.aMovs.size(), 3u);
    EXPECT_FALSE(kit::isEnabled(win, "Tipo"));
    EXPECT_EQ(t.LlenaGrid(2, 2), "3,00");
    EXPECT_EQ(t.LlenaGrid(1, 4), "100,00");
    EXPECT_EQ(t.LlenaGrid(1, 3), "Todas");
  });
  EXPECT_EQ(num("MovTab", "SELECT COUNT(*) AS V FROM MovTab WHERE Cod = 1"), 3);
  EXPECT_EQ(valueOf(history, 5), 100);

  // Delete the threshold-3 row of every category and add it back with a new value: the delete
  // runs first, so the new row survives; the other category's row goes.
  editTable(false, [&](TTablas& t, const std::string& win) {
    for (int r = 1; r <= static_cast<int>(t.aMovs.size()); ++r) {
      if (t.aMovs[r - 1].get("Desde").number() != 3) continue;
      kit::setValue(win, "oGrid", r);
      t.BajaMovs(win);
      EXPECT_TRUE(t.aMovs[r - 1].get("Modif").logical());
    }
    addRow(t, 0, 3.0, 250);
  });
  ResultSet rows = SQLQUERY("MovTab", "SELECT Cat, Desde, Valor FROM MovTab ORDER BY Desde");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].get("Valor").number(), 250);
  EXPECT_EQ(valueOf(history, 5), 250);
}

TEST_F(ScaleTablesTest, RowCategoryIsPickedWithF7) {
  insert("TCat", Row{{"Cod", 2}, {"Nom", "Oficial"}, {"lActivo", true}});
  std::string name;
  editTable(true, [&](TTablas& t, const std::string& win) {
    kit::setValue(win, "Nom", "Escala");
    whenActive([&] {
      const std::string dlg = TTablas::kFormEscala;
      kit::setFocus(dlg, "Cat");
      whenActive([] {
        const std::string pick = kit::activeWindow();
        kit::setValue(pick, "oBrowse", 1);
        kit::sendKey(pick, "oBrowse", "Enter");
      });
      kit::sendKey(dlg, "Cat", "F7");
      name = kit::getValue(dlg, "L_NomCat").text();
      kit::setValue(dlg, "Valor", 10);
      kit::sendKey(dlg, "Valor", "F10");
    });
    t.NuevoMov(0);
  });
  EXPECT_EQ(name, "Oficial");
  EXPECT_EQ(num("MovTab", "SELECT Cat AS V FROM MovTab"), 2);
}

TEST_F(ScaleTablesTest, DateTableStoresTheThresholdAsYearMonthDay) {
  editTable(true, [&](TTablas& t, const std::string& win) {
    kit::setValue(win, "Nom", "Fechas");
    kit::setValue(win, "Tipo", 2);
    addRow(t, 0, Date::fromYmd(2024, 3, 15), 10);
    EXPECT_EQ(t.LlenaGrid(1, 2), "15-03-2024");
  });
  EXPECT_EQ(num("MovTab", "SELECT Desde AS V FROM MovTab"), 20240315);
  EXPECT_EQ(num("Tablas", "SELECT Tipo AS V FROM Tablas"), 2);
}

TEST_F(ScaleTablesTest, DeletingATableTakesItsRowsAndEmptiesTheCache) {
  insert("Tablas", Row{{"Cod", 7}, {"Nom", "ESCALA"}, {"Tipo", 1}});
  insert("MovTab", Row{{"Cod", 7}, {"Cat", 0}, {"Desde", 0}, {"Valor", 40}});
  SqlPayrollHistory history;
  EXPECT_EQ(valueOf(history, 1), 40);
  TTablas t;
  EXPECT_TRUE(t.Sql_BajaMovs(Row{{"Cod", 7}}));
  EXPECT_TRUE(oApp().aSJ_Tablas.empty());
  EXPECT_EQ(num("MovTab", "SELECT COUNT(*) AS V FROM MovTab"), 0);
}

}  // namespace
}  // namespace rd

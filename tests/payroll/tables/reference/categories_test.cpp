// The category screen: saving a category pushes its amount into its employees' basic pay only
// when asked.
#include "payroll/tables/reference/categories.h"

#include "payroll/tables/reference/screen_test_support.h"

namespace rd {
namespace {

class CategoriesTest : public ScreenTest {
 protected:
  // Opens category 1 from the browse, sets the amount and the push box, and confirms.
  void saveCategory(double importe, bool cambia) {
    TCat t;
    // The callbacks are registered before t.New opens the browse, and the inner one before Enter
    // opens the data window, so each runs once its window is active.
    whenActive([&] {
      const std::string browse = t.oForm;
      kit::setValue(browse, "oBrowse", 1);
      whenActive([&] {
        const std::string win = t.cFormDatos;
        // An existing category opens with the push box already checked, so passing false means the
        // clerk clears it.
        EXPECT_TRUE(kit::getValue(win, "CKB_Cambia").logical());
        kit::setValue(win, "Importe", importe);
        kit::setValue(win, "CKB_Cambia", cambia);
        // The formula is typed with a bare newline; the second test expects it stored as "\r\n".
        kit::setValue(win, "ED_Formula", "BASICO\n* 2");
        kit::sendKey(win, "Nom", "F10");
      });
      // Enter on the selected row opens the data window that the inner callback fills and saves.
      kit::sendKey(browse, "oBrowse", "Enter");
      // Esc closes the browse so that t.New can return.
      kit::sendKey(browse, "oBrowse", "Esc");
    });
    t.New(true);
  }
};

TEST_F(CategoriesTest, ChangeBasicBoxDecidesWhetherEmployeesFollowTheAmount) {
  insert("TCat", Row{{"Cod", 1}, {"Nom", "Peon"}, {"lActivo", true}, {"Importe", 1000}});
  twoEmployees();
  // Employee 3 belongs to category 2, so pushing category 1's amount must leave its 700 untouched.
  employee(3, "Otro Cat", 700, 2);
  SQLEXEC("Temple", "UPDATE Temple SET F_Egr = '20240101' WHERE Cod = 2", "actualizar");

  saveCategory(5000, false);
  EXPECT_EQ(num("TCat", "SELECT Importe AS V FROM TCat WHERE Cod = 1"), 5000);
  // The box was cleared, so the category's amount changes to 5000 while its employees' basic pay
  // still sums to 3000.
  EXPECT_EQ(num("Temple", "SELECT SUM(Basico) AS V FROM Temple WHERE Cat = 1"), 3000);

  // With the box checked, every employee of category 1 ends at 6000, so the minimum and the
  // maximum both equal it.
  saveCategory(6000, true);
  EXPECT_EQ(num("Temple", "SELECT MIN(Basico) AS V FROM Temple WHERE Cat = 1"), 6000);
  EXPECT_EQ(num("Temple", "SELECT MAX(Basico) AS V FROM Temple WHERE Cat = 1"), 6000);
  EXPECT_EQ(num("Temple", "SELECT Basico AS V FROM Temple WHERE Cod = 3"), 700);
  ResultSet rows = SQLQUERY("TCat", "SELECT Formula FROM TCat WHERE Cod = 1");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front().get("Formula").text(), "BASICO\r\n* 2");
}

TEST_F(CategoriesTest, NewCategoryStartsActiveWithTheNextCode) {
  // Only code 4 exists, so the new category is expected to get 5.
  insert("TCat", Row{{"Cod", 4}, {"Nom", "Oficial"}, {"lActivo", true}});
  TCat t;
  double cod = 0;
  bool activo = false, actualiza = false, cambia = false;
  whenActive([&] {
    const std::string browse = t.oForm;
    whenActive([&] {
      const std::string win = t.cFormDatos;
      cod = kit::getValue(win, "Cod").number();
      activo = kit::getValue(win, "CKB_Activo").logical();
      actualiza = kit::getValue(win, "CKB_Actualiza").logical();
      cambia = kit::getValue(win, "CKB_Cambia").logical();
      // Esc leaves the new record without saving; only the values it opened with are kept.
      kit::sendKey(win, "Nom", "Esc");
    });
    // The ALTA button opens the data window for a new category rather than for the selected row.
    kit::doMethod(browse, "ALTA", "Click");
    kit::sendKey(browse, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(cod, 5);
  EXPECT_TRUE(activo && actualiza && cambia);
}

// The browse shows amounts as the program writes them: grouped, decimal comma, two decimals, the
// third only when the amount has it. The rule is the table screen's, from the column's declared
// decimals, so the income-tax deductions (two decimals) read the same way.
TEST_F(CategoriesTest, BrowseAmountsShowTheProgramsForm) {
  insert("TCat", Row{{"Cod", 1}, {"Nom", "Peon"}, {"lActivo", true}, {"Importe", 720000}});
  insert("TCat", Row{{"Cod", 2}, {"Nom", "Oficial"}, {"lActivo", true}, {"Importe", 12.5}});
  insert("TCat", Row{{"Cod", 3}, {"Nom", "Sereno"}, {"lActivo", true}, {"Importe", 1234.125}});
  TCat t;
  std::vector<std::string> cells;
  whenActive([&] {
    for (int row = 1; row <= 3; ++row)
      cells.push_back(kit::gridCellText(t.oForm, "oBrowse", row, 4));
    // Row 1 is Oficial, the first by name, so its cell in column 2 reads "2".
    cells.push_back(kit::gridCellText(t.oForm, "oBrowse", 1, 2));
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  // Sorted by name: Oficial, Peon, Sereno.
  EXPECT_EQ(cells, (std::vector<std::string>{"12,50", "720.000,00", "1.234,125", "2"}));
}

TEST_F(CategoriesTest, ACategoryIsSavedOnlyWithAName) {
  std::string message, focus;
  bool openAfterEmpty = false;
  TCat t;
  const bool closed = dataWindow<TCat>(t, 0, [&](TCat&, const std::string& win) {
    // A name made only of spaces counts as empty.
    kit::setValue(win, "Nom", "   ");
    kit::setValue(win, "Importe", 1000);
    kit::sendKey(win, "Nom", "F10");
    // Pending events are processed so that the refusal's message and its focus change can be read.
    kit::processEventsTakingInput();
    openAfterEmpty = kit::windowExists(win);
    message = kit::getValue(win, "L_Mensajes").text();
    focus = kit::focusedControl();
    // A valid name is set so the window can be saved and closed afterwards.
    kit::setValue(win, "Nom", "Capataz");
  });
  EXPECT_TRUE(openAfterEmpty);
  EXPECT_NE(message.find("Debe ingresar el Nombre de la Categoría"), std::string::npos) << message;
  EXPECT_EQ(focus, "Nom");
  EXPECT_TRUE(closed);
  ResultSet rows = SQLQUERY("TCat", "SELECT Nom, Importe FROM TCat");
  // A single row named Capataz shows that the refused F10 inserted nothing.
  ASSERT_EQ(rows.size(), 1u) << "the refused save wrote nothing";
  EXPECT_EQ(rows[0].get("Nom").text(), "Capataz");
}

}  // namespace
}  // namespace rd

// The employee sheet printed from the data window to a PDF.
#include <gtest/gtest.h>

#include "payroll/employees/temple.h"
#include "reports/report_company.h"

namespace rd {
namespace {

class TempleSheetTest : public ReportCompanyTest {
 protected:
  // Posts the action to the event loop, where it runs after pending events are processed, so a
  // nested call reaches the window opened by the steps that follow it.
  static void whenActive(std::function<void()> action) {
    kit::post([action] {
      kit::processEventsTakingInput();
      action();
    });
  }
};

TEST_F(TempleSheetTest, TheSheetShowsTheEmployeeAndHisFamily) {
  person(5, "Perez Juan", {{"CUIL", "20-12345678-6"}, {"Dom", "Mitre 55"}});
  ASSERT_TRUE(SQLINSERT("TFamil", Row{{"Cod", 5},
                                      {"Nom", "Perez Lucia"},
                                      {"Parent", 2},
                                      {"NroDoc", "45111222"},
                                      {"Sexo", "F"}}));
  ASSERT_TRUE(SQLINSERT("DomExp", Row{{"Suc", 1}}));
  ASSERT_TRUE(SQLINSERT("ActDom", Row{{"Suc", 1}, {"CodActDom", 1}}));
  Temple t;
  answerOptions(4);
  // The outer action works in the browse: it picks row 1 (employee 5), opens his data window, and
  // leaves with Esc once the inner action has printed the sheet and released that window.
  whenActive([&] {
    whenActive([&] {
      t.InformeMov();
      kit::release(t.cFormDatos);
    });
    kit::setValue(t.oForm, "oBrowse", 1);
    kit::doMethod(t.oForm, "MODIF", "Click");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  // New(true) runs the screen, and the queued actions drive it and close it.
  t.New(true);
  // One opened printer means the sheet went to exactly one PDF.
  ASSERT_EQ(printers.opened.size(), 1u);
  const std::string printed = pdfText(printers.opened[0]);
  // Kinship 2 of the family row is expected to print by its name, "Hijo".
  for (const char* expected : {"Legajo: 5:Perez Juan", "Apellido y Nombre(s)", "Mitre 55",
                               "20-12345678-6", "Familiares", "Perez Lucia", "Hijo"})
    EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
}

}  // namespace
}  // namespace rd

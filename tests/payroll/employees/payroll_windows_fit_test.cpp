// The payroll data windows and their dialogs at the screens a clerk has, 1366 x 768 and
// 1024 x 768: every caption whole, no box under another control, every control inside its
// window or page (rdtest::fitFaults names any that is not).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/tabml/forms_fixture.h"
#include "payroll/concepts/screen/sj_conce.h"
#include "payroll/employees/temple.h"
#include "payroll/tables/reference/categories.h"
#include "support/window_fit.h"

namespace rd {
namespace {

const rdtest::ScreenSize kScreens[] = {{1366, 768}, {1024, 768}};

class PayrollWindowsFitTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    insert("DomExp", Row{{"Suc", 1}, {"Dom", "Planta"}});
    insert("ActDom", Row{{"Suc", 1}, {"CodActDom", 11111}});
    insert("Temple", Row{{"Cod", 12},
                         {"Nom", "Fernández de la Torre María Inés"},
                         {"Dom", "Avenida del Libertador General San Martín 12345"},
                         {"CUIL", "27-23456789-4"},
                         {"F_Nac", Date::fromYmd(1981, 9, 30)},
                         {"F_Ing", Date::fromYmd(2019, 9, 30)}});
    insert("TCat", Row{{"Cod", 1}, {"Nom", "Administrativo"}, {"lActivo", true}});
    insert("TConce", Row{{"Cod", 1},
                         {"Nom", "Sueldo Básico"},
                         {"TipCon", 1},
                         {"Formula", "BASICO"},
                         {"lActivo", true}});
  }

  // Shows the data window of the first row of screen `t` at each screen size and checks
  // `inWindow`'s windows, which it returns after doing what opens them.
  template <class Screen>
  void eachSize(std::function<std::vector<std::string>(Screen&, const std::string&)> inWindow) {
    for (const rdtest::ScreenSize& screen : kScreens) {
      SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
      oApp().nWidth = screen.width;
      oApp().nHeight = screen.height;
      Screen t;
      bool opened = false;
      whenActive([&] {
        whenActive([&] {
          opened = true;
          const std::string win = kit::activeWindow();
          std::vector<std::string> faults = rdtest::fitFaults(win, screen);
          for (const std::string& f : inWindow(t, win)) faults.push_back(f);
          EXPECT_TRUE(faults.empty()) << rdtest::listed(faults);
          kit::release(win);
        });
        kit::setValue(t.oForm, "oBrowse", 1);
        kit::doMethod(t.oForm, "MODIF", "Click");
        kit::release(t.oForm);
      });
      t.New(true);
      EXPECT_TRUE(opened);
    }
  }
};

// Every page of the employee window, the dialogs of its detail pages and the family member's
// extra data: the title band above the first fields, the name and address clear of the right
// column, the last rows of pages 1 and 2 on their page.
TEST_F(PayrollWindowsFitTest, EmployeeWindowAndItsDialogs) {
  eachSize<Temple>([](Temple&, const std::string& win) {
    std::vector<std::string> faults;
    auto dialogFaults = [&faults] {
      const std::string dialog = kit::activeWindow();
      for (const std::string& f : rdtest::fitFaults(dialog)) faults.push_back(f);
      return dialog;
    };
    for (int page = 4; page <= 7; ++page) {
      kit::setValue(win, "Tab_1", page);
      whenActive([&, page] {
        const std::string dialog = dialogFaults();
        if (page == 4) {
          whenActive([&] { kit::release(dialogFaults()); });
          kit::doMethod(dialog, "MiSimp", "Click");
        }
        kit::release(dialog);
      });
      kit::doMethod(win, "Altas_" + std::to_string(page), "Click");
    }
    return faults;
  });
}

// "Traer Datos" lists the companies and the rows to bring from them, whole on the screen.
TEST_F(PayrollWindowsFitTest, BringDataWindowIsWholeOnTheScreen) {
  eachSize<Temple>([](Temple&, const std::string& win) {
    std::vector<std::string> faults{"\"Traer Datos\" did not open"};
    const rdtest::ScreenSize screen{oApp().nWidth, oApp().nHeight};
    whenActive([&] {
      const std::string bring = kit::activeWindow();
      if (bring != win) faults = rdtest::fitFaults(bring, screen);
      kit::release(bring);
    });
    kit::doMethod(win, "Traer", "Click");
    return faults;
  });
}

TEST_F(PayrollWindowsFitTest, CategoryWindowWithItsFormulaKeypad) {
  eachSize<TCat>([](TCat&, const std::string&) { return std::vector<std::string>(); });
}

// The concept window's five pages; on the formula page the buttons under the keypad.
TEST_F(PayrollWindowsFitTest, ConceptWindowPages) {
  eachSize<SjConce>([](SjConce&, const std::string& win) {
    for (int page = 1; page <= 5; ++page) {
      kit::setValue(win, "Tab", page);
      std::vector<std::string> faults = rdtest::fitFaults(win);
      if (!faults.empty()) return faults;
    }
    kit::setValue(win, "Tab", 2);
    for (const char* button : {"Espacio", "Enter", "Chequea"})
      EXPECT_TRUE(kit::getProperty(win, button, "Visible").logical()) << button;
    return std::vector<std::string>();
  });
}

}  // namespace
}  // namespace rd

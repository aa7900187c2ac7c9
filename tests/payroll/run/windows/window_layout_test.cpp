// The period window and the receipt window at the sizes of the screens a clerk has, from
// 1024 x 768 up, read through the kit by control name: every control shown lies inside its
// window or tab page, no two overlap, and every caption, text and column title is whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/run/windows/run_windows_fixture.h"
#include "support/window_fit.h"

namespace rd {
namespace {

constexpr const char* kRecibo = "Form_Recibo";

int property(const std::string& win, const std::string& control, const char* name, int i = 0) {
  return static_cast<int>(kit::getProperty(win, control, name, i).number());
}

// Every column of the grid as wide as its title and its widest cell shown; with `inView`, all
// of them within the grid, without scrolling sideways.
void expectColumnsWhole(const std::string& win, const std::string& grid, bool inView) {
  int total = 0;
  for (int c = 1; !kit::getProperty(win, grid, "ColumnTitle", c).isNil(); ++c) {
    SCOPED_TRACE(kit::getProperty(win, grid, "ColumnTitle", c).text());
    const int width = property(win, grid, "ColumnWidth", c);
    EXPECT_LE(property(win, grid, "TextWidth", c), width);
    total += width;
  }
  if (inView) {
    EXPECT_LE(total, property(win, grid, "Width")) << "columns past the grid's edge";
  }
}

const rdtest::ScreenSize kScreens[] = {{1024, 768}, {1280, 1024}, {1920, 1080}};

// A stored period of two employees with long names and amounts of millions, names as long as
// their columns hold, as a clerk's largest receipts look.
class WindowLayoutTest : public PeriodsWindowTest {
 protected:
  void SetUp() override {
    PeriodsWindowTest::SetUp();
    insert("TConce", Row{{"Cod", 1},
                         {"Nom", "Sueldo Básico Jornada Completa Conv"},
                         {"TipCon", 1},
                         {"Period", 2},
                         {"Clase", 1},
                         {"IndRec", 1},
                         {"Formula", "BASICO / 30 * DIASTRABMES"}});
    insert("TConce", Row{{"Cod", 101},
                         {"Nom", "Jubilación"},
                         {"TipCon", 4},
                         {"Period", 2},
                         {"Clase", 1},
                         {"IndRec", 1},
                         {"Formula", "TOTSUJRET * 0.11"}});
    insert("TCat", Row{{"Cod", 12}, {"Nom", "Oficial Especializado Mantenim"}});
    insert("TSec", Row{{"Cod", 7}, {"Nom", "Administración."}});
    const Date ref = Date::fromYmd(2024, 5, 31);
    insert("MLiq", Row{{"NroLiq", 1},
                       {"NroLiqLibroLey", 1},
                       {"NomLiq", "Mayo 2024"},
                       {"F_Ref", ref},
                       {"F_Pago", Date::fromYmd(2024, 6, 5)},
                       {"Per_Liq", 3},
                       {"Per_Pago", "Mayo 2024"}});
    const char* nombres[] = {"Fernández de la Torre María Inés", "Pérez Juan"};
    for (int leg = 1; leg <= 2; ++leg) {
      const double basico = 9345678.90 / leg;
      insert("Temple", Row{{"Cod", 1000 + leg},
                           {"Nom", nombres[leg - 1]},
                           {"MJ", "M"},
                           {"Basico", basico},
                           {"Cat", 12},
                           {"Sec", 7},
                           {"CodSitu", 1},
                           {"CUIL", "27-2345678" + std::to_string(leg) + "-4"},
                           {"F_Ing", Date::fromYmd(2001, 3, 1)},
                           {"F_Rec", Date::fromYmd(2001, 3, 1)},
                           {"DiasAntig", 365}});
      insert("MRec", Row{{"NroLiq", 1},
                         {"F_Ref", ref},
                         {"Legajo", 1000 + leg},
                         {"Basico", basico},
                         {"Cat", 12},
                         {"Sec", 7},
                         {"CodSitu", 1},
                         {"Nro_Rec", 123456 + leg}});
      for (double c : {1, 101})
        insert("MRec2", Row{{"NroLiq", 1}, {"Legajo", 1000 + leg}, {"Concep", c}});
      insert("MSitRev", Row{{"Periodo", "2024 5"},
                            {"Legajo", 1000 + leg},
                            {"DiasTra", 30},
                            {"SitRev1", " 1"},
                            {"IniRev1", " 1"}});
    }
  }

  // Opens period 1 at the screen's size and runs `action` in its window, its receipts evaluated.
  void inPeriodAt(const rdtest::ScreenSize& screen, std::function<void(Sj01&)> action) {
    oApp().nWidth = screen.width;
    oApp().nHeight = screen.height;
    Sj01 t;
    inPeriod(t, [&t, action] {
      t.ReLiquidaRecibos();
      action(t);
    });
  }
};

TEST_F(WindowLayoutTest, PeriodWindowFitsFromTheSmallestScreen) {
  for (const rdtest::ScreenSize& screen : kScreens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    bool opened = false;
    inPeriodAt(screen, [&opened, screen](Sj01& t) {
      const std::string win = t.cFormDatos;
      opened = true;
      // The toolbar: every button on the bar itself, none behind its overflow mark.
      for (const char* b : {"Salir", "Recibos", "Impresion", "Orden", "Importar", "Archivos",
                            "Confirma", "Cancela", "Video"})
        EXPECT_TRUE(kit::getProperty(win, b, "Visible").logical()) << b;
      for (int page : {1, 2}) {
        kit::setValue(win, "Tab_1", page);
        kit::processEventsTakingInput();
        const std::vector<std::string> faults = rdtest::fitFaults(win, screen);
        EXPECT_TRUE(faults.empty()) << "page " << page << rdtest::listed(faults);
      }
      expectColumnsWhole(win, "Grid_1", false);  // fourteen columns: the grid scrolls
    });
    EXPECT_TRUE(opened);
  }
}

TEST_F(WindowLayoutTest, ReceiptWindowFitsFromTheSmallestScreen) {
  for (const rdtest::ScreenSize& screen : kScreens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    bool opened = false;
    inPeriodAt(screen, [&opened, screen](Sj01& t) {
      kit::setValue(t.cFormDatos, "Tab_1", 2);
      kit::setValue(t.cFormDatos, "Grid_1", 1);
      whenActive([&opened, screen] {
        opened = true;
        const std::vector<std::string> faults = rdtest::fitFaults(kRecibo, screen);
        EXPECT_TRUE(faults.empty()) << rdtest::listed(faults);
        // Twelve columns: all in view from 1280 pixels up.
        expectColumnsWhole(kRecibo, "Grid_2", screen.width >= 1280);
        kit::release(kRecibo);
      });
      t.Recibo();
    });
    EXPECT_TRUE(opened);
  }
}

}  // namespace
}  // namespace rd

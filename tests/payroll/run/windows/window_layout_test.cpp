// The period window and the receipt window at the sizes of the screens a clerk has, from
// 1024 x 768 up, read through the kit by control name: every control shown lies inside its
// window or tab page, no two overlap, and every caption, text and column title is whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/run/windows/run_windows_fixture.h"

namespace rd {
namespace {

constexpr const char* kRecibo = "Form_Recibo";

struct Placed {
  std::string name;
  kit::Rect r;
};

int property(const std::string& win, const std::string& control, const char* name, int i = 0) {
  return static_cast<int>(kit::getProperty(win, control, name, i).number());
}

// The controls shown on `holder` ("" the window itself, else a page of that tab control or the
// toolbar of that name).
std::vector<Placed> shownOn(const std::string& win, const std::string& holder, int page = 0) {
  std::vector<Placed> out;
  for (const std::string& c : kit::controlNames(win)) {
    if (kit::controlKind(win, c) == kit::ControlKind::Timer) continue;
    if (kit::getProperty(win, c, "Parent").text() != holder) continue;
    if (page > 0 && property(win, c, "Page") != page) continue;
    if (!kit::getProperty(win, c, "Visible").logical()) continue;
    out.push_back({c,
                   {property(win, c, "Left"), property(win, c, "Top"), property(win, c, "Width"),
                    property(win, c, "Height")}});
  }
  return out;
}

// Each control inside a holder of `width` x `height`, none overlapping another, each caption
// whole.
void expectTidy(const std::string& win, const std::vector<Placed>& controls, int width,
                int height) {
  ASSERT_FALSE(controls.empty());
  for (const Placed& p : controls) {
    SCOPED_TRACE(p.name);
    EXPECT_GE(p.r.left, 0);
    EXPECT_GE(p.r.top, 0);
    EXPECT_LE(p.r.left + p.r.width, width) << "past the right edge";
    EXPECT_LE(p.r.top + p.r.height, height) << "past the bottom";
    const auto kind = kit::controlKind(win, p.name);
    const std::string text = kit::getProperty(win, p.name, "Caption").text();
    const bool captioned = kind == kit::ControlKind::Label || kind == kit::ControlKind::Button ||
                           kind == kit::ControlKind::CheckBox ||
                           kind == kit::ControlKind::ToolButton;
    if (captioned && !text.empty())
      EXPECT_LE(property(win, p.name, "TextWidth"), p.r.width) << "text cut: " << text;
  }
  for (std::size_t i = 0; i < controls.size(); ++i)
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const kit::Rect& a = controls[i].r;
      const kit::Rect& b = controls[j].r;
      const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                         a.top + a.height <= b.top || b.top + b.height <= a.top;
      EXPECT_TRUE(apart) << controls[i].name << " overlaps " << controls[j].name;
    }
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
  if (inView) EXPECT_LE(total, property(win, grid, "Width")) << "columns past the grid's edge";
}

struct ScreenSize {
  int width, height;
};
const ScreenSize kScreens[] = {{1024, 768}, {1280, 1024}, {1920, 1080}};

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
  void inPeriodAt(const ScreenSize& screen, std::function<void(Sj01&)> action) {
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
  for (const ScreenSize& screen : kScreens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    bool opened = false;
    inPeriodAt(screen, [&opened](Sj01& t) {
      const std::string win = t.cFormDatos;
      opened = true;
      const kit::Rect client = kit::clientRect(win);
      expectTidy(win, shownOn(win, ""), client.width, client.height);
      // The toolbar: every button on the bar itself, none behind its overflow mark.
      const int bar = property(win, "DatosGenerales", "Width");
      expectTidy(win, shownOn(win, "DatosGenerales"), bar,
                 property(win, "DatosGenerales", "Height"));
      for (const char* b : {"Salir", "Recibos", "Impresion", "Orden", "Importar", "Archivos",
                            "Confirma", "Cancela", "Video"})
        EXPECT_TRUE(kit::getProperty(win, b, "Visible").logical()) << b;
      const int pageW = property(win, "Tab_1", "PageWidth");
      const int pageH = property(win, "Tab_1", "PageHeight");
      expectTidy(win, shownOn(win, "Tab_1", 1), pageW, pageH);
      kit::setValue(win, "Tab_1", 2);
      kit::processEvents();
      expectTidy(win, shownOn(win, "Tab_1", 2), pageW, pageH);
      expectColumnsWhole(win, "Grid_1", false);  // fourteen columns: the grid scrolls
    });
    EXPECT_TRUE(opened);
  }
}

TEST_F(WindowLayoutTest, ReceiptWindowFitsFromTheSmallestScreen) {
  for (const ScreenSize& screen : kScreens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    bool opened = false;
    inPeriodAt(screen, [&opened, screen](Sj01& t) {
      kit::setValue(t.cFormDatos, "Tab_1", 2);
      kit::setValue(t.cFormDatos, "Grid_1", 1);
      whenActive([&opened, screen] {
        opened = true;
        const kit::Rect client = kit::clientRect(kRecibo);
        expectTidy(kRecibo, shownOn(kRecibo, ""), client.width, client.height);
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

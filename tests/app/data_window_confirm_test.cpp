// The data windows confirmed with F10 while the focus is still in a box typed wrong: the
// employee, a family member, the company parameters, the concept, the category, the period
// selector's caps and the code-and-name screens run that box's check as leaving it would, say
// why, keep the focus there and store nothing; what can be right is stored.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/tabml/code_name_tables.h"
#include "forms/tabml/forms_fixture.h"
#include "kit/ini/ini_file.h"
#include "payroll/concepts/screen/sj_conce.h"
#include "payroll/employees/temple.h"
#include "payroll/tables/reference/categories.h"
#include "payroll/tables/reference/reference_tables.h"
#include "reports/selector/sj_selector.h"
#include "shell/params/sj_param.h"

namespace rd {
namespace {

enum class Window {
  Employee,
  Family,
  CompanyParameters,
  Concept,
  Category,
  PeriodSelector,
  Positions,
  Cities
};

// What a confirmation left: whether anything was stored, where the focus was and what the window
// said (its message line and the first item of its status bar).
struct Outcome {
  bool stored = false;
  std::string focus, said;
};

class DataWindowConfirmTest : public FormsTest {
 protected:
  // Rows whose codes the new ones may not take, and a work site so that the employees open
  // without their warning list.
  void SetUp() override {
    FormsTest::SetUp();
    insert("DomExp", Row{{"Suc", 1}, {"Dom", "Planta"}});
    insert("ActDom", Row{{"Suc", 1}, {"CodActDom", 11111}});
    insert("Temple", Row{{"Cod", 1}, {"Nom", "Perez Ana"}, {"CUIL", "27-12345678-0"}});
    insert("TConce", Row{{"Cod", 7}, {"Nom", "Basico"}, {"TipCon", 1}, {"Formula", "1"}});
    insert("TCat", Row{{"Cod", 1}, {"Nom", "Oficial"}, {"Importe", 1000}});
  }

  static int rows(const std::string& table) {
    return static_cast<int>(SQLQUERY(table, "SELECT * FROM " + table).size());
  }

  // Shows the box's tab page, gives the box the focus and `typed`, and presses F10 there.
  static Outcome confirmWith(const std::string& win, const std::string& box,
                             const std::string& typed) {
    const std::string tab = kit::getProperty(win, box, "Parent").text();
    if (kit::controlKind(win, tab) == kit::ControlKind::Tab)
      kit::setValue(win, tab, kit::getProperty(win, box, "Page"));
    kit::setFocus(win, box);
    kit::processEventsTakingInput();
    kit::setValue(win, box, typed);
    kit::sendKey(win, box, "F10");
    kit::processEventsTakingInput();
    Outcome o;
    o.focus = kit::focusedControl();
    o.said = kit::getValue(win, "L_Mensajes").text() + "\n" +
             kit::getProperty(win, "StatusBar", "Item", 1).text();
    return o;
  }

  // Opens the browse of table screen `t`, runs `inside` in its add window and leaves both.
  template <class Screen>
  static void inAddWindow(Screen& t, std::function<void(const std::string&)> inside) {
    whenActive([&t, inside] {
      whenActive([&t, inside] {
        inside(t.cFormDatos);
        if (kit::windowExists(t.cFormDatos)) kit::release(t.cFormDatos);
      });
      kit::doMethod(t.oForm, "ALTA", "Click");
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
  }

  // Adds a row through table screen `t`, its name given first when `name` is not empty.
  template <class Screen>
  static Outcome addRow(Screen& t, const std::string& table, const std::string& name,
                        const std::string& box, const std::string& typed,
                        std::function<void(const std::string&)> fill = {}) {
    const int before = rows(table);
    Outcome o;
    inAddWindow(t, [&](const std::string& win) {
      if (!name.empty()) kit::setValue(win, "Nom", name);
      if (fill) fill(win);
      o = confirmWith(win, box, typed);
    });
    o.stored = rows(table) > before;
    return o;
  }

  static Outcome confirmIn(Window w, const std::string& box, const std::string& typed) {
    switch (w) {
      case Window::Employee: {
        Temple t;
        return addRow(t, "Temple", "Gomez Juan", box, typed);
      }
      case Window::Family: {
        Temple t;
        Outcome o;
        inAddWindow(t, [&](const std::string& win) {
          const std::string dialog = "oFormFamil";
          whenActive([&] {
            kit::setValue(dialog, "Nom", "Gomez Luz");
            kit::setValue(dialog, "CB_Parent", 2);
            o = confirmWith(dialog, box, typed);
            if (kit::windowExists(dialog)) kit::release(dialog);
          });
          kit::doMethod(win, "Altas_4", "Click");
          o.stored = !t.aFamil.empty();
        });
        return o;
      }
      case Window::CompanyParameters: {
        SjParam p;
        Outcome o;
        whenActive([&] {
          o = confirmWith(SjParam::kWindow, box, typed);
          o.stored = !kit::windowExists(SjParam::kWindow);  // the save closes it
          if (!o.stored) kit::release(SjParam::kWindow);
        });
        p.New(false);
        return o;
      }
      case Window::Concept: {
        SjConce t;
        return addRow(t, "TConce", "Premio", box, typed,
                      [](const std::string& win) { kit::setValue(win, "ED_Formula", "1"); });
      }
      case Window::Category: {
        TCat t;
        return addRow(t, "TCat", "Oficial Panadero", box, typed);
      }
      case Window::PeriodSelector: {
        Sj s;
        Outcome o;
        whenActive([&] {
          o = confirmWith("Form_SjLiq", box, typed);
          kit::release("Form_SjLiq");
        });
        std::vector<PeriodRow> none, chosen;
        s.Selec_SjLiq(none, chosen, Sj::Options{});
        const AppGral& app = oApp();
        o.stored = kit::IniFile::load(app.Path + app.ArchIniParam).get("SICOSS", box).has_value();
        return o;
      }
      case Window::Positions: {
        TCar t;
        return addRow(t, "TCar", "", box, typed);
      }
      case Window::Cities: {
        TLocali t;
        return addRow(t, "Locali", "", box, typed);
      }
    }
    return {};
  }
};

TEST_F(DataWindowConfirmTest, TheBoxBeingTypedIsCheckedAndOnlyWhatCanBeRightIsStored) {
  const std::string negative = "Número no Válido: no admite valores negativos";
  const struct {
    Window window;
    const char* box;
    const char* typed;
    bool stored;
    std::string said;  // part of what the window says when it refuses
  } cases[] = {
      {Window::Employee, "Cuil", "31-022024  -", false, "Número de CUIL incorrecto"},
      {Window::Employee, "Cuil", "  -        - ", false, "Número de CUIL incorrecto"},
      {Window::Employee, "F_Nac", "31-02-1990", false, "Fecha no Válida"},
      {Window::Employee, "Basico", "-1", false, negative},
      {Window::Employee, "Cod", "1", false, "El Código de: Personal. Ya Existe"},
      {Window::Employee, "Cuil", "20-12345678-6", true, ""},
      {Window::Family, "F_Nac", "30-02-2020", false, "Fecha no Válida"},
      {Window::Family, "F_Nac", "15-05-2020", true, ""},
      {Window::CompanyParameters, "IzqPrimeroSj_Pre", "-5", false, negative},
      {Window::CompanyParameters, "Ex_Caja", "100", false, "Número no Válido: el máximo es 99"},
      {Window::CompanyParameters, "MargSup", "25", true, ""},
      {Window::Concept, "Tope", "-1", false, negative},
      {Window::Concept, "ValGen", "12345678", false,
       "Número no Válido: el máximo es 9.999.999,999999"},
      {Window::Concept, "Cod", "7", false, "El Código de: Conceptos y Formulas. Ya Existe"},
      {Window::Concept, "Tope", "1500", true, ""},
      {Window::Category, "Importe", "-350000", false, negative},
      {Window::Category, "Cod", "1", false, "El Código de: Categorías. Ya Existe"},
      {Window::Category, "Importe", "350.000,50", true, ""},
      {Window::PeriodSelector, "RemImp4", "-0,01", false, negative},
      {Window::PeriodSelector, "RemImp5", "30000001507202500", false,
       "Número no Válido: el máximo es 999.999,99"},
      {Window::PeriodSelector, "RemImp9", "15.000,00", true, ""},
      {Window::Positions, "Nom", "", false, "Debe ingresar el Nombre"},
      {Window::Positions, "Nom", "Capataz", true, ""},
      {Window::Cities, "Nom", "  ", false, "Debe ingresar el Nombre de la Ciudad"},
      {Window::Cities, "Nom", "Rosario", true, ""},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.box) + " \"" + c.typed + "\"";
    const Outcome o = confirmIn(c.window, c.box, c.typed);
    EXPECT_EQ(o.stored, c.stored) << what << ": " << o.said;
    if (c.stored) continue;
    EXPECT_EQ(o.focus, c.box) << what;
    EXPECT_NE(o.said.find(c.said), std::string::npos) << what << ": " << o.said;
  }
}

}  // namespace
}  // namespace rd

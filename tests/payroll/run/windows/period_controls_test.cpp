// Every control of the periods browse and of the period window runs what it offers, one case per
// control in a table: the window it opens, the box it shows, the value it changes. The receipts
// of another period copied into a new one from the box "DesdeNroLiq".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "payroll/run/windows/run_windows_fixture.h"
#include "reports/menu/reports_menu.h"
#include "support/event_wait.h"
#include "value/rounding.h"

namespace rd {
namespace {

constexpr const char* kSinFecha =
    "Debe Ingresar una Fecha de Referencia de la Liquidación en la Solapa: Datos";
constexpr const char* kPeriodo = "Form_Sj01_Child";

// Period 1 of April 2024 holds the receipts of two monthly employees paid by "Basico", stored
// at 3000 and 4000 (its formula would now give half the basic pay); period 2 of March 2024 is
// confirmed and holds one receipt of 2500.
class PeriodControlsTest : public PeriodsWindowTest {
 protected:
  void SetUp() override {
    PeriodsWindowTest::SetUp();
    oApp().nOrdenRec = 2;  // receipts by employee number
    monthlyEmployee(1, "Perez Juan");
    monthlyEmployee(2, "Gomez Ana");
    insert("TConce", Row{{"Cod", 1},
                         {"Nom", "Basico"},
                         {"TipCon", 1},
                         {"Period", 2},
                         {"Clase", 1},
                         {"IndRec", 1},
                         {"Formula", "BASICO / 2"}});
    storedPeriod(1, "Abril", Date::fromYmd(2024, 4, 30), false, {{1, 3000}, {2, 4000}});
    storedPeriod(2, "Marzo", Date::fromYmd(2024, 3, 31), true, {{1, 2500}});
  }

  static void storedPeriod(double nro, const std::string& nom, Date ref, bool confirmed,
                           const std::vector<std::pair<double, double>>& receipts) {
    insert("MLiq", Row{{"NroLiq", nro},
                       {"NroLiqLibroLey", nro},
                       {"NomLiq", nom},
                       {"F_Ref", ref},
                       {"Per_Liq", 3},
                       {"Confirm", confirmed}});
    for (const auto& [legajo, amount] : receipts) {
      insert("MRec", Row{{"NroLiq", nro},
                         {"F_Ref", ref},
                         {"Legajo", legajo},
                         {"Basico", 1000},
                         {"Suj_Ret", amount},
                         {"Total", amount},
                         {"Nro_Rec", legajo + 6}});
      insert("MRec2", Row{{"NroLiq", nro},
                          {"Legajo", legajo},
                          {"Concep", 1},
                          {"TipCon", 1},
                          {"Suj_Ret", amount}});
    }
  }

  // The windows a control opened and the boxes it showed, as one text: "Window Caption" for each
  // window, "box: text" for each box.
  std::string ran(WindowCatcher& catcher, std::size_t boxesBefore) const {
    std::string out;
    auto add = [&out](const std::string& s) { out += (out.empty() ? "" : " | ") + s; };
    // A window opened as a temporary one carries a number after its name.
    for (std::string w : catcher.take()) add(w.erase(w.find_last_not_of("0123456789") + 1));
    for (std::size_t i = boxesBefore; i < ui.messages.size(); ++i)
      add("box: " + ui.messages[i].text);
    return out;
  }

  // One control of a table: how it is reached and what it is seen to run (`probe`, when given,
  // adds a value the control changed).
  struct Control {
    std::string name;
    std::function<void()> in;
    std::string expected;
    std::function<std::string()> probe = {};
  };

  // Runs each control in turn and compares what it ran with what the table expects.
  std::vector<std::string> runAll(WindowCatcher& catcher, const std::vector<Control>& controls) {
    std::vector<std::string> wrong;
    for (const Control& c : controls) {
      catcher.take();
      const std::size_t before = ui.messages.size();
      c.in();
      rdtest::runEventsUntil([] { return false; }, 20);
      std::string seen = ran(catcher, before);
      if (c.probe) seen += (seen.empty() ? "" : " | ") + c.probe();
      if (seen != c.expected) wrong.push_back(c.name + ": ran \"" + seen + "\"");
    }
    return wrong;
  }

  static std::function<void()> key(const std::string& win, const std::string& ctrl,
                                   const std::string& k) {
    return [win, ctrl, k] {
      kit::setFocus(win, ctrl);
      kit::sendKey(win, ctrl, k);
    };
  }
  // A click on a button, or on item `item` of a drop-down (separators counted).
  static std::function<void()> click(const std::string& win, const std::string& ctrl,
                                     int item = 0) {
    return [win, ctrl, item] {
      if (item == 0) {
        kit::doMethod(win, ctrl, "Click");
      } else {
        kit::doMethod(win, ctrl, "Click", {item});
      }
    };
  }
};

// "Copiar Recibos desde Nº Liq (0 = Ninguna)": leaving the box asks, and Yes brings the receipts
// and lines of the period it names as new ones, once; F10 saves them with their source's
// amounts. A number that would copy nothing is set back to 0, so the saved period never names a
// period it did not copy.
TEST_F(PeriodControlsTest, CopyReceiptsFromAnotherPeriod) {
  const std::string ask = "Incorpora los recibos y conceptos desde la liquidación Nº ";
  struct Case {
    const char* name;
    double desde;
    bool withDate;
    kit::MsgAnswer answer;
    std::string told;  // the last box shown
    double box;        // the box afterwards
    bool enabled;
    std::size_t receipts;
  };
  const Case cases[] = {
      {"No", 1, true, kit::MsgAnswer::No, ask + "1", 0, true, 0},
      {"a period that does not exist", 99, true, kit::MsgAnswer::Yes,
       "No existe la liquidación Nº 99.", 0, true, 0},
      {"the period itself", 3, true, kit::MsgAnswer::Yes,
       "Los recibos no pueden copiarse desde la misma liquidación.", 0, true, 0},
      {"without a reference date", 1, false, kit::MsgAnswer::Yes, kSinFecha, 0, true, 0},
      {"a confirmed period", 2, true, kit::MsgAnswer::Yes, ask + "2", 2, false, 1},
      {"Yes", 1, true, kit::MsgAnswer::Yes, ask + "1", 1, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sj01 t;
    std::string told;
    Value box;
    bool enabled = false;
    std::size_t receipts = 0;
    newPeriod(t, [&] {
      const std::string w = t.cFormDatos;
      if (c.withDate) kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
      kit::setFocus(w, "DesdeNroLiq");
      kit::setValue(w, "DesdeNroLiq", c.desde);
      ui.answer(c.answer);
      kit::sendKey(w, "DesdeNroLiq", "Tab");
      told = lastMessage();
      box = kit::getValue(w, "DesdeNroLiq");
      enabled = kit::isEnabled(w, "DesdeNroLiq");
      receipts = t.run.aRecibos().size();
      if (std::string(c.name) == "Yes") save(t);
    });
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(box.number(), c.box);
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(receipts, c.receipts);
  }
  // The copy saved as new receipts of period 3, with the amounts of period 1 (not evaluated
  // again: the formula would give 500), their lines, and the number it was copied from.
  EXPECT_EQ(count("MLiq", " WHERE NroLiq = 3 AND DesdeNroLiq = 1"), 1);
  EXPECT_EQ(count("MRec", " WHERE NroLiq = 3"), 2);
  EXPECT_EQ(count("MRec", " WHERE NroLiq = 3 AND Legajo = 1 AND Suj_Ret = 3000 AND Nro_Rec = 7"),
            1);
  EXPECT_EQ(count("MRec", " WHERE NroLiq = 3 AND Legajo = 2 AND Total = 4000"), 1);
  EXPECT_EQ(count("MRec2", " WHERE NroLiq = 3 AND Suj_Ret IN (3000, 4000)"), 2);
  EXPECT_EQ(count("MRec", " WHERE NroLiq = 1"), 2) << "the source stays as it was";

  // A period that has receipts copies none: once the employees are chosen the box is disabled.
  Sj01 t;
  bool enabledAfterChoosing = true;
  newPeriod(t, [&] {
    kit::setValue(t.cFormDatos, "F_Ref", Date::fromYmd(2024, 5, 31));
    chooseEveryone(t);
    enabledAfterChoosing = kit::isEnabled(t.cFormDatos, "DesdeNroLiq");
  });
  EXPECT_FALSE(enabledAfterChoosing);
}

// The browse "Form_Sj01": its keys, toolbar, order drop-down, grid and search box, and its
// opening, which seeds the payment methods of a company that has none.
TEST_F(PeriodControlsTest, BrowseControls) {
  oApp().nTipoBusquedaBrowse = 1;  // the search box looks in every column
  installPeriodPrintouts();
  const int paymentMethodsBefore = count("FormaPago");
  Sj01 t;
  auto opened = [&t] { return "period " + plainNumber(t.run.header.NroLiq); };
  auto firstRow = [&t] { return "first row " + t.LlenaGridDatosSql(1, 2); };
  std::vector<std::string> wrong;
  int paymentMethods = 0;
  bool closedBySalir = false;
  whenActive([&] {
    const std::string browse = t.oForm;  // the browse's name is made unique as it opens
    WindowCatcher catcher({browse});
    paymentMethods = count("FormaPago");
    selectPeriod(t, 1);
    const std::vector<Control> controls{
        {"F3", key(browse, "oBrowse", "F3"), "Form_Sj01_Child | period 3", opened},
        {"Num+", key(browse, "oBrowse", "Num+"), "Form_Sj01_Child | period 3", opened},
        {"Enter",
         [&] {
           selectPeriod(t, 2);
           key(browse, "oBrowse", "Enter")();
         },
         "Form_Sj01_Child | period 2", opened},
        {"double click",
         [&] {
           selectPeriod(t, 1);
           doubleClickRow("oBrowse", 1);
         },
         "Form_Sj01_Child | period 1", opened},
        {"Ctrl+F1", key(browse, "oBrowse", "Ctrl+F1"), "FrmCalculadora"},
        {"F11", key(browse, "oBrowse", "F11"), "FrmCalculadora"},
        {"F9", key(browse, "oBrowse", "F9"), "FormOpcImp"},
        {"IMPRI", click(browse, "IMPRI"), "FormOpcImp"},
        {"HABILITA on an open period",
         [&] {
           selectPeriod(t, 1);
           click(browse, "HABILITA")();
         },
         "box: la Liquidación NO fue confirmada"},
        {"Orden 4. Fecha Referencia", click(browse, "Orden", 4), "first row 2", firstRow},
        {"Orden 2. Número", click(browse, "Orden", 2), "first row 1", firstRow},
        {"Busqueda", [browse] { kit::setValue(browse, "Busqueda", "marzo"); }, "first row 2",
         firstRow},
    };
    wrong = runAll(catcher, controls);
    kit::setValue(browse, "Busqueda", "");
    click(browse, "SALIR")();
    closedBySalir = !kit::windowExists(browse);
    if (!closedBySalir) kit::release(browse);
  });
  t.New(true);
  for (const std::string& w : wrong) ADD_FAILURE() << w;
  EXPECT_EQ(paymentMethodsBefore, 0);
  EXPECT_EQ(paymentMethods, 3) << "opening the browse seeds the payment methods";
  EXPECT_EQ(count("FormaPago", " WHERE Cod = 3 AND Nom = 'Acreditación Bancaria'"), 1);
  EXPECT_TRUE(closedBySalir);
}

}  // namespace
}  // namespace rd

// Every control of the receipt window and of the dialogs opened over the period window runs what
// it offers, one case per control in a table: the receipt window "Form_Recibo", its line dialog
// "Form_3", the employee filter "Form_Sel" and chooser "Form_SelEmple", and the chooser of
// concepts "Form_Concep".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/helpers/convert.h"
#include "data/dictionary/field_links.h"
#include "payroll/run/period_load.h"
#include "payroll/run/windows/period_controls_fixture.h"
#include "support/range_browses.h"
#include "value/rounding.h"

namespace rd {
namespace {

constexpr const char* kRecibo = "Form_Recibo";
constexpr const char* kLinea = "Form_3";

std::string lineOf(Sj01& t, double concep) {
  for (const ConceptLinePtr& l : t.run.T2REC())
    if (l->Concep == concep) return "line " + plainNumber(concep) + " " + plainNumber(l->Suj_Ret);
  return "no line " + plainNumber(concep);
}

// The receipt window's keys, the buttons at the right of its lines and at its bottom.
TEST_F(PeriodControlsTest, ReceiptWindowControls) {
  Sj01 t;
  std::vector<std::string> wrong;
  // The receipt's one line, "Basico", once the window has read it: the line dialog opens on it
  // to modify it, empty to add one.
  const std::string modifica = std::string(kLinea) + " (concepto 1 Basico, importe 0)";
  const std::string alta = std::string(kLinea) + " (sin concepto, importe 0)";
  auto line1 = [&t] {
    const ConceptLinePtr& l = t.run.T2REC().front();
    return "line " + plainNumber(l->Concep) + (l->nBaja != 0 ? " deleted" : " active");
  };
  inReceipt(t, [&] {
    WindowCatcher catcher({t.oForm, t.cFormDatos, kRecibo}, seenIn);
    // The employee's name is changed in the file meanwhile: "Recarga datos" brings it.
    ASSERT_TRUE(
        SQLEXEC("Temple", "UPDATE Temple SET Nom = 'Perez Juan Carlos' WHERE Cod = 1", "cambiar"));
    const std::vector<Control> controls{
        {"Num+", key(kRecibo, "Grid_2", "Num+"), alta},
        {"F3", key(kRecibo, "Grid_2", "F3"), alta},
        {"Ctrl+F1", key(kRecibo, "Grid_2", "Ctrl+F1"), "FrmCalculadora"},
        {"F11", key(kRecibo, "Grid_2", "F11"), "FrmCalculadora"},
        {"Enter on a line", key(kRecibo, "Grid_2", "Enter"), modifica},
        {"double click on a line", [] { doubleClickRow("Grid_2", 1); }, modifica},
        {"Del on a line", yes(key(kRecibo, "Grid_2", "Del")),
         "box: ¿¿¿ Borra el Renglon del Recibo ??? | line 1 deleted", line1},
        {"Alta Concepto", click(kRecibo, "AltaConceptos"),
         "Form_Concep (Seleccione los Conceptos para agregar al Recibo)"},
        {"Altas", click(kRecibo, "Altas"), alta},
        {"Modifica", click(kRecibo, "Modifica"), modifica},
        {"Baja", yes(click(kRecibo, "Baja")),
         "box: ¿¿¿ Habilita el Renglon del Recibo ??? | line 1 active", line1},
        {"Detalle Cálculo", click(kRecibo, "Detalle"),
         "Form_DetalleDelCalculo (Detalle del Cálculo del Concepto: 1 - Basico)"},
        {"Gcias 4ta Cat.", click(kRecibo, "Gcias"), "Form_Gcias"},
        // The line deleted and re-enabled, the receipt has changed: reloading asks to store it.
        {"Recarga datos", yes(click(kRecibo, "Recarga")),
         "box: Antes de recargar los datos del legajo, se guardarán las modificaciones | "
         "box: Recarga de los datos del Recibo desde el archivo de Legajos. Terminada. | "
         "Legajo-Ap. y Nombres: 1-Perez Juan Carlos",
         [] { return kit::getValue(kRecibo, "L_Nombre").text(); }},
        // Reloaded, the receipt has changed: re-evaluating it asks to store it first.
        {"Re-liquida", yes(click(kRecibo, "ReLiquida")),
         "box: Antes de reliquidar el recibo, se guardarán las modificaciones | box: "
         "Re-liquidación del Recibo. Terminada. | line 1 500",
         [&t] { return lineOf(t, 1); }},
    };
    wrong = runAll(catcher, controls);
  });
  for (const std::string& e : wrong) ADD_FAILURE() << e;
}

// The boxes under the lines: a change of any of them marks the receipt changed, so that
// cancelling asks before it is lost; F10 and the confirm button store the receipt and close,
// Esc and the cancel button close a receipt left as it was shown.
TEST_F(PeriodControlsTest, ReceiptBoxesAndLeaving) {
  const std::string pierde =
      "¡¡¡¡¡¡¡¡¡¡ ATENCION !!!!!!!!!!. Si Cancela se perderán las Modificaciones realizadas al "
      "Recibo !!!!!!!!!!!!!";
  struct Box {
    const char* name;
    Value value;
  };
  const Box boxes[] = {{"ED_Notas", Value("Pagado en efectivo")},
                       {"DiasTra", Value(15)},
                       {"CB_TipOper", Value(2)},
                       {"CB_SitRev1", Value(2)},
                       {"CB_SitRev2", Value(2)},
                       {"CB_SitRev3", Value(2)},
                       {"IniRev1", Value(3)},
                       {"IniRev2", Value(10)},
                       {"IniRev3", Value(20)}};
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    Sj01 t;
    std::string asked;
    bool kept = false;
    inReceipt(t, [&] {
      kit::setValue(kRecibo, b.name, b.value);
      const std::size_t before = ui.messages.size();
      kit::sendKey(kRecibo, "Grid_2", "Esc");  // answered No
      kept = kit::windowExists(kRecibo);
      if (ui.messages.size() > before) asked = ui.messages[before].text;
    });
    EXPECT_EQ(asked, pierde);
    EXPECT_TRUE(kept);
  }

  struct Leaving {
    const char* way;
    std::function<void()> in;
    bool stores;
  };
  const Leaving leaving[] = {
      {"F10", key(kRecibo, "Grid_2", "F10"), true},
      {"Confirma", click(kRecibo, "Confirma"), true},
      {"Esc", key(kRecibo, "Grid_2", "Esc"), false},
      {"Cancela", click(kRecibo, "Cancela"), false},
  };
  for (const Leaving& l : leaving) {
    SCOPED_TRACE(l.way);
    Sj01 t;
    bool closed = false;
    std::string notes;
    std::size_t asked = 0;
    inReceipt(t, [&] {
      if (l.stores) kit::setValue(kRecibo, "ED_Notas", "nota nueva");
      const std::size_t before = ui.messages.size();
      l.in();
      closed = !kit::windowExists(kRecibo);
      asked = ui.messages.size() - before;
      notes = t.run.aRecibos()[0].Notas;
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(asked, 0u);
    EXPECT_EQ(notes, l.stores ? "nota nueva" : "");
  }
}

// The line dialog "Form_3": the concept box names its concept when left and opens the concepts'
// pick list from its button, F7 and "*"; F10 and the confirm button add the line, Esc and the
// exit button leave without it.
TEST_F(PeriodControlsTest, LineDialogControls) {
  Sj01 t;
  std::vector<std::string> wrong;
  std::string afterEsc, afterF10, afterSalir, afterConfirma;
  // Opens the dialog from "&Altas (+ ó F3)", types concept 2 and its amount and leaves by `out`;
  // gives the line of concept 2 afterwards, and whether the dialog stayed.
  auto adds = [&t](double amount, std::function<void()> out) {
    whenActive([amount, out] {
      kit::setFocus(kLinea, "Concep");
      kit::setValue(kLinea, "Concep", "2");
      kit::sendKey(kLinea, "Concep", "Tab");
      kit::setValue(kLinea, "Importe", amount);
      out();
    });
    kit::doMethod(kRecibo, "Altas", "Click");
    return lineOf(t, 2) + (kit::windowExists(kLinea) ? ", open" : "");
  };
  inReceipt(t, [&] {
    whenActive([&] {
      WindowCatcher catcher({t.oForm, t.cFormDatos, kRecibo, kLinea});
      const std::vector<Control> controls{
          {"leaving Concep",
           [] {
             kit::setFocus(kLinea, "Concep");
             kit::setValue(kLinea, "Concep", "2");
             kit::sendKey(kLinea, "Concep", "Tab");
           },
           "Presentismo, Importe enabled",
           [] {
             return kit::getValue(kLinea, "L_NomConcep").text() +
                    (kit::isEnabled(kLinea, "Importe") ? ", Importe enabled" : "");
           }},
          {"the button of Concep", [] { kit::doMethod(kLinea, "Concep", "Click", {1}); },
           "Form_TConce"},
          {"F7", key(kLinea, "Concep", "F7"), "Form_TConce"},
          {"Num*", key(kLinea, "Concep", "Num*"), "Form_TConce"},
      };
      wrong = runAll(catcher, controls);
      kit::sendKey(kLinea, "Concep", "Esc");
      afterEsc = lineOf(t, 2) + (kit::windowExists(kLinea) ? ", open" : "");
    });
    kit::doMethod(kRecibo, "Altas", "Click");
    afterSalir = adds(90, [] { kit::doMethod(kLinea, "Salir", "Click"); });
    afterF10 = adds(150, [] { kit::sendKey(kLinea, "Importe", "F10"); });
    // Modified through the confirm button.
    whenActive([] {
      kit::setValue(kLinea, "Importe", 175);
      kit::doMethod(kLinea, "Confirma", "Click");
    });
    kit::setValue(kRecibo, "Grid_2", 2);
    kit::doMethod(kRecibo, "Modifica", "Click");
    afterConfirma = lineOf(t, 2) + (kit::windowExists(kLinea) ? ", open" : "");
  });
  for (const std::string& e : wrong) ADD_FAILURE() << e;
  EXPECT_EQ(afterEsc, "no line 2");
  EXPECT_EQ(afterSalir, "no line 2");
  EXPECT_EQ(afterF10, "line 2 150");
  EXPECT_EQ(afterConfirma, "line 2 175");
}

// The employee filter "Form_Sel": each of its fourteen code boxes picks a code from its table's
// browse with its button, F7 or "*"; its confirm runs the filter, Esc leaves.
TEST_F(PeriodControlsTest, EmployeeFilterControls) {
  std::vector<std::string> browsed;
  rdtest::registerRangeBrowses(browsed, 10);
  auto box = [](const std::string& name) {
    return [name] { return KX_CONVASTR(kit::getValue("Form_Sel", name)); };
  };
  Sj01 t;
  std::vector<std::string> wrong;
  bool leftByEsc = false;
  whenActive([&] {
    WindowCatcher catcher({"Form_Sel"});
    std::vector<Control> controls;
    for (int i = 0; i < 7; ++i) {
      for (const char* side : {"d", "h"}) {
        const std::string name = side + std::string(rdtest::kRangeNames[i]);
        controls.push_back({"the button of " + name,
                            [name] { kit::doMethod("Form_Sel", name, "Click", {1}); },
                            plainNumber(10 + i), box(name)});
      }
    }
    controls.push_back({"F7 on dLeg", key("Form_Sel", "dLeg", "F7"), "10", box("dLeg")});
    controls.push_back({"Num* on hLug", key("Form_Sel", "hLug", "Num*"), "16", box("hLug")});
    wrong = runAll(catcher, controls);
    kit::sendKey("Form_Sel", "dLeg", "Esc");
    leftByEsc = !kit::windowExists("Form_Sel");
  });
  t.SjAltaReciboFiltro(true);
  // The confirm button runs the filter with the ranges typed: employee 10 to 10 is no one.
  whenActive([] {
    kit::setValue("Form_Sel", "dLeg", "10");
    kit::setValue("Form_Sel", "hLeg", "10");
    kit::doMethod("Form_Sel", "Confirma", "Click");
  });
  t.SjAltaReciboFiltro(true);
  clearFieldLinks();
  for (const std::string& e : wrong) ADD_FAILURE() << e;
  EXPECT_EQ(browsed.size(), 16u);
  EXPECT_TRUE(leftByEsc);
  EXPECT_EQ(lastMessage(), "No hay Legajos disponibles para agregar a la liquidación");
}

// The codes of a chooser's two panels, "left 3,4 right 5".
template <class Rows, class Code>
std::string panels(const Rows& left, const Rows& right, Code code) {
  auto list = [&code](const Rows& rows) {
    std::string out;
    for (const auto& r : rows) out += (out.empty() ? "" : ",") + code(r);
    return out.empty() ? std::string("-") : out;
  };
  return "left " + list(left) + " right " + list(right);
}

// The two choosers: "Form_SelEmple" of the employees the filter found and "Form_Concep" of the
// concepts to add to every receipt. Their order box, the arrows and the buttons between the
// panels, F2 (all the employees), F3 and F4 (the panels), and Esc, which adds nothing.
TEST_F(PeriodControlsTest, ChooserControls) {
  monthlyEmployee(3, "Zapata Ana");
  monthlyEmployee(4, "Alvarez Luis");
  Sj01 t;
  ASSERT_TRUE(CargaMovsLiq(t.run, 1, Date::fromYmd(2024, 4, 30)));  // employees 1 and 2
  t.run.header.F_Ref = Date::fromYmd(2024, 5, 31);
  auto empleados = [&t] {
    return panels(t.aIzquierda, t.aDerecha,
                  [](const Row& r) { return plainNumber(r.get("Cod").number()); });
  };
  auto conceptos = [&t] {
    return panels(t.aConcIzq, t.aConcDer, [](const std::vector<std::string>& r) { return r[0]; });
  };
  auto focus = [] { return "focus " + kit::focusedControl(); };
  std::vector<std::string> wrong;
  std::size_t receipts = 0;
  whenActive([&] {
    whenActive([&] {
      const std::string w = "Form_SelEmple";
      WindowCatcher catcher({w});
      wrong = runAll(catcher,
                     {
                         {"CB_Orden Código", [w] { kit::setValue(w, "CB_Orden", 1); },
                          "left 3,4 right -", empleados},
                         {"Right", key(w, "Grid_1", "Right"), "left 3 right 4", empleados},
                         {"Left", key(w, "Grid_2", "Left"), "left 3,4 right -", empleados},
                         {"the forward arrow", click(w, "Agrega"), "left 3 right 4", empleados},
                         {"the back arrow", click(w, "Quita"), "left 3,4 right -", empleados},
                         {"F2", key(w, "Grid_1", "F2"), "left - right 3,4", empleados},
                         {"Todo (F2)",
                          [w] {
                            kit::sendKey(w, "Grid_2", "Left");
                            click(w, "Todo")();
                          },
                          "left - right 3,4", empleados},
                         {"F3", key(w, "Grid_2", "F3"), "focus Grid_1", focus},
                         {"F4", key(w, "Grid_1", "F4"), "focus Grid_2", focus},
                     });
      kit::sendKey(w, "Grid_1", "Esc");
      receipts = t.run.aRecibos().size();
    });
    kit::sendKey("Form_Sel", "dLeg", "F10");
  });
  t.SjAltaReciboFiltro(true);
  EXPECT_EQ(receipts, 2u) << "Esc made no receipt";

  whenActive([&] {
    const std::string w = "Form_Concep";
    WindowCatcher catcher({w});
    const std::vector<Control> controls{
        {"CB_Orden Código", [w] { kit::setValue(w, "CB_Orden", 1); }, "left 1,2,3 right -",
         conceptos},
        {"Right", key(w, "Grid_1", "Right"), "left 1,2 right 3", conceptos},
        {"Left", key(w, "Grid_2", "Left"), "left 1,2,3 right -", conceptos},
        // Concept 2 asks for its amount: the value dialog opens, and the concept moves.
        {"the forward arrow",
         [w] {
           kit::setValue(w, "Grid_1", 2);
           click(w, "Agrega")();
         },
         "Form_AltaVariosConceptos | left 1,3 right 2", conceptos},
        {"the back arrow", click(w, "Quita"), "left 1,3,2 right -", conceptos},
        {"F3", key(w, "Grid_2", "F3"), "focus Grid_1", focus},
        {"F4", key(w, "Grid_1", "F4"), "focus Grid_2", focus},
    };
    for (const std::string& e : runAll(catcher, controls)) wrong.push_back(e);
    kit::sendKey(w, "Grid_1", "Right");
    kit::sendKey(w, "Grid_1", "Esc");
  });
  const std::size_t lines = t.run.aTmpRec().size();
  t.SjAltaVariosConceptosATodos();
  for (const std::string& e : wrong) ADD_FAILURE() << e;
  EXPECT_EQ(t.run.aTmpRec().size(), lines) << "Esc added no line";
}

}  // namespace
}  // namespace rd

// The receipts page of the period window and the receipt window, driven by window and control
// names: a line added through "Form_3", days worked re-evaluated at once, cancel restoring the
// former lines, the navigation buttons, a change stored on its own receipt before moving, one
// concept deleted from every receipt with "Form_4", and the checks of a concept for a receipt.
#include <gtest/gtest.h>

#include "common/codetables/filled_tables.h"
#include "forms/menu/menu.h"
#include "payroll/run/windows/run_windows_fixture.h"
#include "print/fake_print_system.h"
#include "print/pdf_test_support.h"
#include "reports/menu/reports_menu.h"
#include "reports/receipts/receipt_printing.h"
#include "reports/receipts/receipt_values.h"

namespace rd {
namespace {

// The receipt window's name, read and driven by name through the window kit in every test below.
constexpr const char* kRecibo = "Form_Recibo";

// A stored period 1 of May 2024 with three monthly employees paid 3000, 6000 and 9000 by the
// concept "Basico" (proportional to the days worked) and 100 of "Presentismo" (an entered
// amount); the third receipt is deleted when `terceroBorrado`.
class ReceiptWindowTest : public PeriodsWindowTest {
 protected:
  // Each test starts from a stored period 1 with three receipts, created here before any window
  // opens. A test that changes these tables, such as a concept's formula, changes them only for
  // itself.
  void SetUp() override {
    PeriodsWindowTest::SetUp();
    // Ordena(1) in ReceiptOrderKeepsTheSelectedReceipt must turn this 2 into 1, so the order
    // starts different from the one being chosen.
    oApp().nOrdenRec = 2;  // receipts by employee number
    // Basico's formula makes its amount depend on the days worked: 3000 / 30 x 15 gives 1500. The
    // next four concepts take an entered amount and differ in their fourth argument; 600 and 700
    // stand in ConceptCheckForAReceipt for a weekly and a first-fortnight concept.
    addConcept(1, "Basico", 1, 2, "BASICO / 30 * DIASTRABMES", false);
    addConcept(500, "Presentismo", 1, 2, "IMPORTE", true);
    addConcept(600, "Premio semanal", 1, 7, "IMPORTE", true);
    addConcept(700, "Ajuste quincenal", 1, 1, "IMPORTE", true);
    addConcept(800, "Horas extra", 1, 2, "IMPORTE", true);
    // The reference date 31 May 2024 is the date seniority is counted up to and the period "2024
    // 5" of the rows in MSitRev.
    const Date ref = Date::fromYmd(2024, 5, 31);
    insert("MLiq", Row{{"NroLiq", 1},
                       {"NroLiqLibroLey", 1},
                       {"NomLiq", "Mayo"},
                       {"F_Ref", ref},
                       {"Per_Liq", 3},
                       {"Per_Pago", "Mayo 2024"}});
    // Employees 1, 2 and 3 get basicos of 3000, 6000 and 9000, so their receipts total 3100, 6100
    // and 9100, and the period 18300.
    const char* nombres[] = {"Perez Juan", "Gomez Ana", "Ruiz Eva"};
    for (int leg = 1; leg <= 3; ++leg) {
      const double basico = leg * 3000.0;
      insert("Temple", Row{{"Cod", leg},
                           {"Nom", nombres[leg - 1]},
                           {"MJ", "M"},
                           {"Basico", basico},
                           {"CodSitu", 1},
                           {"Cat", 1},
                           {"CUIL", "20-1111111" + std::to_string(leg) + "-3"},
                           {"DiasAntig", leg == 3 ? 400 : 0},
                           {"F_Ing", Date::fromYmd(2020, 3, 1)},
                           {"F_Rec", Date::fromYmd(leg == 1 ? 2020 : 2023, 3, 1)}});
      // The header row repeats the lines' sum in Suj_Ret and Total, so a receipt read back
      // untouched totals what its lines say. Nro_Rec equals the employee number, and the notes
      // "nota 1" to "nota 3" show which receipt a change was stored on.
      insert("MRec", Row{{"NroLiq", 1},
                         {"F_Ref", ref},
                         {"Legajo", leg},
                         {"Basico", basico},
                         {"Cat", 1},
                         {"CodSitu", 1},
                         {"Suj_Ret", basico + 100},
                         {"Total", basico + 100},
                         {"Nro_Rec", leg},
                         {"Notas", "nota " + std::to_string(leg)}});
      // Line one of each receipt: Basico with its whole monthly amount.
      insert(
          "MRec2",
          Row{{"NroLiq", 1}, {"Legajo", leg}, {"Concep", 1}, {"TipCon", 1}, {"Suj_Ret", basico}});
      // Line two: Presentismo with an entered 100. It is the line at grid row 2, which the tests
      // select to delete, re-enable or modify.
      insert("MRec2", Row{{"NroLiq", 1},
                          {"Legajo", leg},
                          {"Concep", 500},
                          {"TipCon", 1},
                          {"Import", 100},
                          {"Suj_Ret", 100}});
      // Thirty days worked with one revista situation starting on day 1; setting DiasTra to 15 in
      // the window halves the Basico line.
      insert("MSitRev", Row{{"Periodo", "2024 5"},
                            {"Legajo", leg},
                            {"DiasTra", 30},
                            {"SitRev1", " 1"},
                            {"IniRev1", " 1"}});
    }
  }

  // Adds a concept to TConce with class 1 and receipt flag 1. `period` is the periodicity checked
  // against a monthly employee, and `infTot` is stored as given.
  static void addConcept(double cod, const std::string& nom, double tipCon, double period,
                         const std::string& formula, bool infTot) {
    insert("TConce", Row{{"Cod", cod},
                         {"Nom", nom},
                         {"TipCon", tipCon},
                         {"Period", period},
                         {"Clase", 1},
                         {"IndRec", 1},
                         {"InfTot", infTot},
                         {"Formula", formula}});
  }

  // Opens the receipt at `row` of the receipts grid and runs `action` in the receipt window.
  static void inReceipt(Sj01& t, int row, std::function<void()> action) {
    // Tab 2 is the receipts page. The row picks the receipt that Recibo() opens, counted in the
    // grid's current order.
    kit::setValue(t.cFormDatos, "Tab_1", 2);
    kit::setValue(t.cFormDatos, "Grid_1", row);
    // The action is queued before Recibo() so that it runs once the receipt window is active. If
    // the action leaves the window open, it is released here so that Recibo() returns and the test
    // goes on.
    whenActive([action] {
      action();
      if (kit::windowExists(kRecibo)) kit::release(kRecibo);
    });
    t.Recibo();
  }

  // Finds one employee's line of a concept among the period's lines. It returns null when none
  // exists, so callers must know the line is there.
  static const ConceptLine* line(Sj01& t, double legajo, double concep) {
    for (const auto& l : t.run.aTmpRec())
      if (l->Legajo == legajo && l->Concep == concep) return l.get();
    return nullptr;
  }

  // The text a control shows, as formatted by the window: amounts read back as "3.350,50".
  static std::string text(const std::string& win, const std::string& ctrl) {
    return kit::getValue(win, ctrl).text();
  }
};

using PeriodCancelQuestionTest = ReceiptWindowTest;

// Printing the receipts marks them for the next save but changes nothing the clerk would lose:
// leaving the period then asks nothing. A change typed in the window still asks, and No keeps
// the window.
TEST_F(PeriodCancelQuestionTest, PrintingAloneLeavesWithoutAskingAndAChangeStillAsks) {
  // The fake print system records each file it is asked to open. Exactly one opened file shows
  // that the printout ran.
  rdtest::FakePrintSystem printers;
  installPeriodPrintouts();
  const std::string pregunta =
      "¡¡¡¡¡¡¡¡¡¡ ATENCION !!!!!!!!!!. Si Cancela se perderán las Modificaciones realizadas en "
      "la Liquidación !!!!!!!!!!!!!";
  // markedForSave checks the receipt flag, closedAtOnce that Esc left with no question, and
  // keptOnNo that a real change still asks and that No keeps the window.
  bool markedForSave = false, closedAtOnce = false, keptOnNo = false;
  Sj01 t;
  inPeriod(t, [&] {
    const std::string w = t.cFormDatos;
    // This scripts the print dialog the click below opens: it prints to PDF, confirms and releases
    // the dialog.
    whenActive([] {
      kit::setValue(Sj01ImprimeRecibo::kForm, "CKB_Pdf", true);
      kit::doMethod(Sj01ImprimeRecibo::kForm, "Confirma", "Click");
      kit::release(Sj01ImprimeRecibo::kForm);
    });
    kit::doMethod(w, "Impresion", "Click", {5});  // "&Imprime Recibos Dibujados en Hojas en Blanco"
    // The first receipt's lModificado flag is read straight after printing. The empty check keeps
    // the index in range.
    markedForSave = !t.run.aRecibos().empty() && t.run.aRecibos()[0].lModificado;
    kit::sendKey(w, "Tab_1", "Esc");
    closedAtOnce = !kit::windowExists(w);
  });
  EXPECT_EQ(printers.opened.size(), 1u) << "the receipts were printed";
  EXPECT_TRUE(markedForSave);
  EXPECT_TRUE(closedAtOnce);
  // The question text must not appear anywhere in the messages of the first period.
  EXPECT_FALSE(shown(pregunta));

  Sj01 changed;
  inPeriod(changed, [&] {
    const std::string w = changed.cFormDatos;
    // A description different from the stored "Mayo" is a change the clerk would lose.
    kit::setValue(w, "NomLiq", "Mayo 2024 (corregida)");
    kit::sendKey(w, "Tab_1", "Esc");  // the scripted answer is No
    keptOnNo = kit::windowExists(w);
  });
  EXPECT_TRUE(shown(pregunta));
  EXPECT_TRUE(keptOnNo);
}

// Leaving the period asks exactly when something the clerk would lose was changed, whichever
// way it was changed; what changes nothing, or is undone, asks nothing. The question is answered
// No: the window stays.
TEST_F(PeriodCancelQuestionTest, LeavingAsksForEveryRealEditAndNothingElse) {
  const std::string pregunta =
      "¡¡¡¡¡¡¡¡¡¡ ATENCION !!!!!!!!!!. Si Cancela se perderán las Modificaciones realizadas en "
      "la Liquidación !!!!!!!!!!!!!";
  // An employee without a receipt, for the employee selection; "Horas extra" offered to every
  // receipt.
  insert("Temple", Row{{"Cod", 4}, {"Nom", "Sosa Luis"}, {"MJ", "M"}, {"Basico", 1200}});
  // Turning lActivo on for Horas extra (800) makes it a concept that can be chosen for every
  // receipt.
  Row activo;
  activo.set("lActivo", true);
  WhereMap horasExtra;
  horasExtra.set("Cod", 800);
  ASSERT_TRUE(SQLUPDATE("TConce", activo, horasExtra));
  // A box of the first receipt's window set, then the window left with `key` (Esc cancels it).
  const auto receiptEdit = [this](const char* ctrl, Value value, const char* key) {
    return [this, ctrl, value, key](Sj01& t) {
      inReceipt(t, 1, [this, ctrl, value, key] {
        kit::setValue(kRecibo, ctrl, value);
        if (std::string(key) == "Esc") ui.answer(kit::MsgAnswer::Yes);
        kit::sendKey(kRecibo, "Grid_2", key);
      });
    };
  };
  struct Case {
    const char* what;
    std::function<void(Sj01&)> action;
    bool asks;
  };
  // Cases that touch data yet end where they started expect no question; every real edit expects
  // one. Each case gets a fresh Sj01 and a fresh period window.
  const Case cases[] = {
      {"untouched", [](Sj01&) {}, false},
      {"receipts in another order", [](Sj01& t) { t.Ordena(1); }, false},
      {"every receipt re-liquidated to the same amounts", [](Sj01& t) { t.ReLiquidaRecibos(); },
       false},
      {"the description typed and typed back",
       [](Sj01& t) {
         // Typed to "Junio" and back to "Mayo", the value ends equal to the stored one, so no
         // question follows.
         kit::setValue(t.cFormDatos, "NomLiq", "Junio");
         kit::setValue(t.cFormDatos, "NomLiq", "Mayo");
       },
       false},
      {"days worked changed and the receipt cancelled", receiptEdit("DiasTra", 15, "Esc"), false},
      {"the history box ticked or cleared",
       [](Sj01& t) {
         // The history box is flipped from whatever it shows, so the case holds for either
         // starting state.
         const bool ticked = kit::getValue(t.cFormDatos, "CKB_HRec").logical();
         kit::setValue(t.cFormDatos, "CKB_HRec", !ticked);
       },
       true},
      {"days worked confirmed", receiptEdit("DiasTra", 15, "F10"), true},
      {"receipt notes confirmed", receiptEdit("ED_Notas", "otra nota", "F10"), true},
      {"a receipt deleted",
       [this](Sj01& t) {
         // This selects receipt 2 on the receipts page with focus on its grid, and answers Yes to
         // the delete question before Del.
         kit::setValue(t.cFormDatos, "Tab_1", 2);
         kit::setValue(t.cFormDatos, "Grid_1", 2);
         kit::setFocus(t.cFormDatos, "Grid_1");
         ui.answer(kit::MsgAnswer::Yes);
         kit::sendKey(t.cFormDatos, "Grid_1", "Del");
       },
       true},
      {"a receipt added", [](Sj01& t) { chooseEveryone(t); }, true},
      {"a concept added to every receipt",
       [](Sj01& t) {
         // One concept is chosen in the concept chooser before the add runs for every receipt.
         // This relies on the Horas extra row switched on above.
         chooseFirstConcept(50);
         t.SjAltaVariosConceptosATodos();
       },
       true},
      {"a concept deleted from every receipt",
       [this](Sj01& t) {
         whenActive([this] {
           // This scripts the delete dialog Form_4: it takes entry 2 of its concept list and
           // answers Yes to the warning before F10 confirms.
           kit::setValue("Form_4", "CB_Concep", 2);
           ui.answer(kit::MsgAnswer::Yes);
           kit::sendKey("Form_4", "CB_Concep", "F10");
         });
         t.SjBajaConcepto();
       },
       true},
      // Last: the concept stays changed.
      {"every receipt re-liquidated after a formula changed",
       [](Sj01& t) {
         // This writes the change into TConce, so it lasts for the later cases too; that is why
         // this case is last.
         Row doble;
         doble.set("Formula", "IMPORTE * 2");
         WhereMap presentismo;
         presentismo.set("Cod", 500);
         ASSERT_TRUE(SQLUPDATE("TConce", doble, presentismo));
         t.ReLiquidaRecibos();
       },
       true},
  };
  for (const Case& c : cases) {
    // Messages are cleared for each case, so shown() sees only this case's question.
    ui.messages.clear();
    bool kept = false;
    std::size_t receipts = 0, lines = 0;
    Sj01 t;
    inPeriod(t, [&] {
      c.action(t);
      receipts = t.run.aRecibos().size();
      lines = t.run.aTmpRec().size();
      // Esc on the tabs leaves the period. The question, when shown, is answered No, so `kept`
      // must match `asks`.
      kit::sendKey(t.cFormDatos, "Tab_1", "Esc");
      kept = kit::windowExists(t.cFormDatos);
    });
    // On failure, the receipt and line counts help tell which edit went wrong.
    EXPECT_EQ(shown(pregunta), c.asks)
        << c.what << " (" << receipts << " receipts, " << lines << " lines)";
    EXPECT_EQ(kept, c.asks) << c.what;
  }
}

TEST_F(ReceiptWindowTest, LineAddedDaysReEvaluatedAndCancelRestores) {
  Sj01 t;
  std::string nombre, periodo, totalAfterAdd, sujAfterDays, periodTotal;
  std::string existing;
  // unidadEnabled starts true and weeklyRefused false, so a check that never ran fails instead of
  // passing by default.
  bool importeEnabled = false, unidadEnabled = true, weeklyRefused = false, duplicateStays = false;
  size_t linesAfterAdd = 0;
  bool closed = false;
  // Each value is read inside the windows and checked after they close, since the expectations run
  // outside the scripted windows.
  inPeriod(t, [&] {
    // The period total is 3100 + 6100 + 9100 = 18300.
    periodTotal = text(t.cFormDatos, "LL_TOTAL");
    inReceipt(t, 1, [&] {
      nombre = text(kRecibo, "L_Nombre");
      periodo = text(kRecibo, "L_PeriodoDePago");
      // This script runs in the line dialog that the Altas click below opens. It tries three
      // concepts in turn in the same dialog.
      whenActive([&] {
        kit::setFocus("Form_3", "Concep");
        kit::setValue("Form_3", "Concep", 600);
        kit::sendKey("Form_3", "Concep", "Tab");
        // A weekly concept does not fit a monthly period: nothing to confirm.
        weeklyRefused = !kit::isEnabled("Form_3", "Confirma");
        kit::setFocus("Form_3", "Concep");
        kit::setValue("Form_3", "Concep", 500);
        kit::sendKey("Form_3", "Concep", "Tab");
        // Already in the receipt: said under the box, and refused on confirming.
        existing = text("Form_3", "L_YaExiste");
        // This is queued before the refused F10 so that any table window that opens is closed and
        // the dialog stays reachable.
        whenActive([] {
          for (const std::string& w : kit::windowNames())
            if (w.rfind("Form_MuestraTabla", 0) == 0) kit::release(w);
        });
        kit::sendKey("Form_3", "Importe", "F10");
        duplicateStays = kit::windowExists("Form_3");
        kit::setFocus("Form_3", "Concep");
        // Horas extra (800) is new to the receipt and monthly, so it is accepted. Its amount box
        // opens and its unit box stays closed.
        kit::setValue("Form_3", "Concep", 800);
        kit::sendKey("Form_3", "Concep", "Tab");
        importeEnabled = kit::isEnabled("Form_3", "Importe");
        unidadEnabled = kit::isEnabled("Form_3", "Unidad");
        kit::setValue("Form_3", "Importe", 250.5);
        kit::sendKey("Form_3", "Importe", "F10");
      });
      // The dialog adds the line and closes, leaving three lines: Basico, Presentismo and Horas
      // extra.
      kit::doMethod(kRecibo, "Altas", "Click");
      linesAfterAdd = t.run.T2REC().size();
      // The total is 3000 + 100 + 250.50 = 3350.50, before any change of days.
      totalAfterAdd = text(kRecibo, "LL_2TOTAL");
      // The new days are evaluated at once, without any confirm.
      kit::setValue(kRecibo, "DiasTra", 15);
      sujAfterDays = text(kRecibo, "LL_2Suj_Ret");
      // Esc on a changed receipt asks. The first answer, No, must keep the window; the second,
      // Yes, cancels and closes it.
      ui.answer(kit::MsgAnswer::No);
      kit::sendKey(kRecibo, "Grid_2", "Esc");
      EXPECT_TRUE(kit::windowExists(kRecibo));  // No keeps the window and the changes
      ui.answer(kit::MsgAnswer::Yes);
      kit::sendKey(kRecibo, "Grid_2", "Esc");
      closed = !kit::windowExists(kRecibo);
    });
  });
  EXPECT_EQ(periodTotal, "18.300,00");
  EXPECT_EQ(nombre, "Legajo-Ap. y Nombres: 1-Perez Juan");
  EXPECT_EQ(periodo, "Período de Pago: Mayo 2024");
  EXPECT_TRUE(weeklyRefused);
  EXPECT_EQ(existing, "El Concepto: 500-Presentismo Ya Existe en el Recibo.");
  EXPECT_TRUE(duplicateStays);
  EXPECT_TRUE(importeEnabled);
  EXPECT_FALSE(unidadEnabled);
  EXPECT_EQ(linesAfterAdd, 3u);
  EXPECT_EQ(totalAfterAdd, "3.350,50");
  EXPECT_EQ(sujAfterDays, "1.850,50");  // 3000 / 30 x 15 + 100 + 250.50
  EXPECT_TRUE(closed);
}

// Cancelling must bring back the days and the amounts the receipt had on opening; confirming keeps
// the new ones.
TEST_F(ReceiptWindowTest, CancelRestoresLinesAndDaysAndConfirmKeepsThem) {
  Sj01 t;
  double daysAfterCancel = 0, basicoAfterCancel = 0, totalAfterConfirm = 0;
  size_t linesAfterCancel = 0;
  inPeriod(t, [&] {
    inReceipt(t, 1, [&] {
      kit::setValue(kRecibo, "DiasTra", 15);
      // Yes to the cancel question throws away the 15 days.
      ui.answer(kit::MsgAnswer::Yes);
      kit::sendKey(kRecibo, "Grid_2", "Esc");
    });
    const ReceiptHeader& h = t.run.aRecibos()[0];
    daysAfterCancel = h.DiasTra;
    basicoAfterCancel = line(t, 1, 1)->Suj_Ret;
    // Only employee 1's lines are counted: still Basico and Presentismo, with no copy left by the
    // cancelled edit.
    for (const auto& l : t.run.aTmpRec()) linesAfterCancel += l->Legajo == 1;
    inReceipt(t, 1, [&] {
      // This time the receipt is left with F10, which stores it without asking.
      kit::setValue(kRecibo, "DiasTra", 10);
      kit::sendKey(kRecibo, "Grid_2", "F10");
    });
    totalAfterConfirm = t.run.aRecibos()[0].Total;
  });
  EXPECT_EQ(daysAfterCancel, 30);
  EXPECT_EQ(basicoAfterCancel, 3000);
  EXPECT_EQ(linesAfterCancel, 2u);
  EXPECT_EQ(totalAfterConfirm, 1100);  // 3000 / 30 x 10 + 100
}

// The navigation buttons move within the receipt window without closing it. Each snap records the
// name, the seniority text and which of the four buttons are enabled.
TEST_F(ReceiptWindowTest, NavigationButtonsAndTheChangeStaysWithItsReceipt) {
  Sj01 t;
  struct State {
    std::string nombre, antig;
    bool primero, anterior, siguiente, ultimo;
  };
  std::vector<State> states;
  std::string notas1, notas2;
  inPeriod(t, [&] {
    // The window opens on row 2, Gomez Ana, so the first move back has somewhere to go.
    inReceipt(t, 2, [&] {
      auto snap = [&] {
        states.push_back({text(kRecibo, "L_Nombre"), text(kRecibo, "L_F_Ing"),
                          kit::isEnabled(kRecibo, "Primero"), kit::isEnabled(kRecibo, "Anterior"),
                          kit::isEnabled(kRecibo, "Siguiente"), kit::isEnabled(kRecibo, "Ultimo")});
      };
      kit::doMethod(kRecibo, "Anterior", "Click");  // from the second: the first, still enabled
      snap();
      kit::doMethod(kRecibo, "Anterior", "Click");  // again: stays, both disabled
      snap();
      // The note is typed on receipt 1. Moving on must store it there, not on receipt 2.
      kit::setValue(kRecibo, "ED_Notas", "cambiada");
      kit::doMethod(kRecibo, "Siguiente", "Click");
      snap();
      kit::doMethod(kRecibo, "Ultimo", "Click");
      snap();
      kit::doMethod(kRecibo, "Primero", "Click");
      snap();
      // F10 is pressed on receipt 1, where Primero left the window.
      kit::sendKey(kRecibo, "Grid_2", "F10");
    });
    notas1 = t.run.aRecibos()[0].Notas;
    notas2 = t.run.aRecibos()[1].Notas;
  });
  ASSERT_EQ(states.size(), 5u);
  const std::string uno = "Legajo-Ap. y Nombres: 1-Perez Juan";
  const std::string dos = "Legajo-Ap. y Nombres: 2-Gomez Ana";
  const std::string tres = "Legajo-Ap. y Nombres: 3-Ruiz Eva";
  EXPECT_EQ(states[0].nombre, uno);
  // Just after arriving at the first receipt, all four buttons are still enabled; only the second
  // press of Anterior disables the first two.
  EXPECT_TRUE(states[0].primero && states[0].anterior && states[0].siguiente && states[0].ultimo);
  EXPECT_EQ(states[1].nombre, uno);
  EXPECT_FALSE(states[1].primero || states[1].anterior);
  EXPECT_EQ(states[2].nombre, dos);
  EXPECT_TRUE(states[2].primero && states[2].anterior);
  EXPECT_EQ(states[3].nombre, tres);
  // At the last receipt, Siguiente and Ultimo are disabled.
  EXPECT_FALSE(states[3].siguiente || states[3].ultimo);
  EXPECT_EQ(states[4].nombre, uno);
  EXPECT_FALSE(states[4].primero || states[4].anterior);
  EXPECT_TRUE(states[4].siguiente && states[4].ultimo);
  // Seniority: one year is "año"; previous seniority days count and are said.
  EXPECT_EQ(states[0].antig, "Fecha Reconocida: 01-03-2020. Antigüedad : 4 años");
  // Employee 2 was recognised on 1 March 2023; up to 31 May 2024 that is one whole year.
  EXPECT_EQ(states[2].antig, "Fecha Reconocida: 01-03-2023. Antigüedad : 1 año");
  EXPECT_EQ(states[3].antig,
            "Fecha Reconocida: 01-03-2023. Antigüedad : 2 años. Icluye 400 días Antig anterior");
  EXPECT_EQ(notas1, "cambiada");  // stored on the receipt it was typed in
  EXPECT_EQ(notas2, "nota 2");
}

// Deleting a concept from every receipt skips deleted receipts. Baja on a line of one receipt then
// brings the concept back for that receipt alone.
TEST_F(ReceiptWindowTest, ConceptDeletedFromEveryReceiptAndReEnabledInOne) {
  Sj01 t;
  double total1 = 0, total2 = 0, total3 = 0, total1Back = 0;
  std::string periodTotal;
  inPeriod(t, [&] {
    // The third receipt and all its lines are marked deleted only in memory, before the deletion
    // runs.
    t.run.aRecibos()[2].nBaja = 1;  // the third receipt is deleted
    for (auto& l : t.run.aTmpRec())
      if (l->Legajo == 3) l->nBaja = 1;
    whenActive([&] {
      kit::setValue("Form_4", "CB_Concep", 2);
      ui.answer(kit::MsgAnswer::Yes);
      kit::sendKey("Form_4", "CB_Concep", "F10");
    });
    // SjBajaConcepto opens Form_4, which the script above drives.
    t.SjBajaConcepto();
    total1 = t.run.aRecibos()[0].Total;
    total2 = t.run.aRecibos()[1].Total;
    total3 = t.run.aRecibos()[2].Total;
    // The deleted receipt is left out of the period total: 3000 + 6000 = 9000.
    periodTotal = text(t.cFormDatos, "LL_TOTAL");
    inReceipt(t, 1, [&] {
      // Row 2 is the Presentismo line, now marked deleted. Baja, answered Yes, enables it again.
      kit::setValue(kRecibo, "Grid_2", 2);
      ui.answer(kit::MsgAnswer::Yes);
      kit::doMethod(kRecibo, "Baja", "Click");
      kit::sendKey(kRecibo, "Grid_2", "F10");
    });
    total1Back = t.run.aRecibos()[0].Total;
  });
  EXPECT_TRUE(
      shown("!!! Esta a punto de borrar definitivamente el Concepto: 500-500 - "
            "Presentismo de TODOS los Recibos"));
  EXPECT_EQ(total1, 3000);
  EXPECT_EQ(total2, 6000);
  EXPECT_EQ(total3, 9100);  // a deleted receipt is left alone
  EXPECT_EQ(periodTotal, "9.000,00");
  // The total comes back to 3000 + 100 = 3100 after F10.
  EXPECT_EQ(total1Back, 3100);
}

// ReLiquidaRecibos evaluates every receipt again with the concepts as the table holds them now.
TEST_F(ReceiptWindowTest, EveryReceiptReEvaluatedWithTheConceptsAsTheyAreNow) {
  Row doble;
  doble.set("Formula", "IMPORTE * 2");
  WhereMap presentismo;
  presentismo.set("Cod", 500);
  Sj01 t;
  std::vector<double> totals;
  std::string periodTotal;
  inPeriod(t, [&] {
    // The formula is changed while the period is open, so that re-liquidating, not loading, picks
    // it up.
    ASSERT_TRUE(SQLUPDATE("TConce", doble, presentismo));
    t.ReLiquidaRecibos();
    for (const ReceiptHeader& h : t.run.aRecibos()) totals.push_back(h.Total);
    periodTotal = text(t.cFormDatos, "LL_TOTAL");
  });
  // Presentismo doubles from 100 to 200: 3000 + 200, 6000 + 200 and 9000 + 200, which sum to
  // 18600.
  EXPECT_EQ(totals, (std::vector<double>{3200, 6200, 9200}));
  EXPECT_EQ(periodTotal, "18.600,00");
  EXPECT_TRUE(shown("Re-Liquidación de Recibos. Terminada."));
}

// Reloading takes the employee's current data into the receipt and marks the period changed.
// Cancelling the receipt then puts back the name the receipt had.
TEST_F(ReceiptWindowTest, EmployeeDataReloadedAndCancelledAgain) {
  Sj01 t;
  std::string reloaded, afterCancel;
  bool changed = false;
  inPeriod(t, [&] {
    Row nuevo;
    nuevo.set("Nom", "Perez Juan Manuel");
    WhereMap uno;
    uno.set("Cod", 1);
    // The employee's file changes after the period was loaded, so only Recarga can bring the new
    // name.
    ASSERT_TRUE(SQLUPDATE("Temple", nuevo, uno));
    inReceipt(t, 1, [&] {
      kit::doMethod(kRecibo, "Recarga", "Click");
      reloaded = text(kRecibo, "L_Nombre");
      // lModif is read before cancelling, because cancelling undoes the reload.
      changed = t.run.lModif;
      ui.answer(kit::MsgAnswer::Yes);
      kit::sendKey(kRecibo, "Grid_2", "Esc");
    });
    // Cancelling restores the name stored with the receipt, not the one now in the file.
    afterCancel = t.run.aRecibos()[0].Nom;
  });
  EXPECT_EQ(reloaded, "Legajo-Ap. y Nombres: 1-Perez Juan Manuel");
  EXPECT_TRUE(changed);
  EXPECT_EQ(afterCancel, "Perez Juan");
}

// A line's calculation detail exists only after the line has been evaluated in this window. Before
// that, the dialog says it must be recalculated.
TEST_F(ReceiptWindowTest, ExplanationOfALineBeforeAndAfterItsEvaluation) {
  Sj01 t;
  std::vector<std::string> titles, texts;
  inPeriod(t, [&] {
    inReceipt(t, 1, [&] {
      // Each read queues the reading and closing of the detail dialog, then opens it with Detalle.
      auto read = [&] {
        whenActive([&] {
          titles.push_back(kit::getWindowProperty("Form_DetalleDelCalculo", "Caption").text());
          texts.push_back(text("Form_DetalleDelCalculo", "DetalleCalculo"));
          kit::release("Form_DetalleDelCalculo");
        });
        kit::doMethod(kRecibo, "Detalle", "Click");
      };
      kit::setValue(kRecibo, "Grid_2", 1);
      read();
      // Twenty days re-evaluate Basico: 3000 / 30 x 20 = 2000, the result the second detail must
      // show.
      kit::setValue(kRecibo, "DiasTra", 20);
      // The row is selected again, so that Detalle refers to the Basico line after the new
      // evaluation.
      kit::setValue(kRecibo, "Grid_2", 1);
      read();
    });
  });
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(titles[0], "Detalle del Cálculo del Concepto: 1 - Basico");
  EXPECT_EQ(texts[0], "Para mostrar el detalle debe recalcular el concepto ó el recibo completo.");
  EXPECT_NE(texts[1], texts[0]);
  EXPECT_NE(texts[1].find("Resultado del Concepto: 2.000,00"), std::string::npos) << texts[1];
}

// Sorting the receipts keeps the same receipt selected in the grid at its new row, and stores the
// chosen order in the application settings.
TEST_F(ReceiptWindowTest, ReceiptOrderKeepsTheSelectedReceipt) {
  Sj01 t;
  std::vector<std::string> names;
  std::string periodTotal;
  int selected = 0, deleted = 0;
  inPeriod(t, [&] {
    kit::setValue(t.cFormDatos, "Grid_1", 1);  // Perez Juan, receipt 1
    t.Ordena(1);
    for (const ReceiptHeader& h : t.run.aRecibos()) names.push_back(h.Nom);
    // Perez Juan moves from row 1 to row 2 after the sort by name, and the grid must follow it.
    selected = static_cast<int>(kit::getValue(t.cFormDatos, "Grid_1").number());
    // Delete on the receipts grid deletes the selected receipt.
    kit::setValue(t.cFormDatos, "Tab_1", 2);
    kit::setFocus(t.cFormDatos, "Grid_1");
    ui.answer(kit::MsgAnswer::Yes);
    kit::sendKey(t.cFormDatos, "Grid_1", "Del");
    // Index 1 is Perez Juan in the new order, so the delete applied to the selected receipt and
    // not to the row it had.
    deleted = t.run.aRecibos()[1].nBaja;
    periodTotal = text(t.cFormDatos, "LL_TOTAL");
  });
  EXPECT_EQ(names, (std::vector<std::string>{"Gomez Ana", "Perez Juan", "Ruiz Eva"}));
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(deleted, 1);
  // The deleted receipt leaves the total: 18300 - 3100 = 15200.
  EXPECT_EQ(periodTotal, "15.200,00");
  EXPECT_EQ(oApp().nOrdenRec, 1);
}

// A receipt names its health-insurance fund from the list that comes with the program: the
// receipt window as "Obra Social: " + the code in its six digits + "-" + the name; the drawn
// receipt the whole name, in lower case as every name longer than 30 letters prints; a
// pre-printed layout the code in its six digits.
TEST_F(ReceiptWindowTest, TheHealthInsuranceFundIsNamedFromTheInstalledList) {
  // This loads the list of funds that comes with the program, which gives the names looked up by
  // code.
  ASSERT_TRUE(fillReferenceTable("ObraSoc"));
  // One code fills all six digits and one is short, so the padding to "000208" is exercised.
  ASSERT_TRUE(SQLEXEC("MRec", "UPDATE MRec SET CodObra = 126205 WHERE Legajo = 1", "actualizar"));
  ASSERT_TRUE(SQLEXEC("MRec", "UPDATE MRec SET CodObra = 208 WHERE Legajo = 2", "actualizar"));
  rdtest::FakePrintSystem printers;
  installPeriodPrintouts();
  std::string first, second, preprintedCode;
  Sj01 t;
  inPeriod(t, [&] {
    inReceipt(t, 1, [&] { first = text(kRecibo, "L_ObraSoc"); });
    inReceipt(t, 2, [&] { second = text(kRecibo, "L_ObraSoc"); });
    // Item 40 of the printout variables gives the fund code for a pre-printed layout, read from
    // receipt 2's values.
    preprintedCode = receiptVariableText(40, VariablesRecibo(t.run.aRecibos()[1], {}), nullptr);
    // This scripts the print dialog for employee 1 only, to a PDF file, so that the text searched
    // below comes from that one receipt.
    whenActive([] {
      kit::setValue(Sj01ImprimeRecibo::kForm, "dLeg", 1);
      kit::setValue(Sj01ImprimeRecibo::kForm, "hLeg", 1);
      kit::setValue(Sj01ImprimeRecibo::kForm, "CKB_Pdf", true);
      kit::doMethod(Sj01ImprimeRecibo::kForm, "Confirma", "Click");
      kit::release(Sj01ImprimeRecibo::kForm);
    });
    kit::doMethod(t.cFormDatos, "Impresion", "Click", {5});  // drawn on blank paper
  });
  EXPECT_EQ(first, "Obra Social: 126205-O.S.DE LOS EMPLEADOS DE COMERCIO Y ACTIVIDADES CIVILES");
  EXPECT_EQ(second,
            "Obra Social: 000208-O.S.DEL PERSONAL DE LA INDUSTRIA GRAFICA DE LA PROVINCIA DE "
            "CORDOBA");
  EXPECT_EQ(preprintedCode, "000208");
  ASSERT_EQ(printers.opened.size(), 1u);
  // The PDF text is taken from an external command's output. The lower-case name must appear in
  // it, because the name is longer than 30 letters.
  const std::string pdf =
      rdtest::runCommand("pdftotext -enc UTF-8 '" + printers.opened[0] + "' -").output;
  EXPECT_NE(pdf.find("o.s.de los empleados de comercio y actividades civiles"), std::string::npos)
      << pdf;
}

using ReceiptOrderTest = PeriodsWindowTest;

// Every order of "&3.Orden" sorts by its key and keeps receipts of equal keys in the order they
// had, from the same starting order each time.
TEST_F(ReceiptOrderTest, EveryOrderSortsByItsKeyKeepingTiesInPlace) {
  // Receipts are built by hand with chosen ties: equal names, categories, sections, positions and
  // places. Only a sort that keeps ties in their starting order matches the expectations.
  struct Recibo {
    double legajo;
    const char *nom, *cat, *sec, *car, *lug;
    double nroRec;
  };
  const Recibo inicial[] = {{3, "Ruiz", "A", "Y", "P", "L1", 20},
                            {1, "Ruiz", "B", "X", "Q", "L2", 30},
                            {5, "Gomez", "A", "Y", "Q", "L1", 50},
                            {2, "Gomez", "A", "X", "P", "L1", 10},
                            {4, "Alba", "B", "X", "Q", "L2", 40}};
  // Each row lists the employee numbers in their expected order. For example, by category the A
  // receipts 3, 5 and 2 keep their starting order before the B receipts 1 and 4.
  const std::vector<double> expected[] = {
      {4, 5, 2, 3, 1},  // 1 name
      {1, 2, 3, 4, 5},  // 2 employee number
      {2, 3, 1, 4, 5},  // 3 receipt number
      {3, 5, 2, 1, 4},  // 4 category
      {1, 2, 4, 3, 5},  // 5 section
      {3, 2, 1, 5, 4},  // 6 position
      {3, 5, 2, 1, 4},  // 7 pay place
  };
  // Each order starts from a fresh Sj01 filled in the same starting order, so that no sort depends
  // on the one before it.
  for (int orden = 1; orden <= 7; ++orden) {
    Sj01 t;
    for (const Recibo& r : inicial) {
      ReceiptHeader h;
      h.Legajo = r.legajo;
      h.Nom = r.nom;
      h.cNomCat = r.cat;
      h.cNomSec = r.sec;
      h.cNomCar = r.car;
      h.cNomLug = r.lug;
      h.Nro_Rec = r.nroRec;
      t.run.aRecibos().push_back(h);
    }
    t.Ordena(orden);
    std::vector<double> legajos;
    for (const ReceiptHeader& h : t.run.aRecibos()) legajos.push_back(h.Legajo);
    EXPECT_EQ(legajos, expected[orden - 1]) << "order " << orden;
  }
}

// The receipt window takes the payment period from the field as typed in the period window, even
// before the period is saved.
TEST_F(ReceiptWindowTest, TheReceiptShowsThePaymentPeriodAsTypedBeforeTheSave) {
  Sj01 t;
  std::string periodo;
  inPeriod(t, [&] {
    kit::setValue(t.cFormDatos, "Per_Pago", "Junio 2024");
    inReceipt(t, 1, [&] { periodo = text(kRecibo, "L_PeriodoDePago"); });
  });
  EXPECT_EQ(periodo, "Período de Pago: Junio 2024");
}

// On a new period with no reference date, going on to the receipts shows a message instead of the
// employee filter. Once a date is set, the receipts page opens the filter.
TEST_F(ReceiptWindowTest, ReceiptsPageOfANewPeriodAsksForTheDateThenOffersTheEmployees) {
  Sj01 t;
  std::string noDate;
  bool filterWithoutDate = true, filterWithDate = false;
  // The outer script drives the periods list that New() opens. The inner one is queued before ALTA
  // and drives the new period's data window.
  whenActive([&] {
    whenActive([&] {
      const std::string w = t.cFormDatos;
      // F2 is pressed with no reference date typed yet. The message goes to L_Mensajes and
      // Form_Sel must not appear.
      kit::sendKey(w, "NomLiq", "F2");
      noDate = text(w, "L_Mensajes");
      filterWithoutDate = kit::windowExists("Form_Sel");
      kit::setValue(w, "Tab_1", 1);
      kit::setValue(w, "F_Ref", Date::fromYmd(2024, 6, 30));
      // This is queued before the tab change that should open the filter; it records that the
      // filter appeared and closes it.
      whenActive([&] {
        filterWithDate = kit::windowExists("Form_Sel");
        kit::release("Form_Sel");
      });
      kit::setValue(w, "Tab_1", 2);
      // Yes answers the question on leaving the new period, then Esc on the list closes the
      // windows opened by New().
      ui.answer(kit::MsgAnswer::Yes);
      kit::sendKey(w, "Grid_1", "Esc");
    });
    kit::doMethod(t.oForm, "ALTA", "Click");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_NE(noDate.find("Debe Ingresar una Fecha de Referencia"), std::string::npos) << noDate;
  EXPECT_FALSE(filterWithoutDate);
  EXPECT_TRUE(filterWithDate);
}

// ValidaConcepto decides whether a concept may stand on a receipt line. The cases cover
// duplicates, the line being modified, an unknown code and a periodicity that does not fit the
// employee.
TEST_F(ReceiptWindowTest, ConceptCheckForAReceipt) {
  Sj01 t;
  struct Case {
    double concep, legajo;
    int pos, key;
    bool ok;
  };
  std::vector<bool> results;
  const Case cases[] = {
      {500, 1, 0, 107, false},  // adding a concept the receipt has
      {500, 1, 2, 13, true},    // the line being modified itself
      {500, 1, 1, 13, false},   // another line has it
      {999, 1, 0, 107, false},  // unknown concept
      {700, 1, 0, 107, false},  // first-fortnight periodicity for a monthly employee
      {600, 1, 0, 107, true},   // a new concept of the receipt
  };
  inPeriod(t, [&] {
    // CargaRecibo loads employee 1's receipt, whose lines the duplicate checks compare against.
    CargaRecibo(t.run, 1);
    for (const Case& c : cases)
      results.push_back(t.ValidaConcepto(c.concep, c.legajo, c.pos, c.key));
    // Every receipt and line is cleared to check re-liquidation of an empty period: it must say
    // there are no receipts and must not claim to have finished.
    t.run.T2REC().clear();
    t.run.aRecibos().clear();
    t.run.aTmpRec().clear();
    t.ReLiquidaRecibos();
  });
  for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], cases[i].ok) << i;
  EXPECT_TRUE(shown("No hay Recibos en la Liquidación."));
  EXPECT_FALSE(shown("Re-Liquidación de Recibos. Terminada."));
}

// Alt+A opens the receipt window's menu bar. Its items call the handlers registered for their
// screens, and no control may be placed under the bar.
TEST_F(ReceiptWindowTest, MenuBarArchivosOpensWithAltAAndItsItemsOpenTheirScreens) {
  std::vector<std::string> opened;
  const char* const ids[] = {"Temple", "TablaFija:Provincias"};
  // Each handler records the caption it was opened with instead of opening a screen.
  for (const char* id : ids)
    registerMenuOption(id, [&opened](const std::string& caption) { opened.push_back(caption); });
  Sj01 t;
  double openOnAltA = -1;
  std::vector<std::string> overTheBar;
  inPeriod(t, [&] {
    inReceipt(t, 1, [&] {
      // Menu bars, status bars and timers are skipped. Any other control placed higher than the
      // bar's height would be hidden by it.
      for (const std::string& c : kit::controlNames(kRecibo)) {
        const auto kind = kit::controlKind(kRecibo, c);
        if (kind == kit::ControlKind::MenuBar || kind == kit::ControlKind::StatusBar ||
            kind == kit::ControlKind::Timer)
          continue;
        if (kit::getProperty(kRecibo, c, "Top").number() < kit::kMenuBarHeight)
          overTheBar.push_back(c);
      }
      kit::sendKey(kRecibo, "Grid_2", "Alt+A");
      openOnAltA = kit::getValue(kRecibo, "MenuPrincipal").number();
      kit::sendKey(kRecibo, "Grid_2", "Enter");  // its first item, "&Empleados y Familiares"
      kit::doMethod(kRecibo, "MenuPrincipal", "Click",
                    {1, 15, 4});  // "&Tablas Fijas"/"Pro&vincias"
    });
  });
  // The handlers are replaced with empty ones, because they capture `opened`, which goes out of
  // scope when the test ends.
  for (const char* id : ids) registerMenuOption(id, {});
  EXPECT_EQ(openOnAltA, 1);
  EXPECT_EQ(opened, (std::vector<std::string>{"Empleados y Familiares", "Provincias"}));
  // The front() call is only streamed when the list is not empty, since the message is built only
  // on failure.
  EXPECT_TRUE(overTheBar.empty()) << overTheBar.front();
}

}  // namespace
}  // namespace rd

// The period window evaluates and saves the amounts of the period's own reference date: an
// empty or mistyped date box never reaches a receipt, a period without a date evaluates nothing
// and says so in a box, and F10 saves the amounts of the date it saves. Its toolbar's drop-downs
// open with Alt and their number, and the receipt printing dialog's two PDF choices each have a
// letter of their own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "payroll/run/windows/run_windows_fixture.h"
#include "reports/menu/reports_menu.h"
#include "reports/receipts/receipt_printing.h"

namespace rd {
namespace {

constexpr const char* kSinFecha =
    "Debe Ingresar una Fecha de Referencia de la Liquidación en la Solapa: Datos";

// While `watching` holds, releases every window other than the browse and the period window,
// naming it in `opened` (a test must fail, not hang, on a window it did not expect).
struct WindowWatch {
  std::vector<std::string> opened;
  bool watching = true;
};

void closeOthers(std::shared_ptr<WindowWatch> watch) {
  kit::post(
      [watch] {
        if (!watch->watching) return;
        for (const std::string& w : kit::windowNames()) {
          if (w == "Form_Sj01" || w == "Form_Sj01_Child") continue;
          watch->opened.push_back(w);
          kit::release(w);
        }
        closeOthers(watch);
      },
      1);
}

// The monthly employee, whose concept history holds concept 1: the basic pay and 100 a year of
// seniority.
class PeriodReferenceDateTest : public PeriodsWindowTest {
 protected:
  void SetUp() override {
    PeriodsWindowTest::SetUp();
    monthlyEmployee();
    historyConcept(1, "Basico y Antiguedad", 1, "BASICO + ANTIGUEDAD * 100");
  }

  // A monthly permanent concept of type 1, of income-tax heading `gcias`, in employee 1's
  // concept history.
  static void historyConcept(int cod, const char* nom, int gcias, const char* formula) {
    insert("TConce", Row{{"Cod", cod},
                         {"Nom", nom},
                         {"TipCon", 1},
                         {"Gcias", gcias},
                         {"Period", 2},
                         {"Clase", 1},
                         {"IndRec", 1},
                         {"Formula", formula}});
    insert("HRec2", Row{{"Legajo", 1}, {"Concep", cod}, {"TipCon", 1}});
  }

  // Employee `legajo`'s situation of the month `periodo`: `dias` days worked, active.
  static void situation(const char* periodo, int legajo, double dias) {
    insert("MSitRev", Row{{"Periodo", periodo},
                          {"Legajo", legajo},
                          {"DiasTra", dias},
                          {"SitRev1", "1"},
                          {"IniRev1", "1"}});
  }

  static double total(Sj01& t) {
    return t.run.aRecibos().empty() ? -1 : t.run.aRecibos().front().Total;
  }

  static double storedTotal() {
    const ResultSet rows = SQLSELECT("MRec");
    return rows.size() == 1 ? rows.front().get("Total").number() : -1;
  }

  int toldNoDate() const {
    int n = 0;
    for (const auto& m : ui.messages)
      if (m.kind == kit::MsgKind::Stop && m.text == kSinFecha) ++n;
    return n;
  }
};

// Seniority of 4 years at 31-05-2024 gives 1400; with the date box emptied or mistyped the
// receipts are re-liquidated with the period's date still, and F10 stores 1400.
TEST_F(PeriodReferenceDateTest, AnEmptyOrMistypedDateBoxLeavesThePeriodsDateInForce) {
  Sj01 t;
  double chosen = 0, emptied = 0, mistyped = 0;
  bool closed = false;
  newPeriod(t, [&] {
    const std::string w = t.cFormDatos;
    kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
    chooseEveryone(t);
    chosen = total(t);
    kit::setValue(w, "F_Ref", Date());
    kit::doMethod(w, "Recibos", "Click", {8});  // "Re-liquida TODOS los Recibos"
    emptied = total(t);
    kit::setValue(w, "F_Ref", "31-13-2024");
    kit::doMethod(w, "Recibos", "Click", {11});  // "Carga Licencias ... y Re-liquida"
    mistyped = total(t);
    kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
    save(t);
    closed = !kit::windowExists(w);
  });
  EXPECT_EQ(chosen, 1400);
  EXPECT_EQ(emptied, 1400);
  EXPECT_EQ(mistyped, 1400);
  EXPECT_TRUE(closed);
  EXPECT_EQ(storedTotal(), 1400);
  EXPECT_EQ(toldNoDate(), 0);
}

// A period that never had a reference date evaluates nothing, whichever way into page 2's work
// the clerk takes, and a box tells him why; a receipt put in it keeps its amounts.
TEST_F(PeriodReferenceDateTest, APeriodWithoutADateEvaluatesNothingAndSaysSoInABox) {
  struct Entry {
    const char* name;
    std::function<void(const std::string&)> run;
  };
  auto item = [](const char* button, int n) {
    return [button, n](const std::string& w) { kit::doMethod(w, button, "Click", {n}); };
  };
  const std::vector<Entry> entries{
      {"F3", [](const std::string& w) { kit::sendKey(w, "NomLiq", "F3"); }},
      {"+", [](const std::string& w) { kit::sendKey(w, "NomLiq", "Num+"); }},
      {"Altas de Recibos", item("Recibos", 1)},
      {"Ingresa al Recibo", item("Recibos", 2)},
      {"Alta de conceptos a TODOS", item("Recibos", 4)},
      {"Re-liquida TODOS", item("Recibos", 8)},
      {"Recarga y Re-liquida", item("Recibos", 9)},
      {"Carga Licencias y Re-liquida", item("Recibos", 11)},
      {"Importar", [](const std::string& w) { kit::doMethod(w, "Importar", "Click"); }},
      {"Enter on a receipt",
       [](const std::string& w) {
         kit::setValue(w, "Tab_1", 2);
         kit::setValue(w, "Grid_1", 1);
         kit::sendKey(w, "Grid_1", "Enter");
       }},
  };
  Sj01 t;
  auto watch = std::make_shared<WindowWatch>();
  std::vector<int> told;
  std::vector<std::vector<std::string>> windows;
  double totalAfter = 0;
  std::size_t receipts = 0;
  newPeriod(t, [&] {
    closeOthers(watch);
    ReceiptHeader h;
    h.Legajo = 1;
    h.Nom = "Perez Juan";
    h.Nro_Rec = 1;
    h.Suj_Ret = h.Total = 1500;
    t.run.aRecibos().push_back(h);
    ConceptLinePtr line = newConceptLine();
    line->Legajo = 1;
    line->Concep = 1;
    line->TipCon = 1;
    line->Suj_Ret = 1500;
    t.run.aTmpRec().push_back(line);
    kit::gridRefresh(t.cFormDatos, "Grid_1", 1, 1, false);
    for (const Entry& e : entries) {
      const int before = toldNoDate();
      watch->opened.clear();
      e.run(t.cFormDatos);
      told.push_back(toldNoDate() - before);
      windows.push_back(watch->opened);
    }
    watch->watching = false;
    totalAfter = total(t);
    receipts = t.run.aRecibos().size();
  });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(told[i], 1) << entries[i].name;
    EXPECT_TRUE(windows[i].empty()) << entries[i].name << " opened " << windows[i].front();
  }
  EXPECT_EQ(totalAfter, 1500);
  EXPECT_EQ(receipts, 1u);
}

// A reference date changed after the receipts were evaluated: F10 saves the amounts of the new
// date, in a new period and in a saved period opened again.
TEST_F(PeriodReferenceDateTest, F10SavesTheAmountsOfTheDateItSaves) {
  Sj01 t;
  double before = 0;
  newPeriod(t, [&] {
    kit::setValue(t.cFormDatos, "F_Ref", Date::fromYmd(2024, 5, 31));
    chooseEveryone(t);
    before = total(t);
    kit::setValue(t.cFormDatos, "F_Ref", Date::fromYmd(2025, 5, 31));
    save(t);
  });
  EXPECT_EQ(before, 1400);
  EXPECT_EQ(storedTotal(), 1500);
  EXPECT_EQ(SQLSELECT("MRec").at(0).get("F_Ref").date(), Date::fromYmd(2025, 5, 31));

  Sj01 again;
  double opened = 0;
  inPeriod(again, [&] {
    opened = total(again);
    kit::setValue(again.cFormDatos, "F_Ref", Date::fromYmd(2026, 5, 31));
    save(again);
  });
  EXPECT_EQ(opened, 1500);
  EXPECT_EQ(storedTotal(), 1600);
  EXPECT_EQ(SQLSELECT("MLiq").at(0).get("F_Ref").date(), Date::fromYmd(2026, 5, 31));
}

// Keys pressed again while the receipts are made or re-liquidated (the loops let the windows
// repaint) start nothing: no second choice of the employees, no save, no leaving, no chooser
// under the loop.
TEST_F(PeriodReferenceDateTest, KeysPressedWhileTheReceiptsAreEvaluatedStartNothing) {
  constexpr int kEmpleados = 40;
  for (int cod = 2; cod <= kEmpleados; ++cod) {
    monthlyEmployee(cod, "Empleado " + std::to_string(cod));
    insert("HRec2", Row{{"Legajo", cod}, {"Concep", 1}, {"TipCon", 1}});
  }
  Sj01 t;
  int passes = 0;
  std::size_t chosen = 0, after = 0;
  bool stillOpen = false;
  std::vector<double> legajos;
  newPeriod(t, [&] {
    const std::string w = t.cFormDatos;
    kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
    // The keys go where the user's go: to the window on top, the chooser while it makes the
    // receipts, the period window while it re-liquidates them.
    ui.onEvents = [&] {
      ++passes;
      const std::string top = kit::activeWindow();
      for (const char* key : {"F2", "F3", "F10", "Esc"}) kit::sendKey(top, "", key);
    };
    untilLoopsPassEvents();
    chooseEveryone(t);
    chosen = t.run.aRecibos().size();
    untilLoopsPassEvents();
    kit::doMethod(w, "Recibos", "Click", {8});  // "Re-liquida TODOS los Recibos"
    ui.onEvents = nullptr;
    after = t.run.aRecibos().size();
    for (const ReceiptHeader& h : t.run.aRecibos()) legajos.push_back(h.Legajo);
    stillOpen = kit::windowExists(w);
  });
  EXPECT_GT(passes, 0);
  EXPECT_EQ(chosen, std::size_t{kEmpleados});
  EXPECT_EQ(after, std::size_t{kEmpleados});
  std::sort(legajos.begin(), legajos.end());
  EXPECT_EQ(std::adjacent_find(legajos.begin(), legajos.end()), legajos.end());
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(SQLSELECT("MRec").empty());
}

// --- Receipts out of date ----------------------------------------------------------------

// The printouts of the period window, captured: the total of the first receipt each printout
// read. The ones installed before come back when it goes.
class CapturedPrintouts {
 public:
  CapturedPrintouts() : before_(periodPrintouts()) {
    setPeriodPrintouts(
        {.receipts =
             [this](PayrollRunState& run) {
               return [this, &run](int) { printed.push_back(run.aRecibos().front().Total); };
             },
         .receiptList = [this](const std::vector<ReceiptHeader>& receipts,
                               const std::string&) { printed.push_back(receipts.front().Total); }});
  }
  ~CapturedPrintouts() { setPeriodPrintouts(before_); }
  std::vector<double> printed;

 private:
  PeriodPrintouts before_;
};

constexpr const char* kNotice = "Se re-liquidó 1 recibo ";

class ReceiptFreshnessTest : public PeriodReferenceDateTest {
 protected:
  // The stored amounts of every receipt and line, each column named with its value.
  static std::string storedAmounts() {
    std::string out;
    auto add = [&out](const ResultSet& rows) {
      for (const Row& r : rows) {
        for (const auto& [column, value] : r) out += column + "=" + describe(value) + " ";
        out += ";";
      }
    };
    add(SQLQUERY("MRec", "SELECT Legajo, Suj_Ret, Tot_Ret, Total FROM MRec ORDER BY Legajo"));
    add(SQLQUERY("MRec2",
                 "SELECT Legajo, Concep, Unidad, ValUni, Suj_Ret, Retenc FROM MRec2 ORDER BY "
                 "Legajo, Concep"));
    return out;
  }

  // The notices of receipts evaluated again that the status line showed.
  int notices() const {
    int n = 0;
    for (const std::string& text : ui.statusTexts)
      if (text.rfind("Se re-liquid", 0) == 0) ++n;
    return n;
  }

  // A new period of May 2024 with its receipt chosen: 1400.
  static void chooseInMay(Sj01& t) {
    kit::setValue(t.cFormDatos, "F_Ref", Date::fromYmd(2024, 5, 31));
    chooseEveryone(t);
  }

  // The same saved.
  void savedPeriod() {
    Sj01 t;
    newPeriod(t, [&] {
      chooseInMay(t);
      save(t);
    });
    ASSERT_EQ(storedTotal(), 1400);
  }
};

// A saved period opened, its date changed, the receipts put in another order, the date set back
// and F10: no stored amount changes, though the concept's formula has changed since (any
// evaluation would give another amount), and nothing says a receipt was evaluated.
TEST_F(ReceiptFreshnessTest, ADateChangedAndSetBackChangesNoStoredAmount) {
  savedPeriod();
  ASSERT_TRUE(SQLUPDATE("TConce", Row{{"Formula", "BASICO + ANTIGUEDAD * 200"}}, Row{{"Cod", 1}}));
  const std::string before = storedAmounts();
  ASSERT_NE(before.find("Total=1400 "), std::string::npos) << before;
  ui.hasStatusBar = true;
  Sj01 again;
  bool closed = false;
  inPeriod(again, [&] {
    const std::string w = again.cFormDatos;
    kit::setValue(w, "F_Ref", Date::fromYmd(2025, 5, 31));
    kit::doMethod(w, "Orden", "Click", {2});  // "Número de Legajo"
    kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
    save(again);
    closed = !kit::windowExists(w);
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(storedAmounts(), before);
  EXPECT_EQ(notices(), 0);
}

// A date changed, then a printout: the receipt is evaluated again first and the clerk told; the
// printout shows what F10 then saves, and F10 evaluates nothing more.
TEST_F(ReceiptFreshnessTest, EveryPrintoutShowsTheAmountsF10Saves) {
  CapturedPrintouts capture;
  ui.hasStatusBar = true;
  Sj01 t;
  std::string line;
  newPeriod(t, [&] {
    const std::string w = t.cFormDatos;
    chooseInMay(t);
    kit::setValue(w, "F_Ref", Date::fromYmd(2025, 5, 31));
    kit::doMethod(w, "Impresion", "Click", {1});  // "&Listado de los Recibos de la Liquidación"
    line = kit::getValue(w, "L_Mensajes").text();
    kit::setValue(w, "F_Ref", Date::fromYmd(2026, 5, 31));
    kit::doMethod(w, "Impresion", "Click", {5});  // "&Imprime Recibos Dibujados ..."
    save(t);
  });
  EXPECT_EQ(capture.printed, (std::vector<double>{1500, 1600}));
  EXPECT_EQ(line, std::string(kNotice) + "con la Fecha de Referencia 31-05-2025");
  EXPECT_EQ(storedTotal(), 1600);
  EXPECT_EQ(notices(), 2);
}

// Each header value the evaluation reads, changed after the receipt was evaluated, has it
// evaluated again before the printout; the other boxes, and a date its box refuses, do not.
TEST_F(ReceiptFreshnessTest, OnlyWhatTheEvaluationReadsIsWatched) {
  struct Case {
    const char* box;
    Value value;
    const char* why;  // nullptr: nothing is evaluated again
  };
  const std::vector<Case> cases{
      {"F_Pago", Date::fromYmd(2024, 6, 4), "con la Fecha de Pago 04-06-2024"},
      {"CKB_Ganancias", false, "con la liquidación fuera del cálculo de Ganancias"},
      {"CKB_MejRemSem", false, "con la liquidación fuera del cálculo del SAC"},
      {"NroLiq", 7, "con el Número de Liquidación 7"},
      {"CB_Per_Liq", 5, nullptr},
      {"NomLiq", "Aguinaldo", nullptr},
      {"CKB_HRec", false, nullptr},
      {"F_Ref", "31-13-2024", nullptr},
      {"F_Pago", "31-13-2024", nullptr},
  };
  for (const Case& c : cases) {
    CapturedPrintouts capture;
    Sj01 t;
    std::string line;
    newPeriod(t, [&] {
      const std::string w = t.cFormDatos;
      // A payment date in force, which a refused one must not replace.
      kit::setValue(w, "F_Pago", Date::fromYmd(2024, 6, 5));
      chooseInMay(t);
      // Any evaluation from here on gives 2000.
      for (const ConceptLinePtr& l : t.run.aTmpRec()) l->Formula = "2000";
      kit::setValue(w, c.box, c.value);
      kit::doMethod(w, "Impresion", "Click", {1});
      line = kit::getValue(w, "L_Mensajes").text();
    });
    EXPECT_EQ(capture.printed, std::vector<double>{c.why ? 2000.0 : 1400.0}) << c.box;
    if (c.why)
      EXPECT_EQ(line, std::string(kNotice) + c.why) << c.box;
    else
      EXPECT_NE(line.rfind("Se re-liquid", 0), 0u) << c.box << ": " << line;
  }
}

// --- What a change of the header re-reads --------------------------------------------------

// Employee 1's child is 17 at 31-05-2024 and 18 at 31-05-2025, and is deducted for the income
// tax: concept 1 pays 1000 and 100 per child under 18, concept 2 (an income-tax family heading)
// 10 per deducted child under 18. Employee 2's receipt has no lines.
class HeaderInForceTest : public ReceiptFreshnessTest {
 protected:
  void SetUp() override {
    ReceiptFreshnessTest::SetUp();
    ASSERT_TRUE(
        SQLUPDATE("TConce", Row{{"Formula", "1000 + HIJOSMENORES18 * 100"}}, Row{{"Cod", 1}}));
    historyConcept(2, "Hijos deducidos", 5, "HIJOSMENORES18 * 10");
    insert("TFamil", Row{{"Cod", 1},
                         {"Parent", 2},
                         {"F_Nac", Date::fromYmd(2007, 1, 15)},
                         {"F_Alta", Date::fromYmd(2007, 1, 15)},
                         {"DedGcias", true}});
    monthlyEmployee(2, "Zapata Ana");
  }

  // Employee 1's stored total in period `nroLiq`.
  static double storedTotalOf(double nroLiq) {
    const ResultSet rows =
        SQLQUERY("MRec", "SELECT Total FROM MRec WHERE NroLiq = ? AND Legajo = 1", {nroLiq});
    return rows.size() == 1 ? rows.front().get("Total").number() : -1;
  }
};

// A receipt made at 31-05-2024 (1110), the date changed to 31-05-2025: whichever way it is
// evaluated again, it counts the child at the new date and F10 stores 1000, what a period made
// at 31-05-2025 gives.
TEST_F(HeaderInForceTest, AReceiptEvaluatedAgainCountsTheFamilyAtTheDateInForce) {
  struct Way {
    const char* name;
    std::function<void(const std::string&)> run;  // after the date is changed, before F10
  };
  const std::vector<Way> ways{
      {"listing", [](const std::string& w) { kit::doMethod(w, "Impresion", "Click", {1}); }},
      {"F10 alone", [](const std::string&) {}},
      {"Re-liquida TODOS", [](const std::string& w) { kit::doMethod(w, "Recibos", "Click", {8}); }},
  };
  for (std::size_t i = 0; i < ways.size(); ++i) {
    CapturedPrintouts capture;
    Sj01 t;
    double made = 0, before = 0;
    newPeriod(t, [&] {
      chooseInMay(t);
      made = total(t);
      kit::setValue(t.cFormDatos, "F_Ref", Date::fromYmd(2025, 5, 31));
      ways[i].run(t.cFormDatos);
      before = total(t);
      save(t);
    });
    EXPECT_EQ(made, 1110) << ways[i].name;
    for (double printed : capture.printed) EXPECT_EQ(printed, 1000) << ways[i].name;
    if (i != 1) {
      EXPECT_EQ(before, 1000) << ways[i].name;
    }
    EXPECT_EQ(storedTotalOf(static_cast<double>(i + 1)), 1000) << ways[i].name;
  }
  Sj01 later;
  double madeLater = 0;
  newPeriod(later, [&] {
    kit::setValue(later.cFormDatos, "F_Ref", Date::fromYmd(2025, 5, 31));
    chooseEveryone(later);
    madeLater = total(later);
  });
  EXPECT_EQ(madeLater, 1000);
}

// A saved period opened: the date changed and printed twice, set back and printed, then F10.
// Each change is told once, counting the one receipt evaluated (not the one without lines), and
// names the date in force, the one set back too; the family follows the date both ways.
TEST_F(HeaderInForceTest, EachChangeIsToldOnceAndNamesTheDateInForce) {
  Sj01 made;
  newPeriod(made, [&] {
    chooseInMay(made);
    save(made);
  });
  ASSERT_EQ(storedTotalOf(1), 1110);
  ASSERT_EQ(count("MRec"), 2);
  CapturedPrintouts capture;
  ui.hasStatusBar = true;
  Sj01 t;
  std::string changed, setBack;
  inPeriod(t, [&] {
    const std::string w = t.cFormDatos;
    kit::setValue(w, "F_Ref", Date::fromYmd(2025, 5, 31));
    kit::doMethod(w, "Impresion", "Click", {1});  // "&Listado de los Recibos de la Liquidación"
    changed = kit::getValue(w, "L_Mensajes").text();
    kit::doMethod(w, "Impresion", "Click", {5});  // "&Imprime Recibos Dibujados ..."
    kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
    kit::doMethod(w, "Impresion", "Click", {1});
    setBack = kit::getValue(w, "L_Mensajes").text();
    save(t);
  });
  EXPECT_EQ(capture.printed, (std::vector<double>{1000, 1000, 1110}));
  EXPECT_EQ(changed, "Se re-liquidó 1 recibo con la Fecha de Referencia 31-05-2025");
  EXPECT_EQ(setBack, "Se re-liquidó 1 recibo con la Fecha de Referencia 31-05-2024");
  EXPECT_EQ(notices(), 2);
  EXPECT_EQ(storedTotalOf(1), 1110);
}

// --- A save that evaluates nothing ----------------------------------------------------------

// The rows of a table in storage order, as text, without the columns in `skip`.
std::string rowsOf(const char* table, const std::set<std::string>& skip = {}) {
  std::string out;
  for (const Row& r :
       SQLQUERY(table, std::string("SELECT rowid, * FROM \"") + table + "\" ORDER BY rowid")) {
    for (const auto& [k, v] : r)
      if (skip.count(k) == 0) out += k + "=" + describe(v) + ";";
    out += "\n";
  }
  return out;
}

// Period 1 of May 2024 as older or hand-edited files hold it: employee 1's receipt row carries a
// date of another year, employee 2's none, employee 3's situation key is spelled "202405". Each
// has its situation of May 2024 stored (30 days); employee 1 has one of May 2023 too. The rows
// hold what a rewrite from memory would change: notes with blanks after them, no basic pay
// before the category's formula, no entry date.
class HandMadeRowsTest : public PeriodReferenceDateTest {
 protected:
  void SetUp() override {
    PeriodReferenceDateTest::SetUp();
    monthlyEmployee(2, "Gomez Ana");
    monthlyEmployee(3, "Lopez Luis");
    period(1, "Mayo 2024");
    for (int legajo = 1; legajo <= 3; ++legajo) {
      Row mrec{{"NroLiq", 1},       {"Legajo", legajo},  {"Per_Liq", 3},   {"Suj_Ret", 1400},
               {"Total", 1400},     {"Nro_Rec", legajo}, {"Basico", 1000}, {"CodSitu", 1},
               {"Notas", "Nota  "}, {"MJ", "M"}};
      if (legajo == 1) mrec.set("F_Ref", Date::fromYmd(2023, 5, 31));
      if (legajo == 3) mrec.set("F_Ref", Date::fromYmd(2024, 5, 31));
      insert("MRec", mrec);
      insert(
          "MRec2",
          Row{{"NroLiq", 1}, {"Legajo", legajo}, {"Concep", 1}, {"TipCon", 1}, {"Suj_Ret", 1400}});
      situation(legajo == 3 ? "202405" : "2024 5", legajo, 30);
    }
    situation("2023 5", 1, 15);
    // Any evaluation from here on gives another amount.
    ASSERT_TRUE(SQLUPDATE("TConce", Row{{"Formula", "2000"}}, Row{{"Cod", 1}}));
  }

  // Opens the period, runs `touch` in its window and saves it with F10: no row of the receipts,
  // their lines, situations, history or employees changes, but for the receipts' columns in
  // `rewritten`, which become the header's.
  void savesKeepingEveryStoredValue(const std::function<void(const std::string&)>& touch,
                                    const std::set<std::string>& rewritten) {
    const std::string receipts = rowsOf("MRec", rewritten), lines = rowsOf("MRec2"),
                      situations = rowsOf("MSitRev"), history = rowsOf("HRec2"),
                      employees = rowsOf("Temple");
    Sj01 t;
    bool closed = false;
    inPeriod(t, [&] {
      touch(t.cFormDatos);
      save(t);
      closed = !kit::windowExists(t.cFormDatos);
    });
    ASSERT_TRUE(closed);
    EXPECT_EQ(rowsOf("MSitRev"), situations);
    EXPECT_EQ(rowsOf("MRec", rewritten), receipts);
    EXPECT_EQ(rowsOf("MRec2"), lines);
    EXPECT_EQ(rowsOf("HRec2"), history);
    EXPECT_EQ(rowsOf("Temple"), employees);
    const Row period = SQLSELECT("MLiq").at(0);
    for (const Row& r : SQLSELECT("MRec"))
      for (const std::string& column : rewritten)
        EXPECT_EQ(describe(r.get(column)), describe(period.get(column))) << column;
  }
};

// The rows keep their own dates: the declarations read them.
TEST_F(HandMadeRowsTest, F10WithNothingTouchedWritesNoRow) {
  savesKeepingEveryStoredValue([](const std::string&) {}, {});
}

// The rows take the new period type and the period's date. Employee 1's row moves to May 2024,
// which holds a situation of his already: that one stays.
TEST_F(HandMadeRowsTest, AChangedPeriodTypeReachesTheRowsAndChangesNothingElse) {
  savesKeepingEveryStoredValue([](const std::string& w) { kit::setValue(w, "CB_Per_Liq", 5); },
                               {"F_Ref", "Per_Liq"});
  EXPECT_NE(SQLSELECT("MLiq").at(0).get("Per_Liq").number(), 3);
}

// Period 1 of May 2024 whose one receipt row is dated 31-05-2023, its situation stored only under
// May 2023 (15 days); the pay is BASICO / 30 * DIASTRABMES, 500 for those days.
class HandMadeSituationTest : public PeriodReferenceDateTest {
 protected:
  void SetUp() override {
    PeriodReferenceDateTest::SetUp();
    ASSERT_TRUE(
        SQLUPDATE("TConce", Row{{"Formula", "BASICO / 30 * DIASTRABMES"}}, Row{{"Cod", 1}}));
    period(1, "Mayo 2024");
    insert("MRec", Row{{"NroLiq", 1},
                       {"Legajo", 1},
                       {"F_Ref", Date::fromYmd(2023, 5, 31)},
                       {"Per_Liq", 3},
                       {"Suj_Ret", 500},
                       {"Total", 500},
                       {"Nro_Rec", 1},
                       {"Basico", 1000},
                       {"CodSitu", 1},
                       {"MJ", "M"}});
    insert("MRec2",
           Row{{"NroLiq", 1}, {"Legajo", 1}, {"Concep", 1}, {"TipCon", 1}, {"Suj_Ret", 500}});
    situation("2023 5", 1, 15);
  }

  // The days worked the opened period shows; then `work` runs in its window and F10 saves it.
  double daysThenSave(const std::function<void(const std::string&)>& work) {
    Sj01 t;
    double days = -1;
    inPeriod(t, [&] {
      days = t.run.aRecibos().empty() ? -1 : t.run.aRecibos().front().DiasTra;
      work(t.cFormDatos);
      save(t);
    });
    return days;
  }

  // The days each month holds for employee 1, "2023 5=15;".
  static std::string situations() {
    std::string out;
    for (const Row& r :
         SQLQUERY("MSitRev", "SELECT Periodo, DiasTra FROM MSitRev ORDER BY Periodo"))
      out += r.get("Periodo").text() + "=" + describe(r.get("DiasTra")) + ";";
    return out;
  }
};

// F10 with nothing touched leaves the row and its days; the period opened again shows them, and
// its receipts evaluated again and saved pay the 15 days under the period's month and date.
TEST_F(HandMadeSituationTest, AnUntouchedF10KeepsTheDaysTheEvaluationReads) {
  EXPECT_EQ(daysThenSave([](const std::string&) {}), 15);
  EXPECT_EQ(SQLSELECT("MRec").at(0).get("F_Ref").date(), Date::fromYmd(2023, 5, 31));
  EXPECT_EQ(situations(), "2023 5=15;");
  EXPECT_EQ(daysThenSave([](const std::string& w) {
              kit::doMethod(w, "Recibos", "Click", {8});  // "Re-liquida TODOS los Recibos"
            }),
            15);
  EXPECT_EQ(storedTotal(), 500);
  EXPECT_EQ(SQLSELECT("MRec").at(0).get("F_Ref").date(), Date::fromYmd(2024, 5, 31));
  EXPECT_EQ(situations(), "2023 5=15;2024 5=15;");
  EXPECT_EQ(daysThenSave([](const std::string&) {}), 15);
}

// A changed period type moves the row to the period's month, and its situation goes with it.
TEST_F(HandMadeSituationTest, ARowMovedByAChangedHeaderTakesItsSituationAlong) {
  EXPECT_EQ(daysThenSave([](const std::string& w) { kit::setValue(w, "CB_Per_Liq", 5); }), 15);
  EXPECT_EQ(SQLSELECT("MRec").at(0).get("F_Ref").date(), Date::fromYmd(2024, 5, 31));
  EXPECT_EQ(situations(), "2023 5=15;2024 5=15;");
  EXPECT_EQ(storedTotal(), 500);
  EXPECT_EQ(daysThenSave([](const std::string&) {}), 15);
}

// Period 1 of May 2024 with two receipts: employee 1's with its concept line, employee 2's
// without lines. May holds their situations (30 days; 20 days from the 11th for employee 2), and
// June holds one of 10 days for each, written by a period of June.
class MovedMonthSituationTest : public PeriodReferenceDateTest {
 protected:
  void SetUp() override {
    PeriodReferenceDateTest::SetUp();
    monthlyEmployee(2, "Gomez Ana");
    period(1, "Mayo 2024");
    for (int legajo = 1; legajo <= 2; ++legajo)
      insert("MRec", Row{{"NroLiq", 1},
                         {"Legajo", legajo},
                         {"F_Ref", Date::fromYmd(2024, 5, 31)},
                         {"Per_Liq", 3},
                         {"Nro_Rec", legajo},
                         {"Basico", 1000},
                         {"CodSitu", 1},
                         {"MJ", "M"}});
    insert("MRec2", Row{{"NroLiq", 1}, {"Legajo", 1}, {"Concep", 1}, {"TipCon", 1}});
    situation("2024 5", 1, 30);
    insert("MSitRev", Row{{"Periodo", "2024 5"},
                          {"Legajo", 2},
                          {"DiasTra", 20},
                          {"SitRev1", "13"},
                          {"IniRev1", "1"},
                          {"SitRev2", "1"},
                          {"IniRev2", "11"}});
    for (int legajo = 1; legajo <= 2; ++legajo) situation("2024 6", legajo, 10);
  }

  // Every stored situation by month and employee: "2024 5 1: 30 1/1 /;".
  static std::string situations() {
    std::string out;
    for (const Row& r : SQLQUERY("MSitRev",
                                 "SELECT Periodo, Legajo, DiasTra, SitRev1, IniRev1, SitRev2, "
                                 "IniRev2 FROM MSitRev ORDER BY Periodo, Legajo"))
      out += r.get("Periodo").text() + " " + describe(r.get("Legajo")) + ": " +
             describe(r.get("DiasTra")) + " " + r.get("SitRev1").text() + "/" +
             r.get("IniRev1").text() + " " + r.get("SitRev2").text() + "/" +
             r.get("IniRev2").text() + ";";
    return out;
  }
};

// The date moved to June: F10 writes each receipt's own situation under June, the one without
// lines as well as the one evaluated again, over the 10 days June held; May's stay.
TEST_F(MovedMonthSituationTest, EveryActiveReceiptWritesItsOwnSituationUnderTheNewMonth) {
  const std::string may = "2024 5 1: 30 1/1 /;2024 5 2: 20 13/1 1/11;";
  ASSERT_EQ(situations(), may + "2024 6 1: 10 1/1 /;2024 6 2: 10 1/1 /;");
  Sj01 t;
  bool closed = false;
  inPeriod(t, [&] {
    kit::setValue(t.cFormDatos, "F_Ref", Date::fromYmd(2024, 6, 30));
    save(t);
    closed = !kit::windowExists(t.cFormDatos);
  });
  ASSERT_TRUE(closed);
  EXPECT_EQ(situations(), may + "2024 6 1: 30 1/1 /;2024 6 2: 20 13/1 1/11;");
  for (const Row& r : SQLSELECT("MRec"))
    EXPECT_EQ(r.get("F_Ref").date(), Date::fromYmd(2024, 6, 30)) << describe(r.get("Legajo"));
}

// --- The keyboard --------------------------------------------------------------------------

// Keys typed at the keyboard pass the toolkit's shortcuts (the mnemonics) before they reach the
// focused control, as they do on a display.
void typeAlt(Qt::Key key) {
  QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
}

// The first item of the drop-down that `key` opens, closing it; "" when none opens.
std::string dropDownOf(Qt::Key key) {
  auto first = std::make_shared<std::string>();
  kit::post(
      [first] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          if (!menu->actions().empty()) *first = menu->actions().front()->text().toStdString();
          menu->close();
        }
      },
      50);
  typeAlt(key);
  QTest::qWait(200);
  return *first;
}

using PeriodWindowKeysTest = PeriodReferenceDateTest;

// Alt and the number of a drop-down open it; the pages keep F1 and F2.
TEST_F(PeriodWindowKeysTest, AltAndTheNumberOpenTheToolbarsDropDowns) {
  Sj01 t;
  std::vector<std::string> firstItems;
  int pageOnF2 = 0, pageOnF1 = 0;
  newPeriod(t, [&] {
    const std::string w = t.cFormDatos;
    kit::setFocus(w, "NomLiq");
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_5}) {
      firstItems.push_back(dropDownOf(key));
      kit::setFocus(w, "NomLiq");
    }
    kit::sendKey(w, "NomLiq", "F2");
    pageOnF2 = static_cast<int>(kit::getValue(w, "Tab_1").number());
    kit::sendKey(w, "Grid_1", "F1");
    pageOnF1 = static_cast<int>(kit::getValue(w, "Tab_1").number());
  });
  EXPECT_EQ(firstItems,
            (std::vector<std::string>{"&Altas de Recibos (+ ó F3)",
                                      "&Listado de los Recibos de la Liquidación",
                                      "Nombre del Empleado", "&Empleados y Familiares"}));
  EXPECT_EQ(pageOnF2, 2);
  EXPECT_EQ(pageOnF1, 1);
}

// The letter after "&" in a caption, upper-cased; 0 without one.
char mnemonicOf(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

// In every layout's "Impresión de Recibos" no other control shares the letter of either PDF
// choice, and Alt with each letter ticks its box (clearing the other).
TEST_F(PeriodWindowKeysTest, EachPdfChoiceOfTheReceiptPrintingHasALetterOfItsOwn) {
  installPeriodPrintouts();
  Sj01 t;
  std::vector<std::vector<std::string>> sharing(4);
  bool pdfOnAltA = false, eachOnAltR = false, pdfClearedByR = false;
  newPeriod(t, [&] {
    const std::string w = t.cFormDatos;
    kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
    t.run.aRecibos().push_back(ReceiptHeader{});  // page 2 opens no employee choice
    const std::string dlg = Sj01ImprimeRecibo::kForm;
    for (int item = 2; item <= 5; ++item) {  // pre-printed, Húsares 4121 and 4122, drawn
      whenActive([&, item, dlg] {
        const char letters[] = {
            mnemonicOf(kit::getProperty(dlg, "CKB_Pdf", "Caption").text()),
            mnemonicOf(kit::getProperty(dlg, "CKB_PdfPorRec", "Caption").text())};
        if (letters[0] == letters[1]) sharing[item - 2].push_back("CKB_Pdf and CKB_PdfPorRec");
        for (const std::string& c : kit::controlNames(dlg)) {
          const auto kind = kit::controlKind(dlg, c);
          if (kind != kit::ControlKind::Label && kind != kit::ControlKind::Button &&
              kind != kit::ControlKind::CheckBox)
            continue;
          const char m = mnemonicOf(kit::getProperty(dlg, c, "Caption").text());
          if (m != 0 && c != "CKB_Pdf" && c != "CKB_PdfPorRec" &&
              (m == letters[0] || m == letters[1]))
            sharing[item - 2].push_back(c);
        }
        if (item == 5) {
          kit::setFocus(dlg, "dLeg");
          typeAlt(Qt::Key_A);
          pdfOnAltA =
              QTest::qWaitFor([&] { return kit::getValue(dlg, "CKB_Pdf").logical(); }, 5000);
          typeAlt(Qt::Key_R);
          eachOnAltR =
              QTest::qWaitFor([&] { return kit::getValue(dlg, "CKB_PdfPorRec").logical(); }, 5000);
          pdfClearedByR = !kit::getValue(dlg, "CKB_Pdf").logical();
        }
        kit::release(dlg);
      });
      kit::doMethod(w, "Impresion", "Click", {item});
    }
  });
  for (std::size_t i = 0; i < sharing.size(); ++i)
    EXPECT_TRUE(sharing[i].empty()) << "layout " << i + 1 << ": " << sharing[i].front();
  EXPECT_TRUE(pdfOnAltA);
  EXPECT_TRUE(eachOnAltR);
  EXPECT_TRUE(pdfClearedByR);
}

}  // namespace
}  // namespace rd

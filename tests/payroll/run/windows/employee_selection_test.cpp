// Choosing the employees of a period: who is offered (exit dates around the reference date, pay
// modality by period type, ranges typed backwards), the chooser's panels, continuous receipt
// numbering over two rounds, and a period paid, saved and reopened through the windows.
#include <gtest/gtest.h>

#include "payroll/run/model/period_key.h"
#include "payroll/run/period_load.h"
#include "payroll/run/windows/employee_choice.h"
#include "payroll/run/windows/run_windows_fixture.h"

namespace rd {
namespace {

class EmployeeSelectionTest : public PeriodsWindowTest {
 protected:
  static void employee(double cod, const std::string& nom, const std::string& mj = "M",
                       Date egreso = {}, double codCon = 1) {
    insert("Temple", Row{{"Cod", cod},
                         {"Nom", nom},
                         {"MJ", mj},
                         {"F_Egr", egreso},
                         {"CodCon", codCon},
                         {"CodSitu", 1},
                         {"Cat", 1},
                         {"F_Ing", Date::fromYmd(2020, 3, 1)}});
  }
  static std::vector<double> codes(const ResultSet& rows) {
    std::vector<double> out;
    for (const Row& r : rows) out.push_back(r.get("Cod").number());
    return out;
  }
};

TEST_F(EmployeeSelectionTest, PayModalityByPeriodType) {
  struct Case {
    double perLiq;
    bool dayWage, monthly;
  };
  const Case cases[] = {{1, true, false}, {2, true, false},  {3, false, true},
                        {4, true, true},  {5, true, true},   {6, true, true},
                        {7, true, true},  {8, false, false}, {9, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(modalidadEnPeriodo(c.perLiq, "J"), c.dayWage) << c.perLiq;
    EXPECT_EQ(modalidadEnPeriodo(c.perLiq, "M"), c.monthly) << c.perLiq;
  }
  EXPECT_TRUE(modalidadEnPeriodo(9, "D"));
  EXPECT_TRUE(modalidadEnPeriodo(12, "A"));
}

TEST_F(EmployeeSelectionTest, CandidatesByExitDateRangesAndExistingReceipts) {
  employee(10, "Diez", "M", Date::fromYmd(2024, 5, 10));    // left in the reference month
  employee(20, "Veinte", "M", Date::fromYmd(2024, 4, 30));  // left the month before
  employee(30, "Treinta", "M", Date::fromYmd(2024, 6, 2));  // leaves later
  employee(40, "Cuarenta", "J");                            // day wage: not in "Mes"
  employee(50, "Cincuenta", "M", {}, 9);                    // agreement out of range
  employee(60, "Sesenta", "M");                             // outside the employee range
  employee(45, "Cuarenta y cinco", "M");                    // already has a receipt
  ReceiptHeaders recibos(1);
  recibos[0].Legajo = 45;
  const std::vector<RangoFiltro> rangos{{"Cod", 55, 10}, {"CodCon", 0, 5}};
  EXPECT_EQ(codes(candidatos(rangos, Date::fromYmd(2024, 5, 31), 3, recibos)),
            (std::vector<double>{10, 30}));  // sorted by name: "Diez", "Treinta"
}

// While the candidates load, the status bar names each one by number and name, a blank apart.
using CandidateStatusTest = EmployeeSelectionTest;

TEST_F(CandidateStatusTest, NumberAndNameAreABlankApart) {
  employee(2, "Perez Maria Laura");
  ui.hasStatusBar = true;
  ui.statusTexts.clear();
  candidatos({}, Date::fromYmd(2024, 5, 31), 3, {});
  EXPECT_EQ(ui.statusTexts, (std::vector<std::string>{"Cargando Legajo: 2 Perez Maria Laura"}));
}

TEST_F(EmployeeSelectionTest, ReceiptNumbersContinueOverTwoRoundsWithoutRepeats) {
  employee(1, "Uno");
  employee(2, "Dos");
  employee(3, "Tres");
  AppGral& app = oApp();
  app.lSigueNumeracion = true;
  app.nRecibo = 100;
  PayrollRunState st;
  st.header.F_Ref = Date::fromYmd(2024, 5, 31);
  agregaRecibos(st, {1, 99}, false, {});  // 99 is gone from Temple: no receipt, a number used
  agregaRecibos(st, {2, 3}, false, {});
  std::vector<double> numbers;
  for (const ReceiptHeader& h : st.aRecibos()) numbers.push_back(h.Nro_Rec);
  EXPECT_EQ(numbers, (std::vector<double>{101, 103, 104}));
  EXPECT_EQ(app.nRecibo, 104);
}

// The history, situations and family members are read once for the whole choice: each receipt
// must still get only its own employee's, and the lines stay in employee order whatever order
// the employees were chosen in.
TEST_F(EmployeeSelectionTest, EachReceiptGetsItsOwnHistorySituationsAndFamily) {
  for (double cod : {1, 2, 3, 4}) employee(cod, "Empleado " + std::to_string(int(cod)));
  for (double cod : {500, 501})
    insert("TConce", Row{{"Cod", cod}, {"TipCon", 1}, {"Period", 2}, {"Clase", 1}});
  insert("HRec2", Row{{"Legajo", 1}, {"Concep", 500}, {"Import", 10}});
  insert("HRec2", Row{{"Legajo", 1}, {"Concep", 501}, {"Import", 11}});
  insert("HRec2", Row{{"Legajo", 3}, {"Concep", 500}, {"Import", 30}});
  insert("HRec2", Row{{"Legajo", 4}, {"Concep", 501}, {"Import", 41}});
  period(1, "Abril");
  insert("MSitRev", Row{{"Periodo", periodoMes(Date::fromYmd(2024, 5, 31))},
                        {"Legajo", 2},
                        {"SitRev1", "13"},
                        {"IniRev1", "1"},
                        {"DiasTra", 12}});
  insert("MSitRev", Row{{"Periodo", periodoMes(Date::fromYmd(2024, 4, 30))},
                        {"Legajo", 1},
                        {"SitRev1", "5"},
                        {"DiasTra", 3}});
  insert("TFamil", Row{{"Cod", 3},
                       {"Parent", 1},
                       {"F_Nac", Date::fromYmd(1980, 1, 1)},
                       {"F_Alta", Date::fromYmd(2010, 1, 1)}});
  insert("TFamil", Row{{"Cod", 2},
                       {"Parent", 2},
                       {"F_Nac", Date::fromYmd(2015, 1, 1)},
                       {"F_Alta", Date::fromYmd(2015, 1, 1)}});
  PayrollRunState st;
  st.header.F_Ref = Date::fromYmd(2024, 5, 31);
  agregaRecibos(st, {3, 1}, true, {});
  agregaRecibos(st, {4, 2}, true, {});

  std::vector<std::pair<double, double>> lines;
  for (std::size_t i = 0; i < st.aTmpRec().size(); ++i) {
    const auto& l = st.aTmpRec()[i];
    lines.emplace_back(l->Legajo, l->Import);
    EXPECT_EQ(l->nPosTmp, static_cast<int>(i + 1));
  }
  EXPECT_EQ(lines, (std::vector<std::pair<double, double>>{{1, 10}, {1, 11}, {3, 30}, {4, 41}}));
  struct Expected {
    double legajo, diasTra, conyuge, hijos;
    const char* sitRev1;
  };
  // Employee 2 has the stored month's situation; 1 only an older month's, so the defaults.
  // History lines bring 30 days worked.
  const Expected expected[] = {
      {3, 30, 1, 0, " 1"}, {1, 30, 0, 0, " 1"}, {4, 30, 0, 0, " 1"}, {2, 12, 0, 1, "13"}};
  ASSERT_EQ(st.aRecibos().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const ReceiptHeader& h = st.aRecibos()[i];
    SCOPED_TRACE(h.Legajo);
    EXPECT_EQ(h.Legajo, expected[i].legajo);
    EXPECT_EQ(h.DiasTra, expected[i].diasTra);
    EXPECT_EQ(h.CONYUGE, expected[i].conyuge);
    EXPECT_EQ(h.HIJOS, expected[i].hijos);
    EXPECT_EQ(h.SitRev1, expected[i].sitRev1);
  }
}

TEST_F(EmployeeSelectionTest, TwoEmployeesPaidSavedAndReopenedThroughTheWindows) {
  employee(1, "Perez Juan");
  employee(2, "Gomez Ana");
  employee(3, "Ruiz Eva", "J");
  insert("TConce", Row{{"Cod", 500},
                       {"Nom", "Presentismo"},
                       {"TipCon", 1},
                       {"Period", 2},
                       {"Clase", 1},
                       {"IndRec", 1},
                       {"Formula", "IMPORTE"}});
  insert("HRec2", Row{{"Legajo", 1}, {"Concep", 500}, {"Import", 1234.5}});
  insert("HRec2", Row{{"Legajo", 2}, {"Concep", 500}, {"Import", 800}});
  Sj01 t;
  std::vector<double> offered, totals, reopened;
  std::string noneChosen, firstName, periodTotal;
  int gridRows = 0, selectedRow = 0;
  whenActive([&] {
    whenActive([&] {
      const std::string w = t.cFormDatos;
      kit::setValue(w, "NomLiq", "Mayo");
      kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
      whenActive([&] {
        kit::setValue("Form_Sel", "hLeg", 5);
        kit::setValue("Form_Sel", "dLeg", 0);
        whenActive([&] {
          offered = codes(t.aIzquierda);
          kit::sendKey("Form_SelEmple", "Grid_1", "F2");
          kit::sendKey("Form_SelEmple", "Grid_1", "F10");
        });
        kit::sendKey("Form_Sel", "dLeg", "F10");
      });
      kit::sendKey(w, "NomLiq", "F3");
      for (const ReceiptHeader& h : t.run.aRecibos()) totals.push_back(h.Total);
      // The receipts page shows the new receipts at once, from the first, with the totals.
      gridRows = static_cast<int>(kit::getProperty(w, "Grid_1", "ItemCount").number());
      selectedRow = static_cast<int>(kit::getValue(w, "Grid_1").number());
      firstName = kit::gridCellText(w, "Grid_1", 1, 3);
      periodTotal = kit::getValue(w, "LL_TOTAL").text();
      ui.answer(kit::MsgAnswer::Yes);
      kit::sendKey(w, "NomLiq", "F10");
    });
    kit::doMethod(t.oForm, "ALTA", "Click");
    openPeriod(t, [&] {
      for (const ReceiptHeader& h : t.run.aRecibos()) reopened.push_back(h.Total);
    });
  });
  t.New(true);
  EXPECT_EQ(offered, (std::vector<double>{2, 1}));  // "Gomez Ana", "Perez Juan"; no day wage
  EXPECT_EQ(totals, (std::vector<double>{800, 1234.5}));
  EXPECT_EQ(gridRows, 2);
  EXPECT_EQ(selectedRow, 1);
  EXPECT_EQ(firstName, "Gomez Ana");
  EXPECT_EQ(periodTotal, "2.034,50");
  EXPECT_EQ(count("MRec", " WHERE NroLiq = 1"), 2);
  EXPECT_EQ(reopened.size(), 2u);
  std::sort(reopened.begin(), reopened.end());
  EXPECT_EQ(reopened, (std::vector<double>{800, 1234.5}));
}

}  // namespace
}  // namespace rd

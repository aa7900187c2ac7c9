/*
 * Checks SqlPayrollHistory against rows inserted into the payroll tables by the RunTest fixture.
 * It covers employeeHistory's receipts, previous pay and situation months for one employee within
 * a month window, conceptLines between two reference dates, and categoryBasic by category code.
 * One test runs a ReceiptEvaluator over a PayrollRunState backed by the SQL source, so its
 * formulas read stored periods and scale tables. That test also shows the scale tables staying
 * cached in oApp() until both caches are cleared. The bounds tests pin down which months of
 * receipts and situations a receipt's history reaches.
 */
#include "payroll/concepts/sql_payroll_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "payroll/concepts/formula_line.h"
#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/run/run_fixture.h"

namespace rd {
namespace {

// Fixture that adds storedPeriod on top of RunTest's table inserts. Every period it writes belongs
// to employee 1 and concept 10, so tests tell rows apart by NroLiq, F_Ref and Suj_Ret.
class SqlHistoryTest : public RunTest {
 protected:
  // A stored period with one receipt of employee 1 and one line of concept 10.
  static void storedPeriod(double nroLiq, Date fRef, double perLiq, bool sac, double sujRet,
                           double agui = 0) {
    // The MRec row below carries no lMejRemSem, so the first test's checks on that flag depend on
    // this header row.
    insert("MLiq",
           Row{{"NroLiq", nroLiq}, {"F_Ref", fRef}, {"Per_Liq", perLiq}, {"lMejRemSem", sac}});
    // The receipt repeats the header's NroLiq, F_Ref and Per_Liq; the bounds tests select receipts
    // by this F_Ref, and Agui is 0 unless given.
    insert("MRec", Row{{"NroLiq", nroLiq},
                       {"Legajo", 1},
                       {"F_Ref", fRef},
                       {"Per_Liq", perLiq},
                       {"Suj_Ret", sujRet},
                       {"Agui", agui},
                       {"Total", sujRet * 0.83}});
    // One line per period, with the receipt's Suj_Ret, so line sums equal receipt amounts: periods
    // of 1000 and 2000 give the 3000 the evaluation test expects.
    insert("MRec2", Row{{"NroLiq", nroLiq}, {"Legajo", 1}, {"Concep", 10}, {"Suj_Ret", sujRet}});
  }
};

TEST_F(SqlHistoryTest, ReadsTheStoredHistoryOfOneEmployee) {
  storedPeriod(1, Date::fromYmd(2024, 1, 31), 3, true, 1000, 100);
  storedPeriod(2, Date::fromYmd(2024, 2, 29), 3, false, 2000);
  // Employee 9's receipt shares period 2; the size check of 2 below shows the history is filtered
  // by Legajo.
  insert(
      "MRec",
      Row{{"NroLiq", 2}, {"Legajo", 9}, {"F_Ref", Date::fromYmd(2024, 2, 29)}, {"Suj_Ret", 5555}});
  insert("Anter", Row{{"Legajo", 1}, {"AnioMes", "202312"}, {"SujRet", 700}, {"DiasTra", 30}});
  insert("MSitRev", Row{{"Legajo", 1}, {"Periodo", "2024 1"}, {"DiasTra", 31}});
  insert("TCat", Row{{"Cod", 4}, {"Nom", "Cajero"}, {"Importe", 2500.25}});

  SqlPayrollHistory source;
  // The window built from 29 Feb 2024 holds both January and February 2024, so both periods come
  // back in date order.
  EmployeeHistory h = source.employeeHistory(1, historyMonthsOf(Date::fromYmd(2024, 2, 29)));
  ASSERT_EQ(h.receipts.size(), 2u);
  EXPECT_EQ(h.receipts[0].F_Ref, Date::fromYmd(2024, 1, 31));
  EXPECT_TRUE(h.receipts[0].lMejRemSem);
  EXPECT_FALSE(h.receipts[1].lMejRemSem);
  EXPECT_DOUBLE_EQ(h.receipts[0].Agui, 100);
  ASSERT_EQ(h.previous.size(), 1u);
  EXPECT_EQ(h.previous[0].AnioMes, "202312");
  ASSERT_EQ(h.situations.size(), 1u);
  EXPECT_EQ(h.situations[0].Periodo, "2024 1");
  // Empty dates on both ends bring every line of employee 1 for concept 10, one per stored period
  // here.
  std::vector<StoredConceptLine> lines = source.conceptLines(1, 10, Date(), Date());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].F_Ref, Date::fromYmd(2024, 2, 29));
  EXPECT_DOUBLE_EQ(source.categoryBasic(4), 2500.25);
  // An unknown category code gives 0, not an error.
  EXPECT_DOUBLE_EQ(source.categoryBasic(5), 0);
}

// Runs three formulas over period 3 (March 2024) of employee 1, with the SQL source underneath the
// evaluator.
TEST_F(SqlHistoryTest, EvaluationReadsStoredPeriodsAndScaleTables) {
  storedPeriod(1, Date::fromYmd(2024, 1, 31), 3, true, 1000, 100);
  storedPeriod(2, Date::fromYmd(2024, 2, 29), 3, false, 2000);  // does not count for the SAC
  // Scale table 1 has steps starting at 0 and at 500; BASICO 800 falls in the step from 500, which
  // gives the expected 20.
  insert("Tablas", Row{{"Cod", 1}, {"Nom", "Escala"}, {"Tipo", 1}});
  insert("MovTab", Row{{"Cod", 1}, {"Cat", 0}, {"Desde", 0}, {"Valor", 10}});
  insert("MovTab", Row{{"Cod", 1}, {"Cat", 0}, {"Desde", 500}, {"Valor", 20}});

  PayrollRunState run;
  run.header.NroLiq = 3;
  run.header.F_Ref = Date::fromYmd(2024, 3, 31);
  run.header.lMejRemSem = false;
  ReceiptHeader header;
  header.Legajo = 1;
  // ESCALA(BASICO) looks up this 800.
  header.Basico = header.BasicoAnt = 800;
  run.aRecibos().push_back(header);
  // Each call appends a formula line for employee 1 in period 3 to T2REC and returns it, so its
  // Hab_Exe can be read after LiqFormulas.
  auto add = [&](double code, const char* formula) {
    ConceptLinePtr l = testing::formulaLine(1, code, 3, formula);
    run.T2REC().push_back(l);
    return l;
  };
  // Only period 1 is flagged lMejRemSem, so only its receipt feeds MEJREMSEM.
  ConceptLinePtr best = add(1, "MEJREMSEM");
  ConceptLinePtr scale = add(2, "ESCALA(BASICO)");
  ConceptLinePtr sum =
      add(3, "IMPORTEACUMULADOENTREFECHASDELCONCEPTO(10, '01-01-2024', '31-12-2024')");
  SqlPayrollHistory source;
  ReceiptEvaluator eval(run, source);
  eval.LiqFormulas();
  EXPECT_TRUE(eval.errors().empty());
  EXPECT_DOUBLE_EQ(best->Hab_Exe, 900);
  EXPECT_DOUBLE_EQ(scale->Hab_Exe, 20);
  // Both stored lines of concept 10 fall in 2024: 1000 + 2000 = 3000.
  EXPECT_DOUBLE_EQ(sum->Hab_Exe, 3000);
  // After evaluating, the scale tables are held in oApp().aSJ_Tablas, which is the cache the next
  // step clears.
  EXPECT_FALSE(oApp().aSJ_Tablas.empty());

  // The scale-table screen saves a change and empties the caches: the next evaluation reads
  // the tables again.
  ASSERT_TRUE(SQLEXEC("MovTab", "UPDATE MovTab SET Valor = 30 WHERE Desde = 500", "actualizar"));
  // Clearing both caches is what lets the second LiqFormulas see the updated Valor of 30.
  oApp().aSJ_Tablas.clear();
  oApp().aSJ_MovTab.clear();
  eval.LiqFormulas();
  EXPECT_DOUBLE_EQ(scale->Hab_Exe, 30);
}

using SqlHistoryBounds = SqlHistoryTest;

// Collects the receipts' periods and sorts them, so the comparisons don't depend on the order the
// query returns rows.
std::vector<double> periodsOf(const std::vector<StoredReceipt>& receipts) {
  std::vector<double> out;
  for (const StoredReceipt& r : receipts) out.push_back(r.NroLiq);
  std::sort(out.begin(), out.end());
  return out;
}

// A receipt of March 2024 reads the receipts from March 2023 (its twelve months before) to June
// 2024 (the end of its half-year) and the situations of January to June 2024; a reference date
// stored in another form than the program's comes along for the variables to judge; previous
// pay is read whole. Without months nothing but the previous pay is read.
TEST_F(SqlHistoryBounds, ReceiptsOfTheMonthsAReceiptCanUse) {
  // Dates on each side of each end of March 2024's window: 28 Feb 2023 and 1 Jul 2024 fall
  // outside, while 1 Mar 2023 and 30 Jun 2024 fall inside, so periods 2 and 3 are expected.
  const Date refs[] = {Date::fromYmd(2023, 2, 28), Date::fromYmd(2023, 3, 1),
                       Date::fromYmd(2024, 6, 30), Date::fromYmd(2024, 7, 1)};
  for (int i = 0; i < 4; ++i) storedPeriod(i + 1, refs[i], 3, true, 1000);
  // Employee 2's receipt sits inside the window but must not be read for employee 1.
  insert("MRec", Row{{"NroLiq", 9}, {"Legajo", 2}, {"F_Ref", Date::fromYmd(2024, 1, 31)}});
  // Period 5 is written through SQLEXEC with a day-first text date, and it still appears in the
  // expected {2, 3, 5}.
  ASSERT_TRUE(SQLEXEC(
      "MRec", "INSERT INTO MRec (NroLiq, Legajo, F_Ref) VALUES (5, 1, '31/12/2023')", "insertar"));
  // Situation months are stored in both the 'YYYY M' and 'YYYYMM' forms; only '2024 1' and '2024
  // 6' lie in January to June 2024.
  for (const char* periodo : {"2023 2", "202312", "2024 1", "2024 6", "2024 7"})
    insert("MSitRev", Row{{"Legajo", 1}, {"Periodo", periodo}, {"DiasTra", 30}});
  insert("Anter", Row{{"Legajo", 1}, {"AnioMes", "201901"}, {"SujRet", 5}});

  SqlPayrollHistory source;
  const EmployeeHistory h = source.employeeHistory(1, historyMonthsOf(Date::fromYmd(2024, 3, 31)));
  EXPECT_EQ(periodsOf(h.receipts), (std::vector<double>{2, 3, 5}));
  std::vector<std::string> periodos;
  for (const SituationMonth& s : h.situations) periodos.push_back(s.Periodo);
  EXPECT_EQ(periodos, (std::vector<std::string>{"2024 1", "2024 6"}));
  EXPECT_EQ(h.previous.size(), 1u);

  const EmployeeHistory none = source.employeeHistory(1, HistoryMonths());
  EXPECT_TRUE(none.receipts.empty());
  EXPECT_TRUE(none.situations.empty());
  EXPECT_EQ(none.previous.size(), 1u);
}

// Lines between dates are those of the employee's receipts dated in the range; from an empty
// date on every line comes, a line whose receipt is gone among them.
TEST_F(SqlHistoryBounds, LinesOfTheReceiptsDatedInTheRange) {
  // Three periods of employee 1, at the ends of June 2023, July 2023 and January 2024, with
  // amounts 100, 200 and 300 so each result shows which periods it holds.
  storedPeriod(1, Date::fromYmd(2023, 6, 30), 3, true, 100);
  storedPeriod(2, Date::fromYmd(2023, 7, 31), 3, true, 200);
  storedPeriod(3, Date::fromYmd(2024, 1, 31), 3, true, 300);
  // A line of period 4, which has no receipt; only the empty-date query returns it (400), and it
  // comes with an empty F_Ref.
  insert("MRec2", Row{{"NroLiq", 4}, {"Legajo", 1}, {"Concep", 10}, {"Suj_Ret", 400}});
  // Employee 3's line in period 2 (999) never shows, since lines are filtered by employee.
  insert("MRec2", Row{{"NroLiq", 2}, {"Legajo", 3}, {"Concep", 10}, {"Suj_Ret", 999}});

  SqlPayrollHistory source;
  auto amounts = [](const std::vector<StoredConceptLine>& lines) {
    std::vector<double> out;
    for (const StoredConceptLine& l : lines) out.push_back(l.Suj_Ret);
    std::sort(out.begin(), out.end());
    return out;
  };
  // 1 Jul to 31 Dec 2023 holds only the July receipt.
  EXPECT_EQ(
      amounts(source.conceptLines(1, 10, Date::fromYmd(2023, 7, 1), Date::fromYmd(2023, 12, 31))),
      (std::vector<double>{200}));
  // Both ends are inclusive: receipts dated exactly 30 Jun 2023 and 31 Jan 2024 are counted.
  EXPECT_EQ(
      amounts(source.conceptLines(1, 10, Date::fromYmd(2023, 6, 30), Date::fromYmd(2024, 1, 31))),
      (std::vector<double>{100, 200, 300}));
  const std::vector<StoredConceptLine> every = source.conceptLines(1, 10, Date(), Date());
  EXPECT_EQ(amounts(every), (std::vector<double>{100, 200, 300, 400}));
  EXPECT_TRUE(std::any_of(every.begin(), every.end(),
                          [](const StoredConceptLine& l) { return l.F_Ref.empty(); }));
}

}  // namespace
}  // namespace rd

// The months each history variable reads, through the statements that read them, and the
// history variables of a period that has no reference date yet.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/concepts/formula_line.h"
#include "payroll/concepts/memory_history.h"
#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/concepts/sql_payroll_history.h"
#include "payroll/run/model/period_key.h"
#include "payroll/run/run_fixture.h"

namespace rd {
namespace {

ReceiptHeader header(double legajo, double basico, double daysWorked) {
  ReceiptHeader h;
  h.Legajo = legajo;
  h.Basico = h.BasicoAnt = basico;
  h.MJ = "M";
  h.DiasTra = daysWorked;
  return h;
}

// A period whose reference date box is still empty (F3 works there before the date is typed):
// each history variable has no months to read. It is 0, not the basic pay, and the error list
// says why, once however many formulas name it; storage is not asked. The calendar variables of
// the date are 0 as DIASEM is, and the sum between dates gives what its dates give.
TEST(HistoryWithoutReferenceDate, EveryHistoryVariableIsZeroAndTheErrorListSaysWhy) {
  struct Case {
    const char* formula;
    double expected;
    const char* told;  // the variable the error list names, or null
  } cases[] = {
      {"MEJREMSEM", 0, "MEJREMSEM"},
      {"MEJREMCUATRIMESTRE", 0, "MEJREMCUATRIMESTRE"},
      {"MEJREMTRIMESTRE", 0, "MEJREMTRIMESTRE"},
      {"MESESTRABSEMESTRE", 0, "MESESTRABSEMESTRE"},
      {"DIASSITREVSEMESTRE", 0, "DIASSITREVSEMESTRE"},
      {"DIASSITREVCUATRIMESTRE", 0, "DIASSITREVCUATRIMESTRE"},
      {"DIASSITREVTRIMESTRE", 0, "DIASSITREVTRIMESTRE"},
      {"TOTSUJRETMESANTERIOR", 0, "TOTSUJRETMESANTERIOR"},
      {"MEJORSUELDOULTIMOS12MESES", 0, "MEJORSUELDOULTIMOS12MESES"},
      {"PROMSUJRETULT6MESES", 0, "PROMSUJRETULT6MESES"},
      {"DIASCUATRIMESTRE", 0, nullptr},
      {"DIASTRIMESTRE", 0, nullptr},
      // The receipt in evaluation (its date is empty, the earliest of all) and a stored line.
      {"IMPORTEACUMULADOENTREFECHASDELCONCEPTO(1, 'sin fecha', '31-12-2024')", 1000 + 300, nullptr},
  };
  for (const Case& c : cases) {
    PayrollRunState run;
    run.header.NroLiq = 7;
    run.header.lMejRemSem = true;  // the receipt's own pay counts for the bonus
    run.aRecibos().push_back(header(1, 1234, 30));
    testing::MemoryHistory history;
    EmployeeHistory& h = history.employees[1];
    StoredReceipt r;
    r.NroLiq = 3;
    r.F_Ref = Date::fromYmd(2024, 2, 29);
    r.Per_Liq = 3;
    r.lMejRemSem = true;
    r.Suj_Ret = r.Total = 5000;
    h.receipts = {r};
    h.previous = {{"202402", 700, 29}};
    h.situations = {{"2024 2", 29}};
    StoredConceptLine stored;
    stored.NroLiq = 3;
    stored.F_Ref = r.F_Ref;
    stored.Concep = 1;
    stored.Suj_Ret = 300;
    history.lines[1] = {stored};

    ConceptLinePtr pay = testing::formulaLine(1, 1, 1, "1000");
    ConceptLinePtr first = testing::formulaLine(1, 2, 3, c.formula);
    ConceptLinePtr second = testing::formulaLine(1, 3, 3, std::string(c.formula) + " + 0");
    run.T2REC() = {pay, first, second};
    ReceiptEvaluator eval(run, history);
    eval.LiqFormulas();

    EXPECT_DOUBLE_EQ(first->Hab_Exe, c.expected) << c.formula;
    EXPECT_DOUBLE_EQ(second->Hab_Exe, c.expected) << c.formula;
    EXPECT_EQ(history.historyReads, 0) << c.formula;
    std::vector<std::string> want;
    if (c.told)
      want.push_back(std::string("La Variable: ") + c.told +
                     " no se puede calcular sin la Fecha de Referencia de la Liquidación y vale "
                     "0. Ingrese la Fecha de Referencia en la Solapa: Datos");
    EXPECT_EQ(eval.errors(), want) << c.formula;
  }
}

// Each variable reads the stored receipts, employment situations and previous pay of its own
// months, whatever the months of the others: for each case the employee has a receipt of
// 1000 dated the first day of the first month the variable reads and one of 2000 dated the last
// day of the last, and receipts of 90000 and 80000 dated the day before and the day after (the
// situations of those months hold 10, 20, 900 and 800 days; the receipt in evaluation 15). Each
// receipt's period has another month as its reference date: the receipt's own date is the one
// that counts.
class HistoryMonthsRead : public RunTest {
 protected:
  double nroLiq_ = 0;

  void storedReceipt(double legajo, Date fRef, double amount, Date periodRef) {
    ++nroLiq_;
    insert("MLiq",
           Row{{"NroLiq", nroLiq_}, {"F_Ref", periodRef}, {"Per_Liq", 3}, {"lMejRemSem", true}});
    insert("MRec", Row{{"NroLiq", nroLiq_},
                       {"Legajo", legajo},
                       {"F_Ref", fRef},
                       {"Per_Liq", 3},
                       {"Suj_Ret", amount},
                       {"Total", amount}});
  }
  void situation(double legajo, Date month, double days) {
    insert("MSitRev", Row{{"Legajo", legajo}, {"Periodo", periodoMes(month)}, {"DiasTra", days}});
  }
};

TEST_F(HistoryMonthsRead, EachVariableReadsItsOwnMonths) {
  struct Case {
    const char* formula;
    Date fRef;
    int firstYear, firstMonth, lastYear, lastMonth;  // the months it reads
    double expected;
  } cases[] = {
      {"MEJREMSEM", Date::fromYmd(2024, 5, 15), 2024, 1, 2024, 6, 2000},
      {"MEJREMCUATRIMESTRE", Date::fromYmd(2024, 5, 15), 2024, 5, 2024, 8, 2000},
      {"MEJREMCUATRIMESTRE", Date::fromYmd(2024, 10, 31), 2024, 9, 2024, 12, 2000},
      {"MEJREMTRIMESTRE", Date::fromYmd(2024, 5, 15), 2024, 4, 2024, 6, 2000},
      {"MEJREMTRIMESTRE", Date::fromYmd(2024, 8, 31), 2024, 7, 2024, 9, 2000},
      // July, December and August, the reference month.
      {"MESESTRABSEMESTRE", Date::fromYmd(2024, 8, 31), 2024, 7, 2024, 12, 3},
      {"DIASSITREVSEMESTRE", Date::fromYmd(2024, 5, 15), 2024, 1, 2024, 6, 10 + 20 + 15},
      // May is the reference month: its days are the receipt's.
      {"DIASSITREVCUATRIMESTRE", Date::fromYmd(2024, 5, 15), 2024, 5, 2024, 8, 15 + 20},
      {"DIASSITREVTRIMESTRE", Date::fromYmd(2024, 8, 31), 2024, 7, 2024, 9, 10 + 20 + 15},
      {"DIASSITREVTRIMESTRE", Date::fromYmd(2024, 11, 30), 2024, 10, 2024, 12, 10 + 20 + 15},
      {"TOTSUJRETMESANTERIOR", Date::fromYmd(2024, 3, 10), 2024, 2, 2024, 2, 1000 + 2000},
      {"MEJORSUELDOULTIMOS12MESES", Date::fromYmd(2024, 3, 10), 2023, 3, 2024, 2, 2000},
      {"PROMSUJRETULT6MESES", Date::fromYmd(2024, 3, 10), 2023, 9, 2024, 2, 1500},
  };
  SqlPayrollHistory history;
  double legajo = 0;
  for (const Case& c : cases) {
    ++legajo;
    const Date first = Date::fromYmd(c.firstYear, c.firstMonth, 1);
    const Date last =
        Date::fromYmd(c.lastYear, c.lastMonth, Date::daysInMonth(c.lastYear, c.lastMonth));
    const Date before = first.addDays(-1), after = last.addDays(1);
    storedReceipt(legajo, first, 1000, before);
    storedReceipt(legajo, last, 2000, after);
    storedReceipt(legajo, before, 90000, first);
    storedReceipt(legajo, after, 80000, last);
    situation(legajo, first, 10);
    situation(legajo, last, 20);
    situation(legajo, before, 900);
    situation(legajo, after, 800);

    PayrollRunState run;
    run.header.NroLiq = 99;
    run.header.F_Ref = c.fRef;
    run.header.lMejRemSem = false;
    run.aRecibos().push_back(header(legajo, 1234, 15));
    ConceptLinePtr l = testing::formulaLine(legajo, 1, 3, c.formula);
    run.T2REC() = {l};
    ReceiptEvaluator eval(run, history);
    eval.LiqFormulas();
    EXPECT_DOUBLE_EQ(l->Hab_Exe, c.expected) << c.formula << " " << c.fRef.dmy();
    EXPECT_TRUE(eval.errors().empty()) << c.formula;
  }
}

}  // namespace
}  // namespace rd

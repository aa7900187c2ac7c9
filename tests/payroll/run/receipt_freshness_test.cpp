#include "payroll/run/model/receipt_freshness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rd {
namespace {

PeriodHeader mayo() {
  PeriodHeader h;
  h.NroLiq = 5;
  h.F_Ref = Date::fromYmd(2024, 5, 31);
  h.F_Pago = Date::fromYmd(2024, 6, 4);
  return h;
}

// A period of `n` receipts of a line each, evaluated with May's header.
PayrollRunState evaluatedPeriod(int n) {
  PayrollRunState st;
  st.header = mayo();
  for (int i = 1; i <= n; ++i) {
    ReceiptHeader h;
    h.Legajo = i;
    h.evaluadoCon = evaluationInputsOf(st.header);
    st.aRecibos().push_back(h);
    ConceptLinePtr line = newConceptLine();
    line->Legajo = i;
    st.aTmpRec().push_back(line);
  }
  return st;
}

// Each header value the evaluation reads makes every receipt out of date, and the notice names
// it; the others make none. A value changed and set back makes none.
TEST(ReceiptFreshnessTest, OnlyTheValuesTheEvaluationReadsMakeAReceiptOutOfDate) {
  struct Case {
    const char* name;
    std::function<void(PeriodHeader&)> change;
    std::string notice;  // "" when no receipt is out of date
  };
  const std::vector<Case> cases{
      {"reference date", [](PeriodHeader& h) { h.F_Ref = Date::fromYmd(2024, 6, 30); },
       "Se re-liquidaron 3 recibos con la Fecha de Referencia 30-06-2024"},
      {"payment date", [](PeriodHeader& h) { h.F_Pago = Date(); },
       "Se re-liquidaron 3 recibos sin Fecha de Pago"},
      {"number", [](PeriodHeader& h) { h.NroLiq = 6; },
       "Se re-liquidaron 3 recibos con el Número de Liquidación 6"},
      {"SAC and income tax ticks",
       [](PeriodHeader& h) {
         h.lMejRemSem = false;
         h.lGanancias = false;
       },
       "Se re-liquidaron 3 recibos con la liquidación fuera del cálculo del SAC y con la "
       "liquidación fuera del cálculo de Ganancias"},
      {"three at once",
       [](PeriodHeader& h) {
         h.F_Ref = Date::fromYmd(2024, 6, 30);
         h.F_Pago = Date::fromYmd(2024, 7, 4);
         h.NroLiq = 6;
       },
       "Se re-liquidaron 3 recibos con la Fecha de Referencia 30-06-2024, con la Fecha de Pago "
       "04-07-2024 y con el Número de Liquidación 6"},
      {"set back",
       [](PeriodHeader& h) {
         h.F_Ref = Date::fromYmd(2025, 5, 31);
         h.F_Ref = Date::fromYmd(2024, 5, 31);
       },
       ""},
      {"period type, description, history tick and wage-book data",
       [](PeriodHeader& h) {
         h.Per_Liq = 5;
         h.NomLiq = "Aguinaldo";
         h.Per_Pago = "Junio";
         h.HRec = false;
         h.FRubrica = Date::fromYmd(2024, 7, 1);
         h.lAsiento = true;
       },
       ""},
  };
  for (const Case& c : cases) {
    PayrollRunState st = evaluatedPeriod(3);
    c.change(st.header);
    const StaleReceipts stale = staleReceipts(st);
    if (c.notice.empty()) {
      EXPECT_TRUE(stale.positions.empty()) << c.name;
    } else {
      EXPECT_EQ(stale.positions, (std::vector<int>{1, 2, 3})) << c.name;
      EXPECT_EQ(reevaluatedNotice(stale), c.notice) << c.name;
    }
  }
}

// Only the receipts evaluated with other values are out of date; a deleted receipt, and one whose
// amounts were copied from another period and not evaluated here, never are.
TEST(ReceiptFreshnessTest, EachReceiptAnswersForTheValuesItWasEvaluatedWith) {
  PayrollRunState st = evaluatedPeriod(4);
  st.header.F_Ref = Date::fromYmd(2024, 6, 30);
  st.aRecibos()[0].evaluadoCon = evaluationInputsOf(st.header);  // evaluated since
  st.aRecibos()[1].nBaja = 1;
  st.aRecibos()[2].evaluadoCon.reset();  // copied
  const StaleReceipts stale = staleReceipts(st);
  EXPECT_EQ(stale.positions, std::vector<int>{4});
  EXPECT_EQ(reevaluatedNotice(stale),
            "Se re-liquidó 1 recibo con la Fecha de Referencia 30-06-2024");
}

// A notice names each changed value as it is now, so that a value set back reads as the one it
// is; the ticks say on which side of the calculation the period is.
TEST(ReevaluationNoticeTest, NamesTheValuesInForce) {
  struct Case {
    const char* name;
    std::function<void(PeriodHeader&)> evaluatedWith;  // what the receipts were evaluated with
    std::string notice;
  };
  const std::vector<Case> cases{
      {"date set back", [](PeriodHeader& h) { h.F_Ref = Date::fromYmd(2025, 5, 31); },
       "Se re-liquidaron 2 recibos con la Fecha de Referencia 31-05-2024"},
      {"payment date given", [](PeriodHeader& h) { h.F_Pago = Date(); },
       "Se re-liquidaron 2 recibos con la Fecha de Pago 04-06-2024"},
      {"ticks set again",
       [](PeriodHeader& h) {
         h.lMejRemSem = false;
         h.lGanancias = false;
       },
       "Se re-liquidaron 2 recibos con la liquidación en el cálculo del SAC y con la liquidación "
       "en el cálculo de Ganancias"},
  };
  for (const Case& c : cases) {
    PayrollRunState st = evaluatedPeriod(2);
    PeriodHeader before = st.header;
    c.evaluatedWith(before);
    for (ReceiptHeader& h : st.aRecibos()) h.evaluadoCon = evaluationInputsOf(before);
    EXPECT_EQ(reevaluatedNotice(staleReceipts(st)), c.notice) << c.name;
  }
}

// A receipt without lines is left as it is by the evaluation: it is never out of date, nor
// counted in the notice. One whose lines are all deleted is evaluated (its category formula).
TEST(ReevaluationNoticeTest, AReceiptWithoutLinesIsNeverOutOfDate) {
  PayrollRunState st = evaluatedPeriod(3);
  st.aTmpRec().erase(st.aTmpRec().begin() + 1);  // receipt 2's only line
  st.aTmpRec()[1]->nBaja = 1;                    // receipt 3's, deleted
  st.header.F_Ref = Date::fromYmd(2024, 6, 30);
  const StaleReceipts stale = staleReceipts(st);
  EXPECT_EQ(stale.positions, (std::vector<int>{1, 3}));
  EXPECT_EQ(reevaluatedNotice(stale),
            "Se re-liquidaron 2 recibos con la Fecha de Referencia 30-06-2024");
}

// What the save writes of a stored receipt that did not change: nothing while the header holds
// the period columns it was opened with, whatever month its situation was read from; else only
// those columns, and its situation when the row moves to another month than that one: under a
// changed date whatever the month holds, under a changed period type only when it holds none of
// the employee's.
TEST(UnchangedReceiptSaveTest, TakesItsSituationAlongOnlyWhenItsRowMovesMonth) {
  struct Case {
    const char* name;
    std::function<void(ReceiptHeader&, PeriodHeader&)> change;
    bool monthHoldsOne, onlyColumns, situation;
  };
  const auto otherYear = [](ReceiptHeader& h, PeriodHeader&) { h.mesSituacion = "2023 5"; };
  const auto june = [](ReceiptHeader&, PeriodHeader& p) { p.F_Ref = Date::fromYmd(2024, 6, 30); };
  const auto changed = [](ReceiptHeader& h, PeriodHeader&) { h.lModificado = true; };
  const std::vector<Case> cases{
      {"untouched", [](ReceiptHeader&, PeriodHeader&) {}, false, false, false},
      {"untouched, situation of another year", otherYear, false, false, false},
      {"period type", [](ReceiptHeader&, PeriodHeader& p) { p.Per_Liq = 5; }, false, true, false},
      {"date in the same month",
       [](ReceiptHeader&, PeriodHeader& p) { p.F_Ref = Date::fromYmd(2024, 5, 15); }, false, true,
       false},
      {"period type, situation of another year",
       [](ReceiptHeader& h, PeriodHeader& p) {
         h.mesSituacion = "2023 5";
         p.Per_Liq = 5;
       },
       false, true, true},
      {"period type, situation of another year, the month holds one",
       [](ReceiptHeader& h, PeriodHeader& p) {
         h.mesSituacion = "2023 5";
         p.Per_Liq = 5;
       },
       true, true, false},
      {"date in another month", june, false, true, true},
      {"date in another month, the month holds one", june, true, true, true},
      {"date in the same month, situation of another year, the month holds one",
       [](ReceiptHeader& h, PeriodHeader& p) {
         h.mesSituacion = "2023 5";
         p.F_Ref = Date::fromYmd(2024, 5, 15);
       },
       true, true, true},
      {"another month, no situation stored",
       [](ReceiptHeader& h, PeriodHeader& p) {
         h.mesSituacion.clear();
         p.F_Ref = Date::fromYmd(2024, 6, 30);
       },
       false, true, false},
      {"changed", changed, false, false, true},
      {"changed, the month holds one", changed, true, false, true},
  };
  for (const Case& c : cases) {
    PeriodHeader p = mayo();
    ReceiptHeader h;
    h.nGrabado = 1;
    h.filaGuardada = storedColumnsOf(p);
    h.mesSituacion = "2024 5";
    c.change(h, p);
    EXPECT_EQ(onlyPeriodColumnsToWrite(h, p), c.onlyColumns) << c.name;
    EXPECT_EQ(situationToWrite(h, p, c.monthHoldsOne), c.situation) << c.name;
  }
}

// The save writes an unchanged stored receipt again only when the header's period columns
// differ from those it was opened or last written under.
TEST(ReceiptFreshnessTest, AStoredRowIsOutOfDateWhenItsPeriodColumnsDiffer) {
  PeriodHeader h = mayo();
  ReceiptHeader stored;
  stored.nGrabado = 1;
  stored.filaGuardada = storedColumnsOf(h);
  ReceiptHeader added = stored;
  added.nGrabado = 0;
  EXPECT_FALSE(storedRowOutOfDate(stored, h));
  h.F_Pago = Date::fromYmd(2024, 6, 10);  // not a column of the receipt's row
  EXPECT_FALSE(storedRowOutOfDate(stored, h));
  h.Per_Liq = 5;
  EXPECT_TRUE(storedRowOutOfDate(stored, h));
  EXPECT_FALSE(storedRowOutOfDate(added, h));
  h.Per_Liq = mayo().Per_Liq;
  h.F_Ref = Date::fromYmd(2024, 6, 30);
  EXPECT_TRUE(storedRowOutOfDate(stored, h));
}

}  // namespace
}  // namespace rd

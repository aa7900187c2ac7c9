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

// A period of `n` receipts, each evaluated with May's header.
PayrollRunState evaluatedPeriod(int n) {
  PayrollRunState st;
  st.header = mayo();
  for (int i = 1; i <= n; ++i) {
    ReceiptHeader h;
    h.Legajo = i;
    h.evaluadoCon = evaluationInputsOf(st.header);
    st.aRecibos().push_back(h);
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
       "Se re-liquidaron 3 recibos con la nueva Fecha de Referencia"},
      {"payment date", [](PeriodHeader& h) { h.F_Pago = Date(); },
       "Se re-liquidaron 3 recibos con la nueva Fecha de Pago"},
      {"number", [](PeriodHeader& h) { h.NroLiq = 6; },
       "Se re-liquidaron 3 recibos con el nuevo Número de Liquidación"},
      {"SAC and income tax ticks",
       [](PeriodHeader& h) {
         h.lMejRemSem = false;
         h.lGanancias = false;
       },
       "Se re-liquidaron 3 recibos con la nueva opción de cálculo del SAC y la nueva opción de "
       "cálculo de Ganancias"},
      {"three at once",
       [](PeriodHeader& h) {
         h.F_Ref = Date::fromYmd(2024, 6, 30);
         h.F_Pago = Date::fromYmd(2024, 7, 4);
         h.NroLiq = 6;
       },
       "Se re-liquidaron 3 recibos con la nueva Fecha de Referencia, la nueva Fecha de Pago y el "
       "nuevo Número de Liquidación"},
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
  EXPECT_EQ(reevaluatedNotice(stale), "Se re-liquidó 1 recibo con la nueva Fecha de Referencia");
}

// The save writes an unchanged stored receipt again only when its row holds other period
// columns than the header's.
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

// A fixed company of a few hundred employees, evaluated and saved over two periods and a
// re-save, whose stored rows and line explanations must stay exactly what they were: any change
// of the evaluation or the save that alters a cent, a row or a text changes the digest.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/concepts/sql_payroll_history.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/period_load.h"
#include "payroll/run/period_save.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/run_fixture.h"

namespace rd {
namespace {

// Changing the count changes every stored row and explanation, and so the expected digest below.
constexpr int kEmployees = 300;

struct ConceptDef {
  double code, type;
  const char* formula;
  // Fields without a value in the table take these defaults; the table fills them in order, so
  // concept 4's trailing values set debit 5100, credit, cap and gcias 0, indRec 7, and mark both
  // quantity and unit as entered.
  double debit = 0, credit = 0, cap = 0, gcias = 0, indRec = 1;
  bool quantity = false, unit = false, proportion = false;
};

// Earnings on 5100, family allowances and exempt pay on 5150, deductions on 2100, employer
// contributions between 5200 and 2200, rounding on 5100.
const ConceptDef kConcepts[] = {
    {1, 1, "BASICO * DIASTRABMES / 30", 5100},
    {2, 1, "ROUND(TOTSUJRET * 0.0833, 2)", 5100},
    {3, 1, "BASICO * 0.01 * ANTIGUEDAD", 5100},
    {4, 1, "CANTIDAD * UNITARIO", 5100, 0, 0, 0, 7, true, true},
    {5, 1, "IMPORTE", 5100},
    {6, 1, "ESCALA(BASICO)", 5100},
    {7, 1, "TOTSUJRET * 0.05", 5100, 0, 0, 0, 1, false, false, true},
    {8, 1, "IIF(MENSUAL, 1000, 500)", 5100},
    {9, 1, "BASICO * 0.5", 5100, 0, 120000},
    {10, 1, "MAX(0, MIN(5000, BASICO * 0.03))", 5100},
    {11, 1, "IMPORTECONCEPTO(50) * 0.1", 5100},
    {12, 1, "INT(BASICO / 1000) * 10.5", 5100},
    {13, 1, "IIF(TOTSUJRET > 300000, TOTSUJRET * 0.02, 0)", 5100},
    {14, 1, "MEJREMSEM / 12", 5100},
    {15, 1, "TOTSUJRETMESANTERIOR * 0.001", 5100},
    {20, 2, "HIJOS * 1523.45", 5150},
    {21, 2, "CONYUGE * 800", 5150},
    {30, 3, "IMPORTE * 1.5", 5150},
    {31, 3, "DIATRABSEM * 10.01", 5150},
    {50, 3, "SUMAIMPORTECONCEPTOS({1,2,3}) * 0.01", 5150},
    {101, 4, "TOTSUJRET * 0.11", 0, 2100},
    {102, 4, "TOTSUJRET * 0.03", 0, 2100},
    {103, 4, "TOTSUJRET * 0.03", 0, 2100},
    {104, 5, "IIF(AFILIADO, TOTSUJRET * 0.025, 0)", 0, 2100},
    {105, 5, "REDONDEO(TOTREC * 0.001, 1)", 0, 2100},
    {106, 5, "HIJOS * 100", 0, 2100, 0, 5},
    {110, 6, "IMPORTE", 0, 2100},
    {120, 7, "TOTSUJRET * 0.18", 5200, 2200},
    {121, 8, "TOTSUJRET * 0.025", 5200, 2200},
    {900, 9, "IIF(INT(TOTREC) = TOTREC, 0, INT(TOTREC)+1-TOTREC)", 5100},
};

// The same numbers on every machine and every run.
class Numbers {
 public:
  // Each call advances a 64-bit linear congruential state, with unsigned overflow wrapping, and
  // returns its bits from 33 upward reduced to 0..bound-1; bound must be positive.
  int next(int bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(bound));
  }

 private:
  // Every Numbers starts from this seed, so each newPeriod call draws the same sequence: January
  // and February get the same pays, children and dates.
  std::uint64_t state_ = 20240131;
};

// Folds each byte into the hash with an xor and then a multiply, so any change of one character or
// of the order changes the result.
std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

// Adds to the fixture one value table, the concept list and kEmployees employees; each test builds
// periods on top of them.
class PeriodAtScale : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // Value table 1 with six rows of category, lower bound and value.
    insert("Tablas", Row{{"Cod", 1}, {"Nom", "Escala"}, {"Tipo", 1}});
    const double brackets[][3] = {{0, 0, 1000},      {0, 250000, 2500}, {2, 250000, 3100},
                                  {0, 400000, 4000}, {3, 400000, 4400}, {0, 600000, 7000}};
    for (const auto& b : brackets)
      insert("MovTab", Row{{"Cod", 1}, {"Cat", b[0]}, {"Desde", b[1]}, {"Valor", b[2]}});
    for (const ConceptDef& c : kConcepts)
      insert("TConce", Row{{"Cod", c.code},
                           {"Nom", "Concepto " + std::to_string(int(c.code))},
                           {"TipCon", c.type},
                           {"Period", 2},
                           {"Clase", 1},
                           {"IndRec", c.indRec},
                           {"ValGen", 10},
                           {"CtaDebe", c.debit},
                           {"CtaHaber", c.credit},
                           {"Tope", c.cap},
                           {"Gcias", c.gcias},
                           {"InfCan", c.quantity},
                           {"InfUni", c.unit},
                           {"Proporcionar", c.proportion},
                           {"Formula", c.formula}});
    // Employee e gets category 1 + e % 3: e=1 gives 2, e=2 gives 3, e=3 gives 1.
    for (int e = 1; e <= kEmployees; ++e)
      employee(e, "Empleado " + std::to_string(e), 1000, 1 + e % 3);
  }

  // A new period with every employee's receipt and lines, evaluated.
  PayrollRunState newPeriod(double nroLiq, Date fRef) {
    PayrollRunState st;
    st.header.NroLiq = nroLiq;
    st.header.NomLiq = "Periodo " + std::to_string(int(nroLiq));
    st.header.F_Ref = fRef;
    st.header.F_Pago = fRef.addDays(5);
    // Asks for the accounting entry, so a save also writes Asient and MovAsie, which storedRows
    // includes.
    st.header.lAsiento = true;
    Numbers n;
    ConceptTable conceptos;
    for (int e = 1; e <= kEmployees; ++e) {
      ReceiptHeader h;
      h.Legajo = e;
      h.Nom = "Empleado " + std::to_string(e);
      // Every receipt is marked changed, so the save writes all of them.
      h.lModificado = true;
      // Draws 0..499999 and 0..99 hundredths, so the basic pay lies from 150000.00 to 649999.99.
      // The draws come in a fixed order; moving or adding a next() call shifts every later value.
      h.Basico = h.BasicoAnt = 150000 + n.next(500000) + n.next(100) / 100.0;
      h.Cat = 1 + e % 3;
      if (h.Cat == 3) {
        h.cFormulaCat = "BASICO * 1.1";
        h.lActualizaCat = e % 2 == 0;
      }
      h.MJ = e % 5 == 0 ? "J" : "M";
      h.AfilSind = e % 2 == 1;
      h.HIJOS = h.GCIASHIJOS = n.next(4);
      h.CONYUGE = n.next(2);
      h.Hs_Jornada = e % 7 == 0 ? 4 : 0;
      h.DiasTra = e % 11 == 0 ? 20 : 30;
      // Days stop at 28, so each year and month draw gives a valid date.
      h.F_Ing = h.F_Rec = Date::fromYmd(2000 + n.next(24), 1 + n.next(12), 1 + n.next(28));
      h.CodSitu = " 1";
      h.SitRev1 = " 1";
      h.IniRev1 = " 1";
      h.Nro_Rec = e;
      st.aRecibos().push_back(h);
      for (const ConceptDef& c : kConcepts) {
        auto l = newConceptLine();
        l->Legajo = e;
        copiaDatosConcepto(*l, c.code, conceptos.find(c.code));
        // Only concepts 5, 30 and 110 take an entered amount, 0..9999.99. The conditional operator
        // draws only in that case, so the other concepts consume no numbers.
        l->Import = c.code == 5 || c.code == 30 || c.code == 110 ? n.next(1000000) / 100.0 : 0;
        l->Unidad = c.quantity ? n.next(4000) / 100.0 : 0;
        l->ValUni = c.unit ? n.next(500000) / 1000.0 : 0;
        st.aTmpRec().push_back(l);
      }
    }
    ordenaTmpRec(st.lists);
    evaluateAll(st);
    return st;
  }

  // Loads each receipt, evaluates its formulas and stores it back under its 1-based position. It
  // then appends the evaluator's errors and each line's "legajo/concept:detail" text.
  // explanations_ keeps growing across calls, so the digest covers all three evaluations of the
  // test.
  void evaluateAll(PayrollRunState& st) {
    SqlPayrollHistory history;
    ReceiptEvaluator evaluator(st, history);
    for (std::size_t i = 0; i < st.aRecibos().size(); ++i) {
      CargaRecibo(st, st.aRecibos()[i].Legajo);
      evaluator.LiqFormulas();
      GuardaRecibo(st, static_cast<int>(i + 1));
    }
    for (const std::string& e : evaluator.takeErrors()) explanations_ += "error:" + e + "\n";
    for (const auto& l : st.aTmpRec())
      explanations_ +=
          describe(Value(l->Legajo)) + "/" + describe(Value(l->Concep)) + ":" + l->cDetalle + "\n";
  }

  SaveResult save(PayrollRunState& st) {
    // Queues the Yes answer before the save asks its question.
    ui.answer(kit::MsgAnswer::Yes);
    return GuardaLiquidacion(st);
  }

  // Every stored row of the tables a save writes, as text in a fixed order; numbering columns
  // (row ids, AutoIncre) are left out, since only the rows themselves are the result.
  static std::string storedRows() {
    std::string out;
    for (const char* table :
         {"MLiq", "MRec", "MRec2", "HRec2", "MSitRev", "Licen", "Temple", "Asient", "MovAsie"}) {
      // Rows are sorted below, so the order in which the engine stores them does not change the
      // text.
      std::vector<std::string> rows;
      for (const Row& r : SQLQUERY(table, std::string("SELECT * FROM \"") + table + "\"")) {
        std::string text;
        for (const auto& [k, v] : r)
          if (k != "AutoIncre" && k != kNroReg) text += k + "=" + describe(v) + ";";
        rows.push_back(std::move(text));
      }
      std::sort(rows.begin(), rows.end());
      // Each table starts with its name and row count, so a lost or extra row shows even in an
      // otherwise empty table.
      out += std::string(table) + " " + std::to_string(rows.size()) + "\n";
      for (const std::string& r : rows) out += r + "\n";
    }
    return out;
  }

  std::string explanations_;
};

TEST_F(PeriodAtScale, EvaluatedAndSavedRowsStayTheSame) {
  PayrollRunState january = newPeriod(1, Date::fromYmd(2024, 1, 31));
  ASSERT_EQ(save(january), SaveResult::Saved);
  PayrollRunState february = newPeriod(2, Date::fromYmd(2024, 2, 29));
  ASSERT_EQ(save(february), SaveResult::Saved);

  // January reopened: one receipt deleted, every tenth employee's entered amount changed.
  PayrollRunState again;
  // Marks the period as one already stored, so the save takes the path that updates it.
  again.lNueva = false;
  again.header.NroLiq = 1;
  again.header.F_Ref = Date::fromYmd(2024, 1, 31);
  again.header.lAsiento = true;
  // Uses the number January's save gave; front() needs that MLiq row to exist.
  again.nNroAut = SQLSELECT("MLiq", {"NroAut"}, Row{{"NroLiq", 1}}).front().get("NroAut").number();
  ASSERT_TRUE(CargaMovsLiq(again, 1, again.header.F_Ref));
  // The seventh loaded receipt and, in the loop, all of its lines are marked deleted and changed.
  again.aRecibos()[6].nBaja = 1;
  again.aRecibos()[6].lModificado = true;
  for (auto& l : again.aTmpRec()) {
    if (l->Legajo == again.aRecibos()[6].Legajo) {
      l->nBaja = 1;
      l->lModificado = true;
    }
    // Employees 10, 20, ... get 1234.56 more on concept 5 before the re-evaluation.
    if (l->Concep == 5 && static_cast<int>(l->Legajo) % 10 == 0) l->Import += 1234.56;
  }
  evaluateAll(again);
  ASSERT_EQ(save(again), SaveResult::Saved);

  const std::string rows = storedRows();
  const std::string digest =
      std::to_string(fnv1a(rows)) + "/" + std::to_string(fnv1a(explanations_));
  // With RD_SCALE_DUMP set, the rows and the explanations are written to that file, so a changed
  // digest can be traced to the rows that differ.
  if (const char* path = std::getenv("RD_SCALE_DUMP")) std::ofstream(path) << rows << explanations_;
  // The two hashes are of the stored rows and of the explanations. Any intended change of
  // evaluation or save must update this value.
  EXPECT_EQ(digest, "2041569570188323997/11233591215707677510") << "set RD_SCALE_DUMP to a file name to see the rows";
}

}  // namespace
}  // namespace rd

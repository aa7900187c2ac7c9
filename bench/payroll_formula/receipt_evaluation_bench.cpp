// Evaluation of a whole period as the re-evaluation of all receipts runs it (each receipt loaded,
// evaluated in two passes and stored back), at 1,000, 20,000 and 40,000 employees with 30
// concept lines each: the time per employee should not grow with the period. And the cost of one
// line evaluation beside the cost of its formula alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/receipt_store.h"

namespace rd {
namespace {

struct MemoryHistory : PayrollHistory {
  ScaleTables tables;
  EmployeeHistory employeeHistory(double, const HistoryMonths&) override {
    EmployeeHistory h;
    for (int m = 1; m <= 2; ++m) {
      StoredReceipt r;
      r.NroLiq = m;
      r.F_Ref = Date::fromYmd(2024, m, 28);
      r.Per_Liq = 3;
      r.lMejRemSem = true;
      r.Suj_Ret = 1000.0 * m;
      h.receipts.push_back(r);
    }
    return h;
  }
  std::vector<StoredConceptLine> conceptLines(double, double, Date, Date) override { return {}; }
  double categoryBasic(double) override { return 250000; }
  const ScaleTables& scaleTables() override { return tables; }
};

struct ConceptDef {
  double code, type;
  const char* formula;
  const char* quantity = "";
};

// Thirty concepts of the kinds a company uses: pay, bonuses, overtime, allowances, deductions,
// a scale table, references to other concepts, a history variable and the rounding line.
const ConceptDef kConcepts[] = {
    {1, 1, "BASICO"},
    {2, 1, "TOTSUJRET * 0.0833"},
    {3, 1, "BASICO * ANTIGUEDAD * 0.01"},
    {4, 1, "CANTIDAD * UNITARIO * 1.5", "DIASTRABMES / 10"},
    {5, 1, "IIF(MENSUAL, BASICO / 30 * DIASTRABMES * 0.05, 0)"},
    {6, 1, "ROUND(BASICO * 0.1, 2)"},
    {7, 1, "IIF(CATEGORIA = 2 .AND. HSJORNADA = 0, 1500, 0)"},
    {8, 1, "ESCALA(BASICO)"},
    {9, 1, "MAX(TOTSUJRET * 0.02, 1000)"},
    {10, 1, "IMPORTECONCEPTO(1) * 0.04"},
    {11, 1, "SUMAIMPORTECONCEPTOS({1, 2, 3}) * 0.01"},
    {12, 1, "MEJREMSEM / 12"},
    {13, 2, "HIJOS * 15000"},
    {14, 2, "IIF(CONYUGE > 0, 8000, 0)"},
    {15, 3, "TOTSUJRET * 0.05"},
    {16, 3, "IIF(EXISTECONCEPTO(4), 2000, 0)"},
    {17, 3, "MIN(BASICO * 0.2, 30000)"},
    {18, 3, "INT(DIASTRABMES / 7) * 100"},
    {101, 4, "TOTSUJRET * 0.11"},
    {102, 4, "TOTSUJRET * 0.03"},
    {103, 4, "TOTSUJRET * 0.03"},
    {104, 5, "IIF(AFILIADO, TOTSUJRET * 0.02, 0)"},
    {105, 5, "TOTSUJRET * 0.015"},
    {106, 5, "ROUND(TOTREC * 0.01, 2)"},
    {107, 5, "IIF(SINDICATO = 3, 500, 0)"},
    {108, 5, "(TOTSUJRET + TOTHABEXE) * 0.005"},
    {109, 7, "TOTSUJRET * 0.24"},
    {110, 8, "TOTSUJRET * 0.025"},
    {111, 11, "IIF(OBRA_SOCIAL = 1, TOTSUJRET * 0.01, 0)"},
    {900, 9, "ROUND(TOTREC, 0) - TOTREC"},
};

struct Company {
  PayrollRunState run;
  MemoryHistory history;
  ReceiptEvaluator eval{run, history};

  explicit Company(int employees) {
    history.tables.tables = {{1, "ESCALA", 1}};
    history.tables.brackets = {{1, 0, 0, 1000}, {1, 0, 200000, 2000}, {1, 0, 400000, 3000}};
    run.header.NroLiq = 3;
    run.header.F_Ref = Date::fromYmd(2024, 3, 31);
    eval.scaleTablesChanged();
    for (int e = 1; e <= employees; ++e) {
      ReceiptHeader h;
      h.Legajo = e;
      h.Basico = h.BasicoAnt = 150000 + 97.31 * e;
      h.MJ = "M";
      h.DiasTra = 30;
      h.Cat = e % 4;
      h.HIJOS = e % 3;
      h.F_Rec = h.F_Ing = Date::fromYmd(2010 + e % 10, 1 + e % 12, 1);
      run.aRecibos().push_back(h);
      for (const ConceptDef& c : kConcepts) {
        ConceptLinePtr l = newConceptLine();
        l->Legajo = e;
        l->Concep = c.code;
        l->TipCon = c.type;
        l->nOrden = CLASIFORDENCONCEPTOS(c.type, c.code);
        l->Formula = c.formula;
        l->FormuCant = c.quantity;
        l->ValUni = 1234.567;
        l->InfUni = true;
        run.aTmpRec().push_back(l);
      }
    }
    ordenaTmpRec(run.lists);
  }

  // Every receipt loaded into T2REC, evaluated and stored back.
  void evaluateAll() {
    const std::size_t n = run.aRecibos().size();
    for (std::size_t i = 0; i < n; ++i) {
      CargaRecibo(run, run.aRecibos()[i].Legajo);
      eval.LiqFormulas();
      GuardaRecibo(run, static_cast<int>(i + 1));
    }
  }
};

void BM_EvaluatePeriod(benchmark::State& state) {
  Company company(static_cast<int>(state.range(0)));
  company.evaluateAll();  // first evaluation compiles every formula once
  if (!company.eval.errors().empty()) state.SkipWithError(company.eval.errors().front().c_str());
  for (auto _ : state) company.evaluateAll();
  state.counters["us_per_employee"] =
      benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations() * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EvaluatePeriod)->Arg(1000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

// One receipt of 30 lines evaluated again and again (both passes): the time per line evaluation.
void BM_LineEvaluation(benchmark::State& state) {
  Company company(1);
  CargaRecibo(company.run, 1);
  company.eval.LiqFormulas();
  for (auto _ : state) company.eval.LiqFormulas();
  state.counters["ns_per_line"] =
      benchmark::Counter(2.0 * std::size(kConcepts) * state.iterations() * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LineEvaluation);

// The same 30 formulas alone, compiled, against the values of that receipt: the part of a line
// evaluation that is the formula itself.
void BM_FormulasAlone(benchmark::State& state) {
  Company company(1);
  CargaRecibo(company.run, 1);
  company.eval.LiqFormulas();
  FormulaCache cache(&company.history.tables);
  std::vector<const Program*> programs;
  for (const ConceptDef& c : kConcepts) programs.push_back(&cache.get(c.formula));
  const FormulaFrame frame = company.eval.frame();
  FormulaHost host;
  for (auto _ : state)
    for (int pass = 0; pass < 2; ++pass)
      for (const Program* p : programs) benchmark::DoNotOptimize(evaluateNumber(*p, frame, host));
  state.counters["ns_per_line"] =
      benchmark::Counter(2.0 * std::size(kConcepts) * state.iterations() * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FormulasAlone);

void BM_CompileFormula(benchmark::State& state) {
  for (auto _ : state) {
    FormulaCache cache;
    for (const ConceptDef& c : kConcepts) benchmark::DoNotOptimize(&cache.get(c.formula));
  }
}
BENCHMARK(BM_CompileFormula);

}  // namespace
}  // namespace rd

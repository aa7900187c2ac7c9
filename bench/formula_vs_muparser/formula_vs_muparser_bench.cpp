// One evaluation of a compiled formula by the formula engine and by muparser, side by side, on
// the same expressions and the same variable values. Each pair runs under one index:
// BM_FormulaEngine/i against BM_MuParser/i.

#include <benchmark/benchmark.h>

#include <muParser.h>

#include "payroll/concepts/formula/formula_cache.h"
#include "payroll/concepts/formula/formula_eval.h"

namespace {

struct Expression {
  const char* ours;
  const char* muparser;
};

const Expression kExpressions[] = {
    {"BASICO*30/30", "BASICO*30/30"},
    {"TOTSUJRET*0.11", "TOTSUJRET*0.11"},
    {"(BASICO+CANTIDAD)*UNITARIO/2", "(BASICO+CANTIDAD)*UNITARIO/2"},
    // Ten operators.
    {"BASICO*1.1+CANTIDAD*2-UNITARIO/3+GENERICO*0.5-TOTSUJRET*0.11+4",
     "BASICO*1.1+CANTIDAD*2-UNITARIO/3+GENERICO*0.5-TOTSUJRET*0.11+4"},
    {"IIF(BASICO > 1000, BASICO*0.1, 0)", "BASICO > 1000 ? BASICO*0.1 : 0"},
    {"MAX(TOTSUJRET*0.02, 1000)", "max(TOTSUJRET*0.02, 1000)"},
};

struct Values {
  double basico = 250000, cantidad = 12, unitario = 1234.567, generico = 10, totsujret = 312345.67;
};

void BM_FormulaEngine(benchmark::State& state) {
  const Expression& e = kExpressions[state.range(0)];
  rd::FormulaCache cache;
  const rd::Program& program = cache.get(e.ours);
  Values v;
  rd::FormulaFrame frame;
  frame.n(rd::FVar::BASICO) = v.basico;
  frame.n(rd::FVar::CANTIDAD) = v.cantidad;
  frame.n(rd::FVar::UNITARIO) = v.unitario;
  frame.n(rd::FVar::GENERICO) = v.generico;
  frame.n(rd::FVar::TOTSUJRET) = v.totsujret;
  rd::FormulaHost host;
  for (auto _ : state) benchmark::DoNotOptimize(rd::evaluateNumber(program, frame, host));
  state.SetLabel(e.ours);
}

void BM_MuParser(benchmark::State& state) {
  const Expression& e = kExpressions[state.range(0)];
  Values v;
  mu::Parser parser;
  parser.DefineVar("BASICO", &v.basico);
  parser.DefineVar("CANTIDAD", &v.cantidad);
  parser.DefineVar("UNITARIO", &v.unitario);
  parser.DefineVar("GENERICO", &v.generico);
  parser.DefineVar("TOTSUJRET", &v.totsujret);
  parser.SetExpr(e.muparser);
  parser.Eval();  // the first evaluation compiles the bytecode
  for (auto _ : state) benchmark::DoNotOptimize(parser.Eval());
  state.SetLabel(e.muparser);
}

void pairs(benchmark::internal::Benchmark* b) {
  for (int i = 0; i < static_cast<int>(std::size(kExpressions)); ++i) b->Arg(i);
}

BENCHMARK(BM_FormulaEngine)->Apply(pairs);
BENCHMARK(BM_MuParser)->Apply(pairs);

}  // namespace

// Saving a payroll period of 1,000 employees with 30 concept lines each (30,000 MRec2 and HRec2
// rows) into a company database created from the dictionary.

#include <benchmark/benchmark.h>

#include <string>

#include "data/sql/sql.h"
#include "payroll/run/period_load.h"
#include "payroll/run/period_save.h"
#include "payroll/run/receipt_store.h"
#include "support/bench_company.h"

namespace {

rd::PayrollRunState period(double nroLiq) {
  rd::PayrollRunState st;
  st.header.NroLiq = nroLiq;
  st.header.F_Ref = rd::Date::fromYmd(2024, 3, 31);
  for (int leg = 1; leg <= 1000; ++leg) {
    rd::ReceiptHeader& h = st.aRecibos().emplace_back();
    h.Legajo = leg;
    h.lModificado = true;
    h.DiasTra = 30;
    h.SitRev1 = " 1";
    h.IniRev1 = " 1";
    for (int c = 1; c <= 30; ++c) {
      auto l = rd::newConceptLine();
      l->Legajo = leg;
      l->Concep = c;
      l->TipCon = c < 25 ? 1 : 4;
      (c < 25 ? l->Suj_Ret : l->Retenc) = 100 + c + leg / 1000.0;
      st.aTmpRec().push_back(l);
    }
  }
  rd::ordenaTmpRec(st.lists);
  return st;
}

// A new period each round; `existingHistory` saves one period first, so that every line then
// updates its employee's concept history instead of adding it.
void saveThousandReceipts(benchmark::State& state, bool existingHistory) {
  rdbench::BenchCompany company("20123456786", "20123456786", true);
  double nroLiq = 1;
  if (existingHistory) {
    rd::PayrollRunState first = period(nroLiq++);
    rd::GuardaLiquidacion(first);
  }
  for (auto _ : state) {
    state.PauseTiming();
    rd::PayrollRunState st = period(nroLiq++);
    state.ResumeTiming();
    if (rd::GuardaLiquidacion(st) != rd::SaveResult::Saved) state.SkipWithError("save failed");
  }
}

// The same period saved again with every receipt and line changed: 30,000 updates of MRec2 and
// of HRec2 each round.
void BM_ResaveThousandChangedReceipts(benchmark::State& state) {
  rdbench::BenchCompany company("20123456786", "20123456786", true);
  rd::PayrollRunState st = period(1);
  rd::GuardaLiquidacion(st);
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& h : st.aRecibos()) h.lModificado = true;
    for (auto& l : st.aTmpRec()) {
      l->lModificado = true;
      l->Import += 1;
    }
    state.ResumeTiming();
    if (rd::GuardaLiquidacion(st) != rd::SaveResult::Saved) state.SkipWithError("save failed");
  }
}

// Opening the saved period again: every receipt and line read back into memory.
void BM_LoadThousandReceipts(benchmark::State& state) {
  rdbench::BenchCompany company("20123456786", "20123456786", true);
  rd::PayrollRunState saved = period(1);
  rd::GuardaLiquidacion(saved);
  for (auto _ : state) {
    rd::PayrollRunState st;
    rd::CargaMovsLiq(st, 1, rd::Date::fromYmd(2024, 3, 31));
    if (st.aTmpRec().size() != 30000) state.SkipWithError("lines missing");
  }
}

void BM_SaveThousandReceipts_NewHistory(benchmark::State& state) {
  saveThousandReceipts(state, false);
}
void BM_SaveThousandReceipts_ExistingHistory(benchmark::State& state) {
  saveThousandReceipts(state, true);
}

BENCHMARK(BM_SaveThousandReceipts_NewHistory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveThousandReceipts_ExistingHistory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ResaveThousandChangedReceipts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadThousandReceipts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

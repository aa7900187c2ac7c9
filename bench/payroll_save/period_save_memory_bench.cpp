// Saving a new period of 20,000 employees with 30 concept lines each (600,000 MRec2 and HRec2
// rows) into a company database, with the peak memory of the process: the period held in memory
// and everything the save holds on top of it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "payroll/run/period_save.h"
#include "payroll/run/receipt_store.h"
#include "support/bench_company.h"

namespace {

constexpr int kEmployees = 20000;
constexpr int kLines = 30;

double residentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// Lines as an evaluation leaves them: results, names and formulas of their concepts.
rd::PayrollRunState period() {
  rd::PayrollRunState st;
  st.header.NroLiq = 1;
  st.header.F_Ref = rd::Date::fromYmd(2024, 3, 31);
  for (int leg = 1; leg <= kEmployees; ++leg) {
    rd::ReceiptHeader h;
    h.Legajo = leg;
    h.Nom = "Empleado " + std::to_string(leg);
    h.lModificado = true;
    h.DiasTra = 30;
    h.SitRev1 = " 1";
    h.IniRev1 = " 1";
    st.aRecibos().push_back(h);
    for (int c = 1; c <= kLines; ++c) {
      auto l = rd::newConceptLine();
      l->Legajo = leg;
      l->Concep = c;
      l->TipCon = c < 25 ? 1 : 4;
      l->Nom = "Concepto " + std::to_string(c);
      l->Formula = c < 25 ? "BASICO * 0.01 * ANTIGUEDAD" : "TOTSUJRET * 0.03";
      (c < 25 ? l->Suj_Ret : l->Retenc) = 100 + c + leg / 1000.0;
      st.aTmpRec().push_back(l);
    }
  }
  rd::ordenaTmpRec(st.lists);
  return st;
}

void BM_SaveTwentyThousandReceipts(benchmark::State& state) {
  rdbench::BenchCompany company("20123456786", "20123456786", true);
  rd::PayrollRunState st = period();
  const double held = residentMegabytes();
  for (auto _ : state)
    if (rd::GuardaLiquidacion(st) != rd::SaveResult::Saved) state.SkipWithError("save failed");
  state.counters["period_in_memory_MB"] = held;
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_SaveTwentyThousandReceipts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// A payroll month at scale without windows: every employee of the company (1,000, 5,000, 20,000
// and 40,000 in one run) chosen into a new monthly period (their permanent concepts loaded from
// the concept history and every receipt evaluated), the period saved, and its SICOSS file
// written. The counter us_per_employee is the whole month's time over the employees: it stays
// flat while the month grows linearly.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/sql/sql.h"
#include "exports/sicoss/sj02.h"
#include "forms/exportframe/export_text.h"
#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/concepts/sql_payroll_history.h"
#include "payroll/run/period_save.h"
#include "payroll/run/windows/employee_choice.h"
#include "support/bench_company.h"
#include "support/payroll_company.h"
#include "support/per_employee.h"

namespace {

using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Each round is a new month of 2024, so that its situations and SICOSS file are its own.
void BM_PayrollMonth(benchmark::State& state) {
  const int employees = static_cast<int>(state.range(0));
  rdbench::BenchCompany company("30712345671", "30712345671", true);
  rdbench::fillPayrollCompany(employees);
  std::vector<double> legajos;
  for (int e = 1; e <= employees; ++e) legajos.push_back(e);
  const std::string file = (company.root() / "SIJP30712345671ArchivoExportacion.txt").string();
  int month = 0;
  std::size_t records = 0, lines = 0;
  double phases[3] = {0, 0, 0};  // choose and evaluate, save, SICOSS file; in ms
  for (auto _ : state) {
    ++month;
    rd::PayrollRunState run;
    run.header.NroLiq = month;
    run.header.NomLiq = "Mes " + std::to_string(month);
    run.header.F_Ref = rd::Date::fromYmd(2024, month + 1, 1).addDays(-1);
    run.header.F_Pago = run.header.F_Ref.addDays(4);
    rd::SqlPayrollHistory history;
    rd::ReceiptEvaluator evaluator(run, history);
    const auto start = Clock::now();
    rd::agregaRecibos(run, legajos, true, [&] { evaluator.LiqFormulas(); });
    const auto chosen = Clock::now();
    if (rd::GuardaLiquidacion(run) != rd::SaveResult::Saved) state.SkipWithError("save failed");
    const auto saved = Clock::now();
    rd::Sj02 sj02;
    sj02.Prepara({double(month)});
    const std::string failure = rd::writeWholeFile(file, sj02.cSIJP.bytes());
    if (!failure.empty()) state.SkipWithError(failure.c_str());
    phases[0] += ms(chosen - start);
    phases[1] += ms(saved - chosen);
    phases[2] += ms(Clock::now() - saved);
    records = static_cast<std::size_t>(sj02.nConteo);
    lines = run.aTmpRec().size();
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["lines"] = static_cast<double>(lines);
  const double rounds = static_cast<double>(state.iterations());
  state.counters["choose_ms"] = phases[0] / rounds;
  state.counters["save_ms"] = phases[1] / rounds;
  state.counters["sicoss_ms"] = phases[2] / rounds;
  state.counters["us_per_employee"] =
      (phases[0] + phases[1] + phases[2]) * 1000 / rounds / employees;
}
BENCHMARK(BM_PayrollMonth)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(40000)
    ->Apply(rdbench::threeRounds);

}  // namespace

// The evaluation of receipts in a company with years of saved periods, through the period
// window driven offscreen, on the companies of bench/support/history_bench_company.h (1,000
// employees with 1, 12 and 72 saved periods, 5,000 with 12 and 72; every period saved through the
// program's save, fourteen a year, the formulas of an Argentine payroll that read the history):
//  - "Re-liquida TODOS los Recibos" on the last saved period (February 2024);
//  - choosing every employee into a new period (March 2024), each receipt evaluated;
//  - one receipt edited in the receipt window (its days worked changed, which evaluates it):
//    the whole time until the window shows it evaluated;
// (an action that ends with the error list has it closed at once; error_lists counts them).
//  - opening the company as the company chooser opens it, with the integrity check of its
//    database, and its backup (with its own integrity check); their file's size;
//  - the last saved period opened in the period window;
//  - what else reads or writes the last period, each of which should cost the same whatever the
//    periods before it: loading it, its SICOSS file, its digital wage book, the data of its wage
//    book, its payroll reports, saving it with every receipt and line changed and saving a copy
//    of it as a new period.
// Each benchmark works on a fresh copy of the kept company. RD_BENCH_ROUNDS sets the rounds (3 by
// default; the slow sizes of a slow build may be measured once). cpu_ms is the time the action
// kept this thread on the processor, which a machine busy with other work changes less.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "exports/libdig/sj_lib_dig.h"
#include "exports/sicoss/sj02.h"
#include "kit/gui/gui.h"
#include "payroll/run/period_load.h"
#include "payroll/run/period_save.h"
#include "payroll/run/windows/period_delete.h"
#include "payroll/run/windows/sj01.h"
#include "reports/payroll/payroll_reports.h"
#include "reports/wagebook/sj04.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "support/bench_rounds.h"
#include "support/history_bench_company.h"
#include "support/period_window_driver.h"
#include "support/window_bench_ui.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// 1,000 employees with 1 and with 72 saved periods.
void oneAndSeventyTwoPeriods(benchmark::internal::Benchmark* b) {
  b->ArgNames({"employees", "periods"})->Args({1000, 1})->Args({1000, 72});
  rdbench::rounds(b);
}

void sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"employees", "periods"});
  b->Args({1000, 1})->Args({1000, 12})->Args({1000, 72})->Args({5000, 12});
  rdbench::rounds(b);
}

// The sizes, and 5,000 employees with 72 periods: the reads of one period should grow with the
// employees only.
void sizesAndLargest(benchmark::internal::Benchmark* b) {
  sizes(b);
  b->Args({5000, 72});
}

// The kept company of the benchmark's employees (argument 0) and saved periods (argument 1), a
// copy of it opened.
struct Company : rdbench::HistoryCompanyCopy {
  explicit Company(const benchmark::State& state)
      : HistoryCompanyCopy(rdbench::benchUi(), static_cast<int>(state.range(0)),
                           static_cast<int>(state.range(1))),
        employees(static_cast<int>(state.range(0))),
        periods(static_cast<int>(state.range(1))) {}
  int employees, periods;
};

// An action over every receipt of the period window: its time, the time it kept this thread on
// the processor, the receipts and the error lists it showed (closed at once).
struct Pass {
  double ms = 0, cpuMs = 0;
  std::size_t receipts = 0;
  int errorLists = 0;

  void time(rd::Sj01& t, const std::function<void()>& action) {
    rdbench::ErrorListCloser errors;
    ms = rdbench::benchUi().time(action);
    cpuMs = rdbench::benchUi().cpuMs();
    receipts = t.run.aRecibos().size();
    errorLists = errors.shown();
  }
  void report(benchmark::State& state) const {
    if (receipts == 0) state.SkipWithError("no receipts");
    state.counters["receipts"] = static_cast<double>(receipts);
    state.counters["error_lists"] = errorLists;
    state.counters["cpu_ms"] = cpuMs;
    state.counters["us_per_receipt"] = ms * 1000 / std::max<std::size_t>(1, receipts);
  }
};

// The last saved period opened in the period window; `inPeriod` runs there.
void inLastPeriod(rd::Sj01& t, int periods, const std::function<void()>& inPeriod) {
  rdbench::throughPeriodWindow(t, rdbench::benchUi(), "MODIF", inPeriod,
                               [&t, periods] { kit::setValue(t.oForm, "oBrowse", periods); });
}

void BM_ReliquidateAllReceipts(benchmark::State& state) {
  const Company company(state);
  Pass pass;
  for (auto _ : state) {
    rd::Sj01 t;
    inLastPeriod(t, company.periods, [&] {
      pass.time(t, [&] { kit::doMethod(t.cFormDatos, "Recibos", "Click", {8}); });
    });
    state.SetIterationTime(pass.ms / 1000);
  }
  pass.report(state);
}
BENCHMARK(BM_ReliquidateAllReceipts)->Apply(sizes);

void BM_ChooseEveryEmployeeIntoNewPeriod(benchmark::State& state) {
  const Company company(state);
  Pass pass;
  for (auto _ : state) {
    rd::Sj01 t;
    rdbench::throughPeriodWindow(t, rdbench::benchUi(), "ALTA", [&] {
      kit::setValue(t.cFormDatos, "NomLiq", "Marzo 2024");
      kit::setValue(t.cFormDatos, "F_Ref", rd::Date::fromYmd(2024, 3, 31));
      kit::setValue(t.cFormDatos, "F_Pago", rd::Date::fromYmd(2024, 4, 5));
      rdbench::whenWindow("Form_Sel", [&] {
        rdbench::whenWindow("Form_SelEmple", [&] {
          kit::sendKey("Form_SelEmple", "Grid_1", "F2");
          kit::sendKey("Form_SelEmple", "Grid_1", "F10");
        });
        kit::sendKey("Form_Sel", "dLeg", "F10");
      });
      pass.time(t, [&] { kit::sendKey(t.cFormDatos, "NomLiq", "F3"); });
    });
    state.SetIterationTime(pass.ms / 1000);
  }
  pass.report(state);
}
BENCHMARK(BM_ChooseEveryEmployeeIntoNewPeriod)->Apply(sizes);

// The receipt of the middle of the last saved period opened, its days worked changed to 29.
void BM_EditOneReceipt(benchmark::State& state) {
  const Company company(state);
  double took = 0;
  bool evaluated = false;
  for (auto _ : state) {
    rd::Sj01 t;
    inLastPeriod(t, company.periods, [&] {
      kit::setValue(t.cFormDatos, "Tab_1", 2);
      kit::setValue(t.cFormDatos, "Grid_1", company.employees / 2);
      rdbench::whenWindow("Form_Recibo", [&] {
        rdbench::ErrorListCloser errors;
        took = rdbench::benchUi().time([&] { kit::setValue("Form_Recibo", "DiasTra", 29); });
        evaluated = !t.run.T2REC().empty() && t.run.T2REC().front()->lModificado;
        rdbench::benchUi().answer(kit::MsgAnswer::Yes);  // the receipt's changes are dropped
        kit::sendKey("Form_Recibo", "Grid_2", "Esc");
        rdbench::benchUi().forgetAnswers();
      });
      t.Recibo();
    });
    state.SetIterationTime(took / 1000);
  }
  if (!evaluated) state.SkipWithError("the receipt was not evaluated");
}
BENCHMARK(BM_EditOneReceipt)->Apply(oneAndSeventyTwoPeriods);

// The last saved period opened from the browse ("MODIF") until its window shows it: its row, its
// receipts and lines read, ordered and totalled. cpu_ms is the time it kept this thread on the
// processor.
void BM_OpenLastPeriod(benchmark::State& state) {
  const Company company(state);
  double took = 0, cpuMs = 0, cpuStart = 0;
  std::size_t receipts = 0;
  for (auto _ : state) {
    rd::Sj01 t;
    Clock::time_point start;
    rdbench::throughPeriodWindow(
        t, rdbench::benchUi(), "MODIF",
        [&] {
          took = msSince(start);
          cpuMs = rdbench::WindowBenchUi::threadCpuMs() - cpuStart;
          receipts = t.run.aRecibos().size();
        },
        [&] {
          kit::setValue(t.oForm, "oBrowse", company.periods);
          cpuStart = rdbench::WindowBenchUi::threadCpuMs();
          start = Clock::now();
        });
    state.SetIterationTime(took / 1000);
  }
  if (receipts == 0) state.SkipWithError("no receipts");
  state.counters["receipts"] = static_cast<double>(receipts);
  state.counters["cpu_ms"] = cpuMs;
}
BENCHMARK(BM_OpenLastPeriod)->Apply(sizesAndLargest);

double fileMb(const std::string& file) {
  return static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
}

// The company opened from the chooser's list, as the program opens it, until its database is
// open and checked.
void BM_OpenCompany(benchmark::State& state) {
  const Company company(state);
  rd::AppGral& app = rd::oApp();
  const std::string folder = rdbench::kHistoryCuit;
  const auto reset = [&] {
    app.InitVariables();  // the previous company closed, nothing left to back up
    app.TablaArchivos.assign(1, std::vector<rd::Value>(11));
    app.TablaArchivos[0][rd::kEmpCarpeta] = rd::Value(folder);
    app.TablaArchivos[0][rd::kEmpNombre] = rd::Value(std::string("Empresa con Historia"));
    app.TablaArchivos[0][rd::kEmpCuit] = rd::Value(folder);
  };
  reset();
  rd::abreEmpresa(1, true);  // whatever a first opening does once is done before the rounds
  rd::SQLDB("MRec", false);
  double took = 0;
  bool open = false;
  for (auto _ : state) {
    reset();
    const auto start = Clock::now();
    open = rd::abreEmpresa(1, true) && rd::SQLDB("MRec", false) && !app.odbCuit.damaged;
    took = msSince(start);
    state.SetIterationTime(took / 1000);
  }
  if (!open) state.SkipWithError("not opened");
  state.counters["file_mb"] = fileMb(company.databaseFile());
}
BENCHMARK(BM_OpenCompany)->Apply(oneAndSeventyTwoPeriods);

// The backup of the company's database to its ".bak" file.
void BM_BackupCompany(benchmark::State& state) {
  const Company company(state);
  rd::SQLDB("MRec", false);  // the opening's own work is done
  rd::oApp().odbCuit.reset();
  bool copied = false;
  for (auto _ : state) {
    const auto start = Clock::now();
    copied = rd::SQLBACKUPDB(company.databaseFile());
    state.SetIterationTime(msSince(start) / 1000);
  }
  if (!copied) state.SkipWithError("not copied");
  state.counters["file_mb"] = fileMb(company.databaseFile());
}
BENCHMARK(BM_BackupCompany)->Apply(oneAndSeventyTwoPeriods);

// The other reads and writes of the last saved period, each timed on its own (ms counters, and
// the time each kept this thread on the processor: cpu_ms counters); the round's time is their
// sum. The reports are those of one period: the concept summary, the totals by concept and
// employee, the bank sheet and the totals by section and pay place. "save" writes the period
// again with every receipt and line changed; "save_new" saves its receipts and lines copied into
// a new period of March 2024 (deleted again, untimed, after the round).
void BM_OtherWorkOnTheLastPeriod(benchmark::State& state) {
  const Company company(state);
  const rd::Date fRef = rd::Date::fromYmd(2024, 2, 29);
  const double nroLiq = company.periods;
  constexpr int kPhases = 7;
  double phases[kPhases] = {}, cpu[kPhases] = {};
  std::size_t lines = 0;
  for (auto _ : state) {
    int phase = 0;
    auto timed = [&](const std::function<void()>& action) {
      const double cpuStart = rdbench::WindowBenchUi::threadCpuMs();
      const auto start = Clock::now();
      action();
      cpu[phase] = rdbench::WindowBenchUi::threadCpuMs() - cpuStart;
      phases[phase++] = msSince(start);
    };
    rd::PayrollRunState run;
    run.header.NroLiq = nroLiq;
    run.header.F_Ref = fRef;
    run.lNueva = false;
    timed([&] { rd::CargaMovsLiq(run, nroLiq, fRef); });
    lines = run.aTmpRec().size();
    timed([&] {
      rd::Sj02 sicoss;
      sicoss.Prepara({nroLiq});
    });
    timed([&] {
      rd::SjLibDig book;
      book.Prepara({nroLiq}, false);
    });
    timed([&] {
      rd::Sj04 book;
      book.empleados(nroLiq, fRef);
    });
    timed([&] {
      rd::Sj05().Recolecta({nroLiq});
      rd::Sj07().Recolecta({nroLiq});
      rd::Sj15().Recolecta({nroLiq});
      rd::RSj20().Recolecta({nroLiq});
    });
    for (rd::ReceiptHeader& h : run.aRecibos()) h.lModificado = true;
    for (const rd::ConceptLinePtr& l : run.aTmpRec()) l->lModificado = true;
    rdbench::benchUi().answer(kit::MsgAnswer::Yes);
    timed([&] {
      if (rd::GuardaLiquidacion(run) != rd::SaveResult::Saved) state.SkipWithError("not saved");
    });
    rdbench::benchUi().forgetAnswers();
    rd::PayrollRunState fresh;
    fresh.header.NroLiq = nroLiq + 1;
    fresh.header.NomLiq = "Marzo 2024";
    fresh.header.F_Ref = rd::Date::fromYmd(2024, 3, 31);
    fresh.header.F_Pago = rd::Date::fromYmd(2024, 4, 5);
    rdbench::benchUi().answer(kit::MsgAnswer::Yes);  // the copy of the period's receipts
    rd::CargaMovsLiq(fresh, nroLiq, fRef, true);
    rdbench::benchUi().answer(kit::MsgAnswer::Yes);
    timed([&] {
      if (rd::GuardaLiquidacion(fresh) != rd::SaveResult::Saved)
        state.SkipWithError("new period not saved");
    });
    rdbench::benchUi().forgetAnswers();
    rd::borraLiquidacion(nroLiq + 1, false);
    double sum = 0;
    for (double ms : phases) sum += ms;
    state.SetIterationTime(sum / 1000);
  }
  if (lines == 0) state.SkipWithError("no lines");
  const char* names[kPhases] = {"load",    "sicoss", "libdig",  "wagebook",
                                "reports", "save",   "save_new"};
  for (int i = 0; i < kPhases; ++i) {
    state.counters[std::string(names[i]) + "_ms"] = phases[i];
    state.counters[std::string(names[i]) + "_cpu_ms"] = cpu[i];
  }
}
BENCHMARK(BM_OtherWorkOnTheLastPeriod)->Apply(sizesAndLargest);

}  // namespace

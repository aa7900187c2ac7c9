// The period window at scale, driven offscreen as the clerk drives it, every size in one run:
//  - choosing every employee into a new period: the filter, the chooser's "Todo (F2)" and its
//    confirm, each receipt loaded from the concept history and evaluated;
//  - opening a saved period and leaving it untouched, then opening it again and
//    "Re-liquida TODOS los Recibos";
//  - the novelties import of 2,500 and 10,000 spreadsheet rows into a period of 10,000
//    receipts, every receipt evaluated again after it; and of 10,000 rows of a legacy .xls, its
//    library reading in this process or in a child process, and that reading alone (the child
//    waited for, or followed from the event loop).
// Each reports its time per employee or row (opening, leaving and re-liquidating each on their
// own), and the longest time the windows went without letting events through (longest_gap_ms)
// and the status texts shown during the action.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "forms/base/pick_list.h"
#include "kit/gui/gui.h"
#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/workbook.h"
#include "payroll/run/period_save.h"
#include "payroll/run/windows/employee_choice.h"
#include "payroll/run/windows/sj01.h"
#include "support/bench_company.h"
#include "support/payroll_company.h"
#include "support/per_employee.h"
#include "support/period_window_driver.h"
#include "support/window_bench_ui.h"
#include "support/xls_book.h"

namespace {

const rd::Date kMayo = rd::Date::fromYmd(2024, 5, 31);

std::vector<double> firstEmployees(int n) {
  std::vector<double> out;
  for (int e = 1; e <= n; ++e) out.push_back(e);
  return out;
}

void report(benchmark::State& state, const rdbench::WindowBenchUi& ui, double perItemMs,
            const char* perItem) {
  state.counters[perItem] = perItemMs * 1000;
  state.counters["longest_gap_ms"] = ui.longestGapMs();
  state.counters["status_texts"] = ui.statusTexts();
}

void BM_ChooseEmployeesThroughPeriodWindow(benchmark::State& state) {
  const int employees = static_cast<int>(state.range(0));
  rdbench::BenchCompany company("30712345671", "30712345671", true);
  rdbench::fillPayrollCompany(employees);
  rdbench::WindowBenchUi ui;
  double took = 0;
  std::size_t receipts = 0;
  for (auto _ : state) {
    rd::Sj01 t;
    rdbench::throughPeriodWindow(t, ui, "ALTA", [&] {
      kit::setValue(t.cFormDatos, "NomLiq", "Mayo");
      kit::setValue(t.cFormDatos, "F_Ref", kMayo);
      rdbench::whenWindow("Form_Sel", [&] {
        rdbench::whenWindow("Form_SelEmple", [&] {
          kit::sendKey("Form_SelEmple", "Grid_1", "F2");
          kit::sendKey("Form_SelEmple", "Grid_1", "F10");
        });
        kit::sendKey("Form_Sel", "dLeg", "F10");
      });
      took = ui.time([&] { kit::sendKey(t.cFormDatos, "NomLiq", "F3"); });
      receipts = t.run.aRecibos().size();
    });
    state.SetIterationTime(took / 1000);
  }
  if (receipts != static_cast<std::size_t>(employees)) state.SkipWithError("receipts missing");
  report(state, ui, took / employees, "us_per_employee");
}
BENCHMARK(BM_ChooseEmployeesThroughPeriodWindow)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Apply(rdbench::threeRounds);

// Period 1 of `employees` receipts, evaluated and saved.
void savedPeriod(int employees) {
  rd::PayrollRunState run;
  run.header.NroLiq = 1;
  run.header.NomLiq = "Mayo";
  run.header.F_Ref = kMayo;
  run.header.F_Pago = kMayo.addDays(4);
  rd::SqlPayrollHistory history;
  rd::ReceiptEvaluator evaluator(run, history);
  rd::agregaRecibos(run, firstEmployees(employees), true, [&] { evaluator.LiqFormulas(); });
  rd::GuardaLiquidacion(run);
}

// Opening a saved period and leaving it untouched (which asks nothing), then opening it again
// and re-liquidating every receipt.
void BM_OpenSavedPeriodAndReliquidateAll(benchmark::State& state) {
  const int employees = static_cast<int>(state.range(0));
  rdbench::BenchCompany company("30712345671", "30712345671", true);
  rdbench::fillPayrollCompany(employees);
  savedPeriod(employees);
  rdbench::WindowBenchUi ui;
  double openMs = 0, leaveMs = 0, reliquidateMs = 0;
  double openGap = 0, leaveGap = 0, reliquidateGap = 0, openCpu = 0, reliquidateCpu = 0;
  int openTexts = 0, reliquidateTexts = 0;
  std::size_t receipts = 0;
  bool leavingAsked = false;
  for (auto _ : state) {
    rd::Sj01 opened;
    rdbench::throughPeriodWindow(
        opened, ui, "MODIF",
        [&] {
          openMs = ui.endAction();
          openCpu = ui.cpuMs();
          openGap = ui.longestGapMs();
          openTexts = ui.statusTexts();
          receipts = opened.run.aRecibos().size();
          // A question would be answered No, which keeps the window.
          leaveMs = ui.time([&] { kit::sendKey(opened.cFormDatos, "NomLiq", "Esc"); });
          leaveGap = ui.longestGapMs();
          leavingAsked = leavingAsked || kit::windowExists(opened.cFormDatos);
        },
        [&] {
          kit::setValue(opened.oForm, "oBrowse", 1);
          ui.startAction();
        });
    rd::Sj01 reliquidated;
    rdbench::throughPeriodWindow(
        reliquidated, ui, "MODIF",
        [&] {
          reliquidateMs =
              ui.time([&] { kit::doMethod(reliquidated.cFormDatos, "Recibos", "Click", {8}); });
          reliquidateGap = ui.longestGapMs();
          reliquidateCpu = ui.cpuMs();
          reliquidateTexts = ui.statusTexts();
        },
        [&] { kit::setValue(reliquidated.oForm, "oBrowse", 1); });
    state.SetIterationTime((openMs + leaveMs + reliquidateMs) / 1000);
  }
  if (receipts != static_cast<std::size_t>(employees)) state.SkipWithError("receipts missing");
  if (leavingAsked) state.SkipWithError("leaving the untouched period asked");
  state.counters["open_ms"] = openMs;
  state.counters["open_cpu_ms"] = openCpu;
  state.counters["reliquidate_cpu_ms"] = reliquidateCpu;
  state.counters["leave_ms"] = leaveMs;
  state.counters["reliquidate_ms"] = reliquidateMs;
  state.counters["open_gap_ms"] = openGap;
  state.counters["leave_gap_ms"] = leaveGap;
  state.counters["reliquidate_gap_ms"] = reliquidateGap;
  state.counters["open_status_texts"] = openTexts;
  state.counters["reliquidate_status_texts"] = reliquidateTexts;
}
BENCHMARK(BM_OpenSavedPeriodAndReliquidateAll)
    ->Arg(1000)
    ->Arg(20000)
    ->UseManualTime()
    ->Apply(rdbench::threeRounds);

// A workbook of `rows` rows of overtime hours: employee in column 1, hours in column 3, the
// employees spread over the period's receipts; as .xlsx, or as a legacy .xls.
std::string hoursWorkbook(const std::filesystem::path& folder, int rows, int receipts,
                          bool legacy = false) {
  const int step = receipts / rows;
  if (legacy) {
    rdtest::XlsSheet sheet{"Novedades", {}};
    for (int r = 1; r <= rows; ++r) {
      sheet.cells.push_back(rdtest::XlsCell::number(r, 1, r * step));
      sheet.cells.push_back(rdtest::XlsCell::number(r, 3, 8 + r % 5));
    }
    const std::string path = (folder / "horas.xls").string();
    rdtest::writeXls(path, {sheet});
    return path;
  }
  kit::Workbook book;
  kit::Worksheet& sheet = book.addSheet("Novedades");
  for (int r = 1; r <= rows; ++r) {
    sheet.setNumber(r, 1, r * step);
    sheet.setNumber(r, 3, 8 + r % 5);
  }
  const std::string path = (folder / "horas.xlsx").string();
  std::string error;
  book.save(path, &error);
  return path;
}

void importNovelties(benchmark::State& state, int rows, bool legacy) {
  constexpr int kReceipts = 10000;
  rdbench::BenchCompany company("30712345671", "30712345671", true);
  rdbench::fillPayrollCompany(kReceipts);
  rdbench::WindowBenchUi ui;
  ui.answerPath(hoursWorkbook(company.root(), rows, kReceipts, legacy));
  rd::Sj01 t;
  t.run.header.NroLiq = 1;
  t.run.header.F_Ref = kMayo;
  rd::agregaRecibos(t.run, firstEmployees(kReceipts), true, [&] { t.evaluator.LiqFormulas(); });
  double took = 0;
  std::size_t hoursLines = 0;
  for (auto _ : state) {
    rdbench::whenWindow("oForm", [&] {
      const char* w = "oForm";
      kit::setValue(w, "Concep", 10);
      kit::doMethod(w, "T_Arch", "Click");
      kit::setValue(w, "Legajo", 1);
      kit::setValue(w, "Unidad", 3);
      kit::setValue(w, "ValUni", 0);
      kit::setValue(w, "Importe", 0);
      kit::setValue(w, "dLin", 1);
      kit::setValue(w, "hLin", rows);
      kit::setValue(w, "CKB_AgregaConcep", true);
      rdbench::whenWindow([] { return rd::MuestraTabla::windowName(); },
                          [] { kit::release(rd::MuestraTabla::windowName()); });
      // The import goes on from the event loop once its workbook is read: timed until the
      // dialog has closed.
      took = ui.time([&] {
        kit::sendKey(w, "dLin", "F10");
        while (kit::windowExists(w)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      });
      if (kit::windowExists(w)) kit::release(w);
    });
    t.SjImportaNovedades();
    state.SetIterationTime(took / 1000);
  }
  for (const rd::ConceptLinePtr& l : t.run.aTmpRec()) hoursLines += l->Concep == 10;
  if (hoursLines != static_cast<std::size_t>(rows)) state.SkipWithError("rows not imported");
  report(state, ui, took / rows, "us_per_row");
}

void BM_NoveltiesImportIntoTenThousandReceipts(benchmark::State& state) {
  importNovelties(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_NoveltiesImportIntoTenThousandReceipts)
    ->Arg(2500)
    ->Arg(10000)
    ->UseManualTime()
    ->Apply(rdbench::threeRounds);

// The import of 10,000 rows from a legacy .xls, its library reading in this process (child:0)
// or, as the program reads it, in a child process (child:1).
void BM_NoveltiesImportFromXls(benchmark::State& state) {
  kit::setXlsReadInChild(state.range(0) == 1);
  importNovelties(state, 10000, true);
  kit::setXlsReadInChild(true);
}
BENCHMARK(BM_NoveltiesImportFromXls)
    ->ArgName("child")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Apply(rdbench::threeRounds);

// Reading that .xls alone: in this process (child:0), in a child process waited for (child:1),
// and in a child process followed from the event loop as the import windows read it (child:2):
// the child's own cost.
void BM_ReadXlsOfTenThousandRows(benchmark::State& state) {
  rdbench::BenchCompany company("30712345671", "30712345671", true);
  const std::string path = hoursWorkbook(company.root(), 10000, 10000, true);
  const bool followed = state.range(0) == 2;
  if (followed) {  // the toolkit and its event loop
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    kit::startGui();
  }
  kit::setXlsReadInChild(state.range(0) != 0);
  std::size_t cells = 0;
  for (auto _ : state) {
    kit::WorkbookRead read;
    if (followed) {
      bool told = false;
      auto reading = kit::startWorkbookRead(path, [&](kit::WorkbookRead r) {
        read = std::move(r);
        told = true;
      });
      while (!told) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } else {
      read.sheets = kit::readWorkbook(path, &read.error);
    }
    if (!read.sheets) state.SkipWithError(read.error.c_str());
    cells = read.sheets ? (*read.sheets)[0].rowCount() : 0;
  }
  kit::setXlsReadInChild(true);
  if (cells != 10000) state.SkipWithError("rows missing");
}
BENCHMARK(BM_ReadXlsOfTenThousandRows)
    ->ArgName("child")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

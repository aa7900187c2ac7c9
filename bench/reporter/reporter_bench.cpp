/*
 * Times a designed report over 10,000 employees from configuration to PDF. The GUI, a temporary
 * company, the reference tables, the category and employee rows and the field list are set up
 * once, outside the timed loop. Each iteration builds a fresh TReporter, queues the answer to its
 * options dialog and prints. It then checks the PDF path left in oApp, records the file's size in
 * KB as a counter and deletes the file. Field links are cleared after the loop.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/dictionary/field_links.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "payroll/tables/reference/module.h"
#include "reporter/report_model.h"
#include "reporter/treporter.h"
#include "support/bench_company.h"

namespace {

// A designed report over 10,000 employees: number, name, the category's name looked up through
// its table screen and the basic pay with its total; sorted by category name, then by name. The
// options dialog is answered with the PDF destination.
constexpr int kEmployees = 10000;
constexpr int kCategories = 25;

// Employee e gets category e % 25 + 1, so e = 25 gets 1 and e = 1 gets 2, and every code stays
// within 1..25. Basico for e = 1234 is 150000 + 234 + 34 / 100.0 = 150234.34.
void fillCompany() {
  std::vector<rd::Row> categories, employees;
  for (int c = 1; c <= kCategories; ++c)
    categories.push_back(rd::Row{{"Cod", c}, {"Nom", "Categoría " + std::to_string(c)}});
  for (int e = 1; e <= kEmployees; ++e) {
    employees.push_back(rd::Row{{"Cod", e},
                                {"Nom", "Apellido y Nombre del Empleado " + std::to_string(e)},
                                {"Cat", e % kCategories + 1},
                                {"Basico", 150000.0 + e % 1000 + (e % 100) / 100.0}});
  }
  rd::SQLINSERTLOTE("TCat", categories);
  rd::SQLINSERTLOTE("Temple", employees);
}

void BM_DesignedReportOf10000EmployeesToPdf(benchmark::State& state) {
  // With 0 as the last argument, an existing QT_QPA_PLATFORM is kept and only a missing one
  // becomes offscreen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  kit::startGui();
  rdbench::BenchCompany company("20-12345678-6", "20-12345678-6", false);
  rd::registerReferenceTables();
  fillCompany();
  rd::oApp().lFiltro = false;
  const std::vector<rd::RepField> fields = rd::availableFields("Temple");
  for (auto _ : state) {
    rd::TReporter report;
    report.cAlias = "Temple";
    report.c_Titulo = "Empleados por Categoría";
    rd::RepColumn basic = rd::matchColumn(fields, "Basico", false, false);
    basic.Total = true;
    report.aColumnas = {rd::matchColumn(fields, "Cod", false, false),
                        rd::matchColumn(fields, "Nom", false, false),
                        rd::matchColumn(fields, "Cat", true, false), basic};
    report.aColumnas[1].Ancho = 70;
    report.aColOrden = {rd::matchColumn(fields, "Cat", true, false),
                        rd::matchColumn(fields, "Nom", false, false)};
    // Posted before the report is printed, so the queued answer is already waiting when the
    // options dialog takes input.
    kit::post([] {
      kit::processEventsTakingInput();
      kit::setValue("FormOpcImp", "CB_DESTINO", 4);
      kit::sendKey("FormOpcImp", "CB_DESTINO", "F10");
    });
    report.ImprimeReporte();
    // A missing or empty PDF path stops the benchmark at once, rather than timing runs that write
    // nothing.
    if (rd::oApp().cArchPdf.empty() || !std::filesystem::exists(rd::oApp().cArchPdf)) {
      state.SkipWithError("no PDF");
      break;
    }
    state.counters["pdf_kb"] =
        static_cast<double>(std::filesystem::file_size(rd::oApp().cArchPdf)) / 1024.0;
    std::filesystem::remove(rd::oApp().cArchPdf);
    // Clearing the path means the next iteration's check can only pass on a file that iteration
    // wrote itself, not on one left from before.
    rd::oApp().cArchPdf.clear();
  }
  rd::clearFieldLinks();
}
// Fixed at three iterations, each one a full 10,000-row report.
BENCHMARK(BM_DesignedReportOf10000EmployeesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

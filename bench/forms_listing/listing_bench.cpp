/*
 * Times the listing pipeline writing a 10,000-line, five-column report, both to PDF and to a
 * spreadsheet. Each iteration builds a fresh FormListado and sets its destination. It then fills
 * the titles and column layout and runs the start, one call per line and the end, and afterwards
 * deletes the folder holding the output.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/app/app_gral.h"
#include "forms/listing/form_listado.h"
#include "kit/spreadsheet/workbook.h"

namespace {

// A payroll report of 10,000 lines of five columns through the listing pipeline, as a report
// runs it once its options are confirmed (the dialog is left out).
constexpr int kLines = 10000;

void runReport(rd::FormListado& f) {
  f.cTitulo = "Listado de Sueldos";
  f.aTit1 = {"Legajo", "Apellido y Nombre", "Categoría", "Bruto", "Neto"};
  f.aCols = {8, 35, 15, 12, 12};
  f.aAlin = {0, 0, 0, 2, 2};
  // On either failure the report returns before writing any line, so that iteration times only the
  // setup.
  if (f.InicioListado() == 0 || !f.Crear_Excel()) return;
  f.nLin = 10000;
  f.Repo_Inicio();
  for (int i = 1; i <= kLines; ++i) {
    f.aLineaImp = {std::to_string(i), "Apellido y Nombre del Empleado " + std::to_string(i),
                   "Categoría Año", "123.456,78", "98.765,43"};
    f.Repo_Linea("f0");
  }
  f.Repo_Fin();
}

void removeFolderOf(const std::string& file) {
  // Deletes the whole parent folder: for /tmp/x/a.pdf that is /tmp/x. An empty name is skipped.
  if (!file.empty()) std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

void BM_ListingOf10000LinesAsPdf(benchmark::State& state) {
  rd::oApp().lPdf = true;
  for (auto _ : state) {
    rd::FormListado f;
    f.nDestino = 1;
    runReport(f);
    removeFolderOf(rd::oApp().cArchPdf);
  }
}
BENCHMARK(BM_ListingOf10000LinesAsPdf)->Unit(benchmark::kMillisecond);

void BM_ListingOf10000LinesAsSpreadsheet(benchmark::State& state) {
  // Replaced by a lambda that reports success and opens nothing, and reset to nullptr once the
  // loop ends.
  kit::setSpreadsheetOpener([](const std::string&, kit::SpreadsheetProgram) { return true; });
  for (auto _ : state) {
    rd::FormListado f;
    f.nDestino = 2;
    runReport(f);
    removeFolderOf(f.cArchExcel);
  }
  kit::setSpreadsheetOpener(nullptr);
}
BENCHMARK(BM_ListingOf10000LinesAsSpreadsheet)->Unit(benchmark::kMillisecond);

}  // namespace

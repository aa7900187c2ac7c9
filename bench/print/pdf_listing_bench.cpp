/*
 * Times writing a 200-page PDF listing through rd::PagePrinter, one whole document per iteration.
 * Each iteration builds a fresh printer, sets units, alignment, background mode and two named
 * fonts, opens the document, writes every page, then ends and closes it, so setup and the final
 * write are inside the timed loop. Every iteration writes to the same path, which is removed only
 * once, after the loop.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "print/page_printer.h"

namespace {

// A 200-page listing, 60 rows of five columns per page, written through the printer object with
// the PDF flag on (no printer needed), as the listing engine drives it.
void BM_ListingOf200PagesAsPdf(benchmark::State& state) {
  std::filesystem::path folder = std::filesystem::temp_directory_path();
  // The process id in the name keeps two benchmark processes running at once from writing the same
  // file.
  std::string path = (folder / ("rd-bench-" + std::to_string(::getpid()) + ".pdf")).string();
  for (auto _ : state) {
    rd::PagePrinter p({true, "Listado", folder.string()}, path);
    p.SelectPrinter();
    p.SetUnits(1);
    p.SetTextAlign(0);
    p.SetBkMode(1);
    p.DefineFont("TITULO", "Arial", 12, 0, 0, true);
    p.DefineFont("CUERPO", "Arial", 8);
    p.Startdoc("Listado");
    p.SetViewPortOrg(15, 15);
    for (int page = 1; page <= 200; ++page) {
      p.StartPage();
      p.Say(0, 90, rd::Value("Liquidación de sueldos - Hoja " + std::to_string(page)), "TITULO",
            std::nullopt, 6);
      p.Line(8, 0, 8, 180);
      for (int row = 0; row < 60; ++row) {
        // Rows are 4.2 apart from 10, so row 59 sits at 10 + 59 × 4.2 = 257.8.
        double r = 10 + row * 4.2;
        int n = page * 100 + row;
        p.Say(r, 0, rd::Value(std::to_string(n)), "CUERPO");
        p.Say(r, 15, rd::Value("Apellido y Nombre del Empleado " + std::to_string(n)), "CUERPO");
        p.Say(r, 100, rd::Value("Categoría Año"), "CUERPO");
        p.Say(r, 150, rd::Value("123.456,78"), "CUERPO", std::nullopt, 2);
        p.Say(r, 180, rd::Value("9.876,54"), "CUERPO", std::nullopt, 2);
      }
      p.EndPage();
    }
    // A failed write marks the run as errored, but the loop goes on and END still closes the
    // printer.
    if (!p.EndDoc()) state.SkipWithError("the PDF could not be written");
    p.END();
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ListingOf200PagesAsPdf)->Unit(benchmark::kMillisecond);

}  // namespace

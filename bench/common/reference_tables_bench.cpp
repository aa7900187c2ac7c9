// The shared reference tables that come filled with the program: filling the three empty tables
// of a data root (1,507 rows, one transaction and one prepared INSERT a table), and the check
// every start of the program makes on a data root whose tables are filled (raiz.db opened with
// its integrity check, each table looked at for one row, the database closed again).

#include <benchmark/benchmark.h>

#include "common/codetables/filled_tables.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "support/bench_company.h"

namespace {

constexpr const char* kTables[] = {"ObraSoc", "Activ", "Paises"};

void BM_FillTheThreeTables(benchmark::State& state) {
  rdbench::BenchCompany company("20-12345678-6", "20-12345678-6", false);
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* table : kTables)
      rd::SQLEXEC(table, std::string("DELETE FROM ") + table, "borrar");
    state.ResumeTiming();
    for (const char* table : kTables) benchmark::DoNotOptimize(rd::fillReferenceTable(table));
  }
  state.SetItemsProcessed(state.iterations() * 1507);
}
BENCHMARK(BM_FillTheThreeTables)->Unit(benchmark::kMillisecond);

void BM_StartCheckOfAFilledDataRoot(benchmark::State& state) {
  rdbench::BenchCompany company("20-12345678-6", "20-12345678-6", false);
  for (const char* table : kTables) rd::fillReferenceTable(table);
  rd::oApp().odbRaiz.reset();  // as at the start: nothing open yet
  for (auto _ : state) rd::fillEmptyReferenceTables();
}
BENCHMARK(BM_StartCheckOfAFilledDataRoot)->Unit(benchmark::kMicrosecond);

}  // namespace

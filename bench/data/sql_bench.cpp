// Bulk write and read of the data layer: 100,000 rows of 13 columns inserted in one transaction
// through SQLINSERTLOTE, and read back as rows through SQLSELECT. Reported as rows per second.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/ui/scripted_ui.h"

namespace {

constexpr int kRows = 100000;

// A company data root in a private temporary folder with the table of concept lines.
class Company {
 public:
  Company() {
    char pattern[] = "/tmp/rdbench-XXXXXX";
    folder_ = mkdtemp(pattern);
    rd::AppGral& app = rd::oApp();
    app = rd::AppGral();
    app.PathRaiz = app.Path = folder_ + "/";
    app.Cuit = "30-11111111-9";
    rd::DiccField f;
    f.Alias = "MRECMOV";
    f.Dir = f.DirTexto = "Path";
    app.aDicc.push_back(f);
  }
  ~Company() {
    rd::oApp() = rd::AppGral();
    std::filesystem::remove_all(folder_);
  }

  static void createTable() {
    rd::SQLEXEC("MRECMOV", "DROP TABLE IF EXISTS MRecMov", "borrar");
    rd::SQLEXEC("MRECMOV",
                "CREATE TABLE MRecMov (NroLiq INTEGER DEFAULT 0, Legajo INTEGER DEFAULT 0, "
                "Concepto INTEGER DEFAULT 0, Tipo INTEGER DEFAULT 0, Descrip TEXT DEFAULT '', "
                "Unidad FLOAT DEFAULT 0, ValUni FLOAT DEFAULT 0, Importe FLOAT DEFAULT 0, "
                "F_Ref DATE DEFAULT 0, Imprime BOOL DEFAULT 0, Formula TEXT DEFAULT '', "
                "Porc DOUBLE DEFAULT 0, Orden INTEGER DEFAULT 0)",
                "crear Tabla");
  }

  static std::vector<rd::Row> lines() {
    std::vector<rd::Row> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
      rows.push_back(rd::Row{{"NroLiq", 12},
                             {"Legajo", i / 40 + 1},
                             {"Concepto", i % 40 + 100},
                             {"Tipo", i % 4 + 1},
                             {"Descrip", "Sueldo Básico"},
                             {"Unidad", 30},
                             {"ValUni", 1234.56},
                             {"Importe", 37036.8 + i},
                             {"F_Ref", rd::Date::fromYmd(2024, 6, 30)},
                             {"Imprime", true},
                             {"Formula", "VALUNI*UNIDAD"},
                             {"Porc", 0.17},
                             {"Orden", i}});
    return rows;
  }

 private:
  std::string folder_;
};

void BM_InsertBatch(benchmark::State& state) {
  kit::ScriptedUi ui;
  Company company;
  const std::vector<rd::Row> rows = Company::lines();
  for (auto _ : state) {
    state.PauseTiming();
    Company::createTable();
    state.ResumeTiming();
    if (!rd::SQLINSERTLOTE("MRECMOV", rows)) state.SkipWithError("the batch failed");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kRows),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertBatch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadRows(benchmark::State& state) {
  kit::ScriptedUi ui;
  Company company;
  Company::createTable();
  if (!rd::SQLINSERTLOTE("MRECMOV", Company::lines())) state.SkipWithError("the batch failed");
  for (auto _ : state) {
    rd::ResultSet rows = rd::SQLSELECT("MRECMOV");
    if (rows.size() != kRows) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kRows),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

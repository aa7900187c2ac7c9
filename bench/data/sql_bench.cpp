// Bulk write and read of the data layer beside plain SQLite on the same 100,000 rows of 13
// columns: inserted in one transaction through SQLINSERTLOTE and through one prepared INSERT,
// read back as rows through SQLSELECT and by stepping a statement into structs. Reported as rows
// per second; the ratios are the data layer's cost over the plain calls.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/ui/scripted_ui.h"

namespace {

// Each benchmark in this file inserts or reads this many rows per iteration; the counters multiply
// by it, so the generators and the size checks must agree with it.
constexpr int kRows = 100000;

// A company data root in a private temporary folder with the table of concept lines.
class Company {
 public:
  // Resets the global app state, points the data root and the company path at the new folder, and
  // adds one dictionary entry for the alias MRECMOV, which every data-layer call in this file
  // passes.
  Company() {
    char pattern[] = "/tmp/rdbench-XXXXXX";
    folder_ = mkdtemp(pattern);
    rd::AppGral& app = rd::oApp();
    app = rd::AppGral();
    // The plain SQLite benchmarks open <folder>/<Cuit>.db directly, so the folder, Path and Cuit
    // must stay in step.
    app.PathRaiz = app.Path = folder_ + "/";
    app.Cuit = "30-11111111-9";
    rd::DiccField f;
    f.Alias = "MRECMOV";
    f.Dir = f.DirTexto = "Path";
    app.aDicc.push_back(f);
  }
  const std::string& folder() const { return folder_; }
  // The app state is reset before the folder goes, so no later benchmark keeps this folder's
  // paths.
  ~Company() {
    rd::oApp() = rd::AppGral();
    std::filesystem::remove_all(folder_);
  }

  // Drops and recreates MRecMov with its thirteen columns in the order LineRecord declares them;
  // BM_ReadPlainSqlite reads columns 0 to 12 by position, so the two orders must match.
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

  // Forty concepts per employee code: i = 85 gives Legajo 3, Concepto 105, Tipo 2 and Orden 85,
  // and Importe grows by one per row.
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

// Only SQLINSERTLOTE is timed: the rows are built before the loop and recreating the empty table
// is paused out, so each iteration inserts kRows rows into a fresh table.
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
  // kIsRate divides the row count by the elapsed time, which UseRealTime makes wall-clock time.
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kRows),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertBatch)->Unit(benchmark::kMillisecond)->UseRealTime();

// Fills the table once outside the loop, then times reading every row back through SQLSELECT; a
// short result marks the run as an error.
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

// The same rows through plain SQLite calls: one prepared INSERT in one transaction, each value
// bound with its own type.
struct LineRecord {
  // One row with each column in its own C++ type; F_Ref is held as the integer 20240630 and
  // Imprime as 1, not as a Date and a bool.
  std::int64_t nroLiq, legajo, concepto, tipo;
  std::string descrip;
  double unidad, valUni, importe;
  std::int64_t fRef, imprime;
  std::string formula;
  double porc;
  std::int64_t orden;
};

// The same values as Company::lines, with the date and the flag as plain integers so they bind
// through sqlite3_bind_int64.
std::vector<LineRecord> records() {
  std::vector<LineRecord> out;
  out.reserve(kRows);
  for (int i = 0; i < kRows; ++i)
    out.push_back({12, i / 40 + 1, i % 40 + 100, i % 4 + 1, "Sueldo Básico", 30, 1234.56,
                   37036.8 + i, 20240630, 1, "VALUNI*UNIDAD", 0.17, i});
  return out;
}

// Opens the company's database file directly, apart from the data layer; the caller closes the
// connection.
sqlite3* openPlain(const Company& company) {
  sqlite3* db = nullptr;
  sqlite3_open((company.folder() + "/" + rd::oApp().Cuit + ".db").c_str(), &db);
  return db;
}

// Times the prepare, the thirteen binds and one step per row, and the single commit; recreating
// the table and opening and closing the connection are paused out.
void BM_InsertPlainSqlite(benchmark::State& state) {
  kit::ScriptedUi ui;
  Company company;
  const std::vector<LineRecord> rows = records();
  for (auto _ : state) {
    state.PauseTiming();
    Company::createTable();
    sqlite3* db = openPlain(company);
    state.ResumeTiming();
    // BEGIN IMMEDIATE takes the write lock at once, so all kRows inserts land in one transaction
    // with one commit.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO MRecMov (NroLiq, Legajo, Concepto, Tipo, Descrip, Unidad, "
                       "ValUni, Importe, F_Ref, Imprime, Formula, Porc, Orden) VALUES "
                       "(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    for (const LineRecord& r : rows) {
      sqlite3_bind_int64(st, 1, r.nroLiq);
      sqlite3_bind_int64(st, 2, r.legajo);
      sqlite3_bind_int64(st, 3, r.concepto);
      sqlite3_bind_int64(st, 4, r.tipo);
      // SQLITE_STATIC means SQLite does not copy the text; the strings live in rows, which
      // outlasts the loop.
      sqlite3_bind_text(st, 5, r.descrip.data(), static_cast<int>(r.descrip.size()), SQLITE_STATIC);
      sqlite3_bind_double(st, 6, r.unidad);
      sqlite3_bind_double(st, 7, r.valUni);
      sqlite3_bind_double(st, 8, r.importe);
      sqlite3_bind_int64(st, 9, r.fRef);
      sqlite3_bind_int64(st, 10, r.imprime);
      sqlite3_bind_text(st, 11, r.formula.data(), static_cast<int>(r.formula.size()),
                        SQLITE_STATIC);
      sqlite3_bind_double(st, 12, r.porc);
      sqlite3_bind_int64(st, 13, r.orden);
      // A failed step marks the run as an error but the loop goes on; reset readies the statement
      // for the next row, and the next binds overwrite the old values.
      if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("insert failed");
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Closing the connection is kept out of the timing, like opening it.
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kRows),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertPlainSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

// Fills the table through the data layer, then times a plain SELECT * stepped into LineRecord
// structs over one connection opened before the loop.
void BM_ReadPlainSqlite(benchmark::State& state) {
  kit::ScriptedUi ui;
  Company company;
  Company::createTable();
  if (!rd::SQLINSERTLOTE("MRECMOV", Company::lines())) state.SkipWithError("the batch failed");
  sqlite3* db = openPlain(company);
  // The string takes its length from sqlite3_column_bytes, not from a search for a terminator.
  auto text = [](sqlite3_stmt* st, int c) {
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                       static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
  };
  for (auto _ : state) {
    std::vector<LineRecord> rows;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM MRecMov", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
      rows.push_back({sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1),
                      sqlite3_column_int64(st, 2), sqlite3_column_int64(st, 3), text(st, 4),
                      sqlite3_column_double(st, 5), sqlite3_column_double(st, 6),
                      sqlite3_column_double(st, 7), sqlite3_column_int64(st, 8),
                      sqlite3_column_int64(st, 9), text(st, 10), sqlite3_column_double(st, 11),
                      sqlite3_column_int64(st, 12)});
    sqlite3_finalize(st);
    if (rows.size() != kRows) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(rows.data());
  }
  // The connection stays open across every iteration and closes once after them.
  sqlite3_close(db);
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kRows),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadPlainSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

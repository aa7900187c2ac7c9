// Opening a company with years of saved periods, its backup, the zip backup of a data root that
// holds it, and the first opening of its file as an earlier version left it (without the
// declared indexes, which that opening adds), on the companies of
// bench/support/history_bench_company.h (1,000 and 5,000 employees with 72 periods, fourteen a
// year). Each is timed with a 1 ms timer in the event loop that notes the longest time
// the loop did not run (longest_gap_ms): the time the window could neither paint nor answer.
// cpu_ms is the processor time the action took, in every thread of the process, which a machine
// busy with other work changes less. RD_BENCH_ROUNDS sets the rounds (3 by default).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "shell/companies/archive_writing.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "shell/companies/zip_archive.h"
#include "support/bench_rounds.h"
#include "support/event_loop_gap.h"
#include "support/history_bench_company.h"
#include "support/window_bench_ui.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// 1,000 and 5,000 employees with 72 saved periods.
void sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"employees", "periods"})->Args({1000, 72})->Args({5000, 72});
  rdbench::rounds(b);
}

// The processor time of the whole process (every thread), in milliseconds.
double processCpuMs() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// One timed action: its time, its processor time and the longest time without the event loop.
struct Timing {
  double ms = 0, cpuMs = 0, gapMs = 0;
  int timerRuns = 0;

  void time(const std::function<void()>& action) {
    rdbench::EventLoopGap gap;
    const double cpu = processCpuMs();
    const auto start = Clock::now();
    gap.start();
    action();
    gapMs = gap.stopMs(&timerRuns);
    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    cpuMs = processCpuMs() - cpu;
  }
  void report(benchmark::State& state) const {
    state.SetIterationTime(ms / 1000);
    state.counters["cpu_ms"] = cpuMs;
    state.counters["longest_gap_ms"] = gapMs;
    state.counters["timer_runs"] = timerRuns;
  }
};

// The kept company of the benchmark's size as an earlier version left its file: without the
// indexes declared since (the making gave them to it), vacuumed. Made once beside the kept
// company.
fs::path withoutIndexes(const benchmark::State& state) {
  const fs::path kept = rdbench::historyCompany(
      rdbench::benchUi(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const fs::path bare = kept.string() + "-sin-indices";
  if (fs::exists(bare / "completa")) return bare;
  const fs::path making = bare.string() + ".haciendo";
  fs::remove_all(making);
  fs::copy(kept, making, fs::copy_options::recursive);
  const std::string file =
      (making / rdbench::kHistoryCuit / (std::string(rdbench::kHistoryCuit) + ".db")).string();
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  std::vector<std::string> names;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL",
                     -1, &stmt, nullptr);
  while (sqlite3_step(stmt) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  for (const std::string& name : names)
    sqlite3_exec(db, ("DROP INDEX \"" + name + "\"").c_str(), nullptr, nullptr, nullptr);
  const bool vacuumed = sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  if (!vacuumed) {
    std::cerr << "No se pudo compactar " << file << '\n';
    std::exit(1);
  }
  fs::remove_all(bare);
  fs::rename(making, bare);
  return bare;
}

// A copy of the company of the benchmark's size, as an earlier version left it, in a temporary
// data root, removed with the object.
class CompanyFiles {
 public:
  explicit CompanyFiles(const benchmark::State& state) {
    kept_ = withoutIndexes(state);
    char tmpl[] = "/tmp/rd_bench_apertura_XXXXXX";
    root_ = mkdtemp(tmpl);
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    copyKept();
  }
  ~CompanyFiles() {
    rd::oApp() = rd::AppGral();
    fs::remove_all(root_);
  }
  // The company folder as it was kept, replacing the copy's.
  void copyKept() {
    rd::oApp() = rd::AppGral();
    fs::remove_all(root_ / rdbench::kHistoryCuit);
    fs::copy(kept_ / rdbench::kHistoryCuit, root_ / rdbench::kHistoryCuit,
             fs::copy_options::recursive);
  }
  std::string databaseFile() const {
    return (root_ / rdbench::kHistoryCuit / (std::string(rdbench::kHistoryCuit) + ".db")).string();
  }
  double fileMb() const { return static_cast<double>(fs::file_size(databaseFile())) / 1048576.0; }
  const fs::path& root() const { return root_; }

  // Opens the company as the chooser opens it (its list holding this one company); true when its
  // database is open and sound.
  bool open() const {
    rd::AppGral& app = rd::oApp();
    app.InitVariables();  // the previous company closed, nothing left to back up
    app.PathRaiz = root_.string() + "/";
    app.Path = app.PathRaiz;
    app.ArchIni = app.PathRaiz + "ZiD.Ini";  // the workstation file, kept in the copy too
    const std::string folder = rdbench::kHistoryCuit;
    app.TablaArchivos.assign(1, std::vector<rd::Value>(11));
    app.TablaArchivos[0][rd::kEmpCarpeta] = rd::Value(folder);
    app.TablaArchivos[0][rd::kEmpNombre] = rd::Value(std::string("Empresa con Historia"));
    app.TablaArchivos[0][rd::kEmpCuit] = rd::Value(folder);
    return rd::abreEmpresa(1, true) && rd::SQLDB("MRec", false) && !app.odbCuit.damaged;
  }

 private:
  fs::path kept_, root_;
};

// The company opened again, its indexes already there: the integrity check of its database.
void BM_OpenCompany(benchmark::State& state) {
  CompanyFiles company(state);
  company.open();  // the first opening adds the indexes
  Timing t;
  bool open = false;
  for (auto _ : state) {
    t.time([&] { open = company.open(); });
    t.report(state);
  }
  if (!open) state.SkipWithError("not opened");
  state.counters["file_mb"] = company.fileMb();
}
BENCHMARK(BM_OpenCompany)->Apply(sizes);

// The backup of the company's database (with its indexes) to its ".bak" file, as leaving the
// company or the program makes it.
void BM_BackupCompany(benchmark::State& state) {
  CompanyFiles company(state);
  company.open();
  rd::oApp().odbCuit.reset();
  Timing t;
  bool copied = false;
  for (auto _ : state) {
    t.time([&] { copied = rd::SQLBACKUPDB(company.databaseFile()); });
    t.report(state);
  }
  if (!copied) state.SkipWithError("not copied");
  state.counters["file_mb"] = company.fileMb();
}
BENCHMARK(BM_BackupCompany)->Apply(sizes);

// The zip backup of a data root holding the company, as "Copia de Seguridad" writes it, on a
// thread of its own while the windows paint: every file below the root, each database copied
// through the engine into the folder beside the archive and its copy checked (PRAGMA
// quick_check) before it goes in. check_ms is the part of it the check of the company's copy
// takes, timed apart on a copy of its own.
void BM_ZipDataRoot(benchmark::State& state) {
  CompanyFiles company(state);
  company.open();
  rd::oApp().odbCuit.reset();
  const fs::path folder = company.root().string() + "-copias";
  fs::create_directories(folder);
  const std::string archive = (folder / "Copia de Seguridad.Zip").string();
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(company.root()))
    if (e.is_regular_file()) files.push_back(e.path().string());
  Timing t;
  bool written = false;
  for (auto _ : state) {
    t.time([&] {
      rd::DatabaseCopies copies(archive);
      std::vector<rd::ZipEntry> entries;
      for (const std::string& f : files)
        entries.push_back(
            copies.entry(f, fs::path(f).lexically_relative(company.root()).generic_string()));
      std::vector<rd::ZipFailure> failed;
      std::error_code error;
      written =
          rd::zipWhileWindowsPaint("Copia de Seguridad", archive, entries, "", failed, error) &&
          failed.empty() && copies.damaged().empty();
    });
    t.report(state);
  }
  if (!written) state.SkipWithError("not written whole");
  const std::string copy = (folder / "copia.db").string();
  fs::remove(copy);
  rd::sqlCopyDatabase(company.databaseFile(), copy);
  const auto start = Clock::now();
  const bool sound = rd::sqlQuickCheck(copy) == 0;
  state.counters["check_ms"] =
      std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!sound) state.SkipWithError("the copy failed its check");
  state.counters["file_mb"] = company.fileMb();
  state.counters["archive_mb"] = static_cast<double>(fs::file_size(archive)) / 1048576.0;
  fs::remove_all(folder);
}
BENCHMARK(BM_ZipDataRoot)->Apply(sizes);

// The first opening of the file as an earlier version left it: the integrity check and the
// indexes added. Every round opens a fresh copy.
void BM_FirstOpening(benchmark::State& state) {
  CompanyFiles company(state);
  Timing t;
  bool open = false;
  double mb = 0;
  for (auto _ : state) {
    company.copyKept();
    mb = company.fileMb();
    t.time([&] { open = company.open(); });
    t.report(state);
  }
  if (!open) state.SkipWithError("not opened");
  state.counters["file_mb"] = mb;
}
BENCHMARK(BM_FirstOpening)->Apply(sizes);

}  // namespace

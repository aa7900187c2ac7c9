// Taking in the reply of the program that reads .xls files, as a window awaits it
// (kit::startWorkbookRead): the longest time a window goes without painting, from the start of
// the reading to the sheets in hand; how long the reply takes to be taken in once the reader
// has ended; and the memory the program holds for it, at its peak and once taken in. Three
// replies: that of a 67 MB workbook of ten sheets, read by the real reader; the largest a reply
// may be, 4,999,999 cells of texts in 243 MB; and 5,000,000 empty sheets in 24 MB, refused at
// the cap on sheets; the last two handed over by a script in the reader's place.
// A widget asks to be painted every 5 ms and notes when it is. MB are of 1,048,576 bytes.
// Run offscreen: QT_QPA_PLATFORM=offscreen rd_bench_xls_reply

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/gui/gui.h"
#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/sheet_reply.h"
#include "kit/spreadsheet/workbook.h"
#include "support/xls_book.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for the run's files, removed at the end.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "rd-xls-reply-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

double megabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024;
  return 0;
}

// The peak of resident memory is counted again from here.
void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

class PaintClock final : public QWidget {
 public:
  void watch() {
    last_ = nowMs();
    longest_ = 0;
  }
  // The longest time without a paint, until now.
  double longest() const { return std::max(longest_, nowMs() - last_); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const double now = nowMs();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
  }

 private:
  double last_ = 0, longest_ = 0;
};

// The reader replaced by a script that runs `command` and then notes the time it ended.
std::string readerScript(const Folder& folder, const std::string& command) {
  const std::string script = (folder / "lector").string();
  std::ofstream(script) << "#!/bin/sh\n"
                        << command << "\nstatus=$?\ndate +%s%N > \"" << (folder / "fin").string()
                        << "\"\nexit $status\n";
  ::chmod(script.c_str(), 0755);
  return script;
}

// Reads `workbook` through the reader `script` as a window does, and sets the counters: the
// most of each over the iterations.
void takeIn(benchmark::State& state, const Folder& folder, const std::string& workbook,
            const std::string& script, bool refused = false) {
  kit::startGui();
  kit::setXlsReaderProgram(script);
  PaintClock clock;
  clock.resize(400, 300);
  clock.show();
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, &clock, [&clock] { clock.update(); });
  ticker.start(5);
  double longest = 0, takeInMs = 0, peak = 0, held = 0;
  long cells = 0;
  for (auto _ : state) {
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 10);
    const double before = megabytes("VmRSS:");
    resetPeak();
    clock.watch();
    bool told = false;
    double toldAt = 0;
    kit::WorkbookRead read;
    auto reading = kit::startWorkbookRead(workbook, [&](kit::WorkbookRead r) {
      toldAt = nowMs();
      longest = std::max(longest, clock.longest());
      read = std::move(r);
      told = true;
    });
    while (!told) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!read.sheets && !refused) state.SkipWithError(read.error.c_str());
    if (read.sheets && refused) state.SkipWithError("taken in, not refused");
    std::ifstream ended(folder / "fin");
    long long endedNs = 0;
    ended >> endedNs;
    takeInMs = std::max(takeInMs, toldAt - endedNs / 1e6);
    peak = std::max(peak, megabytes("VmHWM:") - before);
    held = std::max(held, megabytes("VmRSS:") - before);
    cells = 0;
    if (read.sheets)
      for (const kit::ReadSheet& sheet : *read.sheets) cells += sheet.cellCount();
  }
  kit::setXlsReaderProgram("");
  state.counters["longest_unpainted_ms"] = longest;
  state.counters["take_in_ms"] = takeInMs;
  state.counters["peak_MB"] = peak;
  state.counters["held_MB"] = held;
  state.counters["cells"] = static_cast<double>(cells);
}

// Ten sheets of 65,400 rows: employee, name, amount and hours.
void BM_TakeInTheReplyOfA67MBWorkbook(benchmark::State& state) {
  Folder folder;
  std::vector<rdtest::XlsSheet> sheets;
  for (int s = 1; s <= 10; ++s) {
    rdtest::XlsSheet sheet{"Hoja" + std::to_string(s), {}};
    for (int r = 1; r <= 65400; ++r) {
      sheet.cells.push_back(rdtest::XlsCell::number(r, 1, r));
      sheet.cells.push_back(rdtest::XlsCell::text(r, 2, "Empleado Nuñez " + std::to_string(r)));
      sheet.cells.push_back(rdtest::XlsCell::number(r, 3, 1000 + r * 0.25));
      sheet.cells.push_back(rdtest::XlsCell::number(r, 4, r % 200));
    }
    sheets.push_back(std::move(sheet));
  }
  const std::string workbook = (folder / "grande.xls").string();
  rdtest::writeXls(workbook, sheets);
  sheets.clear();
  state.counters["workbook_MB"] = fs::file_size(workbook) / 1048576.0;
  const std::string reply = (folder / "respuesta").string();
  const std::string reader = RD_XLS_READER;
  std::system(("\"" + reader + "\" \"" + workbook + "\" > \"" + reply + "\"").c_str());
  state.counters["reply_MB"] = fs::file_size(reply) / 1048576.0;
  takeIn(state, folder, workbook, readerScript(folder, "\"" + reader + "\" \"$@\""));
}
BENCHMARK(BM_TakeInTheReplyOfA67MBWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);

// One sheet of 4,999,999 texts of 29 characters: the most cells a reply may bring, in 243 MB,
// below the most bytes it may be (256 MB).
void BM_TakeInTheLargestReply(benchmark::State& state) {
  Folder folder;
  const std::string reply = (folder / "respuesta").string();
  {
    std::FILE* file = std::fopen(reply.c_str(), "wb");
    kit::ReplyWriter writer(fileno(file));
    writer.sheet("Hoja1");
    for (long k = 0; k < kit::kMaxReadCells - 1; ++k) {
      std::string text = "Empleado de la Prueba " + std::to_string(1000000 + k);
      kit::ReadCell cell{.text = text, .shown = text};
      writer.cell(static_cast<int>(k / 5 + 1), static_cast<int>(k % 5 + 1), std::move(cell));
    }
    writer.finish();
    std::fclose(file);
  }
  state.counters["reply_MB"] = fs::file_size(reply) / 1048576.0;
  // Any .xls is read as this reply: the script does not look at it.
  const std::string workbook = (folder / "cualquiera.xls").string();
  rdtest::writeXls(workbook, {{"Hoja1", {rdtest::XlsCell::number(1, 1, 1)}}});
  takeIn(state, folder, workbook, readerScript(folder, "cat \"" + reply + "\""));
}
BENCHMARK(BM_TakeInTheLargestReply)->Unit(benchmark::kMillisecond)->Iterations(3);

// 5,000,000 empty sheet records of five bytes each: refused once the sheets pass their cap.
void BM_TakeInAReplyOfEmptySheets(benchmark::State& state) {
  Folder folder;
  const std::string reply = (folder / "respuesta").string();
  {
    std::FILE* file = std::fopen(reply.c_str(), "wb");
    kit::ReplyWriter writer(fileno(file));
    for (long k = 0; k < 5'000'000; ++k) writer.sheet("");
    writer.finish();
    std::fclose(file);
  }
  state.counters["reply_MB"] = fs::file_size(reply) / 1048576.0;
  const std::string workbook = (folder / "cualquiera.xls").string();
  rdtest::writeXls(workbook, {{"Hoja1", {rdtest::XlsCell::number(1, 1, 1)}}});
  takeIn(state, folder, workbook, readerScript(folder, "cat \"" + reply + "\""), true);
}
BENCHMARK(BM_TakeInAReplyOfEmptySheets)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

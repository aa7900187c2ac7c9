// Legacy .xls workbooks (BIFF, inside an OLE2 compound file), read through FreeXL. FreeXL
// crashes, reads past its buffers and grows without end on damaged files, before any check of
// ours can run: it reads in a process of its own, the program redovored-xls beside this one,
// which hands the cells back on a pipe. A window follows that process from its event loop.
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "kit/shell/child_process.h"
#include "kit/shell/follow_child.h"
#include "kit/shell/shell.h"
#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/sheet_reply.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/spreadsheet/xls_walk.h"

namespace kit {

namespace {

std::atomic<bool> readInChild{true};
std::mutex readerLock;
std::string chosenReader;  // guarded by readerLock

// The program that reads .xls files: the one chosen, else the one beside the running program,
// else where this build made it. When neither is there it is the one beside the program, where
// it belongs, so that the refusal names it.
std::string xlsReaderProgram() {
  {
    std::lock_guard<std::mutex> hold(readerLock);
    if (!chosenReader.empty()) return chosenReader;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path beside = fs::path(executablePath()).parent_path() / "redovored-xls";
  if (!fs::is_regular_file(beside, ec) && fs::is_regular_file(RD_XLS_CHILD_BUILT, ec))
    return RD_XLS_CHILD_BUILT;
  return beside.string();
}

// The outcome of a reading whose reply `taken` took in as it came.
WorkbookRead outcomeOf(const ChildReply& reply, ReplyReader& taken, const std::string& reader,
                       const std::string& path) {
  WorkbookRead read;
  if (reply.end == ChildEnd::NotStarted) {
    read.readerNotStarted = true;
    read.error =
        "El programa que lee las planillas .xls (" + reader + ") falta o no se puede iniciar.";
  } else if (reply.end == ChildEnd::Replied || reply.end == ChildEnd::Refused) {
    read.sheets = taken.finish(&read.error);
  } else {
    read.error = damagedFileText(path);  // it crashed, or reached a cap
  }
  return withReason(std::move(read), path);
}

// What takes the reply in as it comes.
ReplySink sinkOf(const std::shared_ptr<ReplyReader>& taken) {
  return [taken](const char* data, std::size_t size) { return taken->take(data, size); };
}

// The reading without a child, for the benchmark that weighs the child's cost and the fuzzers.
WorkbookRead readInThisProcess(const std::string& path) {
  WorkbookRead read;
  SheetList list;
  if (walkXls(path, list, &read.error)) read.sheets = std::move(list.sheets);
  return withReason(std::move(read), path);
}

// Its reply is taken in from the loop's events while the reader writes it, a piece at a time:
// the windows paint between pieces, and the sheets are there once the reader has ended.
class XlsReading final : public WorkbookReading {
 public:
  XlsReading(const std::string& path, std::function<void(WorkbookRead)> done) {
    const std::string reader = xlsReaderProgram();
    auto taken = std::make_shared<ReplyReader>(path);
    child_ = followChild(
        reader, {path}, {},
        [reader, path, taken, done = std::move(done)](ChildReply reply) {
          done(outcomeOf(reply, *taken, reader, path));
        },
        sinkOf(taken));
  }
  bool running() const override { return child_ && child_->running(); }

 private:
  std::unique_ptr<FollowedChild> child_;
};

}  // namespace

bool isOle2File(const std::string& path) {
  static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::ifstream in(path, std::ios::binary);
  unsigned char head[8] = {};
  return in.read(reinterpret_cast<char*>(head), sizeof head) &&
         std::memcmp(head, kSignature, sizeof head) == 0;
}

void setXlsReadInChild(bool inChild) {
  readInChild = inChild;
}

void setXlsReaderProgram(const std::string& program) {
  std::lock_guard<std::mutex> hold(readerLock);
  chosenReader = program;
}

WorkbookRead readXls(const std::string& path) {
  if (!readInChild) return readInThisProcess(path);
  const std::string reader = xlsReaderProgram();
  auto taken = std::make_shared<ReplyReader>(path);
  return outcomeOf(runChild(reader, {path}, {}, sinkOf(taken)), *taken, reader, path);
}

std::unique_ptr<WorkbookReading> startXlsRead(const std::string& path,
                                              std::function<void(WorkbookRead)> done) {
  if (!readInChild) {
    done(readInThisProcess(path));
    return std::make_unique<WorkbookReading>();
  }
  return std::make_unique<XlsReading>(path, std::move(done));
}

}  // namespace kit

// Reading a workbook for a window: the message line while it is read, one import at a time,
// and the error log when the reading program cannot be started.
#include "forms/base/workbook_reader.h"

#include <filesystem>
#include <utility>

#include "core/app/app_gral.h"
#include "core/app/error_log.h"
#include "kit/gui/gui.h"

namespace rd {
namespace {

constexpr const char* kMessageLine = "L_Mensajes";

void logReaderNotStarted(const std::string& why) {
  RunTimeError error;
  error.subsystem = "PLANILLA";
  error.code = "XLS";
  error.description = why;
  logRunTimeError(error);
}

// The import under way, seen without holding it.
std::weak_ptr<void> runningImport;

}  // namespace

ImportRun WindowWorkbookReader::begin() {
  ImportRun run;
  if (importRunning()) return run;
  run.held_ = std::make_shared<bool>(true);
  runningImport = run.held_;
  return run;
}

bool WindowWorkbookReader::importRunning() {
  return !runningImport.expired();
}

bool WindowWorkbookReader::start(ImportRun run, const std::string& window, const std::string& path,
                                 std::function<void(kit::WorkbookRead)> done) {
  if (!run || reading()) return false;
  reading_.reset();
  // The callback holds the run: it lasts as long as the import the callback runs.
  auto reading = kit::startWorkbookRead(
      path, [this, run, window, done = std::move(done)](kit::WorkbookRead read) {
        restoreMessage();
        if (read.readerNotStarted) logReaderNotStarted(read.error);
        if (kit::windowExists(window)) done(std::move(read));
      });
  if (!reading->running()) return true;  // told already
  reading_ = std::move(reading);
  window_ = window;
  message_ = kit::getValue(window, kMessageLine).text();
  kit::setValue(window, kMessageLine,
                "Leyendo la planilla " + std::filesystem::path(path).filename().string() +
                    oApp().Rcarro + "...Aguarde por favor...");
  return true;
}

void WindowWorkbookReader::stop() {
  reading_.reset();
  restoreMessage();
}

void WindowWorkbookReader::restoreMessage() {
  if (window_.empty()) return;
  kit::setValue(window_, kMessageLine, message_);
  window_.clear();
}

}  // namespace rd

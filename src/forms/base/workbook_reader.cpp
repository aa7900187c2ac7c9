// Reading a workbook for a window: the message line while it is read, one reading at a time,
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

}  // namespace

bool WindowWorkbookReader::start(const std::string& window, const std::string& path,
                                 std::function<void(kit::WorkbookRead)> done) {
  if (reading()) return false;
  reading_.reset();
  auto reading =
      kit::startWorkbookRead(path, [this, done = std::move(done)](kit::WorkbookRead read) {
        restoreMessage();
        if (read.readerNotStarted) logReaderNotStarted(read.error);
        done(std::move(read));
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

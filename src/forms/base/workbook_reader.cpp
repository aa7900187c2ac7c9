// Reading a workbook for a window: the message line while it is read, its cancel, and the error
// log when the reading program cannot be started.
#include "forms/base/workbook_reader.h"

#include <filesystem>
#include <utility>

#include "core/app/app_gral.h"
#include "core/app/error_log.h"
#include "forms/base/form_base.h"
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

bool WindowWorkbookReader::start(kit::Work work, const std::string& window, const std::string& path,
                                 std::function<void(kit::WorkbookRead)> done,
                                 std::function<void()> cancelled, const std::string& cancelButton) {
  if (reading()) return false;
  reading_.reset();
  // Shared with the callback, which may be copied: the work lasts until the import the callback
  // runs has ended, or until the reading is cancelled or stopped.
  auto held = std::make_shared<kit::Work>(std::move(work));
  held->setCancel(
      {window, cancelButton, [this, cancelled = std::move(cancelled)] { cancel(cancelled); }});
  auto reading = kit::startWorkbookRead(
      path, [this, held, window, done = std::move(done)](kit::WorkbookRead read) {
        held->dropCancel();  // read: what follows is the import, which runs to its end
        restoreMessage();
        if (read.readerNotStarted) logReaderNotStarted(read.error);
        if (kit::windowExists(window)) done(std::move(read));
        held->end();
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

void WindowWorkbookReader::cancel(const std::function<void()>& cancelled) {
  stop();  // ends the reading program, and with its callback the work
  FormBase().xMsgInfo("Se canceló la lectura de la planilla.");
  if (cancelled) cancelled();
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

#pragma once

// Reading a user's workbook for a window (the imports) without holding up its events
// (kit::startWorkbookRead): while a legacy .xls is read by its own program the window's message
// line says so, and the outcome comes back as a callback. A reading program that cannot be
// started is written to the error log as well. The window's owner ends a reading still under
// way when the window closes (`stop`, or destroying the reader): its program is ended and
// nothing is told.
//
// An import is one kit::Work, from the key that starts it to its end box: the windows open when
// it began take no input meanwhile (F10 again, the confirm button, the menu entry that opens the
// window start nothing), except the reading's cancel. The work is handed to the reading, which
// holds it until the callback that takes the workbook (and runs the import, its windows and its
// end box) has returned:
//
//   kit::Work work;
//   reader_.start(std::move(work), "oForm", path, [this](kit::WorkbookRead read) { ... },
//                 [this] { ... }, "Salir");
//   kit::activate("oForm");
//   reader_.stop();

#include <functional>
#include <memory>
#include <string>

#include "kit/spreadsheet/workbook.h"
#include "kit/ui/work.h"

namespace rd {

class WindowWorkbookReader {
 public:
  // Starts reading `path` for the window `window` as part of `work`; `done` is told at once for
  // the forms read in this process, else once the reading program has ended and its reply has
  // been taken in (the window repaints meanwhile), and not when the window has gone by then.
  // Until then Esc on the window, or a click on its button `cancelButton` ("" for none), cancels
  // the reading: its program is ended, the box "Se canceló la lectura de la planilla." says so,
  // then `cancelled` runs (the window stays), and `done` never does. False, and nothing done,
  // while a reading is under way.
  bool start(kit::Work work, const std::string& window, const std::string& path,
             std::function<void(kit::WorkbookRead)> done, std::function<void()> cancelled = {},
             const std::string& cancelButton = "");
  bool reading() const { return reading_ && reading_->running(); }
  void stop();

 private:
  void cancel(const std::function<void()>& cancelled);
  void restoreMessage();

  std::unique_ptr<kit::WorkbookReading> reading_;
  std::string window_;   // the window whose message line says that a workbook is read
  std::string message_;  // what that line said before
};

}  // namespace rd

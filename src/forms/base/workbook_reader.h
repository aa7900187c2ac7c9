#pragma once

// Reading a user's workbook for a window (the imports) without holding up its events
// (kit::startWorkbookRead): while a legacy .xls is read by its own program the window's message
// line says so, and the outcome comes back as a callback. A reading program that cannot be
// started is written to the error log as well. The window's owner ends a reading still under
// way when the window closes (`stop`, or destroying the reader): its program is ended and
// nothing is told.
//
// An import is one run, from the key that starts it to its end box, and one runs at a time in
// the program: the window's events flow while the workbook is read, while its reply is taken in
// and while the rows go in, and F10 again, the confirm button, Enter on it or the menu entry
// that opens the window would otherwise start a second import inside the first. So every step
// that reads or imports begins a run first and does nothing when it gets none:
//
//   ImportRun run = WindowWorkbookReader::begin();
//   if (!run) return;                                   // an import is under way
//   ...                                                 // checks; returning ends the run
//   reader_.start(std::move(run), "oForm", path, [this](kit::WorkbookRead read) { ... });
//   kit::activate("oForm");
//   reader_.stop();

#include <functional>
#include <memory>
#include <string>

#include "kit/spreadsheet/workbook.h"

namespace rd {

// An import under way; empty when none could begin. The run ends when its last copy goes: at
// the end of the step that began it, or, handed to `WindowWorkbookReader::start`, once the
// callback that takes the workbook (and runs the import, its windows and its end box) has
// returned, or the reading has been stopped.
class ImportRun {
 public:
  ImportRun() = default;
  explicit operator bool() const { return held_ != nullptr; }

 private:
  friend class WindowWorkbookReader;
  std::shared_ptr<void> held_;
};

class WindowWorkbookReader {
 public:
  // A new run, or an empty one while an import runs.
  static ImportRun begin();
  static bool importRunning();

  // Starts reading `path` for the window `window`, as part of `run`; `done` is told at once for
  // the forms read in this process, else once the reading program has ended and its reply has
  // been taken in (the window repaints meanwhile), and not when the window has gone by then.
  // False, and nothing done, without a run or while a reading is under way.
  bool start(ImportRun run, const std::string& window, const std::string& path,
             std::function<void(kit::WorkbookRead)> done);
  bool reading() const { return reading_ && reading_->running(); }
  void stop();

 private:
  void restoreMessage();

  std::unique_ptr<kit::WorkbookReading> reading_;
  std::string window_;   // the window whose message line says that a workbook is read
  std::string message_;  // what that line said before
};

}  // namespace rd

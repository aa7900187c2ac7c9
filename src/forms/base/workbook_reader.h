#pragma once

// A user's workbook read for a window (the imports) without holding up its events
// (kit::startWorkbookRead): while a legacy .xls is read by its own program, the window's message
// line says so and a second reading is refused; the outcome comes back as a callback. A reading
// program that cannot be started is written to the error log as well. The window's owner ends a
// reading still under way when the window closes (`stop`, or destroying the reader): its program
// is ended and nothing is told.
//
//   if (!reader_.start("oForm", path, [this](kit::WorkbookRead read) { ... })) return;  // busy
//   kit::activate("oForm");
//   reader_.stop();

#include <functional>
#include <memory>
#include <string>

#include "kit/spreadsheet/workbook.h"

namespace rd {

class WindowWorkbookReader {
 public:
  // Starts reading `path` for the window `window`; `done` is told at once for the forms read in
  // this process, else once the reading program has ended. False, and nothing done, while a
  // reading is under way.
  bool start(const std::string& window, const std::string& path,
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

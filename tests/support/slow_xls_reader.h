#pragma once

// The program that reads .xls files replaced, while the object lives, by a shell script of the
// test's own: one that takes its time before it hands over to the real reader, or halfway
// through its reply, or any other script. Each start writes the script's process number (the
// reader's, which it becomes) to a file, so that a test can count the readings started and see
// whether one is left running.

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kit/spreadsheet/cell_values.h"
#include "support/temp_dir.h"

namespace rdtest {

class XlsReaderScript {
 public:
  // A reader that waits `seconds` and then reads as the real one (`reader`, its path) does.
  static std::string slow(const std::string& reader, int seconds) {
    return "sleep " + std::to_string(seconds) + " </dev/null >/dev/null 2>&1\nexec \"" + reader +
           "\" \"$@\"";
  }
  // A reader slow to start and slow to reply: it waits `seconds`, hands over the first `bytes`
  // of the real reader's reply, adds a line to the file `noted`, and waits `seconds` again
  // before it hands over the rest, so that a test sees the program between the two parts.
  static std::string halting(const std::string& reader, int seconds, int bytes,
                             const std::string& noted) {
    const std::string wait = "sleep " + std::to_string(seconds) + " </dev/null >/dev/null 2>&1";
    return wait + "\n\"" + reader + "\" \"$@\" | { dd bs=" + std::to_string(bytes) +
           " count=1 2>/dev/null; echo >> \"" + noted + "\"; " + wait + "; cat; }";
  }

  explicit XlsReaderScript(const std::string& body)
      : script_((dir_ / "redovored-xls").string()), started_((dir_ / "started").string()) {
    writeFile(script_, "#!/bin/sh\necho $$ >> \"" + started_ + "\"\n" + body + "\n");
    ::chmod(script_.c_str(), 0755);
    kit::setXlsReaderProgram(script_);
  }
  ~XlsReaderScript() { kit::setXlsReaderProgram(""); }
  XlsReaderScript(const XlsReaderScript&) = delete;
  XlsReaderScript& operator=(const XlsReaderScript&) = delete;

  // The process numbers of the readings started, in order.
  std::vector<int> starts() const {
    std::istringstream in(readFile(started_));
    std::vector<int> pids;
    for (int pid = 0; in >> pid;) pids.push_back(pid);
    return pids;
  }
  // Whether one of them still runs or waits to be reaped.
  bool anyLeft() const {
    for (int pid : starts())
      if (::kill(pid, 0) == 0) return true;
    return false;
  }

 private:
  TempDir dir_;
  std::string script_, started_;
};

}  // namespace rdtest

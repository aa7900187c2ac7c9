#pragma once

// An xdg-open of the test's own, first on PATH while the object lives: the desktop's opener as a
// test wants it to behave (slow, failing, recording its arguments).

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace rdtest {

class FakeDesktopOpener {
 public:
  explicit FakeDesktopOpener(const std::filesystem::path& folder)
      : script_((folder / "xdg-open").string()),
        oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", (folder.string() + ":" + oldPath_).c_str(), 1);
  }
  ~FakeDesktopOpener() { setenv("PATH", oldPath_.c_str(), 1); }
  FakeDesktopOpener(const FakeDesktopOpener&) = delete;
  FakeDesktopOpener& operator=(const FakeDesktopOpener&) = delete;

  // The shell script the opener runs from now on ("$1" is the target).
  void runs(const std::string& body) {
    writeFile(script_, "#!/bin/sh\n" + body + "\n");
    chmod(script_.c_str(), 0755);
  }

 private:
  std::string script_, oldPath_;
};

}  // namespace rdtest

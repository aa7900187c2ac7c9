#pragma once

// Writes that fail past a size, as they do on a full disk or one formatted for smaller files.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

namespace rd {

// While one lives, this process's writes past `bytes` of a file fail (EFBIG), as they do on a
// full disk or one formatted for smaller files.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : signal_(signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  sighandler_t signal_;
  rlimit old_{};
};

}  // namespace rd

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/wrappers/wrappers.h"
#include "kit/lock/single_instance.h"
#include "support/temp_dir.h"

namespace {

// In a copy of this program started by runSecondCopy(): the start-up settings, which end it.
const int secondCopy = [] {
  if (std::getenv("RD_SECOND_COPY")) {
    rd::SETEOSGUI();
    _exit(0);  // not refused
  }
  return 0;
}();

struct Outcome {
  int exitCode = -1;
  std::string errors;
};

// Starts this program again and gives its exit code and what it wrote to stderr (where the
// headless user interface writes its message boxes).
Outcome runSecondCopy() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 2);
    close(fds[0]);
    setenv("RD_SECOND_COPY", "1", 1);
    execl("/proc/self/exe", "second-copy", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  Outcome out;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.errors.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

TEST(Seteosgui, SecondCopyIsRefusedAndTheFirstRunsOn) {
  rdtest::TempDir dir;
  chmod(dir.path().c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  ASSERT_TRUE(kit::acquireSingleInstance());  // this process is the first copy

  Outcome second = runSecondCopy();
  EXPECT_NE(second.exitCode, 0);
  EXPECT_NE(second.errors.find("EL programa ya está ejecutándose"), std::string::npos)
      << second.errors;
  EXPECT_TRUE(kit::acquireSingleInstance()) << "the first copy still holds the lock";
  EXPECT_NE(runSecondCopy().exitCode, 0);

  kit::releaseSingleInstance();
  EXPECT_EQ(runSecondCopy().exitCode, 0) << "alone, a copy starts";
  unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace

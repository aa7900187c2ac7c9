// A child program run for work that must not reach the program: whatever the child does (crash,
// grow, hang, say too much, end half-way), this process gets a verdict, keeps its descriptors and
// is left no child behind. The children are shell scripts.
#include "kit/shell/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>

namespace kit {
namespace {

using namespace std::chrono_literals;

std::set<std::string> openDescriptors() {
  std::set<std::string> fds;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
    fds.insert(e.path().filename().string());
  return fds;
}

ChildReply script(const std::string& commands, const ChildLimits& limits = {}) {
  return runChild("/bin/sh", {"-c", commands}, limits);
}

TEST(ChildProcess, EveryEndOfTheChildIsAVerdictHere) {
  // Small caps; time enough, for a child that ends by itself, to reach the memory cap on a
  // loaded machine.
  const ChildLimits quick{std::size_t{32} << 20, 1s, 1 << 20};
  const ChildLimits patient{std::size_t{32} << 20, 20s, 1 << 20};
  const struct {
    const char* what;
    std::string commands;
    ChildEnd end;
    std::string bytes;
    ChildLimits limits;
  } cases[] = {
      {"replies", "printf hola; head -c 300000 /dev/zero | tr '\\0' x", ChildEnd::Replied,
       "hola" + std::string(300000, 'x'), patient},
      {"fails after a partial reply", "printf ho; exit 3", ChildEnd::Failed, "", patient},
      {"crashes", "kill -SEGV $$", ChildEnd::Failed, "", patient},
      {"grows without end", "x=a; while :; do x=\"$x$x\"; done", ChildEnd::OutOfMemory, "",
       patient},
      {"never ends", "exec sleep 100", ChildEnd::OutOfTime, "", quick},
      {"closes its reply and never ends", "exec >&-; exec sleep 100", ChildEnd::OutOfTime, "",
       quick},
      {"says too much", "exec yes", ChildEnd::ReplyTooLong, "", patient},
  };
  const std::set<std::string> before = openDescriptors();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto started = std::chrono::steady_clock::now();
    const ChildReply reply = script(c.commands, c.limits);
    EXPECT_EQ(reply.end, c.end);
    EXPECT_EQ(reply.bytes, c.bytes);
    EXPECT_LT(std::chrono::steady_clock::now() - started, c.limits.time + 5s) << "a cap ends it";
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "no child left, running or unreaped";
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(openDescriptors(), before) << "no descriptor left open";
  }
  EXPECT_EQ(runChild("/no/such/program", {}).end, ChildEnd::NotStarted);
}

// A program that keeps a descriptor open across programs it starts and ignores SIGCHLD (its
// children are reaped for it) and SIGPIPE: the child gets neither that file nor those settings,
// and the verdicts stay the same.
TEST(ChildProcess, TheChildHoldsNoFileOfTheProgramNorItsSignalSettings) {
  const int opened = ::open("/dev/null", O_RDONLY);
  const int held = ::fcntl(opened, F_DUPFD, 100);  // not closed on exec
  ::close(opened);
  ASSERT_EQ(held, 100);
  struct sigaction ignore {};
  struct sigaction oldChild {};
  struct sigaction oldPipe {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &oldPipe);
  const ChildReply closedPipe = script("kill -PIPE $$; printf vivo");
  // Children reaped for the program leave no status: the reply alone tells.
  ::sigaction(SIGCHLD, &ignore, &oldChild);
  const ChildReply files =
      script("[ -e /proc/$$/fd/100 ] && printf 'con archivo' || printf 'sin archivo'");
  const ChildReply cut = script("exec yes", ChildLimits{std::size_t{64} << 20, 5s, 1 << 18});
  ::sigaction(SIGCHLD, &oldChild, nullptr);
  ::sigaction(SIGPIPE, &oldPipe, nullptr);
  ::close(held);
  EXPECT_EQ(files.end, ChildEnd::Replied);
  EXPECT_EQ(files.bytes, "sin archivo");
  EXPECT_EQ(closedPipe.end, ChildEnd::Failed) << "SIGPIPE ends the child";
  EXPECT_EQ(cut.end, ChildEnd::ReplyTooLong);
}

}  // namespace
}  // namespace kit

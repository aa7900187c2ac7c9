// Work run in a child process: whatever the child does (crash, grow, hang, say too much, end
// half-way), this process gets a verdict, keeps its descriptors and is left no child behind.
#include "kit/shell/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kit {
namespace {

using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kChildMemoryWatchedOnly = true;
#else
constexpr bool kChildMemoryWatchedOnly = false;
#endif

std::set<std::string> openDescriptors() {
  std::set<std::string> fds;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
    fds.insert(e.path().filename().string());
  return fds;
}

bool say(int out, const std::string& text) {
  return writeAll(out, text.data(), text.size());
}

// Touches memory until something stops it.
bool grow(int) {
  std::vector<char*> blocks;
  for (;;) {
    char* block = static_cast<char*>(std::malloc(1 << 20));
    if (block == nullptr) return false;
    std::memset(block, 1, 1 << 20);
    blocks.push_back(block);
  }
}

TEST(ChildProcess, EveryEndOfTheChildIsAVerdictHere) {
  // Small caps; time enough, for a child that ends by itself, to reach the memory cap or report
  // its crash on a loaded machine.
  const ChildLimits quick{std::size_t{32} << 20, 1s, 1 << 20};
  const ChildLimits patient{std::size_t{32} << 20, 20s, 1 << 20};
  const struct {
    const char* what;
    std::function<bool(int)> work;
    ChildEnd end;
    std::string bytes;
    ChildLimits limits;
  } cases[] = {
      {"replies", [](int out) { return say(out, "hola") && say(out, std::string(300000, 'x')); },
       ChildEnd::Replied, "hola" + std::string(300000, 'x'), patient},
      {"says it failed, after a partial reply", [](int out) { return say(out, "ho") && false; },
       ChildEnd::Failed, "", patient},
      {"crashes", [](int) { return std::raise(SIGSEGV) == 0 && false; }, ChildEnd::Failed, "",
       patient},
      {"aborts", [](int) -> bool { std::abort(); }, ChildEnd::Failed, "", patient},
      {"throws", [](int) -> bool { throw std::runtime_error("no"); }, ChildEnd::Failed, "",
       patient},
      {"grows without end", grow, ChildEnd::OutOfMemory, "", patient},
      {"never ends",
       [](int) {
         for (;;) std::this_thread::sleep_for(1h);
         return true;
       },
       ChildEnd::OutOfTime, "", quick},
      {"closes its reply and never ends",
       [](int out) {
         ::close(out);
         for (;;) std::this_thread::sleep_for(1h);
         return true;
       },
       ChildEnd::OutOfTime, "", quick},
      {"says too much",
       [](int out) {
         for (;;)
           if (!say(out, std::string(1 << 16, 'y'))) return false;
       },
       ChildEnd::ReplyTooLong, "", patient},
  };
  const std::set<std::string> before = openDescriptors();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto started = std::chrono::steady_clock::now();
    const ChildReply reply = runInChild(c.work, c.limits);
    // Without the address sanitizer the child's address space is capped too: its allocations
    // fail before the watch sees it grow.
    if (c.end == ChildEnd::OutOfMemory && reply.end == ChildEnd::Failed) {
      EXPECT_FALSE(kChildMemoryWatchedOnly);
    } else {
      EXPECT_EQ(reply.end, c.end);
    }
    EXPECT_EQ(reply.bytes, c.bytes);
    EXPECT_LT(std::chrono::steady_clock::now() - started, c.limits.time + 5s) << "a cap ends it";
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "no child left, running or unreaped";
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(openDescriptors(), before) << "no descriptor left open";
  }
}

// A program that ignores SIGCHLD (its children are reaped for it) and SIGPIPE: the child gets
// neither setting nor any of its files, and the verdicts stay the same.
TEST(ChildProcess, TheChildHoldsNoFileOfTheProgramNorItsSignalSettings) {
  // Above the descriptor the child writes its reply on, and not closed on exec.
  const int opened = ::open("/dev/null", O_RDONLY);
  const int held = ::fcntl(opened, F_DUPFD, 100);
  ::close(opened);
  ASSERT_GE(held, 100);
  struct sigaction ignore {};
  struct sigaction oldChild {};
  struct sigaction oldPipe {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGCHLD, &ignore, &oldChild);
  ::sigaction(SIGPIPE, &ignore, &oldPipe);
  const ChildReply reply = runInChild([held](int out) {
    std::string seen = ::fcntl(held, F_GETFD) == -1 ? "sin archivo" : "con archivo";
    seen += ::signal(SIGPIPE, SIG_DFL) == SIG_DFL ? ", SIGPIPE de siempre" : ", SIGPIPE cambiado";
    return say(out, seen);
  });
  const ChildReply cut = runInChild(
      [](int out) {
        for (;;)
          if (!say(out, std::string(1 << 16, 'z'))) return false;
      },
      ChildLimits{std::size_t{64} << 20, 5s, 1 << 18});
  ::sigaction(SIGCHLD, &oldChild, nullptr);
  ::sigaction(SIGPIPE, &oldPipe, nullptr);
  ::close(held);
  EXPECT_EQ(reply.end, ChildEnd::Replied);
  EXPECT_EQ(reply.bytes, "sin archivo, SIGPIPE de siempre");
  EXPECT_EQ(cut.end, ChildEnd::ReplyTooLong);
}

}  // namespace
}  // namespace kit

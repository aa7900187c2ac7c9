// A child program run for work that must not reach the program: whatever the child does (crash,
// grow, hang, say too much, end half-way), this process gets a verdict, keeps its descriptors and
// is left no child behind, whether it waits for the child or follows it from the event loop. The
// children are shell scripts.
#include "kit/shell/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTimer>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/gui/gui.h"
#include "kit/shell/follow_child.h"
#include "support/event_wait.h"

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

// Each way a child can end, with the verdict it gets.
struct Ending {
  const char* what;
  std::string commands;
  ChildEnd end;
  std::string bytes;
  ChildLimits limits;
};
std::vector<Ending> endings() {
  // Small caps; time enough, for a child that ends by itself, to reach the memory cap on a
  // loaded machine.
  const ChildLimits quick{std::size_t{32} << 20, 1s, 1 << 20};
  const ChildLimits patient{std::size_t{32} << 20, 20s, 1 << 20};
  return {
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
      {"cannot be loaded (the loader's status)", "exit 127", ChildEnd::NotStarted, "", patient},
  };
}

// Runs each ending through `run` (the blocking wait, or the event loop's watch): the verdict,
// the caps, and nothing left behind.
void checkEndings(const std::function<ChildReply(const Ending&)>& run) {
  const std::set<std::string> before = openDescriptors();
  for (const Ending& c : endings()) {
    SCOPED_TRACE(c.what);
    const auto started = std::chrono::steady_clock::now();
    const ChildReply reply = run(c);
    EXPECT_EQ(reply.end, c.end);
    EXPECT_EQ(reply.bytes, c.bytes);
    EXPECT_LT(std::chrono::steady_clock::now() - started, c.limits.time + 5s) << "a cap ends it";
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "no child left, running or unreaped";
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(openDescriptors(), before) << "no descriptor left open";
  }
}

TEST(ChildProcess, EveryEndOfTheChildIsAVerdictHere) {
  checkEndings([](const Ending& c) { return script(c.commands, c.limits); });
  EXPECT_EQ(runChild("/no/such/program", {}).end, ChildEnd::NotStarted);
}

// The same endings followed from the event loop: the same verdicts, told from the loop.
TEST(FollowedChild, EveryEndOfTheChildIsTheSameVerdictFromTheEventLoop) {
  kit::startGui();
  checkEndings([](const Ending& c) {
    std::optional<ChildReply> told;
    auto child = followChild("/bin/sh", {"-c", c.commands}, c.limits,
                             [&](ChildReply reply) { told = std::move(reply); });
    EXPECT_FALSE(told) << "never told from inside the call";
    EXPECT_TRUE(rdtest::runEventsUntil([&] { return told.has_value(); }));
    EXPECT_FALSE(child->running());
    return told.value_or(ChildReply{});
  });
  std::optional<ChildReply> missing;
  auto child = followChild("/no/such/program", {}, {}, [&](ChildReply r) { missing = r; });
  ASSERT_TRUE(rdtest::runEventsUntil([&] { return missing.has_value(); }));
  EXPECT_EQ(missing->end, ChildEnd::NotStarted);
}

// A child that takes its time: a timer of the program ticks while it works (the test fails if
// the wait holds up the loop), and a child whose follower is dropped is ended, reaped and never
// told.
TEST(FollowedChild, EventsFlowWhileTheChildWorksAndDroppingItEndsTheChild) {
  kit::startGui();
  std::optional<ChildReply> told;
  int ticksWhileWorking = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ticksWhileWorking += !told; });
  ticker.start(50);
  auto child = followChild("/bin/sh", {"-c", "sleep 1; printf listo"}, {},
                           [&](ChildReply reply) { told = std::move(reply); });
  ASSERT_TRUE(rdtest::runEventsUntil([&] { return told.has_value(); }));
  EXPECT_GT(ticksWhileWorking, 5) << "a timer of the program ticked while the child worked";
  EXPECT_EQ(told->end, ChildEnd::Replied);
  EXPECT_EQ(told->bytes, "listo");

  bool dropTold = false;
  auto dropped =
      followChild("/bin/sh", {"-c", "exec sleep 100"}, {}, [&](ChildReply) { dropTold = true; });
  rdtest::runEventsUntil([] { return false; }, 200);
  EXPECT_TRUE(dropped->running());
  dropped.reset();
  int status = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "the child was ended and reaped";
  EXPECT_EQ(errno, ECHILD);
  rdtest::runEventsUntil([] { return false; }, 200);
  EXPECT_FALSE(dropTold);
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

// A reply given to a sink as it comes, waited for or followed from the event loop: the sink
// gets every byte, in pieces and in order, and the verdict keeps none; a sink that refuses ends
// the child at once; a reply past its cap is cut however it is taken.
TEST(ChildReplySink, TheSinkTakesTheReplyAsItComesAndMayRefuseIt) {
  kit::startGui();
  const ChildLimits patient{std::size_t{32} << 20, 20s, 1 << 20};
  const std::set<std::string> before = openDescriptors();
  for (const bool followed : {false, true}) {
    SCOPED_TRACE(followed ? "followed from the event loop" : "waited for");
    auto run = [&](const std::string& commands, ReplySink sink) {
      if (!followed) return runChild("/bin/sh", {"-c", commands}, patient, std::move(sink));
      std::optional<ChildReply> told;
      auto child = followChild(
          "/bin/sh", {"-c", commands}, patient, [&](ChildReply r) { told = std::move(r); },
          std::move(sink));
      EXPECT_TRUE(rdtest::runEventsUntil([&] { return told.has_value(); }));
      return told.value_or(ChildReply{});
    };
    std::string taken;
    int pieces = 0;
    ChildReply reply = run("printf hola; head -c 300000 /dev/zero | tr '\\0' x",
                           [&](const char* data, std::size_t size) {
                             taken.append(data, size);
                             ++pieces;
                             return true;
                           });
    EXPECT_EQ(reply.end, ChildEnd::Replied);
    EXPECT_TRUE(reply.bytes.empty());
    EXPECT_EQ(taken, "hola" + std::string(300000, 'x'));
    EXPECT_GT(pieces, 1);

    const auto started = std::chrono::steady_clock::now();
    reply = run("printf no; exec sleep 100", [](const char*, std::size_t) { return false; });
    EXPECT_EQ(reply.end, ChildEnd::Refused);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s) << "ended at once";
    EXPECT_EQ(run("exec yes", [](const char*, std::size_t) { return true; }).end,
              ChildEnd::ReplyTooLong);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "no child left, running or unreaped";
  EXPECT_EQ(openDescriptors(), before) << "no descriptor left open";
}

}  // namespace
}  // namespace kit

/*
 * Tests the single-instance lock and the shell helpers that open files and web addresses. The lock
 * tests check where the lock file is placed under XDG_RUNTIME_DIR or XDG_CACHE_HOME. They also
 * check that another process is refused, by re-running this binary through runProbe; the child's
 * static initializer tries the lock and exits before any test. The shell tests check which targets
 * count as web addresses and that the opener gets each target as one argument. They also check
 * that the outcome, reported through a callback that openingOutcome waits for, follows the
 * opener's exit status.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kit/gui/gui.h"
#include "kit/lock/single_instance.h"
#include "kit/shell/shell.h"
#include "support/event_wait.h"
#include "support/fake_opener.h"
#include "support/temp_dir.h"

namespace {

// Runs this test program again as a separate process, with only the probe below.
int runProbe() {
  // The child marks itself with RD_LOCK_PROBE and replaces itself with this same binary, so only
  // the probe below runs; 127 means the exec failed.
  pid_t pid = fork();
  if (pid == 0) {
    setenv("RD_LOCK_PROBE", "1", 1);
    execl("/proc/self/exe", "probe", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // -1 when the child did not exit normally, such as when killed by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In the process started by runProbe(), before any test: exit 0 when it got the lock, 3 when
// it was refused.
const int probe = [] {
  // Runs during static initialization, before any test; _exit skips destructors and atexit
  // handlers, and other processes go on with 0.
  if (std::getenv("RD_LOCK_PROBE"))
    _exit(kit::acquireSingleInstance("/opt/prog/redovored") ? 0 : 3);
  return 0;
}();

TEST(SingleInstance, SecondHolderIsRefusedWhileTheFirstRuns) {
  rdtest::TempDir dir;
  // A private 0700 runtime folder, which the lock accepts as its place.
  chmod(dir.path().string().c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", dir.path().string().c_str(), 1);
  std::string path = kit::singleInstanceLockPath("/opt/prog/redovored");
  EXPECT_EQ(path.rfind(dir.path().string() + "/redovored-", 0), 0u) << path;
  // Programs with the same file name in different folders get different lock paths.
  EXPECT_NE(path, kit::singleInstanceLockPath("/opt/otro/redovored"));

  ASSERT_TRUE(kit::acquireSingleInstance("/opt/prog/redovored"));
  EXPECT_EQ(runProbe(), 3);
  // A second acquire in the holding process still succeeds.
  EXPECT_TRUE(kit::acquireSingleInstance("/opt/prog/redovored")) << "the first holder runs on";
  kit::releaseSingleInstance();
  // After release, the child process gets the lock.
  EXPECT_EQ(runProbe(), 0);
  // Unset so later tests do not see this folder.
  unsetenv("XDG_RUNTIME_DIR");
}

TEST(SingleInstance, NeverInAFolderOthersCanWrite) {
  rdtest::TempDir dir;
  // A runtime folder anyone can write is passed over for XDG_CACHE_HOME.
  chmod(dir.path().string().c_str(), 0777);
  setenv("XDG_RUNTIME_DIR", dir.path().string().c_str(), 1);
  std::string home = dir.path().string() + "/home";
  mkdir(home.c_str(), 0700);
  setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  std::string path = kit::singleInstanceLockPath("/opt/prog/redovored");
  EXPECT_EQ(path.rfind(home + "/cache/redovored-", 0), 0u) << path;

  // A cache folder the group may write: a private folder of the program's own inside it, and
  // the program still starts.
  std::string shared = dir.path().string() + "/shared-cache";
  mkdir(shared.c_str(), 0700);
  // mkdir's mode is reduced by the umask, so chmod sets 0775 exactly.
  chmod(shared.c_str(), 0775);
  setenv("XDG_CACHE_HOME", shared.c_str(), 1);
  path = kit::singleInstanceLockPath("/opt/prog/redovored");
  EXPECT_EQ(path.rfind(shared + "/redovored/redovored-", 0), 0u) << path;
  EXPECT_TRUE(kit::acquireSingleInstance("/opt/prog/redovored"));
  kit::releaseSingleInstance();
  unsetenv("XDG_RUNTIME_DIR");
  unsetenv("XDG_CACHE_HOME");
}

TEST(Shell, WebAddressesAreOnlyHttpOrHttps) {
  const struct {
    const char* target;
    bool web;
  } cases[] = {{"http://example.com", true},
               {"HTTPS://example.com/a?b=1", true},
               {"https://", false},
               {"ftp://example.com", false},
               {"javascript:alert(1)", false},
               {"file:///etc/passwd", false},
               {"/home/user/manual.rtf", false}};
  for (const auto& c : cases) EXPECT_EQ(kit::isWebAddress(c.target), c.web) << c.target;
}

// The outcome of opening `target` with the desktop's opener; nothing when none was told. A
// refused target is told before the call returns.
std::optional<bool> openingOutcome(const std::string& target) {
  std::optional<bool> told;
  kit::openWithAssociatedProgram(target, [&told](bool opened) { told = opened; });
  // Events run until the callback has told an outcome.
  rdtest::runEventsUntil([&told] { return told.has_value(); });
  return told;
}

TEST(Shell, OpenerGetsTheTargetAsOneArgumentAndOddSchemesAreRefused) {
  kit::startGui();
  rdtest::TempDir dir;
  std::string log = dir.path().string() + "/args.txt";
  rdtest::FakeDesktopOpener opener(dir.path());
  // The fake opener appends each argument in brackets on a line of its own, so a split or expanded
  // argument shows as extra or changed lines.
  opener.runs("for a in \"$@\"; do echo \"[$a]\" >> '" + log + "'; done");

  // Spaces and a semicolon in the name must reach the opener as part of one argument.
  std::string doc = dir.path().string() + "/Manual del Aplicativo; rm -rf x.rtf";
  rdtest::writeFile(doc, "x");
  const struct {
    std::string target;
    bool opened;
  } cases[] = {{doc, true},
               {"https://example.com/?a=1&b=$(id)", true},
               {"javascript:alert(1)", false},
               {"smb://server/share", false},
               {dir.path().string() + "/no-existe.rtf", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(openingOutcome(c.target), c.opened) << c.target;
  // Each opener wrote its single argument, unchanged.
  EXPECT_EQ(rdtest::readFile(log), "[" + doc + "]\n[https://example.com/?a=1&b=$(id)]\n");
}

// The opener is followed until it ends, however long it takes: its status is the outcome.
TEST(ShellOpener, TheOpenersEndIsTheOutcome) {
  kit::startGui();
  rdtest::TempDir dir;
  const std::string doc = dir.path().string() + "/listado.pdf";
  rdtest::writeFile(doc, "%PDF-1.3");
  rdtest::FakeDesktopOpener opener(dir.path());
  const struct {
    const char* script;
    bool opened;
  } cases[] = {{"exit 3", false},  // no method available for opening the file
               {"kill -TERM $$", false},
               {"sleep 1; exit 4", false},
               {"exit 0", true},
               {"sleep 1", true}};
  for (const auto& c : cases) {
    opener.runs(c.script);
    EXPECT_EQ(openingOutcome(doc), c.opened) << c.script;
  }

  std::optional<bool> missing;
  kit::startAndFollow("/no/existe", {}, [&missing](bool ended) { missing = ended; });
  EXPECT_EQ(missing, false) << "told before the call returns";
  // The exit status of "false" is ignored because a detached start is not followed.
  EXPECT_TRUE(kit::startDetached("false", {})) << "not followed: started is enough";
}

TEST(Shell, ARecorderInPlaceOfTheOpenerGetsOnlyTheAcceptedTargets) {
  rdtest::TempDir dir;
  const std::string doc = dir.path().string() + "/manual.html";
  rdtest::writeFile(doc, "x");
  std::vector<std::string> seen;
  // The recorder takes the opener's place; the missing file and the file URL never reach it.
  kit::setOpener([&seen](const std::string& target) {
    seen.push_back(target);
    return true;
  });
  for (const std::string& target : {doc, std::string("https://example.com")})
    EXPECT_EQ(openingOutcome(target), true) << target;
  for (const std::string& target :
       {dir.path().string() + "/no-existe.html", std::string("file:///etc/passwd")})
    EXPECT_EQ(openingOutcome(target), false) << target;
  // Reset so later tests use the desktop opener again.
  kit::setOpener(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{doc, "https://example.com"}));
  EXPECT_EQ(kit::executablePath(), std::filesystem::read_symlink("/proc/self/exe").string());
}

}  // namespace

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/lock/single_instance.h"
#include "kit/shell/shell.h"
#include "support/temp_dir.h"

namespace {

// Runs this test program again as a separate process, with only the probe below.
int runProbe() {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("RD_LOCK_PROBE", "1", 1);
    execl("/proc/self/exe", "probe", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In the process started by runProbe(), before any test: exit 0 when it got the lock, 3 when
// it was refused.
const int probe = [] {
  if (std::getenv("RD_LOCK_PROBE"))
    _exit(kit::acquireSingleInstance("/opt/prog/redovored") ? 0 : 3);
  return 0;
}();

TEST(SingleInstance, SecondHolderIsRefusedWhileTheFirstRuns) {
  rdtest::TempDir dir;
  chmod(dir.path().string().c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", dir.path().string().c_str(), 1);
  std::string path = kit::singleInstanceLockPath("/opt/prog/redovored");
  EXPECT_EQ(path.rfind(dir.path().string() + "/redovored-", 0), 0u) << path;
  EXPECT_NE(path, kit::singleInstanceLockPath("/opt/otro/redovored"));

  ASSERT_TRUE(kit::acquireSingleInstance("/opt/prog/redovored"));
  EXPECT_EQ(runProbe(), 3);
  EXPECT_TRUE(kit::acquireSingleInstance("/opt/prog/redovored")) << "the first holder runs on";
  kit::releaseSingleInstance();
  EXPECT_EQ(runProbe(), 0);
  unsetenv("XDG_RUNTIME_DIR");
}

TEST(SingleInstance, NeverInAFolderOthersCanWrite) {
  rdtest::TempDir dir;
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

TEST(Shell, OpenerGetsTheTargetAsOneArgumentAndOddSchemesAreRefused) {
  rdtest::TempDir dir;
  std::string log = dir.path().string() + "/args.txt";
  std::string fake = dir.path().string() + "/xdg-open";
  rdtest::writeFile(fake, "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\" >> '" + log + "'; done\n");
  chmod(fake.c_str(), 0755);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);

  std::string doc = dir.path().string() + "/Manual del Aplicativo; rm -rf x.rtf";
  rdtest::writeFile(doc, "x");
  EXPECT_TRUE(kit::openWithAssociatedProgram(doc));
  EXPECT_TRUE(kit::openWithAssociatedProgram("https://example.com/?a=1&b=$(id)"));
  EXPECT_FALSE(kit::openWithAssociatedProgram("javascript:alert(1)"));
  EXPECT_FALSE(kit::openWithAssociatedProgram("smb://server/share"));
  EXPECT_FALSE(kit::openWithAssociatedProgram(dir.path().string() + "/no-existe.rtf"));
  EXPECT_FALSE(kit::openWithAssociatedProgram(""));
  setenv("PATH", oldPath.c_str(), 1);

  // Each opener wrote its single argument, unchanged (they may finish in either order).
  std::string a = "[" + doc + "]\n", b = "[https://example.com/?a=1&b=$(id)]\n";
  for (int i = 0; i < 300 && rdtest::readFile(log).size() < (a + b).size(); ++i) usleep(10000);
  std::string got = rdtest::readFile(log);
  EXPECT_TRUE(got == a + b || got == b + a) << got;
}

// The opener reports at once when the desktop has nothing to open the document with; one that
// keeps running (the viewer it started is still open) counts as opened.
TEST(ShellOpener, AnOpenerThatFailsIsReportedAndOneStillRunningCountsAsOpened) {
  rdtest::TempDir dir;
  const std::string fake = dir.path().string() + "/xdg-open";
  const std::string doc = dir.path().string() + "/listado.pdf";
  rdtest::writeFile(doc, "%PDF-1.3");
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);
  auto opener = [&](const std::string& script) {
    rdtest::writeFile(fake, "#!/bin/sh\n" + script + "\n");
    chmod(fake.c_str(), 0755);
    return kit::openWithAssociatedProgram(doc);
  };
  EXPECT_FALSE(opener("exit 3")) << "no method available for opening the file";
  EXPECT_FALSE(opener("kill -TERM $$"));
  EXPECT_TRUE(opener("exit 0"));
  EXPECT_TRUE(opener("sleep 2"));
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_FALSE(kit::startAndWatch("/no/existe", {}, 100));
  EXPECT_TRUE(kit::startDetached("false", {})) << "not watched: started is enough";
}

TEST(Shell, ARecorderInPlaceOfTheOpenerGetsOnlyTheAcceptedTargets) {
  rdtest::TempDir dir;
  const std::string doc = dir.path().string() + "/manual.html";
  rdtest::writeFile(doc, "x");
  std::vector<std::string> seen;
  kit::setOpener([&seen](const std::string& target) {
    seen.push_back(target);
    return true;
  });
  EXPECT_TRUE(kit::openWithAssociatedProgram(doc));
  EXPECT_TRUE(kit::openWithAssociatedProgram("https://example.com"));
  EXPECT_FALSE(kit::openWithAssociatedProgram(dir.path().string() + "/no-existe.html"));
  EXPECT_FALSE(kit::openWithAssociatedProgram("file:///etc/passwd"));
  kit::setOpener(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{doc, "https://example.com"}));
  EXPECT_EQ(kit::executablePath(), std::filesystem::read_symlink("/proc/self/exe").string());
}

}  // namespace

// Start-up as the clerk sees it, beside a bare Qt window: the time from starting the program on a
// fresh data root until its login window is on the screen (exposed, and the paint for it flushed),
// and the time until one empty QWidget is, in a program that shows nothing else. Every
// repetition starts both, one after the other, so that the machine's load weighs on both alike;
// compare the medians. The counters:
//   bare_ms            the bare window on the screen
//   bare_work_area_ms  the bare window, as large as the main window, on the screen
//   main_ms            the program's main window on the screen
//   login_ms           the program's login window on the screen
//   main_to_login_ms   from the main window to the login
//   ratio              login_ms / bare_ms
//   ratio_work_area    login_ms / bare_work_area_ms
//   bare_cpu_ms        the processor time the bare window took (user and system, all threads)
//   login_cpu_ms       the processor time the program took until its login was on the screen
//   cpu_ratio          login_cpu_ms / bare_cpu_ms: what the load of the machine weighs on
// Run on a display, in a Release build:
//   scripts/on-display build-rel/bench/kit/rd_bench_startup
// Both programs write "rd.kit.firstshow: <window>" on the standard error when a window is on the
// screen: the kit through its logging category, which this benchmark turns on.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPatienceMs = 60000;
constexpr const char* kPrefix = "rd.kit.firstshow: ";

// A folder of its own for each start: the data root, the settings and the caches are new.
class FreshHome {
 public:
  FreshHome() {
    std::string pattern = (fs::temp_directory_path() / "rd-startup-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~FreshHome() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::vector<std::string> environmentFor(const FreshHome& home) {
  auto replaced = [](const std::string& entry) {
    for (const char* name : {"HOME=", "XDG_CONFIG_HOME=", "XDG_CACHE_HOME=", "QT_LOGGING_RULES=",
                             "QT_MESSAGE_PATTERN="})
      if (entry.rfind(name, 0) == 0) return true;
    return false;
  };
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!replaced(*e)) env.push_back(*e);
  env.push_back("HOME=" + home.path());
  env.push_back("XDG_CONFIG_HOME=" + home.path() + "/config");
  env.push_back("XDG_CACHE_HOME=" + home.path() + "/cache");
  env.push_back("QT_LOGGING_RULES=rd.kit.firstshow.info=true");
  env.push_back("QT_MESSAGE_PATTERN=%{category}: %{message}");
  return env;
}

// Starts `args` and returns the milliseconds until each of `windows` was reported on the screen,
// in that order; then the program is stopped, and `cpuMs` is the processor time it took. Empty
// when it ended or failed before.
std::vector<double> timesOnScreen(const std::vector<std::string>& args,
                                  const std::vector<std::string>& windows, double* cpuMs,
                                  std::string* error) {
  FreshHome home;
  std::vector<std::string> env = environmentFor(home);
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return *error = "no pipe", std::vector<double>{};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const auto start = Clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::vector<double> times;
  if (spawned != 0) {
    close(out[0]);
    *error = "cannot start " + args[0];
    return times;
  }

  std::string pending;
  while (times.size() < windows.size()) {
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, int(kPatienceMs - waited.count())) <= 0) break;
    char buffer[4096];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    const auto now = Clock::now();
    pending.append(buffer, size_t(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (times.size() < windows.size() && line == kPrefix + windows[times.size()])
        times.push_back(std::chrono::duration<double, std::milli>(now - start).count());
    }
  }
  if (times.size() < windows.size())
    *error = args[0] + " did not show " + windows[times.size()] + " on the screen";
  kill(pid, SIGKILL);
  rusage used{};
  wait4(pid, nullptr, 0, &used);
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  *cpuMs = ms(used.ru_utime) + ms(used.ru_stime);
  close(out[0]);
  return times;
}

void BM_StartUpToTheLoginBesideABareWindow(benchmark::State& state) {
  const std::string bare = RD_BARE_WINDOW, program = RD_PROGRAM;
  if (const char* display = std::getenv("DISPLAY"); !display || !*display) {
    state.SkipWithError("no display: run it through scripts/on-display");
    return;
  }
  for (auto _ : state) {
    std::string error;
    double bareCpu = 0, largeCpu = 0, programCpu = 0;
    const auto bareTimes = timesOnScreen({bare}, {"Bare"}, &bareCpu, &error);
    const auto largeTimes = timesOnScreen({bare, "--work-area"}, {"Bare"}, &largeCpu, &error);
    FreshHome dataRoot;
    const auto programTimes = timesOnScreen({program, dataRoot.path() + "/datos"},
                                            {"Form_Principal", "oForm"}, &programCpu, &error);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.SetIterationTime(programTimes[1] / 1000);
    state.counters["bare_ms"] = bareTimes[0];
    state.counters["bare_work_area_ms"] = largeTimes[0];
    state.counters["main_ms"] = programTimes[0];
    state.counters["login_ms"] = programTimes[1];
    state.counters["main_to_login_ms"] = programTimes[1] - programTimes[0];
    state.counters["ratio"] = programTimes[1] / bareTimes[0];
    state.counters["ratio_work_area"] = programTimes[1] / largeTimes[0];
    state.counters["bare_cpu_ms"] = bareCpu;
    state.counters["login_cpu_ms"] = programCpu;
    state.counters["cpu_ratio"] = programCpu / bareCpu;
  }
}
BENCHMARK(BM_StartUpToTheLoginBesideABareWindow)
    ->Iterations(1)
    ->Repetitions(21)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(false)
    ->DisplayAggregatesOnly(true);

}  // namespace

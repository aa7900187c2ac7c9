// A child process for work that must not reach the program: started from a small program of
// ours, stripped of the program's files and signal settings, capped, watched and always reaped.
#include "kit/shell/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kit {
namespace {

// AddressSanitizer reserves terabytes of address space for its shadow memory, so under it an
// address-space limit would stop the child before it starts: the watch on its resident memory
// is then the only memory cap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// How often the child's memory is looked at while it says nothing.
constexpr int kWatchMs = 10;
// The most of its reply read at one look: 16 chunks of 64 KB.
constexpr int kChunksPerLook = 16;

// The total pages of this process.
unsigned long ownPages() {
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[128];
  ssize_t got;
  do {
    got = ::read(fd, text, sizeof text - 1);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  if (got <= 0) return 0;
  text[got] = '\0';
  return std::strtoul(text, nullptr, 10);
}

std::size_t pageBytes() {
  const long page = ::sysconf(_SC_PAGESIZE);
  return page > 0 ? static_cast<std::size_t>(page) : 4096;
}

// The anonymous memory a process holds in RAM (its heap and stacks, not the program's files
// mapped in), 0 when it cannot be read.
std::size_t anonymousBytesOf(pid_t pid) {
  char status[64];
  std::snprintf(status, sizeof status, "/proc/%d/status", static_cast<int>(pid));
  std::FILE* in = std::fopen(status, "re");
  if (in == nullptr) return 0;
  char line[256];
  unsigned long kb = 0;
  while (std::fgets(line, sizeof line, in) != nullptr)
    if (std::sscanf(line, "RssAnon: %lu kB", &kb) == 1) break;
  std::fclose(in);
  return static_cast<std::size_t>(kb) * 1024;
}

// Closes every descriptor from `first` up.
void closeFrom(int first) {
#ifdef SYS_close_range
  if (::syscall(SYS_close_range, static_cast<unsigned>(first), ~0U, 0U) == 0) return;
#endif
  rlimit files{};
  const rlim_t last = ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY
                          ? std::min<rlim_t>(files.rlim_cur, 1 << 16)
                          : 1 << 16;
  for (rlim_t fd = static_cast<rlim_t>(first); fd < last; ++fd) ::close(static_cast<int>(fd));
}

void setLimit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit limit{soft, hard};
  ::setrlimit(resource, &limit);
}

// A descriptor above the standard streams (a program started with one of them closed gets its
// pipe there), closed on exec; -1 when none can be had.
int aboveStandardStreams(int fd) {
  if (fd > STDERR_FILENO) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(fd);
  return moved;
}

// Starts the program with its reply on `out`; 0 when it cannot start.
pid_t spawn(const std::string& program, const std::vector<std::string>& args, int out) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
  // Signals this program blocks or ignores (a closed pipe, a child's end) are the child's own.
  sigset_t none, all_signals;
  sigemptyset(&none);
  sigfillset(&all_signals);
  sigdelset(&all_signals, SIGKILL);
  sigdelset(&all_signals, SIGSTOP);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ) != 0)
    pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return pid;
}

int pidfdOf(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  return -1;
#endif
}

// Waits for the end of a child; false when it was already reaped elsewhere (SIGCHLD ignored).
bool reap(pid_t pid, int* status, int options) {
  for (;;) {
    const pid_t got = ::waitpid(pid, status, options);
    if (got == pid) return true;
    if (got == 0) return false;
    if (errno != EINTR) {
      *status = 0;  // ECHILD: its status is lost; the reply itself tells whether it is whole
      return true;
    }
  }
}

}  // namespace

void confineChild(const ChildLimits& limits) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() == 1) ::_exit(127);  // the program ended before that took hold
  setLimit(RLIMIT_CORE, 0, 0);
  const auto seconds =
      static_cast<rlim_t>(std::chrono::ceil<std::chrono::seconds>(limits.time).count()) + 1;
  setLimit(RLIMIT_CPU, seconds, seconds + 1);
  if (!kAddressSanitizer) {
    const rlim_t room = ownPages() * pageBytes() + limits.memoryBytes;
    setLimit(RLIMIT_AS, room, room);
  }
  closeFrom(STDERR_FILENO + 1);
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

ChildRun::ChildRun(const std::string& program, const std::vector<std::string>& args,
                   const ChildLimits& limits, ReplySink sink)
    : limits_(limits),
      deadline_(std::chrono::steady_clock::now() + limits.time),
      sink_(std::move(sink)) {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) == 0) {
    reply_ = aboveStandardStreams(pipe[0]);
    const int out = aboveStandardStreams(pipe[1]);
    // This side takes what there is and goes back to its wait; the child's side blocks.
    if (reply_ >= 0) ::fcntl(reply_, F_SETFL, ::fcntl(reply_, F_GETFL) | O_NONBLOCK);
    pid_ = reply_ < 0 || out < 0 ? 0 : spawn(program, args, out);
    if (out >= 0) ::close(out);
  }
  if (pid_ <= 0) {
    pid_ = 0;
    if (reply_ >= 0) ::close(reply_);
    reply_ = -1;
    exited_ = over_ = true;  // the verdict stays NotStarted
    return;
  }
  ended_ = pidfdOf(pid_);
}

ChildRun::~ChildRun() {
  if (!exited_) {
    // A reaped child's number may already be another process's: only a live one is killed.
    ::kill(pid_, SIGKILL);
    reap(pid_, &status_, 0);
  }
  if (ended_ >= 0) ::close(ended_);
  if (reply_ >= 0) ::close(reply_);
}

int ChildRun::nextLookMs() const {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline_ - std::chrono::steady_clock::now())
                        .count();
  return static_cast<int>(std::clamp<long long>(left, 0, kWatchMs));
}

void ChildRun::cut(ChildEnd end) {
  if (over_) return;
  if (!exited_) {
    ::kill(pid_, SIGKILL);
    reap(pid_, &status_, 0);
    exited_ = true;
  }
  over_ = true;
  verdict_.bytes.clear();
  verdict_.end = end;
}

bool ChildRun::look() {
  if (over_) return true;
  char chunk[1 << 16];
  // A child that writes without pause is read a few chunks at a time, between looks at its caps
  // (and, followed from the event loop, at the windows' events).
  for (int chunks = 0; reply_ >= 0 && chunks < kChunksPerLook; ++chunks) {
    const ssize_t got = ::read(reply_, chunk, sizeof chunk);
    if (got > 0) {
      received_ += static_cast<std::size_t>(got);
      if (received_ > limits_.replyBytes) {
        cut(ChildEnd::ReplyTooLong);
        return true;
      }
      if (!sink_) {
        verdict_.bytes.append(chunk, static_cast<std::size_t>(got));
      } else if (!sink_(chunk, static_cast<std::size_t>(got))) {
        cut(ChildEnd::Refused);
        return true;
      }
    } else if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
      break;  // nothing more for now; an interrupted read is taken up at the next look
    } else {
      ::close(reply_);  // the reply is whole (or cannot be read further)
      reply_ = -1;
    }
  }
  if (!exited_) exited_ = reap(pid_, &status_, WNOHANG);
  if (exited_ && reply_ < 0) {
    finish();
    return true;
  }
  if (!exited_ && anonymousBytesOf(pid_) > limits_.memoryBytes) {
    cut(ChildEnd::OutOfMemory);
  } else if (std::chrono::steady_clock::now() >= deadline_) {
    cut(ChildEnd::OutOfTime);
  }
  return over_;
}

void ChildRun::finish() {
  over_ = true;
  const bool clean = WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
  // The status of a program the system could not load (the loader's), or of a shell's command
  // that is not there: nothing of it ran.
  const bool unloaded = WIFEXITED(status_) && WEXITSTATUS(status_) == 127 && received_ == 0;
  verdict_.end = clean ? ChildEnd::Replied : unloaded ? ChildEnd::NotStarted : ChildEnd::Failed;
  if (!clean) verdict_.bytes.clear();
}

ChildReply runChild(const std::string& program, const std::vector<std::string>& args,
                    const ChildLimits& limits, ReplySink sink) {
  ChildRun child(program, args, limits, std::move(sink));
  while (!child.look()) {
    pollfd watched[2];
    nfds_t count = 0;
    if (child.replyFd() >= 0) watched[count++] = {child.replyFd(), POLLIN, 0};
    if (child.endFd() >= 0) watched[count++] = {child.endFd(), POLLIN, 0};
    if (::poll(watched, count, child.nextLookMs()) < 0 && errno != EINTR)
      child.cut(ChildEnd::Failed);
  }
  return child.take();
}

}  // namespace kit

// Programs started without a shell, and followed from the event loop until they end.
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <thread>
#include <utility>

#include "kit/shell/shell.h"

extern char** environ;

namespace kit {
namespace {

// The number of the started program, or 0 when it cannot start.
pid_t spawn(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return pid;
}

bool endedWell(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Watches one started program from the event loop and tells its outcome when it ends. It belongs
// to the application object, so a program that ends first takes it along untold. The end is
// seen through a descriptor of the process that becomes readable when it ends; a system without
// one is asked every few milliseconds instead.
class ProcessFollower final : public QObject {
 public:
  ProcessFollower(pid_t pid, Outcome outcome)
      : QObject(QCoreApplication::instance()), pid_(pid), outcome_(std::move(outcome)) {
    processFd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (processFd_ >= 0) {
      notifier_ = new QSocketNotifier(processFd_, QSocketNotifier::Read, this);
      connect(notifier_, &QSocketNotifier::activated, this, [this] { check(); });
    } else {
      timer_ = new QTimer(this);
      connect(timer_, &QTimer::timeout, this, [this] { check(); });
      timer_->start(50);
    }
  }
  ~ProcessFollower() override {
    if (processFd_ >= 0) ::close(processFd_);
  }

 private:
  void check() {
    if (told_) return;
    int status = 0;
    const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
    if (ended == 0) return;  // still running
    told_ = true;
    // Reaped elsewhere (children ignored by the process): nothing says that it failed.
    const bool well = ended < 0 || endedWell(status);
    // The descriptor stays readable: silenced at once, as the deletion may wait for a loop.
    if (notifier_) notifier_->setEnabled(false);
    if (timer_) timer_->stop();
    deleteLater();
    // Told from an event of its own: the outcome may open a window and its loop, which must not
    // run inside the watch's signal.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [outcome = std::move(outcome_), well] { outcome(well); });
  }

  pid_t pid_;
  Outcome outcome_;
  int processFd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* timer_ = nullptr;
  bool told_ = false;
};

}  // namespace

bool startDetached(const std::string& program, const std::vector<std::string>& args) {
  const pid_t pid = spawn(program, args);
  if (pid == 0) return false;
  // Reaped when it ends, so that it never lingers as a zombie.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

void startAndFollow(const std::string& program, const std::vector<std::string>& args,
                    Outcome outcome) {
  if (!outcome) outcome = [](bool) {};
  const pid_t pid = spawn(program, args);
  if (pid == 0) {
    outcome(false);
    return;
  }
  if (!QCoreApplication::instance()) {
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, 0);
    outcome(ended < 0 || endedWell(status));
    return;
  }
  new ProcessFollower(pid, std::move(outcome));
}

}  // namespace kit

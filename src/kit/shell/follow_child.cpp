// A capped child followed from the event loop: its reply and its end wake the loop through
// notifiers, and a timer looks at its memory and its time between them.
#include "kit/shell/follow_child.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <utility>

namespace kit {
namespace {

class ChildFollower final : public QObject, public FollowedChild {
 public:
  ChildFollower(const std::string& program, const std::vector<std::string>& args,
                const ChildLimits& limits, std::function<void(ChildReply)> done, ReplySink sink)
      : child_(program, args, limits, std::move(sink)), done_(std::move(done)) {
    if (child_.replyFd() >= 0) {
      reply_ = std::make_unique<QSocketNotifier>(child_.replyFd(), QSocketNotifier::Read);
      connect(reply_.get(), &QSocketNotifier::activated, this, [this] { look(); });
    }
    if (child_.endFd() >= 0) {
      end_ = std::make_unique<QSocketNotifier>(child_.endFd(), QSocketNotifier::Read);
      connect(end_.get(), &QSocketNotifier::activated, this, [this] { look(); });
    }
    watch_.setSingleShot(true);
    connect(&watch_, &QTimer::timeout, this, [this] { look(); });
    look();
  }

  bool running() const override { return !told_; }

 private:
  void look() {
    if (over_) return;
    if (!child_.look()) {
      // A closed reply or a reaped child leaves its descriptor readable for good: silenced.
      if (reply_ && child_.replyFd() < 0) reply_.reset();
      if (end_ && child_.endFd() < 0) end_.reset();
      watch_.start(child_.nextLookMs());
      return;
    }
    over_ = true;
    reply_.reset();
    end_.reset();
    watch_.stop();
    // Told from an event of its own, not from inside a notifier's signal: `done` may open a
    // window and run its loop, or destroy this object. An object destroyed first tells nothing.
    QPointer<ChildFollower> self(this);
    QTimer::singleShot(0, QCoreApplication::instance(), [self] {
      if (!self) return;
      self->told_ = true;
      std::function<void(ChildReply)> done = std::move(self->done_);
      done(self->child_.take());
    });
  }

  ChildRun child_;  // declared first: the notifiers of its descriptors go before it
  std::unique_ptr<QSocketNotifier> reply_, end_;
  QTimer watch_;
  std::function<void(ChildReply)> done_;
  bool over_ = false;
  bool told_ = false;
};

// The verdict known before the call returns, for a program without an event loop.
class ChildAwaited final : public FollowedChild {
 public:
  bool running() const override { return false; }
};

}  // namespace

std::unique_ptr<FollowedChild> followChild(const std::string& program,
                                           const std::vector<std::string>& args,
                                           const ChildLimits& limits,
                                           std::function<void(ChildReply)> done, ReplySink sink) {
  if (!done) done = [](ChildReply) {};
  if (!QCoreApplication::instance()) {
    done(runChild(program, args, limits, std::move(sink)));
    return std::make_unique<ChildAwaited>();
  }
  return std::make_unique<ChildFollower>(program, args, limits, std::move(done), std::move(sink));
}

}  // namespace kit

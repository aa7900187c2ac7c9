#pragma once

// Work that must not be able to harm the program: a library we did not write reading a file
// from outside. A small program of ours does that work in a child process and writes its reply
// on its standard output; a crash, a memory or time cap reached, or a reply too long ends the
// child and is a failure here, never a fault of the program.
//
//   kit::ChildReply reply = kit::runChild(helper, {path});
//   if (reply.end == kit::ChildEnd::Replied) use(reply.bytes);
//
// A window that must go on taking its events follows the child from the event loop instead
// (kit::followChild, kit/shell/follow_child.h); both watch it through a `ChildRun`.
//
// The child is started without copying this process (no fork of a large program, whose every
// page would then be copied on its next write), so it costs what starting a small program costs.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kit {

struct ChildLimits {
  std::size_t memoryBytes = std::size_t{512} << 20;
  std::chrono::milliseconds time{30'000};
  std::size_t replyBytes = std::size_t{256} << 20;
};

enum class ChildEnd {
  Replied,       // the child ended with status 0: `bytes` is all it wrote (or its sink took it)
  Failed,        // it ended with another status, crashed or was killed by a signal
  OutOfMemory,   // it grew past its memory cap
  OutOfTime,     // it ran past its time cap
  ReplyTooLong,  // it wrote more than the reply may hold
  // No pipe or process could be made, the program is missing or may not be run, or the system
  // could not load it (it ended with status 127, as the loader does, having written nothing).
  NotStarted,
  Refused,  // the sink of its reply refused it: the child was ended
};

// Takes a child's reply as it comes, a piece at a time, instead of its being kept whole in
// `ChildReply::bytes`: a large reply is then never held twice, nor copied as it grows. False
// refuses the reply.
using ReplySink = std::function<bool(const char* data, std::size_t size)>;

struct ChildReply {
  ChildEnd end = ChildEnd::NotStarted;
  std::string bytes;
};

// A child started and watched against its caps, with what it has written so far. runChild waits
// on it with poll(); the event loop follows it from its notifiers (kit/shell/follow_child.h).
// Destroying it kills a child still running and reaps it.
class ChildRun {
 public:
  ChildRun(const std::string& program, const std::vector<std::string>& args,
           const ChildLimits& limits, ReplySink sink = {});
  ~ChildRun();
  ChildRun(const ChildRun&) = delete;
  ChildRun& operator=(const ChildRun&) = delete;

  // What to wait on between looks: the reply while it is open, and a descriptor that becomes
  // readable when the child ends (-1 when the system has none: the watch's timer then sees it);
  // and the milliseconds until the next look is due at the latest (its memory, its time cap).
  int replyFd() const { return reply_; }
  int endFd() const { return exited_ ? -1 : ended_; }
  int nextLookMs() const;
  // Takes what the child wrote and looks at its end, its memory and its time: true once the
  // verdict is known, the child ended or killed and reaped.
  bool look();
  // Kills the child with the verdict `end` (a wait that failed).
  void cut(ChildEnd end);
  // The verdict, once `look` has said it is known.
  ChildReply take() { return std::move(verdict_); }

 private:
  void finish();

  ChildLimits limits_;
  std::chrono::steady_clock::time_point deadline_;
  int pid_ = 0;
  int reply_ = -1;
  int ended_ = -1;
  bool exited_ = false;
  bool over_ = false;
  int status_ = 0;
  ReplySink sink_;
  std::size_t received_ = 0;  // the bytes of its reply so far
  ChildReply verdict_;
};

// Starts `program` (an absolute path) with `args`, no shell, and waits for it. It gets no file of
// this process but its standard streams (input from /dev/null, output the reply pipe) and every
// signal at its default. Its memory is watched and capped, its time too: the child is killed at
// either cap. Signals that interrupt the wait are resumed; no child is left behind, running or
// unreaped.
ChildReply runChild(const std::string& program, const std::vector<std::string>& args,
                    const ChildLimits& limits = {}, ReplySink sink = {});

// Called first by a child program: it dies with its parent, dumps no core, holds no file but its
// standard streams, and cannot take more processor time or (outside the address sanitizer, whose
// shadow memory needs terabytes of addresses) address space than its limits.
void confineChild(const ChildLimits& limits = {});

// Writes all of `size` bytes on a descriptor, resuming after interruptions; false when it fails.
bool writeAll(int fd, const char* data, std::size_t size);

}  // namespace kit

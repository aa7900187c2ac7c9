#pragma once

// Work that must not be able to harm the program: a library we did not write reading a file
// from outside. The work runs in a child process forked for it, which can do nothing but that
// work and write its reply on a pipe; a crash, a memory or time cap reached, or a reply too long
// ends the child and is a failure here, never a fault of the program.
//
//   kit::ChildReply reply = kit::runInChild([&](int out) { return writeAnswer(path, out); });
//   if (reply.end == kit::ChildEnd::Replied) use(reply.bytes);

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace kit {

struct ChildLimits {
  // Memory the child may take beyond what this process holds when it forks it.
  std::size_t memoryBytes = std::size_t{512} << 20;
  std::chrono::milliseconds time{30'000};
  std::size_t replyBytes = std::size_t{256} << 20;
};

enum class ChildEnd {
  Replied,       // the work returned true and the child ended normally: `bytes` is its reply
  Failed,        // the work returned false, the child crashed or was killed by a signal
  OutOfMemory,   // it grew past its memory cap
  OutOfTime,     // it ran past its time cap
  ReplyTooLong,  // it wrote more than the reply may hold
  NotStarted,    // no pipe or no process could be made
};

struct ChildReply {
  ChildEnd end = ChildEnd::NotStarted;
  std::string bytes;
};

// Runs `work` in a child process and waits for it. The child holds no file of this process but
// the pipe it writes on (`out`), dies with this process, cannot dump core, and ends without
// running any exit handler of the program; it must touch neither the windows nor the databases.
// Its memory is watched and capped, its time too: the child is killed at either cap. Signals that
// interrupt the wait are resumed; no child is left behind, running or unreaped.
ChildReply runInChild(const std::function<bool(int out)>& work, const ChildLimits& limits = {});

// Writes all of `size` bytes on a descriptor, resuming after interruptions; false when it fails.
bool writeAll(int fd, const char* data, std::size_t size);

}  // namespace kit

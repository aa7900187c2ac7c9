#pragma once

// Work that must not be able to harm the program: a library we did not write reading a file
// from outside. A small program of ours does that work in a child process and writes its reply
// on its standard output; a crash, a memory or time cap reached, or a reply too long ends the
// child and is a failure here, never a fault of the program.
//
//   kit::ChildReply reply = kit::runChild(helper, {path});
//   if (reply.end == kit::ChildEnd::Replied) use(reply.bytes);
//
// The child is started without copying this process (no fork of a large program, whose every
// page would then be copied on its next write), so it costs what starting a small program costs.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace kit {

struct ChildLimits {
  std::size_t memoryBytes = std::size_t{512} << 20;
  std::chrono::milliseconds time{30'000};
  std::size_t replyBytes = std::size_t{256} << 20;
};

enum class ChildEnd {
  Replied,       // the child ended with status 0: `bytes` is all it wrote
  Failed,        // it ended with another status, crashed or was killed by a signal
  OutOfMemory,   // it grew past its memory cap
  OutOfTime,     // it ran past its time cap
  ReplyTooLong,  // it wrote more than the reply may hold
  NotStarted,    // no pipe or no process could be made
};

struct ChildReply {
  ChildEnd end = ChildEnd::NotStarted;
  std::string bytes;
};

// Starts `program` (an absolute path) with `args`, no shell, and waits for it. It gets no file of
// this process but its standard streams (input from /dev/null, output the reply pipe) and every
// signal at its default. Its memory is watched and capped, its time too: the child is killed at
// either cap. Signals that interrupt the wait are resumed; no child is left behind, running or
// unreaped.
ChildReply runChild(const std::string& program, const std::vector<std::string>& args,
                    const ChildLimits& limits = {});

// Called first by a child program: it dies with its parent, dumps no core, holds no file but its
// standard streams, and cannot take more processor time or (outside the address sanitizer, whose
// shadow memory needs terabytes of addresses) address space than its limits.
void confineChild(const ChildLimits& limits = {});

// Writes all of `size` bytes on a descriptor, resuming after interruptions; false when it fails.
bool writeAll(int fd, const char* data, std::size_t size);

}  // namespace kit

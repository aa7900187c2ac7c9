#pragma once

// A capped child (kit/shell/child_process.h) followed from the event loop instead of waited for:
// the windows take their events while it works, and its verdict comes back as a callback.
//
//   auto reading = kit::followChild(helper, {path}, {}, [](kit::ChildReply reply) { ... });
//   ...                        // the window goes on; destroying `reading` ends the child
//
// Its reply, its end, its memory and its time are watched as runChild watches them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/shell/child_process.h"

namespace kit {

class FollowedChild {
 public:
  virtual ~FollowedChild() = default;
  // True until the verdict has been told.
  virtual bool running() const = 0;
};

// Starts the child and tells its verdict to `done` from an event of the loop of its own, never
// from inside this call. Destroying the returned object before then kills the child, reaps it
// and tells nothing; destroying it from inside `done` is allowed. Without an event loop (no
// application object) the call waits as runChild does and tells at once. `sink`, when given,
// takes the reply as it comes, from the loop's events too, between which the windows paint.
std::unique_ptr<FollowedChild> followChild(const std::string& program,
                                           const std::vector<std::string>& args,
                                           const ChildLimits& limits,
                                           std::function<void(ChildReply)> done,
                                           ReplySink sink = {});

}  // namespace kit

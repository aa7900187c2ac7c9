#pragma once

#include <string>
#include <vector>

namespace rd {

// A light call chain for the error logs' "Llamada desde: " lines. A function that wants to
// appear in them declares RD_TRACE("NAME") (or RD_TRACE_FUNCTION()) at its start; the frame is
// popped when the function returns.
class CallFrame {
 public:
  CallFrame(const char* name, int line);
  ~CallFrame();
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;
};

struct TraceEntry {
  const char* name;
  int line;
};

// The active frames, innermost first.
std::vector<TraceEntry> callChain();

// "Llamada desde: NAME(LINE)" for each active frame, innermost first, leaving out the
// `skipInnermost` innermost frames.
std::vector<std::string> callChainLines(std::size_t skipInnermost);

}  // namespace rd

#define RD_TRACE_CAT2(a, b) a##b
#define RD_TRACE_CAT(a, b) RD_TRACE_CAT2(a, b)
#define RD_TRACE(name) ::rd::CallFrame RD_TRACE_CAT(rdTraceFrame_, __LINE__)(name, __LINE__)
#define RD_TRACE_FUNCTION() RD_TRACE(__func__)

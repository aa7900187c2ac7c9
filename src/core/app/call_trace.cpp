/*
 * Keeps a per-thread stack of trace frames that CallFrame objects push when built and pop when
 * destroyed, and reads it back innermost first for the error logs.
 */
#include "core/app/call_trace.h"

namespace rd {
namespace {

thread_local std::vector<TraceEntry> frames;

}  // namespace

CallFrame::CallFrame(const char* name, int line) {
  frames.push_back({name, line});
}

CallFrame::~CallFrame() {
  frames.pop_back();
}

std::vector<TraceEntry> callChain() {
  return {frames.rbegin(), frames.rend()};
}

std::vector<std::string> callChainLines(std::size_t skipInnermost) {
  std::vector<std::string> lines;
  for (std::size_t i = frames.size(); i-- > 0;) {
    // frames.size() - 1 - i is the depth from the innermost frame. With frames A, B, C and skip 1,
    // C is left out and B then A are listed.
    if (frames.size() - 1 - i < skipInnermost) continue;
    lines.push_back("Llamada desde: " + std::string(frames[i].name) + "(" +
                    std::to_string(frames[i].line) + ")");
  }
  return lines;
}

}  // namespace rd

#include "kit/ui/ui_host.h"

#include <cstdio>
#include <thread>

namespace kit {
namespace {

class HeadlessHost final : public UiHost {
 public:
  MsgAnswer messageBox(MsgKind kind, const std::string& title, const std::string& text) override {
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), text.c_str());
    return kind == MsgKind::Question ? MsgAnswer::No : MsgAnswer::Ok;
  }
};

HeadlessHost& headless() {
  static HeadlessHost host;
  return host;
}

UiHost* current = nullptr;

// Taken while the program's statics are made, before any thread of its own starts.
const std::thread::id windowsThread = std::this_thread::get_id();

}  // namespace

UiHost& ui() {
  return current ? *current : headless();
}
void setUi(UiHost* host) {
  current = host;
}
bool onWindowsThread() {
  return std::this_thread::get_id() == windowsThread;
}

}  // namespace kit

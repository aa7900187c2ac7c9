#include "kit/ui/ui_host.h"

#include <cstdio>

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

}  // namespace

UiHost& ui() { return current ? *current : headless(); }
void setUi(UiHost* host) { current = host; }

}  // namespace kit

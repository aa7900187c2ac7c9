#pragma once

// A scripted interface for tests where another workstation holds the database: it counts the
// data layer's busy messages and runs `onBusy` at each, where the test lets the other
// workstation finish.

#include <functional>
#include <string>

#include "kit/ui/scripted_ui.h"

namespace rdtest {

class BusyUi : public kit::ScriptedUi {
 public:
  std::function<void()> onBusy;
  int busyMessages = 0;
  kit::MsgAnswer messageBox(kit::MsgKind kind, const std::string& title,
                            const std::string& text) override {
    if (text.starts_with("El motor SQL está procesando otra transacción en la misma base de "
                         "datos...\nEspere por favor...")) {
      ++busyMessages;
      if (onBusy) onBusy();
    }
    return ScriptedUi::messageBox(kind, title, text);
  }
};

}  // namespace rdtest

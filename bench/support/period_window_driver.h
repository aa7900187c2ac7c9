#pragma once

// Drives the payroll period window offscreen as the clerk does, for the benchmarks.

#include <functional>
#include <memory>
#include <string>

#include "forms/base/pick_list.h"
#include "kit/gui/gui.h"
#include "payroll/run/windows/sj01.h"
#include "support/window_bench_ui.h"

namespace rdbench {

// One round of the period window: its browse opens, `beforeButton` runs and `button` is pressed;
// once the period's own window is open `inPeriod` runs there, then that window, when `inPeriod`
// did not leave it, is left without saving (Yes, should it ask) and the browse closed.
inline void throughPeriodWindow(
    rd::Sj01& t, WindowBenchUi& ui, const char* button, const std::function<void()>& inPeriod,
    const std::function<void()>& beforeButton = [] {}) {
  whenWindow([&t] { return t.oForm; },
             [&] {
               whenWindow([&t] { return t.cFormDatos; },
                          [&] {
                            inPeriod();
                            if (!kit::windowExists(t.cFormDatos)) return;
                            ui.answer(kit::MsgAnswer::Yes);
                            kit::sendKey(t.cFormDatos, "NomLiq", "Esc");
                            ui.forgetAnswers();
                          });
               beforeButton();
               kit::doMethod(t.oForm, button, "Click");
               kit::sendKey(t.oForm, "oBrowse", "Esc");
             });
  t.New(true);
}

// Closes the error list that an action shows at its end, whenever it shows, and counts how often,
// while the object lives.
class ErrorListCloser {
 public:
  ErrorListCloser() { watch(alive_, shown_); }
  ~ErrorListCloser() { *alive_ = false; }
  ErrorListCloser(const ErrorListCloser&) = delete;
  ErrorListCloser& operator=(const ErrorListCloser&) = delete;
  int shown() const { return *shown_; }

 private:
  static void watch(std::shared_ptr<bool> alive, std::shared_ptr<int> shown) {
    kit::post(
        [alive, shown] {
          if (!*alive) return;
          const std::string& list = rd::MuestraTabla::windowName();
          if (kit::windowExists(list)) {
            ++*shown;
            kit::release(list);
          }
          watch(alive, shown);
        },
        1);
  }
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::shared_ptr<int> shown_ = std::make_shared<int>(0);
};

}  // namespace rdbench

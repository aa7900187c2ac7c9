#pragma once

// Work that the windows wait for. While it runs the windows may paint, their timers tick and
// posted actions run, but no window that was open when it began takes the user's input: keys,
// clicks, the wheel, mnemonics and the frame's close box are dropped (never queued to run after
// the work, against what it changed), and so are the kit's by-name ways in (sendKey,
// requestClose, a "Click"). Windows shown after it began (its boxes, its result table, a file
// chooser it asks for) take their own input.
//
// A long loop does not hold one: each pass of kit::ui().processEvents() is such a work. A work
// that spans the event loop without a pass of its own (a workbook read by another program,
// awaited from the dialog's modal loop) holds one from its start to its end:
//
//   kit::Work work;                                  // the windows open now take no input
//   work.setCancel({"oForm", "Salir", [] { ... }});  // but Esc there, or its "Salir", cancels
//   ... hand `work` to what ends it ...
//
// No Qt here: the windowing layer asks inputRefused() and cancelWork() for each input, and with
// no windows at all a work only marks the time.

#include <functional>
#include <memory>
#include <string>

namespace kit {

// The work's own cancel: Esc on `window`, or a click on its button `button` ("" for none), runs
// `action` once, and nothing else runs.
struct WorkCancel {
  std::string window;
  std::string button;
  std::function<void()> action;
};

class Work {
 public:
  Work();   // begins
  ~Work();  // ends
  Work(Work&& other) noexcept;
  Work& operator=(Work&& other) noexcept;
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;

  bool running() const { return state_ != nullptr; }
  void end();

  void setCancel(WorkCancel cancel);
  // The cancel no longer applies (what it would stop is over); Esc and the button are dropped
  // as any other input.
  void dropCancel();

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// --- For the windowing layer ---------------------------------------------------------------

// True while any work runs.
bool workUnderWay();
// Every window takes an age when it is first shown: windows shown later are younger.
int nextWindowAge();
// True while a work runs that began before the window of `age` was shown.
bool inputRefused(int age);
// Esc on `window` (button "") or a click on its button `button`: runs the cancel of the running
// work it belongs to, once. True when one ran.
bool cancelWork(const std::string& window, const std::string& button);

}  // namespace kit

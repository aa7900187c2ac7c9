#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/ui/work.h"

namespace kit {

// What the program's non-GUI code (data layer, helpers, payroll) may ask of the user interface.
// The Qt kit installs its implementation at start-up; tests install a scripted answerer; with
// nothing installed a headless host answers every box with its default and writes to stderr.
enum class MsgKind { Information, Stop, Question, Warning };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// A file-dialog filter: caption "Archivo en Formato Jpg", pattern "*.Jpg" (several patterns
// separated by blanks).
struct FileFilter {
  std::string caption;
  std::string pattern;
};

class UiHost {
 public:
  virtual ~UiHost() = default;

  // Shows a modal message box and gives the button the user pressed. Information and stop
  // boxes have only "OK"; a question box offers Yes and No.
  virtual MsgAnswer messageBox(MsgKind kind, const std::string& title, const std::string& text) = 0;

  // True when the window in use holds a control of that name (compared without case).
  virtual bool currentWindowHasControl(const std::string& name) const { return false; }

  // Text of item `item` (1-based) of the current window's status bar, when it has one.
  virtual void setStatusText(int item, const std::string& text) {}

  // The one way the program's long work lets the windows paint: a pass of the pending events
  // during which no window open before it takes the user's input (a kit::Work for the pass).
  // Keys, clicks and close boxes that came meanwhile are dropped, not kept for later.
  void processEvents() {
    Work pass;
    passEvents();
  }

  // File, folder and colour dialogs. Each gives the user's choice, or "" / nothing when the
  // dialog was cancelled. `folder` is where the dialog starts.
  virtual std::string chooseOpenFile(const std::string& title, const std::string& folder,
                                     const std::vector<FileFilter>& filters) {
    return {};
  }
  virtual std::string chooseSaveFile(const std::string& title, const std::string& folder,
                                     const std::string& suggestedName,
                                     const std::vector<FileFilter>& filters) {
    return {};
  }
  virtual std::string chooseFolder(const std::string& title, const std::string& folder) {
    return {};
  }
  // Colours as r + 256 g + 65536 b.
  virtual std::optional<int> chooseColour(const std::string& title, int initial) {
    return std::nullopt;
  }

 protected:
  // The pass itself, run inside processEvents()'s refusal.
  virtual void passEvents() {}
};

// True on the thread the windows run on, the one that started the program: the only one that
// may pass their events.
bool onWindowsThread();

// The host in use; never null.
UiHost& ui();
// Installs a host (not owned); null restores the headless host.
void setUi(UiHost* host);

}  // namespace kit

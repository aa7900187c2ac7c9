#pragma once

#include <string>
#include <vector>

#include "kit/ui/ui_host.h"

namespace rd {

// Routes the message boxes asked for by the program's non-window code (data layer, wrappers,
// helpers) to the program's own boxes of FormBase; everything else (status texts, dialogs) goes
// to the host that was installed before. While one is installed, FormBase shows its own boxes;
// without one (tests, batch runs) FormBase's boxes go to the installed host instead.
class FormsUiHost final : public kit::UiHost {
 public:
  FormsUiHost();            // installs itself
  ~FormsUiHost() override;  // restores the host installed before
  FormsUiHost(const FormsUiHost&) = delete;
  FormsUiHost& operator=(const FormsUiHost&) = delete;

  kit::MsgAnswer messageBox(kit::MsgKind kind, const std::string& title,
                            const std::string& text) override;
  bool currentWindowHasControl(const std::string& name) const override;
  void setStatusText(int item, const std::string& text) override;
  std::string chooseOpenFile(const std::string& title, const std::string& folder,
                             const std::vector<kit::FileFilter>& filters) override;
  std::string chooseSaveFile(const std::string& title, const std::string& folder,
                             const std::string& suggestedName,
                             const std::vector<kit::FileFilter>& filters) override;
  std::string chooseFolder(const std::string& title, const std::string& folder) override;
  std::optional<int> chooseColour(const std::string& title, int initial) override;

 protected:
  void passEvents() override;

 private:
  kit::UiHost* previous_;
};

// True while a FormsUiHost is the installed host.
bool ownMessageBoxes();

}  // namespace rd

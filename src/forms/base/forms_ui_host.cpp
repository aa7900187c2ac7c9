/*
 * Replaces the kit's UI host for as long as an instance lives, keeping a pointer to the host
 * installed before it. Message boxes are shown through a FormBase created for each call. Every
 * other request is forwarded unchanged to the previous host. ownMessageBoxes uses a dynamic_cast
 * to tell whether such a host is the one installed.
 */
#include "forms/base/forms_ui_host.h"

#include "forms/base/form_base.h"

namespace rd {

// previous_ is read before setUi, so it holds the earlier host and not this one.
FormsUiHost::FormsUiHost() : previous_(&kit::ui()) {
  kit::setUi(this);
}

FormsUiHost::~FormsUiHost() {
  // The old host is put back only if this one is still installed, so a host installed later is not
  // replaced.
  if (&kit::ui() == this) kit::setUi(previous_);
}

kit::MsgAnswer FormsUiHost::messageBox(kit::MsgKind kind, const std::string& title,
                                       const std::string& text) {
  FormBase form;
  // Questions map to Yes or No. Information gives Ok. Stop and Warning both use the stop box and
  // give Ok.
  switch (kind) {
    case kit::MsgKind::Question:
      return form.xMsgYesNo(text, title) ? kit::MsgAnswer::Yes : kit::MsgAnswer::No;
    case kit::MsgKind::Information:
      form.xMsgInfo(text, title);
      return kit::MsgAnswer::Ok;
    case kit::MsgKind::Stop:
    case kit::MsgKind::Warning:
      form.xMsgStop(text, title);
      return kit::MsgAnswer::Ok;
  }
  return kit::MsgAnswer::Ok;
}

bool FormsUiHost::currentWindowHasControl(const std::string& name) const {
  return previous_->currentWindowHasControl(name);
}
void FormsUiHost::setStatusText(int item, const std::string& text) {
  previous_->setStatusText(item, text);
}
// The kit's passEvents hook is served by the previous host's processEvents.
void FormsUiHost::passEvents() {
  previous_->processEvents();
}
std::string FormsUiHost::chooseOpenFile(const std::string& title, const std::string& folder,
                                        const std::vector<kit::FileFilter>& filters) {
  return previous_->chooseOpenFile(title, folder, filters);
}
std::string FormsUiHost::chooseSaveFile(const std::string& title, const std::string& folder,
                                        const std::string& suggestedName,
                                        const std::vector<kit::FileFilter>& filters) {
  return previous_->chooseSaveFile(title, folder, suggestedName, filters);
}
std::string FormsUiHost::chooseFolder(const std::string& title, const std::string& folder) {
  return previous_->chooseFolder(title, folder);
}
std::optional<int> FormsUiHost::chooseColour(const std::string& title, int initial) {
  return previous_->chooseColour(title, initial);
}

bool ownMessageBoxes() {
  return dynamic_cast<FormsUiHost*>(&kit::ui()) != nullptr;
}

}  // namespace rd

// Message boxes and file, folder and colour dialogs shown with the toolkit's own dialogs.

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "kit/gui/internal/records.h"
#include "kit/ui/ui_host.h"

namespace kit {
namespace detail {
namespace {

QString title(const std::string& t) {
  return q(t.empty() ? settings().applicationName : t);
}

QString filterText(const std::vector<FileFilter>& filters) {
  QStringList parts;
  for (auto& f : filters) parts << q(f.caption) + " (" + q(f.pattern) + ")";
  return parts.join(";;");
}

class ToolkitUi final : public UiHost {
 public:
  MsgAnswer messageBox(MsgKind kind, const std::string& t, const std::string& text) override {
    QMessageBox box(kind == MsgKind::Stop       ? QMessageBox::Critical
                    : kind == MsgKind::Warning  ? QMessageBox::Warning
                    : kind == MsgKind::Question ? QMessageBox::Question
                                                : QMessageBox::Information,
                    title(t), q(text), QMessageBox::NoButton, dialogOwner());
    if (kind == MsgKind::Question) {
      auto* yes = box.addButton("&Sí", QMessageBox::YesRole);
      box.addButton("&No", QMessageBox::NoRole);
      box.exec();
      return box.clickedButton() == yes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    box.addButton("&Aceptar", QMessageBox::AcceptRole);
    box.exec();
    return MsgAnswer::Ok;
  }

  bool currentWindowHasControl(const std::string& name) const override {
    return kit::controlExists(kit::activeWindow(), name);
  }

  void setStatusText(int item, const std::string& text) override {
    kit::setProperty(kit::activeWindow(), "StatusBar", "Item", text, item);
  }

  void processEvents() override { kit::processEvents(); }

  std::string chooseOpenFile(const std::string& t, const std::string& folder,
                             const std::vector<FileFilter>& filters) override {
    return s(QFileDialog::getOpenFileName(dialogOwner(), title(t), q(folder), filterText(filters)));
  }
  std::string chooseSaveFile(const std::string& t, const std::string& folder,
                             const std::string& suggested,
                             const std::vector<FileFilter>& filters) override {
    QString start = q(folder);
    if (!suggested.empty()) start += "/" + q(suggested);
    return s(QFileDialog::getSaveFileName(dialogOwner(), title(t), start, filterText(filters)));
  }
  std::string chooseFolder(const std::string& t, const std::string& folder) override {
    return s(QFileDialog::getExistingDirectory(dialogOwner(), title(t), q(folder)));
  }
  std::optional<int> chooseColour(const std::string& t, int initial) override {
    QColor c = QColorDialog::getColor(colour(initial), dialogOwner(), title(t));
    if (!c.isValid()) return std::nullopt;
    return rgbOf(c);
  }
};

}  // namespace
}  // namespace detail

void installToolkitDialogs() {
  static detail::ToolkitUi host;
  startGui();
  setUi(&host);
}

}  // namespace kit

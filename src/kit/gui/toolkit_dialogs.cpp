// Message boxes and file, folder and colour dialogs shown with the toolkit's own dialogs.

#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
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

// The file list of the file dialogs with the dates as the program writes them (dd-mm-yyyy) and
// the sizes with a decimal comma: the toolkit takes both from the system's locale, which may
// well be English.
class SpanishFileList final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
      return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    if (index.column() == 3) return info.lastModified().toString("dd-MM-yyyy HH:mm");
    if (info.isDir()) return QString();
    return QLocale(QLocale::Spanish, QLocale::Argentina).formattedDataSize(info.size());
  }
};

// The toolkit's own file dialog (never the desktop's, which speaks the desktop's language) with
// the Spanish file list; the chosen path, or "" when cancelled.
QString runFileDialog(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setProxyModel(new SpanishFileList(&dialog));
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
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
    QFileDialog dialog(dialogOwner(), title(t), q(folder), filterText(filters));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return s(runFileDialog(dialog));
  }
  std::string chooseSaveFile(const std::string& t, const std::string& folder,
                             const std::string& suggested,
                             const std::vector<FileFilter>& filters) override {
    QString start = q(folder);
    if (!suggested.empty()) start += "/" + q(suggested);
    QFileDialog dialog(dialogOwner(), title(t), start, filterText(filters));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return s(runFileDialog(dialog));
  }
  std::string chooseFolder(const std::string& t, const std::string& folder) override {
    QFileDialog dialog(dialogOwner(), title(t), q(folder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    return s(runFileDialog(dialog));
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

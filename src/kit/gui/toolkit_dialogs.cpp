// Message boxes and file, folder and colour dialogs shown with the toolkit's own dialogs.

#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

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

const QString kFileDateFormat = "dd-MM-yyyy HH:mm";

QString fileSizeText(qint64 bytes) {
  return QLocale(QLocale::Spanish, QLocale::Argentina).formattedDataSize(bytes);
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
    if (index.column() == 3) return info.lastModified().toString(kFileDateFormat);
    if (info.isDir()) return QString();
    return fileSizeText(info.size());
  }
};

// The detail list sizes its size, type and date columns for English titles and dates (or keeps
// the sizes of its last use), which cuts "Última modificación" and the dates written above. Once
// the dialog is shown, with its list built, each of them takes what its title and its widest text
// need and the name column takes the rest; the dialog grows, as far as the screen allows, so that
// the name column keeps a readable width beside them.
void fitDetailColumns(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>("treeView");
  if (!view || view->header()->count() < 4) return;
  QHeaderView* header = view->header();
  const QFontMetrics fm(view->font());
  const QString widest[] = {
      QString(),
      fileSizeText(1023LL * 1024 * 1024 * 1024),
      QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg("xlsx"),
      QDateTime(QDate(2000, 12, 28), QTime(20, 48)).toString(kFileDateFormat),
  };
  const int padding = fm.horizontalAdvance("MM");
  int taken = 0;
  for (int c = 1; c <= 3; ++c) {
    const int need =
        std::max(header->sectionSizeHint(c), fm.horizontalAdvance(widest[c]) + padding);
    header->setSectionResizeMode(c, QHeaderView::Interactive);
    header->resizeSection(c, need);
    taken += need;
  }
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  const int nameWidth =
      std::max(header->sectionSizeHint(0), fm.horizontalAdvance(QString(24, 'n')));
  const int lack = taken + nameWidth - view->viewport()->width();
  const QScreen* screen = dialog.screen();
  if (lack <= 0 || !screen) return;
  const int room = screen->availableGeometry().width() - dialog.frameGeometry().width();
  if (room > 0) dialog.resize(dialog.width() + std::min(lack, room), dialog.height());
}

// The toolkit's own file dialog (never the desktop's, which speaks the desktop's language) with
// the Spanish file list; the chosen path, or "" when cancelled.
QString runFileDialog(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setProxyModel(new SpanishFileList(&dialog));
  // The list exists, with the state of its last use, only once the dialog is shown.
  QTimer::singleShot(0, &dialog, [&dialog] { fitDetailColumns(dialog); });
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

 protected:
  void passEvents() override {
    passPendingEvents();
    noteWorkPass();
  }
};

}  // namespace
}  // namespace detail

void installToolkitDialogs() {
  static detail::ToolkitUi host;
  startGui();
  setUi(&host);
  detail::dropInputLeftByWork();
}

}  // namespace kit

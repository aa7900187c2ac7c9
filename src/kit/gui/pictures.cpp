// Named pictures: the toolkit's standard icons, or the desktop's icon theme where it has a
// better match; a name that is not known is taken as a picture file.

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QStyle>
#include <map>
#include <utility>

#include "kit/gui/internal/records.h"

namespace kit {
namespace detail {
namespace {

struct Named {
  const char* theme;
  QStyle::StandardPixmap standard;
};

const std::map<std::string, Named>& names() {
  static const std::map<std::string, Named> m = {
      {"nav_top", {"go-first", QStyle::SP_MediaSkipBackward}},
      {"nav_back", {"go-previous", QStyle::SP_ArrowLeft}},
      {"nav_next", {"go-next", QStyle::SP_ArrowRight}},
      {"nav_end", {"go-last", QStyle::SP_MediaSkipForward}},
      {"new", {"document-new", QStyle::SP_FileIcon}},
      {"new2", {"document-new", QStyle::SP_FileIcon}},
      {"copy", {"edit-copy", QStyle::SP_FileLinkIcon}},
      {"open", {"document-open", QStyle::SP_DialogOpenButton}},
      {"order", {"view-sort-ascending", QStyle::SP_ArrowUp}},
      {"orden", {"view-sort-ascending", QStyle::SP_ArrowUp}},
      {"undo", {"edit-undo", QStyle::SP_ArrowBack}},
      {"redo", {"edit-redo", QStyle::SP_ArrowForward}},
      {"check", {"tools-check-spelling", QStyle::SP_DialogApplyButton}},
      {"comprime", {"package-x-generic", QStyle::SP_DriveFDIcon}},
      {"exit2", {"application-exit", QStyle::SP_DialogCloseButton}},
      {"aplicacion2", {"applications-office", QStyle::SP_ComputerIcon}},
      {"calendar", {"x-office-calendar", QStyle::SP_FileDialogDetailedView}},
      {"iconocalend", {"x-office-calendar", QStyle::SP_FileDialogDetailedView}},
      {"help16x16", {"help-browser", QStyle::SP_DialogHelpButton}},
      {"help", {"help-browser", QStyle::SP_DialogHelpButton}},
      {"excel", {"x-office-spreadsheet", QStyle::SP_FileDialogListView}},
      {"mail", {"mail-message-new", QStyle::SP_FileIcon}},
      {"alerta", {"dialog-warning", QStyle::SP_MessageBoxWarning}},
      {"info", {"dialog-information", QStyle::SP_MessageBoxInformation}},
      {"pregunta", {"dialog-question", QStyle::SP_MessageBoxQuestion}},
      {"aplicacion", {"applications-office", QStyle::SP_ComputerIcon}},
      {"default", {"applications-office", QStyle::SP_ComputerIcon}},
      {"ok", {"dialog-ok", QStyle::SP_DialogOkButton}},
      {"edit", {"document-edit", QStyle::SP_FileDialogContentsView}},
      {"sql", {"server-database", QStyle::SP_DriveHDIcon}},
      {"importar", {"document-import", QStyle::SP_ArrowDown}},
      {"herramientas", {"preferences-system", QStyle::SP_FileDialogDetailedView}},
      {"print", {"document-print", QStyle::SP_FileDialogDetailedView}},
      {"zzz_printicon", {"document-print", QStyle::SP_FileDialogDetailedView}},
      {"selecemp", {"folder-open", QStyle::SP_DirOpenIcon}},
      {"nuevaemp", {"folder-new", QStyle::SP_FileDialogNewFolder}},
      {"borraemp", {"folder", QStyle::SP_DirClosedIcon}},
      {"usuario", {"system-users", QStyle::SP_DirHomeIcon}},
      {"salir", {"application-exit", QStyle::SP_DialogCloseButton}},
      {"exit", {"application-exit", QStyle::SP_DialogCloseButton}},
      {"save", {"document-save", QStyle::SP_DialogSaveButton}},
      {"delete", {"edit-delete", QStyle::SP_TrashIcon}},
      {"cancel", {"dialog-cancel", QStyle::SP_DialogCancelButton}},
      {"first", {"go-first", QStyle::SP_MediaSkipBackward}},
      {"previous", {"go-previous", QStyle::SP_ArrowLeft}},
      {"next", {"go-next", QStyle::SP_ArrowRight}},
      {"last", {"go-last", QStyle::SP_MediaSkipForward}},
  };
  return m;
}

// The pictures made so far. Looking a name up in the icon theme reads the theme's folders, the
// style reads its pictures from files, and grids ask for their cells' pictures at every paint:
// each picture is made once, and names that stand for one picture share it. Picture files are
// read each time, since the clerk may replace a logo under the same name. The cache is a child of
// the application object, so that no picture outlives the application it was made for.
class PictureCache final : public QObject {
 public:
  using PictureKey = std::pair<std::string, int>;  // the theme's name and the style's picture
  using QObject::QObject;
  std::map<PictureKey, QIcon> icons;
  std::map<std::pair<PictureKey, std::pair<int, int>>, QPixmap> pixmaps;  // and their sizes
};

PictureCache* cache() {
  static QPointer<PictureCache> current;
  if (!current && QCoreApplication::instance())
    current = new PictureCache(QCoreApplication::instance());
  return current;
}

PictureCache::PictureKey keyOf(const Named& named) {
  return {named.theme, int(named.standard)};
}

QIcon make(const Named& named) {
  QIcon made = QIcon::fromTheme(named.theme);
  if (made.isNull()) made = QApplication::style()->standardIcon(named.standard);
  return made;
}

QIcon namedIcon(const Named& named) {
  PictureCache* c = cache();
  if (!c) return make(named);
  auto [it, added] = c->icons.try_emplace(keyOf(named));
  if (added) it->second = make(named);
  return it->second;
}

QPixmap namedPixmap(const Named& named, QSize size) {
  PictureCache* c = cache();
  if (!c) return make(named).pixmap(size);
  auto [it, added] = c->pixmaps.try_emplace({keyOf(named), {size.width(), size.height()}});
  if (added) it->second = namedIcon(named).pixmap(size);
  return it->second;
}

const Named* findNamed(const std::string& name) {
  auto it = names().find(lower(name));
  return it == names().end() ? nullptr : &it->second;
}

}  // namespace

QIcon icon(const std::string& name) {
  if (name.empty()) return {};
  if (const Named* named = findNamed(name)) return namedIcon(*named);
  if (QFileInfo(q(name)).isFile()) return QIcon(q(name));
  return {};
}

QPixmap pixmap(const std::string& name, QSize size) {
  if (name.empty()) return {};
  if (size.width() <= 0 || size.height() <= 0) size = QSize(32, 32);
  if (const Named* named = findNamed(name)) return namedPixmap(*named, size);
  QPixmap file(q(name));
  if (!file.isNull()) return file;
  QIcon i = icon(name);
  return i.isNull() ? QPixmap() : i.pixmap(size);
}

}  // namespace detail

bool pictureExists(const std::string& name) {
  return !detail::icon(name).isNull();
}

}  // namespace kit

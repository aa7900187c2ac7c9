/*
 * Gives the size of the primary screen's available area once a QGuiApplication exists, and the
 * kit's fixed screen size otherwise.
 */
#include "kit/screen/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include "kit/gui/gui.h"

namespace kit {

std::pair<int, int> desktopWorkArea() {
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  // There is no GUI application yet, or no screen.
  if (!screen) return {kScreenWidth, kScreenHeight};
  const QRect area = screen->availableGeometry();
  return {area.width(), area.height()};
}

}  // namespace kit

/*
 * Finds the first visible top-level widget whose title equals the window's Caption property and
 * saves that widget's own rendering of itself as a PNG.
 */
#include "kit/grab/grab.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "kit/gui/gui.h"

namespace kit {

bool grabWindow(const std::string& window, const std::string& pngFile) {
  if (!windowExists(window)) return false;
  const QString caption = QString::fromStdString(getWindowProperty(window, "Caption").text());
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible() || top->windowTitle() != caption) continue;
    return top->grab().save(QString::fromStdString(pngFile), "PNG");
  }
  return false;
}

}  // namespace kit

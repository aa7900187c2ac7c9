/*
 * Reads back what the primary screen shows and compares it with windows and controls. screenView
 * looks up a shown window, records its frame and client rectangles and native id, then scans the
 * client area's screen pixels for a single colour; shownAsDrawn renders a control itself and
 * counts how many of its pixels the screen matches within a small tolerance. Both read the screen
 * through fromScreen.
 */
#include "kit/grab/screen_view.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "kit/gui/internal/kit_window.h"
#include "kit/gui/internal/records.h"

namespace kit {
namespace {

// The screen's pixels inside a rectangle of screen coordinates, clipped to the screen.
QImage fromScreen(QRect area) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  area &= screen->geometry();
  if (area.isEmpty()) return {};
  // Window id 0 reads the whole desktop, and RGB32 matches the format of the widget's own
  // rendering, so pixels compare directly.
  return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

Rect rect(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

// Antialiased text may differ by a step or two of a colour channel between two renderings.
bool samePixel(QRgb a, QRgb b) {
  // Per channel, out of 255: 0x808080 against 0x888888 passes, against 0x898989 does not.
  constexpr int kTolerance = 8;
  return std::abs(qRed(a) - qRed(b)) <= kTolerance &&
         std::abs(qGreen(a) - qGreen(b)) <= kTolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= kTolerance;
}

}  // namespace

bool onRealDisplay() {
  return QGuiApplication::platformName() == "xcb";
}

std::optional<ScreenView> screenView(const std::string& window) {
  auto w = detail::findWindow(window);
  if (!w || !w->widget || !w->widget->isVisible()) return std::nullopt;
  QWidget* top = w->widget;
  ScreenView view;
  view.frame = rect(top->frameGeometry());
  const QRect client(top->mapToGlobal(QPoint(0, 0)), top->size());
  view.client = rect(client);
  view.nativeId = top->winId();
  const QImage shown = fromScreen(client);
  // With the client area off the screen, the view keeps its rectangles and id, and reads as
  // uniform with colour 0.
  if (shown.isNull()) return view;
  const QRgb first = shown.pixel(0, 0);
  view.colour = first & 0xFFFFFF;
  for (int y = 0; y < shown.height() && view.uniform; ++y)
    for (int x = 0; x < shown.width(); ++x)
      if ((shown.pixel(x, y) & 0xFFFFFF) != view.colour) {
        view.uniform = false;
        break;
      }
  return view;
}

std::optional<double> shownAsDrawn(const std::string& window, const std::string& control) {
  auto c = detail::findControl(window, control);
  if (!c || !c->widget || !c->widget->isVisible()) return std::nullopt;
  QWidget* widget = c->widget;
  const QImage drawn = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage shown = fromScreen(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
  // A control partly off the screen is clipped to a smaller image and gives 0 rather than nothing.
  if (drawn.isNull() || shown.size() != drawn.size()) return 0;
  long same = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (samePixel(drawn.pixel(x, y), shown.pixel(x, y))) ++same;
  return double(same) / (double(drawn.width()) * drawn.height());
}

}  // namespace kit

// Windows: definition, activation with a nested loop, closing, and the window's properties.

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "kit/gui/defining_page.h"
#include "kit/gui/internal/kit_window.h"
#include "kit/gui/internal/records.h"

namespace kit {
namespace detail {
namespace {

// Each window's first show, for timing the start-up
// (QT_LOGGING_RULES="rd.kit.firstshow.info=true").
Q_LOGGING_CATEGORY(firstShowLog, "rd.kit.firstshow", QtWarningMsg)

int nextSerial = 1;
// How long a shown window waits for the display to expose it before it reports its first show
// all the same; a loaded machine exposes a window well within this.
constexpr int kFirstShowFallbackMs = 5000;
std::string defining;
std::vector<int> openLoops;  // serials of the windows whose loops run, innermost last

QSize clientSize(const WindowSpec& spec) {
  return {std::max(1, spec.width - 2 * kFrameWidth),
          std::max(1, spec.height - kCaptionHeight - kFrameWidth)};
}

// Brings a window to the front (the offscreen platform of the tests has no stacking).
void bringForward(QWidget* top) {
  if (QGuiApplication::platformName() != "offscreen") top->raise();
}

// The innermost modal window still open over the window `serial` whose loop runs: a released
// one, whose loop is only on its way out, is not over it any more.
std::shared_ptr<WindowRec> openModalAbove(int serial) {
  const auto it = std::find(openLoops.begin(), openLoops.end(), serial);
  if (it == openLoops.end()) return nullptr;
  for (auto above = openLoops.rbegin(); *above != serial; ++above)
    if (auto w = windowBySerial(*above); w && !w->releasing && w->widget) return w;
  return nullptr;
}

}  // namespace

void activateNow(QWidget* top) {
  QApplication::setActiveWindow(top);  // at once, so that focus changes work right away
  if (QGuiApplication::platformName() != "offscreen") top->activateWindow();  // and for the desktop
}

namespace {

void centre(QWidget* top) {
  QRect area = QGuiApplication::primaryScreen()
                   ? QGuiApplication::primaryScreen()->availableGeometry()
                   : QRect(0, 0, kScreenWidth, kScreenHeight);
  QSize outer = top->size() + QSize(2 * kFrameWidth, kCaptionHeight + kFrameWidth);
  top->move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
            area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

// A modal window belongs to the window it was opened from: the desktop keeps it above that
// window and minimises them together, so a greyed window never hides the box that blocks it.
void ownBy(QWidget* top, QWidget* owner) {
  if (!owner || owner == top || top->parentWidget() == owner) return;
  top->setParent(owner, top->windowFlags());
}

// Back from a window opened over it, the window gives the focus to the control that had it
// (the Activate handler may have just enabled it again), not to its first control.
void restoreFocus(int serial) {
  auto w = windowBySerial(serial);
  if (!w || w->releasing || w->focused.empty()) return;
  auto c = findControl(*w, w->focused);
  QWidget* target = c ? (c->editor ? c->editor.data() : c->widget.data()) : nullptr;
  if (!target || !target->isEnabled() || !target->isVisible()) return;
  QWidget* now = w->widget ? w->widget->focusWidget() : nullptr;
  if (now && controlOf(*w, now) == c) return;
  target->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace

QWidget* ownerFor(const WindowRec& w) {
  auto below = findWindow(kit::activeWindow());
  if (below && below.get() != &w && below->widget && below->widget->isVisible())
    return below->widget;
  return nullptr;
}

QWidget* dialogOwner() {
  auto top = findWindow(kit::activeWindow());
  if (top && top->widget && top->widget->isVisible()) return top->widget;
  return QApplication::activeWindow();
}

KitWindow::KitWindow(std::string name, int serial)
    : QWidget(nullptr), name_(std::move(name)), serial_(serial) {}

void KitWindow::closeEvent(QCloseEvent* e) {
  e->ignore();
  // The close box of a window disabled while its work runs waits, as its keys do.
  if (e->spontaneous() && !isEnabled()) return;
  auto w = windowBySerial(serial_);
  if (w && !w->releasing) kit::requestClose(w->name);
}

void KitWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  auto w = windowBySerial(serial_);
  if (!w || w->firstShown) return;
  w->firstShown = true;
  // Showing made the platform window; the display exposes it later.
  if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
  // A window the display never exposes (minimised by the desktop) still reports its first show.
  QTimer::singleShot(kFirstShowFallbackMs, this, [this] { firstExposed(); });
}

bool KitWindow::eventFilter(QObject* watched, QEvent* e) {
  // Filters see the expose before the window paints for it: the first show is reported from the
  // event loop once that paint has been flushed to the display.
  if (e->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed())
    QTimer::singleShot(0, this, [this] { firstExposed(); });
  return QWidget::eventFilter(watched, e);
}

void KitWindow::firstExposed() {
  auto w = windowBySerial(serial_);
  if (!w || w->releasing || w->firstShowReported) return;
  w->firstShowReported = true;
  if (QWindow* handle = windowHandle()) handle->removeEventFilter(this);
  qCInfo(firstShowLog, "%s", name_.c_str());
  // The focus was asked for when the window was shown, before the display had mapped it; a
  // desktop may have given it meanwhile to the window below. Ask again, now that it is there,
  // from the event loop once the first show's handler is under way: a window or box that the
  // handler opened on top (the login over the main window) has the focus and keeps it, and the
  // start-up does not wait for the display to take a request that is overruled at once.
  QTimer::singleShot(0, this, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!openLoops.empty() && openLoops.back() == serial_ && isVisible() &&
        (!modal || modal == this))
      activateNow(this);
  });
  notify(serial_, "", EventKind::FirstShow);
}

void KitWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (auto w = windowBySerial(serial_)) layoutWindow(*w);
}

bool KitWindow::event(QEvent* e) {
  auto w = windowBySerial(serial_);
  if (w && !w->releasing && e->type() == QEvent::WindowActivate) {
    if (auto top = openModalAbove(serial_)) {
      // A late activation of a window under an open modal window: the modal one keeps it.
      QPointer<QWidget> modal = top->widget.data();
      QTimer::singleShot(0, modal, [modal] { activateNow(modal); });
    } else if (!w->activeNotified) {
      // Back from a modal window (the desktop may hand the activation over while the closed
      // window's loop is still on its way out): the window's controls are enabled again.
      w->activeNotified = true;
      notify(serial_, "", EventKind::Activate);
      restoreFocus(serial_);
    }
  }
  if (w && e->type() == QEvent::WindowDeactivate && w->activeNotified) {
    w->activeNotified = false;
    notify(serial_, "", EventKind::Deactivate);
  }
  return QWidget::event(e);
}

}  // namespace detail

using namespace detail;

bool defineWindow(const WindowSpec& spec) {
  if (spec.name.empty() || findWindow(spec.name)) return false;
  startGui();
  auto w = std::make_shared<WindowRec>();
  w->serial = nextSerial++;
  w->name = spec.name;
  w->key = lower(spec.name);
  w->spec = spec;
  auto* top = new KitWindow(spec.name, w->serial);
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (spec.closeBox) flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
  if (spec.resizable) flags |= Qt::WindowMinMaxButtonsHint;
  top->setWindowFlags(flags);
  if (spec.kind == WindowKind::Modal) top->setWindowModality(Qt::ApplicationModal);
  QSize client = clientSize(spec);
  if (spec.resizable)
    top->resize(client);
  else
    top->setFixedSize(client);
  top->setWindowTitle(q(spec.title));
  if (!spec.fontName.empty() || spec.fontSize > 0) {
    QFont f = top->font();
    if (!spec.fontName.empty()) f.setFamily(q(spec.fontName));
    if (spec.fontSize > 0) f.setPointSize(spec.fontSize);
    top->setFont(f);
  }
  if (!spec.icon.empty()) top->setWindowIcon(icon(spec.icon));
  if (spec.backColor >= 0) {
    QPalette p = top->palette();
    p.setColor(QPalette::Window, colour(spec.backColor));
    top->setPalette(p);
    top->setAutoFillBackground(true);
  }
  if (spec.left >= 0 && spec.top >= 0) top->move(spec.left, spec.top);
  w->widget = top;
  allWindows().push_back(w);
  defining = spec.name;
  return true;
}

void endDefine() {
  defining.clear();
  setDefiningPage("", 0);
}

std::string definingWindow() {
  return findWindow(defining) ? findWindow(defining)->name : std::string();
}

bool activate(const std::string& window, bool center) {
  auto w = findWindow(window);
  if (!w || !w->widget) return false;
  if (lower(defining) == lower(w->name)) defining.clear();
  KitWindow* top = w->widget;
  if (top->isVisible()) {  // already running: bring it forward
    bringForward(top);
    activateNow(top);
    return true;
  }
  if (w->spec.kind == WindowKind::Modal) ownBy(top, ownerFor(*w));
  if (center || w->spec.left < 0) centre(top);
  layoutWindow(*w);
  top->show();
  bringForward(top);
  activateNow(top);
  QEventLoop loop;
  w->loop = &loop;
  openLoops.push_back(w->serial);
  if (!w->releasing) loop.exec();
  openLoops.erase(std::find(openLoops.begin(), openLoops.end(), w->serial));
  w->loop = nullptr;
  // Nothing of the closed window is on the stack any more: free it now.
  if (w->releasing) delete w->widget.data();
  // The window below takes the focus back, as an owner window does.
  if (auto below = findWindow(activeWindow()); below && below->widget && below->widget->isVisible())
    activateNow(below->widget);
  return true;
}

bool release(const std::string& window) {
  auto w = findWindow(window);
  if (!w) return false;
  w->releasing = true;
  if (lower(defining) == lower(w->name)) defining.clear();
  for (auto& c : w->controls)
    if (c->timer) c->timer->stop();
  forgetWindow(w->name);
  KitWindow* top = w->widget;
  // Windows it owns stay open on their own: they are closed by their own release.
  if (top)
    for (auto* child : top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (dynamic_cast<KitWindow*>(child)) {
        const bool shown = child->isVisible();
        child->setParent(nullptr, child->windowFlags());
        if (shown) child->show();  // a change of parent hides a widget
      }
  if (top) top->hide();
  if (w->loop)
    w->loop->exit();  // activate() frees the widget once its loop has returned
  else if (top)
    top->deleteLater();
  return true;
}

bool requestClose(const std::string& window) {
  auto w = findWindow(window);
  if (!w || refusesInput(*w)) return false;
  Event e = dispatch(window, "", EventKind::CloseRequest);
  if (e.refuse) return false;
  return release(window);
}

bool isReleasing(const std::string& window) {
  auto w = findWindow(window);
  return !w || w->releasing;
}

bool windowExists(const std::string& window) {
  return findWindow(window) != nullptr;
}

std::vector<std::string> windowNames() {
  std::vector<std::string> out;
  for (auto& w : allWindows()) out.push_back(w->name);
  return out;
}

std::string mainWindow() {
  for (auto& w : allWindows())
    if (w->spec.kind == WindowKind::Main) return w->name;
  return {};
}

std::string activeWindow() {
  for (auto it = openLoops.rbegin(); it != openLoops.rend(); ++it)
    if (auto w = windowBySerial(*it); w && !w->releasing) return w->name;
  if (auto w = windowOf(QApplication::activeWindow()); w && !w->releasing) return w->name;
  return mainWindow();
}

Rect clientRect(const std::string& window) {
  auto w = findWindow(window);
  if (!w || !w->widget) return {};
  return {0, 0, w->widget->width(), w->widget->height()};
}

int textWidth(const std::string& window, const std::string& text, bool bold) {
  auto w = findWindow(window);
  if (!w || !w->widget) return 0;
  QFont font = w->widget->font();
  font.setBold(bold);
  return QFontMetrics(font).horizontalAdvance(plainCaption(text));
}

rd::Value getWindowProperty(const std::string& window, const std::string& property) {
  auto w = findWindow(window);
  if (!w || !w->widget) return {};
  QWidget* top = w->widget;
  std::string p = lower(property);
  if (p == "caption" || p == "title") return s(top->windowTitle());
  if (p == "left") return top->x();
  if (p == "top") return top->y();
  if (p == "width") return top->width() + 2 * kFrameWidth;
  if (p == "height") return top->height() + kCaptionHeight + kFrameWidth;
  if (p == "visible") return top->isVisible();
  if (p == "enabled") return top->isEnabled();
  if (p == "fontname") return s(top->font().family());
  if (p == "owner") {
    auto owner = windowOf(top->parentWidget());
    return owner ? owner->name : std::string();
  }
  if (p == "fontsize") return top->font().pointSize();
  return {};
}

bool setWindowProperty(const std::string& window, const std::string& property,
                       const rd::Value& value) {
  auto w = findWindow(window);
  if (!w || !w->widget) return false;
  QWidget* top = w->widget;
  std::string p = lower(property);
  int n = int(value.number());
  if (p == "caption" || p == "title") {
    top->setWindowTitle(q(value.text()));
  } else if (p == "left") {
    top->move(n, top->y());
  } else if (p == "top") {
    top->move(top->x(), n);
  } else if (p == "width" || p == "height") {
    QSize sz = top->size();
    if (p == "width")
      sz.setWidth(std::max(1, n - 2 * kFrameWidth));
    else
      sz.setHeight(std::max(1, n - kCaptionHeight - kFrameWidth));
    if (w->spec.resizable)
      top->resize(sz);
    else
      top->setFixedSize(sz);
    layoutWindow(*w);  // a hidden window gets its resize event only when shown
  } else if (p == "visible") {
    top->setVisible(value.logical());
  } else if (p == "enabled") {
    top->setEnabled(value.logical());
  } else if (p == "backcolor") {
    QPalette pal = top->palette();
    pal.setColor(QPalette::Window,
                 value.isNil() ? QApplication::palette().color(QPalette::Window) : colour(n));
    top->setPalette(pal);
    top->setAutoFillBackground(!value.isNil());
  } else if (p == "fontname" || p == "fontsize") {
    QFont f = top->font();
    if (p == "fontname")
      f.setFamily(q(value.text()));
    else
      f.setPointSize(std::max(1, n));
    top->setFont(f);
  } else {
    return false;
  }
  return true;
}

}  // namespace kit

// The registry of windows and controls by name, compared without regard to case.

#include <QColor>
#include <algorithm>
#include <cctype>

#include "kit/gui/internal/kit_window.h"
#include "kit/gui/internal/records.h"

namespace kit::detail {
namespace {

// Every registered window, kept in the order it was added. The lookups below scan it from the
// front, so the first record whose key or serial matches is the one returned.
std::vector<std::shared_ptr<WindowRec>> windows;

}  // namespace

std::vector<std::shared_ptr<WindowRec>>& allWindows() {
  return windows;
}

// Each byte is cast to unsigned char before std::tolower, because passing a negative char value to
// it is undefined; the string is changed byte by byte.
std::string lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Compares the lowered name with each record's key, so a record's key must already be stored in
// lower case for it to be found. An empty name returns null without a scan.
std::shared_ptr<WindowRec> findWindow(const std::string& name) {
  if (name.empty()) return nullptr;
  std::string key = lower(name);
  for (auto& w : windows)
    if (w->key == key) return w;
  return nullptr;
}

// The byName map is keyed by lowered names, so "Save" and "SAVE" find the same control.
std::shared_ptr<ControlRec> findControl(const WindowRec& w, const std::string& name) {
  auto it = w.byName.find(lower(name));
  return it == w.byName.end() ? nullptr : it->second;
}

std::shared_ptr<ControlRec> findControl(const std::string& window, const std::string& name) {
  auto w = findWindow(window);
  return w ? findControl(*w, name) : nullptr;
}

// Goes to the widget's top-level window and matches by serial rather than by pointer. A top level
// that is not a KitWindow, such as a dialog or a popup, has no record and gives null.
std::shared_ptr<WindowRec> windowOf(const QWidget* widget) {
  if (!widget) return nullptr;
  auto* top = dynamic_cast<const KitWindow*>(widget->window());
  if (!top) return nullptr;
  for (auto& w : windows)
    if (w->serial == top->serial()) return w;
  return nullptr;
}

// Climbs from o through its parents to the first object carrying the "kitControl" property, so an
// inner widget of a control maps to that control. The climb stops at the KitWindow. A property
// naming a control the window no longer has gives null.
std::shared_ptr<ControlRec> controlOf(const WindowRec& win, const QObject* o) {
  for (; o; o = o->parent()) {
    QVariant v = o->property("kitControl");
    if (v.isValid()) return findControl(win, v.toString().toStdString());
    if (dynamic_cast<const KitWindow*>(o)) break;
  }
  return nullptr;
}

std::shared_ptr<WindowRec> windowBySerial(int serial) {
  for (auto& w : windows)
    if (w->serial == serial) return w;
  return nullptr;
}

// Drops the change while the window is being released or when the control is not registered, and
// passes on the names as the records spell them.
void notifyChange(int serial, const std::string& control) {
  auto w = windowBySerial(serial);
  if (!w || w->releasing) return;
  auto c = findControl(*w, control);
  if (!c) return;
  dispatch(w->name, c->name, EventKind::Change);
}

// Unlike notifyChange, the control name goes to dispatch unchecked.
void notify(int serial, const std::string& control, EventKind kind, int index, int x, int y) {
  auto w = windowBySerial(serial);
  if (!w || w->releasing) return;
  dispatch(w->name, control, kind, index, x, y);
}

void forgetWindow(const std::string& name) {
  std::string key = lower(name);
  windows.erase(
      std::remove_if(windows.begin(), windows.end(), [&](auto& w) { return w->key == key; }),
      windows.end());
}

// Colour numbers hold red in the low byte, green in the next and blue in the third: 0x0000FF is
// pure red, 0xFF0000 pure blue.
QColor colour(int n) {
  return QColor(n & 0xff, (n >> 8) & 0xff, (n >> 16) & 0xff);
}
int rgbOf(const QColor& c) {
  return kit::rgb(c.red(), c.green(), c.blue());
}

// An empty control name selects the window's own handlers; an unknown window or control runs
// nothing and still returns the event.
Event dispatch(const std::string& window, const std::string& control, EventKind kind, int index,
               int x, int y) {
  Event e{window, control, kind, index, x, y, false};
  auto w = findWindow(window);
  if (!w) return e;
  // The handler is copied out of the map, so it stays alive even if it rebinds or unbinds its own
  // event while running.
  Handler h;
  if (control.empty()) {
    auto it = w->handlers.find(kind);
    if (it != w->handlers.end()) h = it->second;
  } else if (auto c = findControl(*w, control)) {
    auto it = c->handlers.find(kind);
    if (it != c->handlers.end()) h = it->second;
  }
  if (h) h(e);
  return e;
}

}  // namespace kit::detail

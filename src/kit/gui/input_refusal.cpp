// The user's input to the windows a running work refuses (kit::Work): dropped at the
// application's filter before any widget, hot key or shortcut sees it, except the work's own
// cancel key and button.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QWindow>

#include "kit/gui/internal/kit_window.h"
#include "kit/gui/internal/records.h"
#include "kit/ui/work.h"

namespace kit::detail {
namespace {

constexpr const char* kAge = "kitAge";

// The events by which the user acts on a window.
bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// The widget a shortcut event acts for: the receiver itself, or the widget of a shortcut or an
// action.
const QWidget* widgetActedOn(const QObject* receiver) {
  if (receiver->isWidgetType()) return static_cast<const QWidget*>(receiver);
  if (auto* action = qobject_cast<const QAction*>(receiver))
    for (QObject* o : action->associatedObjects())
      if (o->isWidgetType()) return static_cast<const QWidget*>(o);
  if (auto* parent = receiver->parent(); parent && parent->isWidgetType())
    return static_cast<const QWidget*>(parent);
  return nullptr;
}

// Esc on the work's window, or a click that lets go on its cancel button: the work's cancel.
void cancelOn(QWidget* widget, QEvent* ev) {
  auto win = windowOf(widget);
  if (!win) return;
  if (ev->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(ev);
    if (ke->key() == Qt::Key_Escape && ke->modifiers() == Qt::NoModifier) cancelWork(win->name, "");
    return;
  }
  if (ev->type() != QEvent::MouseButtonRelease) return;
  auto* me = static_cast<QMouseEvent*>(ev);
  QPoint at = me->position().toPoint();
  // A click given to the window itself: the control under it.
  if (widget->isWindow()) {
    if (QWidget* under = widget->childAt(at)) {
      at = under->mapFrom(widget, at);
      widget = under;
    }
  }
  auto c = controlOf(*win, widget);
  if (me->button() != Qt::LeftButton || !c || c->kind != ControlKind::Button || !c->widget ||
      !c->widget->isEnabled() || !c->widget->rect().contains(at))
    return;
  cancelWork(win->name, c->name);
}

// The widget that a window of the display shows.
QWidget* shownIn(const QWindow* window) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == window) return top;
  return nullptr;
}

}  // namespace

int windowAge(const QWidget* widget) {
  // A popup (a menu, a combo box's list) is of the window it drops from.
  for (const QWidget* top = widget ? widget->window() : nullptr; top;) {
    const QVariant age = top->property(kAge);
    if (age.isValid()) return age.toInt();
    const QWidget* owner = top->parentWidget();
    top = owner ? owner->window() : nullptr;
  }
  return 0;
}

void noteShown(QWidget* widget) {
  if (!widget->isWindow() || widget->property(kAge).isValid()) return;
  const Qt::WindowType type = widget->windowType();
  if (type == Qt::Popup || type == Qt::ToolTip) return;
  widget->setProperty(kAge, nextWindowAge());
}

bool refusesInput(const QWidget* widget) {
  return inputRefused(windowAge(widget));
}

bool refusesInput(const WindowRec& win) {
  return inputRefused(windowAge(win.widget));
}

bool dropRefusedInput(QObject* receiver, QEvent* ev) {
  // Every event of the program passes here: nothing more is asked while no work runs.
  if (!isUserInput(ev->type()) || !workUnderWay()) return false;
  // The display's input reaches the window before its controls, and is dropped there: the
  // toolkit gives the focus to a clicked control before any filter sees the click on it, and a
  // control left that way would run its leaving checks under the work.
  QWidget* widget = receiver->isWindowType()   ? shownIn(static_cast<QWindow*>(receiver))
                    : receiver->isWidgetType() ? static_cast<QWidget*>(receiver)
                                               : nullptr;
  const QWidget* target = ev->type() == QEvent::Shortcut ? widgetActedOn(receiver) : widget;
  if (!target || !refusesInput(target)) return false;
  // Accepted, the override keeps the toolkit's shortcuts (mnemonics) from acting on the key.
  if (ev->type() == QEvent::ShortcutOverride) ev->accept();
  if (ev->type() == QEvent::Close) ev->ignore();
  if (widget) cancelOn(widget, ev);
  return true;
}

}  // namespace kit::detail

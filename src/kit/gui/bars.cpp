// Status bars (numbered items and a progress item), toolbars with drop-down buttons and menu
// bars.

#include <cctype>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

#include "kit/gui/internal/records.h"

namespace kit {
namespace detail {
namespace {

// Builds one status cell in one of three forms. A progress item becomes a text-less bar with range
// 0 to 100, starting at 0. A raised item becomes a focus-less tool button. Any other item becomes
// a sunken plain-text label whose clicks go to the shared click filter. Each cell keeps its
// 1-based number in "kitItem", which the click filter reads back.
QWidget* makeCell(const StatusItem& item, int index, QWidget* parent) {
  QWidget* cell;
  if (item.progress) {
    auto* p = new QProgressBar(parent);
    p->setRange(0, 100);
    p->setValue(0);
    p->setTextVisible(false);
    cell = p;
  } else if (item.raised) {  // a button-like item: its click carries the item's number
    auto* b = new QToolButton(parent);
    b->setText(q(item.text));
    b->setFocusPolicy(Qt::NoFocus);
    if (!item.picture.empty()) {
      b->setIcon(icon(item.picture));
      b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // The window and control are looked up from the button at click time, so nothing about the
    // window is captured. If the button no longer belongs to a recorded control, the click is
    // dropped.
    QObject::connect(b, &QToolButton::clicked, b, [b, index] {
      auto win = windowOf(b);
      auto c = win ? controlOf(*win, b) : nullptr;
      if (c) notify(win->serial, c->name, EventKind::Click, index);
    });
    cell = b;
  } else {
    auto* l = new QLabel(q(item.text), parent);
    l->setTextFormat(Qt::PlainText);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->installEventFilter(clickFilter());
    cell = l;
  }
  cell->setProperty("kitItem", index);
  // A width of zero or less leaves the cell unfixed, so the layout stretches it (see the stretch
  // factor in statusSetItems).
  if (item.width > 0) cell->setFixedWidth(item.width);
  return cell;
}

}  // namespace

// Replaces every cell of the bar and rebuilds them from the items, numbering them from 1. The
// bar's layout is taken to be the QHBoxLayout that createControlWidget gives a StatusBar.
void statusSetItems(ControlRec& c, const std::vector<StatusItem>& items) {
  QWidget* bar = c.widget;
  if (!bar) return;
  // Cells are held by QPointer, so one already destroyed yields null here, and deleting null does
  // nothing.
  for (auto& cell : c.statusCells) delete cell.data();
  c.statusCells.clear();
  // The progress pointer is cleared before rebuilding, so it never points at a bar that was just
  // deleted.
  c.progress = nullptr;
  c.statusItems = items;
  auto* lay = static_cast<QHBoxLayout*>(bar->layout());
  for (size_t i = 0; i < items.size(); ++i) {
    QWidget* cell = makeCell(items[i], int(i + 1), bar);
    // Fixed-width cells get stretch 0. Every other cell gets stretch 1, so they share the leftover
    // width equally.
    lay->addWidget(cell, items[i].width > 0 ? 0 : 1);
    c.statusCells.push_back(cell);
    // Only the first progress item is remembered; any later progress items are shown but not
    // reachable through c.progress.
    if (items[i].progress && !c.progress) c.progress = static_cast<QProgressBar*>(cell);
  }
}

// Item numbers are 1-based. Writing past the end grows the list: with 2 items, writing item 4 adds
// default items 3 and 4 and rebuilds all four cells from the stored items.
void statusSetText(ControlRec& c, int item, const std::string& text) {
  if (item < 1) return;
  if (item > int(c.statusItems.size())) {  // items are added as they are first written
    auto items = c.statusItems;
    items.resize(size_t(item));
    statusSetItems(c, items);
  }
  // The text is stored in the record as well, so a later rebuild shows it again. A progress cell
  // matches neither cast below and keeps the text only in the record.
  c.statusItems[size_t(item - 1)].text = text;
  QWidget* cell = c.statusCells[size_t(item - 1)];
  if (auto* l = qobject_cast<QLabel*>(cell)) l->setText(q(text));
  if (auto* b = qobject_cast<QToolButton*>(cell)) b->setText(q(text));
}

// Returns the stored text, or an empty string for a number outside 1 to the item count.
std::string statusText(const ControlRec& c, int item) {
  if (item < 1 || item > int(c.statusItems.size())) return {};
  return c.statusItems[size_t(item - 1)].text;
}

namespace {

// Gives the top entries of a menu bar, or the drop-down menu entries of a tool button, or an empty
// list for any other control.
QList<QAction*> topActions(const ControlRec& c) {
  if (auto* bar = qobject_cast<QMenuBar*>(c.widget.data())) return bar->actions();
  auto* b = qobject_cast<QToolButton*>(c.widget.data());
  return b && b->menu() ? b->menu()->actions() : QList<QAction*>();
}

}  // namespace

// Walks a 1-based path: the first number picks a top entry, and each next number picks within the
// previous entry's submenu. For example, {2, 3} is the third item of the second menu. Null is
// returned for an out-of-range step, a step below an entry without a submenu, or an empty path.
QAction* menuActionAt(const ControlRec& c, const std::vector<int>& path) {
  QList<QAction*> actions = topActions(c);
  QAction* found = nullptr;
  for (int i : path) {
    if (found) {
      if (!found->menu()) return nullptr;
      actions = found->menu()->actions();
    }
    if (i < 1 || i > actions.size()) return nullptr;
    found = actions[i - 1];
  }
  return found;
}

int menuCount(const ControlRec& c) {
  return int(topActions(c).size());
}

// Reports the 1-based number of the first top menu whose popup is visible. It is 0 when no menu is
// open or the control is not a menu bar.
int openBarMenu(const ControlRec& c) {
  if (!qobject_cast<QMenuBar*>(c.widget.data())) return 0;
  const QList<QAction*> menus = topActions(c);
  for (int i = 0; i < menus.size(); ++i)
    if (menus[i]->menu() && menus[i]->menu()->isVisible()) return i + 1;
  return 0;
}

// Hides a tool button's drop-down and any visible top-level popup of a menu bar.
void closeMenus(const ControlRec& c) {
  if (auto* b = qobject_cast<QToolButton*>(c.widget.data()); b && b->menu()) b->menu()->hide();
  for (QAction* a : topActions(c))
    if (a->menu() && a->menu()->isVisible()) a->menu()->hide();
}

}  // namespace detail

using namespace detail;

namespace {

// Adds the items to a menu or a menu bar (both are QWidgets holding actions).
template <typename Menu>
void fillMenu(Menu& menu, const std::vector<MenuItem>& items) {
  // A non-empty submenu wins over the other cases, even when its caption is empty. An empty
  // caption without a submenu becomes a separator.
  for (const MenuItem& item : items) {
    if (!item.submenu.empty()) {
      fillMenu(*menu.addMenu(q(item.caption)), item.submenu);
    } else if (item.caption.empty()) {
      menu.addSeparator();
    } else {
      auto action = item.action;
      // The callback is copied into the lambda, and an empty one does nothing. The menu is the
      // context object, so the connection ends with the menu.
      QObject::connect(menu.addAction(q(item.caption)), &QAction::triggered, &menu, [action] {
        if (action) action();
      });
    }
  }
}

// "Alt+" and the letter after the caption's "&" ("&&" is a plain "&"); "" without one.
std::string mnemonicKey(const std::string& caption) {
  // For example, "Sa&ve" gives "Alt+V". "A&&B &x" skips the "&&" and gives "Alt+X". "&-" gives ""
  // because the first real mnemonic is not a letter or digit. A lone "&" at the end is never
  // reached.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    const char letter = caption[i + 1];
    if (letter == '&') {
      ++i;
      continue;
    }
    if (std::isalnum(static_cast<unsigned char>(letter)))
      return std::string("Alt+") + char(std::toupper(static_cast<unsigned char>(letter)));
    return {};
  }
  return {};
}

// Opens a menu of the bar as its mnemonic does: the menu drops down with its first item marked,
// so that Enter runs it and the arrows move on.
void dropDown(QMenuBar* bar, QAction* menuAction) {
  // Nothing happens when the bar or action has gone, the entry has no submenu, or the bar is
  // disabled, which includes a disabled window.
  if (!bar || !menuAction || !menuAction->menu() || !bar->isEnabled()) return;
  bar->setActiveAction(menuAction);
  QMenu* menu = menuAction->menu();
  for (QAction* item : menu->actions()) {
    if (!item->isSeparator() && item->isEnabled()) {
      menu->setActiveAction(item);
      break;
    }
  }
}

}  // namespace

bool setStatusItems(const std::string& window, const std::string& statusBar,
                    const std::vector<StatusItem>& items) {
  auto c = findControl(window, statusBar);
  if (!c || c->kind != ControlKind::StatusBar) return false;
  statusSetItems(*c, items);
  return true;
}

// The Alt keys of the old captions are removed before the bar is cleared, since they would open
// menus about to be deleted. Only rebuilt entries that have a submenu get a key. The bar and
// action are held by QPointer, so a key pressed after either is deleted reaches dropDown with null
// and does nothing.
bool setMenuBar(const std::string& window, const std::string& menuBar,
                const std::vector<MenuItem>& menus) {
  auto c = findControl(window, menuBar);
  QPointer<QMenuBar> bar = c ? qobject_cast<QMenuBar*>(c->widget.data()) : nullptr;
  if (!bar) return false;
  for (QAction* old : bar->actions()) {
    const std::string key = mnemonicKey(s(old->text()));
    if (!key.empty()) removeHotKey(window, key);
  }
  bar->clear();
  fillMenu(*bar, menus);
  for (QAction* a : bar->actions()) {
    const std::string key = mnemonicKey(s(a->text()));
    if (key.empty() || !a->menu()) continue;
    addHotKey(window, key, [bar, menu = QPointer<QAction>(a)] { dropDown(bar, menu); });
  }
  return true;
}

// Fails when the toolbar is missing or not a QToolBar, or when the button name is empty or already
// used in the window. The button is created through addControl with the bar as its parent, so it
// is recorded like any other control. It is then sized, given a 32×32 icon, an optional instant
// drop-down menu, and moved into the bar.
bool addToolButton(const std::string& window, const std::string& toolBar,
                   const ToolButtonSpec& spec) {
  auto w = findWindow(window);
  auto bar = w ? findControl(*w, toolBar) : nullptr;
  auto* qbar = bar ? qobject_cast<QToolBar*>(bar->widget.data()) : nullptr;
  if (!qbar || spec.name.empty() || findControl(*w, spec.name)) return false;
  ControlSpec cs;
  cs.kind = ControlKind::ToolButton;
  cs.name = spec.name;
  cs.caption = spec.caption;
  cs.picture = spec.picture;
  cs.rect = {0, 0, spec.width, spec.height};
  cs.parent = toolBar;
  if (!addControl(window, cs)) return false;
  // addControl has just succeeded, so the record exists, and the ToolButton kind gives it a
  // QToolButton.
  auto c = findControl(*w, spec.name);
  auto* b = qobject_cast<QToolButton*>(c->widget.data());
  b->setFixedSize(spec.width, spec.height);
  b->setIconSize(QSize(32, 32));
  b->setFocusPolicy(Qt::NoFocus);
  if (!spec.menu.empty()) {
    auto* menu = new QMenu(b);
    fillMenu(*menu, spec.menu);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
  }
  qbar->addWidget(b);
  return true;
}

}  // namespace kit

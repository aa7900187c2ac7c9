#pragma once

// Private to the kit: the registry of windows and controls and the Qt objects behind them.

#include <QEventLoop>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/gui/gui.h"

class QTimer;
class QKeyEvent;
class QProgressBar;
class QLabel;
class QFrame;
class QAbstractButton;
class QAction;

namespace kit::detail {

class GridModel;
class KitWindow;

struct ControlRec {
  std::string name;
  ControlKind kind = ControlKind::Label;
  ControlSpec spec;
  QPointer<QWidget> widget;  // the positioned widget
  QPointer<QWidget> editor;  // the widget that takes the focus and holds the text
  std::map<EventKind, Handler> handlers;

  int backColor = -1;  // the colour the control shows now (-1: default)
  int savedBack = -1;  // the colour saved by the focus hook
  int foreColor = -1;
  bool refused = false;  // the box's check refused its text when it was last checked

  std::string picture;
  std::vector<std::string> items;

  // Grids
  GridModel* model = nullptr;
  // Status bars
  std::vector<StatusItem> statusItems;
  std::vector<QPointer<QWidget>> statusCells;
  QPointer<QProgressBar> progress;
  // Button boxes
  std::vector<QPointer<QAbstractButton>> sideButtons;
  // Timers
  QPointer<QTimer> timer;
  // Canvases
  PaintHandler paint;
};

struct WindowRec {
  int serial = 0;
  std::string name;
  std::string key;  // lower-case name
  WindowSpec spec;
  QPointer<KitWindow> widget;
  std::vector<std::shared_ptr<ControlRec>> controls;
  std::unordered_map<std::string, std::shared_ptr<ControlRec>> byName;  // lower-case names
  std::map<EventKind, Handler> handlers;
  std::map<std::pair<int, int>, std::function<void()>> hotKeys;  // (Qt key, modifiers)
  std::string focused;             // lower-case name of the control that last got the focus
  bool firstShown = false;         // shown once
  bool firstShowReported = false;  // exposed once and the FirstShow event sent
  bool activeNotified = false;     // the Activate event was sent, Deactivate not yet
  bool releasing = false;
  QEventLoop* loop = nullptr;
};

// Registry
std::string lower(const std::string& s);
std::shared_ptr<WindowRec> findWindow(const std::string& name);
std::shared_ptr<ControlRec> findControl(const WindowRec& w, const std::string& name);
std::shared_ptr<ControlRec> findControl(const std::string& window, const std::string& name);
// The window and control a widget belongs to (either may be null).
std::shared_ptr<WindowRec> windowOf(const QWidget* w);
std::shared_ptr<ControlRec> controlOf(const WindowRec& win, const QObject* o);
std::shared_ptr<WindowRec> windowBySerial(int serial);
void forgetWindow(const std::string& name);
// Lays the docked bars out and, in a resizable window, rescales the controls.
void layoutWindow(WindowRec& win);
// Makes a top-level window the active one at once.
void activateNow(QWidget* top);
// The window a modal window opened now belongs to: the visible active window other than itself.
QWidget* ownerFor(const WindowRec& w);
// The parent of the toolkit's message boxes and dialogs: the active kit window when shown.
QWidget* dialogOwner();
// Change and click notifications from widget signals.
void notifyChange(int serial, const std::string& control);
void notify(int serial, const std::string& control, EventKind kind, int index = 0, int x = 0,
            int y = 0);
std::vector<std::shared_ptr<WindowRec>>& allWindows();

// Strings and colours
inline QString q(const std::string& s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
inline std::string s(const QString& t) {
  return t.toUtf8().toStdString();
}
QColor colour(int rgbNumber);
int rgbOf(const QColor& c);
// A caption without its mnemonic marks ("&&" stays one "&").
QString plainCaption(const std::string& caption);

// Events: runs the bound handler (a copy, so that it may release its own window). Returns the
// event as the handler left it.
Event dispatch(const std::string& window, const std::string& control, EventKind kind, int index = 0,
               int x = 0, int y = 0);

// Widgets
// The label that shows a label's (or an image's) text or picture: the control's widget, or the
// label inside the box of a label that scrolls; null for other kinds.
QLabel* labelOf(const ControlRec& c);
// What frames that label: the label itself, or the box it scrolls in (a QLabel is a QFrame).
QFrame* labelFrameOf(const ControlRec& c);
// A text without the line breaks it ends with. A label that scrolls shows its text so: they
// would only add empty room to scroll through.
QString withoutClosingBreaks(QString text);
void applyBackColor(ControlRec& c);
void applyForeColor(ControlRec& c);
QWidget* createControlWidget(WindowRec& win, ControlRec& c, QWidget* parent);
void installFocusWatch(QWidget* editor);
// Turns mouse clicks on labels, pictures and status items into Click events.
QObject* clickFilter();
void installAppFilter();
bool isTextKind(ControlKind k);

// Numbers and dates in the boxes
std::string formatNumber(double n, const std::string& picture);
struct NumberParts {
  bool ok = true;  // only digits, group points and one decimal separator within the picture
  bool negative = false;
  bool hasDecimal = false;
  std::string whole;  // digits before the decimal separator
  std::string frac;   // digits after it
};
int pictureDecimals(const std::string& picture);
int pictureWholeDigits(const std::string& picture);
NumberParts splitNumber(const std::string& text, int decimals);
double parseNumber(const std::string& text, const std::string& picture);
std::string qtInputMask(const std::string& picture);

// Pictures
QIcon icon(const std::string& name);
QPixmap pixmap(const std::string& name, QSize size);

// Keys
bool parseKey(const std::string& key, int& qtKey, int& modifiers);

// Grid
void gridSetColumns(ControlRec& c, const std::vector<GridColumn>& cols);
void gridSetSource(ControlRec& c, CellSource src);
void gridRefreshRows(ControlRec& c, int rows, int selected, bool fit);
int gridRows(const ControlRec& c);
int gridSelected(const ControlRec& c);
void gridSelect(ControlRec& c, int row);
// Draws the selected row in the focused or the quiet colour.
void gridShowFocus(ControlRec& c, bool focused);
int gridSelectionColour(const ControlRec& c);

// Drop-down menus of tool buttons and menus of menu bars
// The action at `path` (1-based, separators counted): an item of a tool button's menu, or a menu
// of a menu bar, followed by the items of the menus below it; null when there is none.
QAction* menuActionAt(const ControlRec& c, const std::vector<int>& path);
// The items of a tool button's menu, or the menus of a menu bar.
int menuCount(const ControlRec& c);
// The menu of a menu bar shown open (1-based), 0 when none.
int openBarMenu(const ControlRec& c);
// Closes the control's menus that are shown open.
void closeMenus(const ControlRec& c);

// Status bar
void statusSetItems(ControlRec& c, const std::vector<StatusItem>& items);
void statusSetText(ControlRec& c, int item, const std::string& text);
std::string statusText(const ControlRec& c, int item);

}  // namespace kit::detail

namespace kit::detail {

struct Settings {
  bool enterMovesFocus = true;
  bool focusColourOn = true;
  int focusColour = kit::rgb(255, 255, 0);
  std::string applicationName;
  BoxNotice boxNotice;
};
Settings& settings();
void loadSpanishToolkitTexts();

// The input a running work refuses (kit::Work). A window's age is taken when it is first shown
// (noteShown); the windows shown before a work began take no input until it ends.
int windowAge(const QWidget* widget);
void noteShown(QWidget* widget);
bool refusesInput(const QWidget* widget);
bool refusesInput(const WindowRec& win);
// True when the event is the user's input to a window a work refuses: it is dropped (Esc or a
// click on the work's cancel button run its cancel first).
bool dropRefusedInput(QObject* receiver, QEvent* ev);
// A pass of the pending events, deleting what was released meanwhile.
void passPendingEvents();
// A long work's pass of the program's own host. Input typed after a work's last pass, while it
// ran on to its end without another, waits in the queue for the loop the work returns to: that
// loop drops it in a pass of its own, refusing input, before it waits for new events. A modal
// window the work shows drops what was typed before it the same way, and the loop the outermost
// work returns to still drops what came after (dropInputLeftByWork installs this once).
void noteWorkPass();
void noteModalShown(QWidget* window);
void dropInputLeftByWork();

// Hot keys, Enter in grids and Enter moving the focus; true when the key was used.
bool handleKey(QWidget* receiver, QKeyEvent* key);
// The window's hot key bound to the key, or null.
const std::function<void()>* hotKeyFor(const WindowRec& win, const QKeyEvent* key);

// Focus hooks run by the focus watch.
void onFocusIn(WindowRec& win, ControlRec& c);
void onFocusOut(WindowRec& win, ControlRec& c);

}  // namespace kit::detail

// Values, properties and methods of controls, addressed by window and control name.

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "kit/gui/internal/kit_window.h"
#include "kit/gui/internal/records.h"
#include "kit/gui/internal/widgets.h"
#include "kit/ui/work.h"

namespace kit {
namespace detail {
namespace {

// An empty rd::Date maps to a null QDate and an invalid QDate back to an empty rd::Date, so
// emptiness survives both directions.
QDate toQDate(rd::Date d) {
  return d.empty() ? QDate() : QDate(d.year(), d.month(), d.day());
}
rd::Date fromQDate(QDate d) {
  return d.isValid() ? rd::Date::fromYmd(d.year(), d.month(), d.day()) : rd::Date();
}

// The first QButtonGroup found anywhere below the control's widget; null when the widget is gone.
QButtonGroup* radioGroup(const ControlRec& c) {
  return c.widget ? c.widget->findChild<QButtonGroup*>() : nullptr;
}

// Null when the control's editor is not a QLineEdit, for example a plain text edit or a combo box.
QLineEdit* lineEdit(const ControlRec& c) {
  return qobject_cast<QLineEdit*>(c.editor.data());
}

// Numbers use %.10g, up to ten significant digits: 3.0 gives "3", 1234567.891 stays "1234567.891"
// and 1e12 becomes "1e+12". Logical values become ".T." or ".F."; any other kind of value gives
// "".
std::string valueText(const rd::Value& v) {
  if (v.isText()) return v.text();
  if (v.isDate()) return v.date().dmy();
  if (v.isNumber()) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", v.number());
    return buf;
  }
  if (v.isLogical()) return v.logical() ? ".T." : ".F.";
  return {};
}

rd::Date dateOfText(const std::string& t) {
  // A text made only of dashes and spaces, such as an unfilled date mask, is an empty date rather
  // than an error.
  if (!isValidDateText(t) || t.find_first_not_of("- ") == std::string::npos) return {};
  int d = 0, m = 0, y = 0;
  if (std::sscanf(t.c_str(), "%d-%d-%d", &d, &m, &y) != 3) return {};
  // Two-digit years are taken as 2000 to 2099: "05-03-24" becomes 5 March 2024.
  if (y < 100) y += 2000;
  return rd::Date::fromYmd(y, m, d);
}

// The width the control needs to show its whole text on one line: a label's longest line and
// its frame; the size hint of buttons and check boxes (picture and indicator included); for a
// grid, column `index`'s title or its widest cell shown, whichever is wider.
// The text a label shows: a label with a buddy shows its "&" as the underline of the next letter.
QString shownText(const QLabel& l) {
  // A label without a buddy is returned as it stands, because setProperty already strips its "&"
  // markers when it sets the text.
  return l.buddy() ? plainCaption(s(l.text())) : l.text();
}

// As a label lays out its text: an automatic indent is half an "x" inside a frame.
int indentOf(const QLabel& l) {
  // With no indent set (-1), a frame and an "x" 7 pixels wide, the indent is 7 / 2 = 3 pixels in
  // integer division; with no frame it is 0.
  return l.indent() >= 0      ? l.indent()
         : l.frameWidth() > 0 ? l.fontMetrics().horizontalAdvance('x') / 2
                              : 0;
}

// What a label's frame, margins and indent take of its width: all but the room of its text.
int labelChrome(const QLabel& l, const QFrame& frame) {
  // Frame width minus contents width counts the frame on both sides, and the margin is doubled for
  // the same reason; the indent is added once. Example: a 100-pixel frame with 96 pixels of
  // contents, margin 3 and indent 3 gives 4 + 6 + 3 = 13.
  return frame.width() - frame.contentsRect().width() + 2 * l.margin() + indentOf(l);
}

// Controls not handled below, and an index out of range for a grid or tab, give 0; index is
// 1-based.
int textWidth(const ControlRec& c, int index) {
  QWidget* w = c.widget;
  // Each line is measured on its own and the widest wins, so a two-line caption needs only the
  // width of its longer line; the chrome is added once.
  if (QLabel* l = labelOf(c)) {
    int widest = 0;
    for (const QString& line : shownText(*l).split('\n'))
      widest = std::max(widest, l->fontMetrics().horizontalAdvance(line));
    return widest + labelChrome(*l, *labelFrameOf(c));
  }
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    // The size hint of a push button is never under 80 pixels, whatever its text: measured as
    // the style lays out the caption, inside the frame and the margins, beside the picture.
    const QStyle* style = b->style();
    // Example: a 40-pixel caption with a button margin of 6 and a frame of 2 needs 40 + 2 × (6 +
    // 2) = 56 pixels, and 76 with a 16-pixel picture beside it.
    int need = b->fontMetrics().horizontalAdvance(plainCaption(s(b->text()))) +
               2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                    style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
    if (!b->icon().isNull()) need += b->iconSize().width() + 4;
    return need;
  }
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QToolButton*>(w)) return w->sizeHint().width();
  if (auto* v = qobject_cast<QTableView*>(w)) {
    // index is a 1-based column, converted to 0-based for both the title's hint and the widest
    // cell's hint.
    if (index < 1 || index > v->model()->columnCount()) return 0;
    const QAbstractItemView* view = v;  // the cells' hint is public on the base class
    return std::max(v->horizontalHeader()->sectionSizeHint(index - 1),
                    view->sizeHintForColumn(index - 1));
  }
  // A tab's need is its caption without "&" markers plus the style's horizontal tab spacing.
  if (auto* t = qobject_cast<QTabWidget*>(w)) {
    if (index < 1 || index > t->count()) return 0;
    const QTabBar* bar = t->tabBar();
    return bar->fontMetrics().horizontalAdvance(plainCaption(s(t->tabText(index - 1)))) +
           bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
  }
  return 0;
}

// The size a label's text takes laid out at the label's width, wrapped when the label wraps,
// frame and margins included: wider than the label when a word does not fit its width. A label
// that scrolls lays its text out beside the room of its scroll bar, so that a text no taller than
// the box never shows the bar. Line breaks at the end of the text show nothing and are not
// counted.
QSize textSize(const ControlRec& c) {
  // Both label pointers are dereferenced unchecked: callers must call this only for controls
  // labelOf finds, as getProperty does.
  const QLabel& l = *labelOf(c);
  const QFrame& frame = *labelFrameOf(c);
  QString text = shownText(l);
  while (text.endsWith('\n')) text.chop(1);
  int chrome = labelChrome(l, frame);
  if (auto* area = qobject_cast<const QScrollArea*>(&frame))
    chrome +=
        area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area->verticalScrollBar());
  const int flags = Qt::TextExpandTabs | (l.wordWrap() ? Qt::TextWordWrap : 0);
  // The height limit only needs to be tall enough never to constrain the layout, and the width is
  // kept at least 1 so a frame narrower than its chrome still lays out.
  const QRect laid =
      l.fontMetrics().boundingRect(0, 0, std::max(1, frame.width() - chrome), 1 << 20, flags, text);
  // The height adds the vertical frame and both margins; the indent is horizontal only and is left
  // out.
  return {laid.width() + chrome,
          laid.height() + frame.height() - frame.contentsRect().height() + 2 * l.margin()};
}

// The width of tab `index`'s tab that the bar shows: none of a tab that the bar has scrolled
// away or that lies behind its scroll buttons.
int shownTabWidth(const QTabWidget& t, int index) {
  const QTabBar* bar = t.tabBar();
  if (index < 1 || index > t.count() || !bar->isVisible()) return 0;
  // The right edge starts at the bar's width and is pulled back to the left edge of any visible
  // scroll arrow.
  int right = bar->width();
  for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
    if (arrow->isVisible()) right = std::min(right, arrow->x());
  const QRect r = bar->tabRect(index - 1);
  // A tab spanning 180 to 259 with an arrow at 230 shows min(260, 230) − 180 = 50 pixels; a tab
  // entirely past the arrow gives a negative span, clamped to 0.
  return std::max(0, std::min(r.right() + 1, right) - std::max(r.left(), 0));
}

// Numbers read 1 as right, 2 as centre and anything else as left; texts accept English or Spanish
// words in any case, and any other text is left.
Align alignOf(const rd::Value& v) {
  std::string a = lower(v.text());
  if (v.isNumber())
    return v.number() == 2 ? Align::Center : v.number() == 1 ? Align::Right : Align::Left;
  if (a == "center" || a == "centro") return Align::Center;
  if (a == "right" || a == "derecha") return Align::Right;
  return Align::Left;
}

// Only the horizontal part is given; callers add the vertical alignment they keep.
Qt::Alignment qtAlignOf(Align a) {
  return a == Align::Center ? Qt::AlignHCenter : a == Align::Right ? Qt::AlignRight : Qt::AlignLeft;
}

QFont fontOf(const ControlRec& c) {
  return c.widget ? c.widget->font() : QFont();
}

void setFontOf(ControlRec& c, const QFont& f) {
  if (c.widget) c.widget->setFont(f);
}

// The action by which a toolbar lays out a widget placed on it; null for a widget elsewhere.
QAction* toolBarAction(QWidget* w) {
  // Only a direct parent that is a QToolBar counts; the action is found by scanning the bar's
  // actions for the one whose widget is w.
  auto* bar = qobject_cast<QToolBar*>(w->parentWidget());
  if (!bar) return nullptr;
  for (QAction* action : bar->actions())
    if (bar->widgetForAction(action) == w) return action;
  return nullptr;
}

QTimer* timerOf(const ControlRec& c) {
  return c.timer.data();
}

}  // namespace

// Modifier prefixes may come in any order and case and may repeat: "Shift+Ctrl+F5" gives Shift and
// Control with F5. On failure false is returned, with the modifiers already parsed left set and
// qtKey untouched.
bool parseKey(const std::string& spec, int& qtKey, int& modifiers) {
  std::string k = spec;
  modifiers = 0;
  for (;;) {
    std::string l = lower(k);
    // rfind with position 0 tests for a prefix. k is cut from the original spelling, so a
    // single-character key keeps its case until it is uppercased below.
    if (l.rfind("ctrl+", 0) == 0)
      modifiers |= Qt::ControlModifier, k = k.substr(5);
    else if (l.rfind("shift+", 0) == 0)
      modifiers |= Qt::ShiftModifier, k = k.substr(6);
    else if (l.rfind("alt+", 0) == 0)
      modifiers |= Qt::AltModifier, k = k.substr(4);
    else
      break;
  }
  static const std::map<std::string, int> named = {
      {"esc", Qt::Key_Escape},  {"enter", Qt::Key_Return}, {"tab", Qt::Key_Tab},
      {"up", Qt::Key_Up},       {"down", Qt::Key_Down},    {"left", Qt::Key_Left},
      {"right", Qt::Key_Right}, {"pgup", Qt::Key_PageUp},  {"pgdn", Qt::Key_PageDown},
      {"home", Qt::Key_Home},   {"end", Qt::Key_End},      {"del", Qt::Key_Delete},
      {"ins", Qt::Key_Insert},  {"space", Qt::Key_Space},  {"backspace", Qt::Key_Backspace}};
  std::string l = lower(k);
  if (auto it = named.find(l); it != named.end()) {
    qtKey = it->second;
    return true;
  }
  // "f" followed only by digits is a function key from F1 to F12; "f0" and "f13" are refused,
  // while a lone "f" falls through to the letter F.
  if (l.size() >= 2 && l[0] == 'f' && std::all_of(l.begin() + 1, l.end(), ::isdigit)) {
    int n = std::stoi(l.substr(1));
    if (n < 1 || n > 12) return false;
    qtKey = Qt::Key_F1 + n - 1;
    return true;
  }
  // Exactly "num" plus one of + - * / gives that key with the keypad modifier; any other
  // character, such as "num5", is refused.
  if (l.size() == 4 && l.rfind("num", 0) == 0) {
    static const std::map<char, int> pad = {
        {'+', Qt::Key_Plus}, {'-', Qt::Key_Minus}, {'*', Qt::Key_Asterisk}, {'/', Qt::Key_Slash}};
    auto it = pad.find(l[3]);
    if (it == pad.end()) return false;
    qtKey = it->second;
    modifiers |= Qt::KeypadModifier;
    return true;
  }
  // A single character is uppercased to its key code, so "ctrl+s" gives Key_S with Control; an
  // empty remainder such as "ctrl+" is refused.
  if (k.size() == 1) {
    qtKey = QChar(k[0]).toUpper().unicode();
    return true;
  }
  return false;
}

}  // namespace detail

using namespace detail;

bool controlExists(const std::string& window, const std::string& control) {
  return findControl(window, control) != nullptr;
}

std::optional<ControlKind> controlKind(const std::string& window, const std::string& control) {
  auto c = findControl(window, control);
  if (!c) return std::nullopt;
  return c->kind;
}

// Names come in the order of the window's controls list, spelled as registered; an unknown window
// gives an empty list.
std::vector<std::string> controlNames(const std::string& window) {
  std::vector<std::string> out;
  if (auto w = findWindow(window))
    for (auto& c : w->controls) out.push_back(c->name);
  return out;
}

// A missing control gives a nil value. Combo boxes and tabs report a 1-based index, so Qt's -1 for
// "none" becomes 0.
rd::Value getValue(const std::string& window, const std::string& control) {
  auto c = findControl(window, control);
  if (!c) return {};
  switch (c->kind) {
    case ControlKind::Label:
      // A label's value is its stored caption, with any "&" markers, not the widget's shown text.
      return c->spec.caption;
    case ControlKind::Image:
      return c->picture;
    case ControlKind::TextBox:
    case ControlKind::ButtonBox:
      return lineEdit(*c) ? s(lineEdit(*c)->text()) : std::string();
    case ControlKind::MaskBox:
      // A mask box reports its display text, which includes the mask's blanks, while a text box
      // reports only what was typed.
      return lineEdit(*c) ? s(lineEdit(*c)->displayText()) : std::string();
    case ControlKind::NumberBox:
      return lineEdit(*c) ? parseNumber(s(lineEdit(*c)->text()), c->spec.mask) : 0.0;
    case ControlKind::DateBox:
      // The display text is parsed, so an unfilled mask gives an empty date.
      return lineEdit(*c) ? dateOfText(s(lineEdit(*c)->displayText())) : rd::Date();
    case ControlKind::EditBox:
      if (auto* e = qobject_cast<QPlainTextEdit*>(c->editor.data())) return s(e->toPlainText());
      return std::string();
    case ControlKind::ComboBox:
      if (auto* cb = qobject_cast<QComboBox*>(c->editor.data())) return cb->currentIndex() + 1;
      return 0;
    case ControlKind::CheckBox:
      if (auto* cb = qobject_cast<QCheckBox*>(c->editor.data())) return cb->isChecked();
      return false;
    case ControlKind::RadioGroup:
      // setItems numbers the radio buttons from 1, so Qt's -1 for no checked button becomes 0.
      if (auto* g = radioGroup(*c)) return std::max(0, g->checkedId());
      return 0;
    case ControlKind::Button:
    case ControlKind::ToolButton:
    case ControlKind::Frame:
      return c->spec.caption;
    case ControlKind::Grid:
      return gridSelected(*c);
    case ControlKind::StatusBar:
      return statusText(*c, 1);
    case ControlKind::Tab:
      if (auto* t = qobject_cast<QTabWidget*>(c->widget.data())) return t->currentIndex() + 1;
      return 0;
    case ControlKind::Calendar:
      if (auto* cal = qobject_cast<QCalendarWidget*>(c->editor.data()))
        return fromQDate(cal->selectedDate());
      return rd::Date();
    case ControlKind::Timer:
      // A timer's value is whether it is running.
      return timerOf(*c) && timerOf(*c)->isActive();
    case ControlKind::MenuBar:
      return openBarMenu(*c);
    case ControlKind::ToolBar:
    case ControlKind::Canvas:
      return {};
  }
  return {};
}

// Returns true for each kind it handles even when the editor is missing. It returns false only for
// an unknown control, kinds that carry no value, or whatever the delegated setProperty returns.
bool setValue(const std::string& window, const std::string& control, const rd::Value& value) {
  auto c = findControl(window, control);
  if (!c) return false;
  switch (c->kind) {
    case ControlKind::Label:
    case ControlKind::Button:
    case ControlKind::ToolButton:
    case ControlKind::Frame:
      // Captions go through setProperty so that storing the caption and stripping its markers
      // happen in one place.
      return setProperty(window, control, "Caption", valueText(value));
    case ControlKind::Image:
      return setProperty(window, control, "Picture", value);
    case ControlKind::TextBox:
    case ControlKind::ButtonBox:
    case ControlKind::MaskBox:
      // Goes through valueText, so a number 3 shows as "3" and a logical value as ".T." or ".F.".
      if (auto* e = lineEdit(*c)) e->setText(q(valueText(value)));
      return true;
    case ControlKind::NumberBox:
      // A text value is parsed with the control's mask before being formatted with it, so text and
      // numbers show in the same form.
      if (auto* e = lineEdit(*c))
        e->setText(q(
            formatNumber(value.isText() ? parseNumber(value.text(), c->spec.mask) : value.number(),
                         c->spec.mask)));
      return true;
    case ControlKind::DateBox:
      if (auto* e = lineEdit(*c)) {
        // A valid date shows as d.dmy(); an empty date that did not come from text shows the blank
        // mask "  -  -    ".
        rd::Date d = value.isDate() ? value.date() : dateOfText(value.text());
        // A text that is not a date is kept as typed, for the date check to refuse it.
        e->setText(q(value.isText() && d.empty() ? value.text()
                     : d.empty()                 ? "  -  -    "
                                                 : d.dmy()));
      }
      return true;
    case ControlKind::EditBox:
      if (auto* e = qobject_cast<QPlainTextEdit*>(c->editor.data()))
        e->setPlainText(q(valueText(value)));
      return true;
    case ControlKind::ComboBox:
      if (auto* cb = qobject_cast<QComboBox*>(c->editor.data())) {
        int n = int(value.number());
        // An index out of range clears the selection: 0, a negative number or one past the count
        // all set -1.
        cb->setCurrentIndex(n >= 1 && n <= cb->count() ? n - 1 : -1);
      }
      return true;
    case ControlKind::CheckBox:
      if (auto* cb = qobject_cast<QCheckBox*>(c->editor.data()))
        cb->setChecked(value.isLogical() ? value.logical() : value.number() != 0);
      return true;
    case ControlKind::RadioGroup:
      // A number that names no button unchecks the checked one. An exclusive group refuses to
      // uncheck its checked button, so exclusivity is turned off around that step.
      if (auto* g = radioGroup(*c)) {
        auto* b = g->button(int(value.number()));
        if (b) {
          b->setChecked(true);
        } else if (auto* on = g->checkedButton()) {
          g->setExclusive(false);
          on->setChecked(false);
          g->setExclusive(true);
        }
      }
      return true;
    case ControlKind::Grid:
      gridSelect(*c, int(value.number()));
      return true;
    case ControlKind::StatusBar:
      statusSetText(*c, 1, valueText(value));
      return true;
    case ControlKind::Tab:
      if (auto* t = qobject_cast<QTabWidget*>(c->widget.data())) {
        int n = int(value.number());
        // A page number out of range is ignored and leaves the current page, unlike the combo box,
        // which clears.
        if (n >= 1 && n <= t->count()) t->setCurrentIndex(n - 1);
      }
      return true;
    case ControlKind::Calendar:
      if (auto* cal = qobject_cast<QCalendarWidget*>(c->editor.data()))
        cal->setSelectedDate(toQDate(value.isDate() ? value.date() : dateOfText(value.text())));
      return true;
    case ControlKind::Timer:
      // A timer's value goes through the Enabled property, so a true value starts it and a false
      // one stops it.
      return setProperty(window, control, "Enabled", value);
    case ControlKind::ToolBar:
    case ControlKind::MenuBar:
    case ControlKind::Canvas:
      return false;
  }
  return false;
}

// Property names ignore case, and kind-specific checks come before the general ones. A name no
// branch knows, or an index out of range, ends in a nil value at the bottom.
rd::Value getProperty(const std::string& window, const std::string& control,
                      const std::string& property, int index) {
  auto c = findControl(window, control);
  if (!c) return {};
  std::string p = lower(property);
  QWidget* w = c->widget;
  if (p == "value") return getValue(window, control);
  if (p == "menuchecked") {
    // index picks the item through a one-step path.
    QAction* a = menuActionAt(*c, {index});
    return a && a->isChecked();
  }
  if (p == "menucount") return menuCount(*c);
  if (c->kind == ControlKind::StatusBar && p == "item") return statusText(*c, index);
  if (c->kind == ControlKind::ComboBox) {
    // The count and the items come from the stored list c->items, which setItems and Clear keep in
    // step with the combo box.
    if (p == "itemcount") return static_cast<int>(c->items.size());
    if (p == "item" && index >= 1 && index <= static_cast<int>(c->items.size()))
      return c->items[size_t(index - 1)];
  }
  if (c->kind == ControlKind::Grid) {
    if (p == "itemcount") return gridRows(*c);
    if (p == "selectionbackcolor") return gridSelectionColour(*c);
    if (p == "columntitle" && c->model && index >= 1 && index <= int(c->model->columns().size()))
      return c->model->columns()[size_t(index - 1)].title;
    if (p == "columnwidth")
      if (auto* v = qobject_cast<QTableView*>(w)) return v->columnWidth(index - 1);
    if (p == "gridlines")
      if (auto* v = qobject_cast<QTableView*>(w)) return v->showGrid();
    // True unless the bar is forced off, so "as needed" also counts as on.
    if (p == "vscroll")
      if (auto* v = qobject_cast<QTableView*>(w))
        return v->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    // The header's own hint for the title alone, or 0 for a column out of range.
    if (p == "titlewidth")
      if (auto* v = qobject_cast<QTableView*>(w))
        return index >= 1 && index <= v->model()->columnCount()
                   ? v->horizontalHeader()->sectionSizeHint(index - 1)
                   : 0;
  }
  if (c->kind == ControlKind::Timer) {
    if (p == "interval") return timerOf(*c) ? timerOf(*c)->interval() : 0;
    if (p == "enabled") return timerOf(*c) && timerOf(*c)->isActive();
  }
  // Colours are stored as -1 for none and reported as nil, the inverse of setProperty turning nil
  // into -1.
  if (p == "backcolor") return c->backColor < 0 ? rd::Value() : rd::Value(c->backColor);
  if (p == "forecolor") return c->foreColor < 0 ? rd::Value() : rd::Value(c->foreColor);
  if (p == "picture") return c->picture;
  if (p == "parent") return c->spec.parent;
  // A control that is not placed on a tab page reports page 0.
  if (p == "page") return c->spec.parent.empty() ? 0 : c->spec.page;
  if (p == "caption" || p == "text") {
    // Line editors are read live: masked ones through their display text, others through what was
    // typed. Other text kinds are read through getValue as text, and the remaining kinds through
    // the stored caption.
    if (auto* e = lineEdit(*c)) return s(e->inputMask().isEmpty() ? e->text() : e->displayText());
    if (isTextKind(c->kind)) return rd::Value(valueText(getValue(window, control)));
    return c->spec.caption;
  }
  // Everything after this needs the widget, so a control without one reports nil for these
  // properties.
  if (!w) return {};
  if (p == "visible") {
    // A widget on a toolbar is read through its action, matching setProperty, which shows and
    // hides such widgets that way.
    if (QAction* action = toolBarAction(w)) return action->isVisible();
    // isHidden reports the control's own setting, so a control stays "visible" while its window or
    // a parent is hidden.
    return !w->isHidden();
  }
  if (p == "enabled") return w->isEnabled();
  // Left and top are relative to the parent widget.
  if (p == "left") return w->x();
  if (p == "top") return w->y();
  if (p == "width") return w->width();
  if (p == "height") return w->height();
  if (p == "fontname") return s(w->font().family());
  // QFont::pointSize gives -1 for a font sized in pixels.
  if (p == "fontsize") return w->font().pointSize();
  if (p == "fontbold") return w->font().bold();
  if (p == "fontitalic") return w->font().italic();
  if (p == "fontunderline") return w->font().underline();
  if (p == "tooltip") return s(w->toolTip());
  if (p == "textwidth") return textWidth(*c, index);
  if (QLabel* l = labelOf(*c)) {
    // labelOf has just found a label, which textSize needs.
    if (p == "textheight") return textSize(*c).height();
    if (p == "wrappedwidth") return textSize(*c).width();
    if (p == "scrolls") return c->spec.scrolls;
    if (p == "scrollbar") {
      auto* area = qobject_cast<QScrollArea*>(w);
      if (!area) return false;
      // As the area will show it: a text changed or a box resized is laid out on a later pass.
      QEvent settle(QEvent::LayoutRequest);
      QCoreApplication::sendEvent(area, &settle);
      // isVisibleTo(area) answers even while the window itself is hidden, where isVisible would be
      // false.
      return area->verticalScrollBar()->isVisibleTo(area);
    }
    if (p == "wordwrap") return l->wordWrap();
    // Any frame width counts as a border.
    if (p == "border") return labelFrameOf(*c)->frameWidth() > 0;
    if (p == "alignment") {
      const Qt::Alignment a = l->alignment();
      // Reported in upper-case English whatever spelling set it, and the vertical part is ignored:
      // AlignRight | AlignVCenter gives "RIGHT".
      return a & Qt::AlignHCenter ? "CENTER" : a & Qt::AlignRight ? "RIGHT" : "LEFT";
    }
  }
  // An edit box reports its cursor position in characters from the start; for a line edit it is
  // the cursor position; other controls fall through to nil.
  if (p == "selstart") {
    if (auto* e = qobject_cast<QPlainTextEdit*>(c->editor.data()))
      return e->textCursor().position();
    if (auto* e = lineEdit(*c)) return e->cursorPosition();
  }
  if (auto* e = lineEdit(*c)) {
    if (p == "readonly") return e->isReadOnly();
    if (p == "maxlength") return e->maxLength();
    if (p == "cuetext") return s(e->placeholderText());
    if (p == "password") return e->echoMode() == QLineEdit::Password;
  }
  if (c->kind == ControlKind::Tab)
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
      if (p == "pagecount") return t->count();
      // Page sizes are measured on the first page; a tab control with no pages gives nil.
      if (p == "pagewidth" && t->count() > 0) return t->widget(0)->width();
      if (p == "pageheight" && t->count() > 0) return t->widget(0)->height();
      if (p == "pagecaption" && index >= 1 && index <= t->count()) return s(t->tabText(index - 1));
      if (p == "pageimage" && index >= 1 && index <= t->count())
        return s(t->tabBar()->tabData(index - 1).toString());
      // Unlike textWidth, which gives the width a tab needs, this is the width the bar actually
      // shows.
      if (p == "pagecaptionwidth") return shownTabWidth(*t, index);
      if (p == "contentheight" && index >= 1 && index <= t->count())
        if (auto* page = dynamic_cast<TabPage*>(t->widget(index - 1))) return page->contentHeight();
    }
  if (c->kind == ControlKind::Canvas)
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
      // Content size is the surface inside the scroll area, and the scroll offsets are the bars'
      // values in pixels.
      if (p == "contentwidth") return area->widget()->width();
      if (p == "contentheight") return area->widget()->height();
      if (p == "scrollx") return area->horizontalScrollBar()->value();
      if (p == "scrolly") return area->verticalScrollBar()->value();
    }
  if (c->kind == ControlKind::StatusBar) {
    // A status bar without a progress bar reports 0 for both.
    if (p == "progress") return c->progress ? c->progress->value() : 0;
    if (p == "progressmax") return c->progress ? c->progress->maximum() : 0;
  }
  return {};
}

// Returns true when the property was applied. It returns false for an unknown control, an unknown
// property, a missing widget or editor, or an index out of range where it is checked. n is the
// value as a truncated number.
bool setProperty(const std::string& window, const std::string& control, const std::string& property,
                 const rd::Value& value, int index) {
  auto c = findControl(window, control);
  if (!c) return false;
  std::string p = lower(property);
  QWidget* w = c->widget;
  int n = int(value.number());
  if (p == "value") return setValue(window, control, value);
  if (p == "menuchecked") {
    QAction* a = menuActionAt(*c, {index});
    if (!a) return false;
    // The item is made checkable first, so checking a plain menu item works.
    a->setCheckable(true);
    a->setChecked(value.logical());
    return true;
  }
  // Timers answer only their own two properties; any other property on a timer returns false
  // before the general ones are reached.
  if (c->kind == ControlKind::Timer) {
    QTimer* t = timerOf(*c);
    if (!t) return false;
    if (p == "interval") {
      // The interval is at least 1 millisecond: 0 or a negative value becomes 1.
      t->setInterval(std::max(1, n));
      return true;
    }
    if (p == "enabled") {
      // Takes a logical or a number: 0 stops the timer and 5 starts it. QTimer::start restarts a
      // timer that is already running.
      bool on = value.isLogical() ? value.logical() : n != 0;
      if (on)
        t->start();
      else
        t->stop();
      return true;
    }
    return false;
  }
  if (c->kind == ControlKind::StatusBar) {
    if (p == "item") {
      // An index below 1 writes item 1.
      statusSetText(*c, std::max(1, index), valueText(value));
      return true;
    }
    // The bound is checked against statusCells but also indexes statusItems, so statusItems must
    // be at least as long; a cell not yet built keeps the width only in statusItems.
    if (p == "itemwidth" && index >= 1 && index <= int(c->statusCells.size())) {
      c->statusItems[size_t(index - 1)].width = n;
      if (c->statusCells[size_t(index - 1)]) c->statusCells[size_t(index - 1)]->setFixedWidth(n);
      return true;
    }
    if (p == "progress" || p == "progressmax") {
      if (!c->progress) return false;
      if (p == "progress")
        c->progress->setValue(std::clamp(n, 0, c->progress->maximum()));
      else
        c->progress->setMaximum(std::max(1, n));
      return true;
    }
  }
  if (c->kind == ControlKind::Grid) {
    auto* v = qobject_cast<QTableView*>(w);
    if (p == "itemcount") {
      // The row count changes while the current selection is passed along.
      gridRefreshRows(*c, n, gridSelected(*c), false);
      return true;
    }
    if (p == "columntitle" && c->model) {
      c->model->setTitle(index, valueText(value));
      return true;
    }
    if (p == "columnwidth" && v) {
      // Widths and column indexes here are 1-based, as in getProperty.
      v->setColumnWidth(index - 1, n);
      return true;
    }
    if (p == "gridlines" && v) {
      v->setShowGrid(value.logical());
      return true;
    }
    if (p == "vscroll" && v) {
      v->setVerticalScrollBarPolicy(value.logical() ? Qt::ScrollBarAsNeeded
                                                    : Qt::ScrollBarAlwaysOff);
      return true;
    }
    if (p == "headervisible" && v) {
      v->horizontalHeader()->setVisible(value.logical());
      return true;
    }
    if (p == "rowheight" && v) {
      // Rows are at least 8 pixels: 4 becomes 8.
      v->verticalHeader()->setDefaultSectionSize(std::max(8, n));
      return true;
    }
  }
  if (p == "backcolor") {
    // Nil clears the colour to -1 and a number sets it; this runs before the widget check, so a
    // record without a widget still keeps the colour.
    c->backColor = value.isNil() ? -1 : n;
    applyBackColor(*c);
    return true;
  }
  if (p == "forecolor") {
    c->foreColor = value.isNil() ? -1 : n;
    applyForeColor(*c);
    return true;
  }
  // From here on the widget must exist.
  if (!w) return false;
  if (p == "caption" || p == "text") {
    if (auto* e = lineEdit(*c)) return e->setText(q(valueText(value))), true;
    // Other text kinds take the text as their value, so a date box parses it.
    if (isTextKind(c->kind)) return setValue(window, control, value);
    std::string t = valueText(value);
    // The caption is stored with its "&" markers, which getProperty and getValue give back.
    c->spec.caption = t;
    if (QLabel* l = labelOf(*c)) {
      QString shown = q(t);
      // A label without a buddy shows its markers removed: "&Save" shows "Save" and "R&&D" shows
      // "R&D".
      if (!l->buddy()) shown.replace(QRegularExpression("&(.)"), "\\1");
      l->setText(c->spec.scrolls ? withoutClosingBreaks(shown) : shown);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      b->setText(q(t));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      g->setTitle(q(t));
    }
    return true;
  }
  if (p == "picture") {
    if (c->kind == ControlKind::ButtonBox) {
      // Side buttons are numbered from 1; a number out of range does nothing and still returns
      // true, and c->picture is not changed.
      if (index >= 1 && index <= int(c->sideButtons.size()) && c->sideButtons[size_t(index - 1)])
        c->sideButtons[size_t(index - 1)]->setIcon(icon(value.text()));
      return true;
    }
    // The name is stored first, so getProperty returns it even when the picture cannot be loaded.
    c->picture = value.text();
    if (c->kind == ControlKind::Image) {
      // Named pictures are made at the widget's size, while a picture file keeps its own size; an
      // empty widget size falls back to 32 × 32.
      if (auto* l = qobject_cast<QLabel*>(w)) l->setPixmap(pixmap(c->picture, w->size()));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      b->setIcon(icon(c->picture));
    }
    return true;
  }
  if (p == "visible") {
    // Takes a logical or a number, as Enabled does.
    const bool visible = value.isLogical() ? value.logical() : n != 0;
    // A toolbar shows and hides the buttons on it through their actions.
    if (QAction* action = toolBarAction(w)) {
      action->setVisible(visible);
    } else {
      w->setVisible(visible);
    }
    return true;
  }
  if (p == "enabled") {
    // Goes through setEnabled so that timers start and stop instead of being disabled.
    return setEnabled(window, control, value.isLogical() ? value.logical() : n != 0);
  }
  if (p == "left" || p == "top" || p == "width" || p == "height") {
    QRect r = w->geometry();
    // spec.rect follows each change, so the stored layout stays in step with the widget.
    if (p == "left") r.moveLeft(n), c->spec.rect.left = n;
    if (p == "top") r.moveTop(n), c->spec.rect.top = n;
    if (p == "width") r.setWidth(n), c->spec.rect.width = n;
    if (p == "height") r.setHeight(n), c->spec.rect.height = n;
    // Only the size is applied to a tool button, so left and top change only spec.rect for it.
    if (qobject_cast<QToolButton*>(w)) {
      w->setFixedSize(r.size());  // a tool button keeps the size its bar lays out
      return true;
    }
    w->setGeometry(r);
    return true;
  }
  if (p == "fontname" || p == "fontsize" || p == "fontbold" || p == "fontitalic" ||
      p == "fontunderline") {
    // Read, change and write back one attribute at a time, so the other attributes keep their
    // values; the size is at least 1 point.
    QFont f = fontOf(*c);
    bool on = value.isLogical() ? value.logical() : n != 0;
    if (p == "fontname") f.setFamily(q(value.text()));
    if (p == "fontsize") f.setPointSize(std::max(1, n));
    if (p == "fontbold") f.setBold(on);
    if (p == "fontitalic") f.setItalic(on);
    if (p == "fontunderline") f.setUnderline(on);
    setFontOf(*c, f);
    return true;
  }
  if (p == "tooltip") {
    w->setToolTip(q(value.text()));
    return true;
  }
  if (p == "tabstop") {
    // Turning tab stop off keeps click focus, so the control can still be clicked into but is
    // skipped by Tab.
    if (c->editor) c->editor->setFocusPolicy(value.logical() ? Qt::StrongFocus : Qt::ClickFocus);
    return true;
  }
  if (p == "alignment") {
    Align a = alignOf(value);
    // A label keeps its vertical alignment, while a line edit is always vertically centred.
    if (QLabel* l = labelOf(*c))
      l->setAlignment(qtAlignOf(a) | (l->alignment() & Qt::AlignVertical_Mask));
    else if (auto* e = lineEdit(*c))
      e->setAlignment(qtAlignOf(a) | Qt::AlignVCenter);
    return true;
  }
  if (p == "border") {
    if (QFrame* f = labelFrameOf(*c)) {
      f->setFrameStyle(value.logical() ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
      // The text of a label that scrolls keeps off the frame of its box, as a framed label's.
      if (QLabel* l = labelOf(*c); l != f) l->setMargin(value.logical() ? 3 : 0);
    }
    return true;
  }
  if (p == "wordwrap") {
    if (QLabel* l = labelOf(*c)) l->setWordWrap(value.logical());
    return true;
  }
  if (p == "selstart") {
    if (auto* e = qobject_cast<QPlainTextEdit*>(c->editor.data())) {
      QTextCursor cursor = e->textCursor();
      // characterCount includes the final paragraph separator, so the limit is the end of the
      // text: for "abc" it is 4, and positions run from 0 to 3.
      cursor.setPosition(std::clamp(n, 0, static_cast<int>(e->document()->characterCount()) - 1));
      e->setTextCursor(cursor);
      return true;
    }
    if (auto* e = lineEdit(*c)) return e->setCursorPosition(n), true;
  }
  if (auto* e = lineEdit(*c)) {
    if (p == "readonly") return e->setReadOnly(value.logical()), true;
    // Zero or a negative length becomes 32767, Qt's default for a line edit.
    if (p == "maxlength") return e->setMaxLength(n > 0 ? n : 32767), true;
    if (p == "cuetext") return e->setPlaceholderText(q(value.text())), true;
    if (p == "password")
      return e->setEchoMode(value.logical() ? QLineEdit::Password : QLineEdit::Normal), true;
    if (p == "mask") {
      c->spec.mask = value.text();
      // The mask is stored for every line editor, since number boxes format with it, but only a
      // mask box gets an input mask.
      if (c->kind == ControlKind::MaskBox) e->setInputMask(q(qtInputMask(c->spec.mask)));
      return true;
    }
  }
  // Edit boxes have no line edit and are handled here, after the line-edit properties.
  if (p == "readonly")
    if (auto* e = qobject_cast<QPlainTextEdit*>(c->editor.data()))
      return e->setReadOnly(value.logical()), true;
  if (c->kind == ControlKind::Tab)
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
      // An index out of range fails every tab property, including names this block does not know.
      if (index < 1 || index > t->count()) return false;
      if (p == "pagecaption") return t->setTabText(index - 1, q(value.text())), true;
      if (p == "pageimage") {
        // The picture name is kept in the tab's data, since the icon alone cannot give it back to
        // getProperty.
        t->tabBar()->setTabData(index - 1, q(value.text()));
        return t->setTabIcon(index - 1, icon(value.text())), true;
      }
    }
  if (c->kind == ControlKind::Canvas)
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
      QWidget* surface = area->widget();
      // The canvas surface is at least 1 pixel on each side.
      if (p == "contentwidth") return surface->resize(std::max(1, n), surface->height()), true;
      if (p == "contentheight") return surface->resize(surface->width(), std::max(1, n)), true;
      if (p == "scrollx") return area->horizontalScrollBar()->setValue(n), true;
      if (p == "scrolly") return area->verticalScrollBar()->setValue(n), true;
    }
  return false;
}

// An empty control addresses the window itself; method names ignore case, and a name no branch
// knows returns false.
bool doMethod(const std::string& window, const std::string& control, const std::string& method,
              const std::vector<rd::Value>& args) {
  std::string m = lower(method);
  if (control.empty()) {
    auto w = findWindow(window);
    if (!w || !w->widget) return false;
    if (m == "release") return release(window);
    if (m == "setfocus") return setFocus(window);
    if (m == "show") return w->widget->show(), true;
    if (m == "hide") return w->widget->hide(), true;
    if (m == "center") {
      QRect area = QGuiApplication::primaryScreen()->availableGeometry();
      // Centres on the primary screen's free area: with an area of 1920 × 1040 (centre 959, 519)
      // and an 800 × 600 window (centre 399, 299), the window moves to (560, 220).
      w->widget->move(area.center() - w->widget->rect().center());
      return true;
    }
    if (m == "refresh") return w->widget->update(), true;
    return false;
  }
  auto c = findControl(window, control);
  if (!c) return false;
  if (m == "setfocus") return setFocus(window, control);
  if (!c->widget) return false;
  if (m == "show") return c->widget->show(), true;
  if (m == "hide") return c->widget->hide(), true;
  if (m == "refresh") {
    // Grids and scroll areas paint on their viewport or surface, so those areas are repainted too,
    // and the control itself as well.
    if (auto* v = qobject_cast<QTableView*>(c->widget.data())) {
      v->viewport()->update();
    } else if (auto* area = qobject_cast<QScrollArea*>(c->widget.data())) {
      area->widget()->update();
    }
    c->widget->update();
    return true;
  }
  if (m == "clear") {
    // The first matching editor is cleared. A combo clears both its box and its stored list, a
    // grid drops to 0 rows, and other kinds are left alone but still return true.
    if (auto* e = lineEdit(*c))
      e->clear();
    else if (auto* e2 = qobject_cast<QPlainTextEdit*>(c->editor.data()))
      e2->clear();
    else if (auto* cb = qobject_cast<QComboBox*>(c->editor.data()))
      cb->clear(), c->items.clear();
    else if (c->kind == ControlKind::Grid)
      gridRefreshRows(*c, 0, 0, false);
    return true;
  }
  if (m == "click") {
    // As the user's click: a window a running work refuses takes none but its cancel button's.
    if (auto w = findWindow(window); w && refusesInput(*w)) return cancelWork(w->name, c->name);
    // A button as if pressed; a button box's side button args[0] (1 when not given).
    if (c->kind == ControlKind::ButtonBox) {
      // Side buttons are numbered from 1; a number out of range returns false.
      int i = args.empty() ? 1 : int(args[0].number());
      if (i < 1 || i > int(c->sideButtons.size()) || !c->sideButtons[size_t(i - 1)]) return false;
      c->sideButtons[size_t(i - 1)]->click();
      return true;
    }
    // A drop-down tool button or a menu bar: the arguments lead to the item chosen.
    if (!args.empty() && (c->kind == ControlKind::ToolButton || c->kind == ControlKind::MenuBar)) {
      std::vector<int> path;
      for (const rd::Value& a : args) path.push_back(int(a.number()));
      QAction* a = menuActionAt(*c, path);
      // Only a leaf item can be chosen; separators and items that open a submenu return false.
      if (!a || a->isSeparator() || a->menu()) return false;
      closeMenus(*c);  // as a click on the item closes the menu before the item acts
      a->trigger();
      return true;
    }
    // QAbstractButton::click runs the full press and release, toggling a checkable button and
    // emitting its clicked signal.
    if (auto* b = qobject_cast<QAbstractButton*>(c->widget.data())) return b->click(), true;
    // A label or a picture as if clicked.
    if ((c->kind == ControlKind::Label || c->kind == ControlKind::Image) &&
        c->widget->isEnabled()) {
      dispatch(window, control, EventKind::Click);
      return true;
    }
    return false;
  }
  if (m == "doubleclick") {
    // As the user's double click on a grid's row: args[0], or the selected row when not given.
    if (auto w = findWindow(window); w && refusesInput(*w)) return false;
    auto* v = qobject_cast<QTableView*>(c->widget.data());
    if (!v || !v->isEnabled()) return false;
    // With no argument the row is the grid's value, its selected row; 0 for no selection is then
    // refused as out of range.
    const int row = args.empty() ? int(getValue(window, control).number()) : int(args[0].number());
    if (row < 1 || row > v->model()->rowCount()) return false;
    // The signal is emitted directly, so its connections run as for a real double click on column
    // 1 of the row.
    emit v->doubleClicked(v->model()->index(row - 1, 0));
    return true;
  }
  if (m == "selectall") {
    if (auto* e = lineEdit(*c))
      e->selectAll();
    else if (auto* e2 = qobject_cast<QPlainTextEdit*>(c->editor.data()))
      e2->selectAll();
    // Returns true even when the control has nothing to select.
    return true;
  }
  return false;
}

bool setItems(const std::string& window, const std::string& control,
              const std::vector<std::string>& items) {
  auto c = findControl(window, control);
  if (!c) return false;
  if (auto* cb = qobject_cast<QComboBox*>(c->editor.data())) {
    // Signals are blocked while the combo is refilled, so clearing and adding items report no
    // changes. No item is selected afterwards, and getValue gives 0.
    QSignalBlocker quiet(cb);
    cb->clear();
    for (auto& item : items) cb->addItem(q(item));
    cb->setCurrentIndex(-1);
    c->items = items;
    return true;
  }
  // The radio buttons are deleted and rebuilt, numbered from 1, so getValue and setValue map the
  // numbers straight to buttons.
  if (c->kind == ControlKind::RadioGroup && c->widget) {
    // Rebuild the options in place.
    QWidget* box = c->widget;
    auto* group = radioGroup(*c);
    for (auto* b : group->buttons()) {
      group->removeButton(b);
      delete b;
    }
    int count = std::max<int>(1, int(items.size()));
    // Box height divided by the item count, kept between 16 and 20: a 100-pixel box with 3 items
    // gives 33, then 20; with 10 items it gives 10, then 16. An empty list divides by 1.
    int rowH = std::max(16, std::min(20, box->height() / count));
    for (int i = 0; i < int(items.size()); ++i) {
      auto* r = new QRadioButton(q(items[size_t(i)]), box);
      r->setGeometry(0, i * rowH, box->width(), rowH);
      group->addButton(r, i + 1);
      installFocusWatch(r);
      // A child added to a widget that is already shown stays hidden until shown.
      r->show();
    }
    c->items = items;
    return true;
  }
  return false;
}

bool setEnabled(const std::string& window, const std::string& control, bool enabled) {
  // An empty control name addresses the window's own Enabled property.
  if (control.empty()) return setWindowProperty(window, "Enabled", enabled);
  auto c = findControl(window, control);
  if (!c) return false;
  // For a timer, enabled means running.
  if (c->timer) {
    if (enabled)
      c->timer->start();
    else
      c->timer->stop();
    return true;
  }
  if (!c->widget) return false;
  c->widget->setEnabled(enabled);
  return true;
}

bool isEnabled(const std::string& window, const std::string& control) {
  if (control.empty()) return getWindowProperty(window, "Enabled").logical();
  auto c = findControl(window, control);
  if (!c) return false;
  if (c->timer) return c->timer->isActive();
  return c->widget && c->widget->isEnabled();
}

bool setFocus(const std::string& window, const std::string& control) {
  auto w = findWindow(window);
  if (!w || !w->widget) return false;
  QWidget* top = w->widget;
  QWidget* target = top;
  if (!control.empty()) {
    auto c = findControl(*w, control);
    if (!c || !(c->editor || c->widget)) return false;
    target = c->editor ? c->editor.data() : c->widget.data();
    // A radio group takes focus on its checked button, or on its first button when none is
    // checked.
    if (auto* g = radioGroup(*c)) {
      if (g->checkedButton())
        target = g->checkedButton();
      else if (!g->buttons().isEmpty())
        target = g->buttons().first();
    }
  }
  // A visible window that is not active is activated first, so that the focus lands in the active
  // window; a hidden window is left as it is.
  if (top->isVisible() && QApplication::activeWindow() != top) activateNow(top);
  target->setFocus(Qt::OtherFocusReason);
  return true;
}

std::string focusedControl() {
  auto w = findWindow(activeWindow());
  if (!w || !w->widget) return {};
  QWidget* f = w->widget->focusWidget();
  if (!f) return {};
  // controlOf maps an inner widget to its control, so focus on a radio button or an inner editor
  // reports the owning control.
  auto c = controlOf(*w, f);
  return c ? c->name : std::string();
}

// Walks the window's focus chain from the window itself, and whichever of the two controls comes
// first decides. Unknown, identical or unreached controls give false.
bool tabsBefore(const std::string& window, const std::string& first, const std::string& second) {
  auto w = findWindow(window);
  if (!w || !w->widget) return false;
  const auto a = findControl(*w, first), b = findControl(*w, second);
  if (!a || !b || a == b) return false;
  QWidget* top = w->widget;
  for (QWidget* at = top->nextInFocusChain(); at && at != top; at = at->nextInFocusChain()) {
    const auto c = controlOf(*w, at);
    if (c == a) return true;
    if (c == b) return false;
  }
  return false;
}

bool bind(const std::string& window, const std::string& control, EventKind kind, Handler handler) {
  auto w = findWindow(window);
  if (!w) return false;
  if (control.empty()) {
    // Binding again replaces the earlier handler. An empty control binds at window level, which
    // dispatch uses for events with no control.
    w->handlers[kind] = std::move(handler);
    return true;
  }
  auto c = findControl(*w, control);
  if (!c) return false;
  c->handlers[kind] = std::move(handler);
  return true;
}

bool unbind(const std::string& window, const std::string& control, EventKind kind) {
  auto w = findWindow(window);
  if (!w) return false;
  // False when nothing was bound for that kind.
  if (control.empty()) return w->handlers.erase(kind) > 0;
  auto c = findControl(*w, control);
  return c && c->handlers.erase(kind) > 0;
}

bool addHotKey(const std::string& window, const std::string& key, std::function<void()> action) {
  auto w = findWindow(window);
  int k = 0, mods = 0;
  if (!w || !parseKey(key, k, mods)) return false;
  // Keyed by the parsed key and modifiers, so "Ctrl+S" and "ctrl+s" are the same entry; a new
  // action replaces the old one.
  w->hotKeys[{k, mods}] = std::move(action);
  return true;
}

bool removeHotKey(const std::string& window, const std::string& key) {
  auto w = findWindow(window);
  int k = 0, mods = 0;
  if (!w || !parseKey(key, k, mods)) return false;
  return w->hotKeys.erase({k, mods}) > 0;
}

bool hasHotKey(const std::string& window, const std::string& key) {
  auto w = findWindow(window);
  int k = 0, mods = 0;
  return w && parseKey(key, k, mods) && w->hotKeys.count({k, mods}) > 0;
}

bool sendKey(const std::string& window, const std::string& control, const std::string& key) {
  auto w = findWindow(window);
  int k = 0, mods = 0;
  if (!w || !w->widget || !parseKey(key, k, mods)) return false;
  // As the user's key: a window a running work refuses takes none but its cancel key.
  if (refusesInput(*w)) {
    // Escape with no modifier cancels the work; either way the key itself is refused.
    if (k == Qt::Key_Escape && mods == 0) cancelWork(w->name, "");
    return false;
  }
  // The key goes to the focused widget, or to the window when nothing has focus. A named control
  // overrides this with its editor or widget, and an open popup of this window overrides both.
  QWidget* target = w->widget->focusWidget() ? w->widget->focusWidget() : w->widget.data();
  if (!control.empty()) {
    auto c = findControl(*w, control);
    if (!c) return false;
    target = c->editor ? c->editor.data() : c->widget.data();
  }
  // While a menu of the window (or a submenu of one) is open the keys go to it, as the user's do.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    QWidget* owner = popup->parentWidget();
    while (owner && !windowOf(owner)) owner = owner->parentWidget();
    if (owner && windowOf(owner) == w) target = popup;
  }
  if (!target) return false;
  // Shift+Tab is sent as Backtab, the key Qt itself reports for it.
  if (k == Qt::Key_Tab && (mods & Qt::ShiftModifier)) k = Qt::Key_Backtab;
  // Only printable ASCII keys carry text; keys such as arrows or function keys send none.
  QString text = (k >= 0x20 && k < 0x7f) ? QString(QChar(k)) : QString();
  QKeyEvent press(QEvent::KeyPress, k, Qt::KeyboardModifiers(mods), text);
  QKeyEvent releaseEv(QEvent::KeyRelease, k, Qt::KeyboardModifiers(mods), text);
  // Handling the press may delete the target, for instance by closing its window, so the release
  // is sent only if the target still exists.
  QPointer<QWidget> guard(target);
  // When handleKey takes the press, neither event reaches the widget.
  if (handleKey(target, &press)) return true;
  QApplication::sendEvent(target, &press);
  if (guard) QApplication::sendEvent(target, &releaseEv);
  return true;
}

}  // namespace kit

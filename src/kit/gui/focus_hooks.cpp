// What the kit does when a control gets or loses the focus: the edit colour of text boxes, the
// reformatting of numeric boxes, the date check of date boxes, then the control's own actions.

#include <QApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

#include "kit/gui/box_checks.h"
#include "kit/gui/internal/records.h"
#include "value/date.h"

namespace kit {
namespace detail {
namespace {

bool isDigits(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string trimBlanks(const std::string& t) {
  auto b = t.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

// dd-mm-yyyy (two-digit years fall in 2000-2099); the empty date for anything else.
rd::Date parseDmy(const std::string& text) {
  std::string parts[3];
  int n = 0;
  for (char ch : text) {
    if (ch == '-') {
      if (++n > 2) return {};
    } else {
      parts[n] += ch;
    }
  }
  if (n != 2) return {};
  for (auto& p : parts) {
    p = trimBlanks(p);
    if (!isDigits(p) || p.size() > 4) return {};
  }
  if (parts[0].size() > 2 || parts[1].size() > 2) return {};
  int year = std::stoi(parts[2]);
  if (parts[2].size() <= 2)
    year += 2000;
  else if (parts[2].size() != 4)
    return {};
  return rd::Date::fromYmd(year, std::stoi(parts[1]), std::stoi(parts[0]));
}

QLineEdit* lineEdit(ControlRec& c) {
  return qobject_cast<QLineEdit*>(c.editor.data());
}

// Rewrites the box's text without raising its change event.
void rewrite(ControlRec& c, const std::string& text) {
  QLineEdit* e = lineEdit(c);
  if (!e || e->text() == q(text)) return;
  QSignalBlocker quiet(e);
  e->setText(q(text));
}

// What the check of a date or number box finds wrong with its text ("" when nothing).
std::string refusalOf(ControlRec& c) {
  QLineEdit* e = lineEdit(c);
  if (!e) return {};
  if (c.kind == ControlKind::DateBox)
    return isValidDateText(s(e->displayText())) ? std::string() : "Fecha no Válida";
  if (c.kind == ControlKind::NumberBox)
    return numberRefusal(parseNumber(s(e->text()), c.spec.mask), c.spec.mask);
  return {};
}

// Says where the window shows it that box `name` was refused (`refusal`) or accepted ("").
void tell(const WindowRec& win, const std::string& name, const std::string& refusal) {
  if (findControl(win, "StatusBar")) {
    setProperty(win.name, "StatusBar", "Item", refusal, 1);
  } else if (const BoxNotice& notice = settings().boxNotice) {
    notice(win.name, name, refusal);
  }
}

// Refuses the box: a beep, the refusal said, and the focus back in the box (on its page of a tab
// control) once the focus change in progress has finished.
void refuse(const WindowRec& win, ControlRec& c, const std::string& refusal) {
  c.refused = true;
  beep(48);
  tell(win, c.name, refusal);
  const std::string window = win.name, name = c.name, tab = c.spec.parent;
  const int page = c.spec.page;
  QTimer::singleShot(0, qApp, [window, name, tab, page] {
    if (page > 0 && controlKind(window, tab) == ControlKind::Tab &&
        getValue(window, tab).number() != page)
      setValue(window, tab, page);
    kit::setFocus(window, name);
  });
}

// Runs the check of a date or number box as it is left; true when the box is refused. An accepted
// date is written out whole.
bool checkBox(WindowRec& win, ControlRec& c) {
  if (!lineEdit(c)) return false;
  const std::string refusal = refusalOf(c);
  if (!refusal.empty()) {
    refuse(win, c, refusal);
    return true;
  }
  if (c.kind == ControlKind::DateBox || c.refused) tell(win, c.name, "");
  c.refused = false;
  if (c.kind == ControlKind::DateBox) {
    const rd::Date d = parseDmy(s(lineEdit(c)->displayText()));
    rewrite(c, d.empty() ? std::string("  -  -    ") : d.dmy());
  }
  return false;
}

}  // namespace

bool isTextKind(ControlKind k) {
  switch (k) {
    case ControlKind::TextBox:
    case ControlKind::MaskBox:
    case ControlKind::NumberBox:
    case ControlKind::DateBox:
    case ControlKind::ButtonBox:
    case ControlKind::EditBox:
      return true;
    default:
      return false;
  }
}

void onFocusIn(WindowRec& win, ControlRec& c) {
  std::string key = lower(c.name);
  if (win.focused == key) return;  // back from another window: not a new arrival
  win.focused = key;
  if (c.kind == ControlKind::Grid) gridShowFocus(c, true);
  std::string window = win.name, name = c.name;
  if (isTextKind(c.kind) && c.kind != ControlKind::EditBox) colorGotFocus(window, name);
  dispatch(window, name, EventKind::GotFocus);
}

void onFocusOut(WindowRec& win, ControlRec& c) {
  std::string key = lower(c.name);
  if (win.focused != key) return;
  win.focused.clear();
  if (c.kind == ControlKind::Grid) gridShowFocus(c, false);
  std::string window = win.name, name = c.name;
  if (c.kind == ControlKind::ComboBox) {
    dispatch(window, name, EventKind::LostFocus);
    colorLostFocus(window, name);
    return;
  }
  if (isTextKind(c.kind)) {
    colorLostFocus(window, name);
    if (c.kind == ControlKind::NumberBox) {
      if (QLineEdit* e = lineEdit(c))
        rewrite(c, formatNumber(parseNumber(s(e->text()), c.spec.mask), c.spec.mask));
    }
    if (c.kind == ControlKind::DateBox || c.kind == ControlKind::NumberBox) checkBox(win, c);
  }
  if (!isReleasing(window)) dispatch(window, name, EventKind::LostFocus);
}

}  // namespace detail

void colorGotFocus(const std::string& window, const std::string& control) {
  auto& st = detail::settings();
  auto c = detail::findControl(window, control);
  if (!st.focusColourOn || !c) return;
  // A box that already shows the edit colour keeps the colour saved before.
  if (c->backColor != st.focusColour) c->savedBack = c->backColor;
  c->backColor = st.focusColour;
  detail::applyBackColor(*c);
}

void colorLostFocus(const std::string& window, const std::string& control) {
  auto& st = detail::settings();
  auto c = detail::findControl(window, control);
  // Only a box painted by colorGotFocus is given its colour back.
  if (!st.focusColourOn || !c || c->backColor != st.focusColour) return;
  c->backColor = c->savedBack;
  c->savedBack = -1;
  detail::applyBackColor(*c);
}

bool isValidDateText(const std::string& text) {
  if (text.find_first_not_of("- ") == std::string::npos) return true;
  return !detail::parseDmy(text).empty();
}

bool refusesCheckedBoxes(const std::string& window) {
  auto win = detail::findWindow(window);
  if (!win) return false;
  // A copy: telling the window may add its message line's controls.
  const auto controls = win->controls;
  for (const auto& c : controls) {
    // A disabled box cannot take the focus to be put right.
    if (!detail::lineEdit(*c) || !detail::lineEdit(*c)->isEnabled()) continue;
    const std::string refusal = detail::refusalOf(*c);
    if (refusal.empty()) continue;
    detail::refuse(*win, *c, refusal);
    return true;
  }
  return false;
}

}  // namespace kit

// FormBase: data, the data window with its standard keys, and the focus handling.
#include "forms/base/form_base.h"

#include <algorithm>
#include <cctype>

#include "core/app/app_gral.h"
#include "kit/gui/box_checks.h"
#include "kit/gui/gui.h"

namespace rd {
namespace {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The key of a control of a window in the object's maps.
std::string boxKey(const std::string& win, const std::string& ctrl) {
  return upper(win) + "|" + upper(ctrl);
}

// The entries of window `win` in a map keyed by boxKey: from "WIN|" up to "WIN}" ('}' follows
// '|').
template <class Map>
auto boxesOf(Map& map, const std::string& win) {
  return std::pair{map.lower_bound(upper(win) + "|"), map.lower_bound(upper(win) + "}")};
}

// A grid or a browse keeps the arrow keys for its own selection.
bool focusedIsGrid(const std::string& win) {
  const std::string ctrl = kit::focusedControl();
  if (ctrl.empty()) return false;
  return kit::controlKind(win, ctrl) == kit::ControlKind::Grid;
}

// Moves the focus as Tab (forward) or Shift+Tab from the focused control of the window.
void moveFocus(const std::string& win, bool forward) {
  const std::string ctrl = kit::focusedControl();
  kit::sendKey(win, ctrl, forward ? "Tab" : "Shift+Tab");
}

// Up and Down: inside a grid they move its selection, elsewhere the focus as Tab and Shift+Tab.
void arrowKey(const std::string& win, bool forward) {
  if (focusedIsGrid(win)) {
    kit::passKeyOn();
  } else {
    moveFocus(win, forward);
  }
}

// The arrow keys that move between the controls of a window; the focus handler remembers the ones
// it bound under their window's box key.
struct ArrowKey {
  const char* name;
  bool forward;
};
constexpr ArrowKey kArrowKeys[] = {{"Up", false}, {"Down", true}};

}  // namespace

FormBase::FormBase() : wBorder(kit::kFrameWidth), hTitle(kit::kCaptionHeight) {
  installBoxNotice();
}

FormBase::~FormBase() {
  // Handlers of these windows point to this object: they must not outlive it.
  for (const std::string& win : windows_) {
    if (kit::windowExists(win) && !kit::isReleasing(win)) kit::release(win);
  }
}

int FormBase::definingWidth() const {
  const std::string win = kit::definingWindow();
  return static_cast<int>(kit::getWindowProperty(win, "Width").number()) - 2 * kit::kFrameWidth;
}

int FormBase::definingHeight() const {
  const std::string win = kit::definingWindow();
  return static_cast<int>(kit::getWindowProperty(win, "Height").number());
}

void applyFocusColourSetting() {
  const AppGral& app = oApp();
  const auto& c = app.aColorOnGotFocus;
  auto part = [&c](std::size_t i) { return i < c.size() ? std::clamp(c[i], 0, 255) : 0; };
  kit::setFocusColour(app.lColorOnGotFocus, kit::rgb(part(0), part(1), part(2)));
}

// --- Data window ---------------------------------------------------------------------------

void FormBase::FormMovs(const std::string& cWin, int nWidth, int nHeight, const std::string& cTitle,
                        Action bF10, bool lEscCloses, Action bOnInit) {
  lSalidaFormDatos = false;
  x = y = 5;
  if (cTitulo.empty()) cTitulo = cTitle;
  kit::WindowSpec spec = modalWindowSpec(cWin, cTitle, nWidth, nHeight);
  spec.resizable = false;
  if (!kit::defineWindow(spec)) return;
  windows_.insert(cWin);
  forgetLeaveChecks(cWin);
  if (bOnInit) {
    kit::bind(cWin, "", kit::EventKind::FirstShow, [bOnInit](kit::Event&) { bOnInit(); });
  }
  kit::addHotKey(cWin, "Down", [this] { TeclaAbajo(); });
  kit::addHotKey(cWin, "Up", [this] { TeclaArriba(); });
  if (lEscCloses) {
    kit::addHotKey(cWin, "Esc", [this, cWin] {
      lSalidaFormDatos = true;
      kit::release(cWin);
    });
  }
  kit::addHotKey(cWin, "F7", [this] { BotonActionGetBox(); });
  kit::addHotKey(cWin, "Num*", [this] { BotonActionGetBox(); });
  if (bF10) kit::addHotKey(cWin, "F10", confirming(cWin, bF10));
  bindCalculatorKeys(cWin, [this] { Calculadora(); });
  Lbl_Mensajes("L_Mensajes", cTitle);
}

void FormBase::FinFormMovs(const std::string& cWin, Action bConfirm, Action bExit,
                           bool lEscCaption) {
  const AppGral& app = oApp();
  int top = definingHeight() - hTitle - hBut - h;
  if (kit::controlExists(cWin, "StatusBar")) top -= kit::kStatusBarHeight;
  int left = 5;
  std::vector<ButtonItem> buttons;
  if (bConfirm)
    buttons.push_back({"Confirma", app.BtnConfirmaF10, confirming(cWin, bConfirm), "Ok"});
  Action exit = bExit ? bExit : Action([cWin] { kit::release(cWin); });
  buttons.push_back({"Salir", lEscCaption ? app.BtnCancelaEsc : app.BtnCancela, exit, "Exit"});
  for (const ButtonItem& b : buttons) {
    buttonRow({b}, left, top, wBut, hBut, false);
    left += wBut + 5;
  }
  kit::endDefine();
}

bool FormBase::refusesConfirm(const std::string& cWin) {
  if (kit::refusesCheckedBoxes(cWin)) return true;
  // Only the box being typed in has not been left; a check already running finishes alone.
  if (lLostFocus || upper(kit::activeWindow()) != upper(cWin)) return false;
  if (refusesLeaving(cWin, kit::focusedControl())) return true;
  // Then the boxes left backwards before their check ran, after the box being typed in, whose
  // value theirs may come from.
  std::vector<std::string> waiting;
  const auto [first, last] = boxesOf(waitingChecks_, cWin);
  for (auto it = first; it != last; ++it) waiting.push_back(it->second);
  for (const std::string& ctrl : waiting) {
    if (refusesLeaving(cWin, ctrl)) return true;
    waitingChecks_.erase(boxKey(cWin, ctrl));
  }
  return false;
}

bool FormBase::refusesLeaving(const std::string& cWin, const std::string& cCtrl) {
  const auto it = leaveChecks_.find(boxKey(cWin, cCtrl));
  if (cCtrl.empty() || it == leaveChecks_.end()) return false;
  const LeaveCheck check = it->second;  // a copy: the check may define the window again
  lLostFocus = true;
  const bool passed = leaveCheck(cWin, cCtrl, check);
  lLostFocus = false;
  return !passed;
}

bool FormBase::waitsWhileGoingBack(const std::string& cWin, const std::string& cCtrl) {
  // Only while the focus leaves that very box: a confirmation or a direct call checks at once.
  if (leavingBox_ != boxKey(cWin, cCtrl) || upper(kit::activeWindow()) != upper(cWin)) return false;
  const std::string to = kit::focusedControl();
  if (to.empty() || !kit::tabsBefore(cWin, to, cCtrl)) return false;
  waitingChecks_[boxKey(cWin, cCtrl)] = cCtrl;
  return true;
}

FormBase::Action FormBase::confirming(const std::string& cWin, Action action) {
  return [this, cWin, action] {
    if (!refusesConfirm(cWin)) action();
  };
}

// --- Focus and keys ------------------------------------------------------------------------

bool FormBase::Txb_GotFocus(const std::string& cWin, const std::string& cLabel) {
  if (lGotFocus) return true;
  lGotFocus = true;
  if (kit::controlExists(cWin, cLabel)) {
    lFontBold = kit::getProperty(cWin, cLabel, "FontBold").logical();
    kit::setProperty(cWin, cLabel, "FontBold", true);
  }
  for (const ArrowKey& k : kArrowKeys) {
    if (!kit::windowExists(cWin) || kit::hasHotKey(cWin, k.name)) continue;
    if (kit::addHotKey(cWin, k.name, [cWin, forward = k.forward] { arrowKey(cWin, forward); }))
      ownArrowKeys_.insert(boxKey(cWin, k.name));
  }
  if (kit::controlExists(cWin, "Picture_" + cLabel)) {
    kit::setProperty(cWin, "Picture_" + cLabel, "Visible", true);
  }
  lGotFocus = false;
  return true;
}

bool FormBase::Txb_LostFocus(const std::string& cWin, const std::string& cLabel,
                             CodeLookup* oLookup, int nKey, const Check& bValid,
                             bool lOpenIfMissing) {
  if (lLostFocus) return true;
  lLostFocus = true;
  const std::string ctrl = cLabel.rfind("L_", 0) == 0 ? cLabel.substr(2) : cLabel;
  // A box left again is checked afresh (and waits again when left backwards).
  waitingChecks_.erase(boxKey(cWin, ctrl));
  leavingBox_ = boxKey(cWin, ctrl);
  const bool result = leaveCheck(cWin, ctrl, {oLookup, nKey, bValid, lOpenIfMissing});
  leavingBox_.clear();
  // Only the keys bound on getting the focus go: the window's own Up / Down stay.
  for (const ArrowKey& k : kArrowKeys) {
    if (ownArrowKeys_.erase(boxKey(cWin, k.name)) > 0) kit::removeHotKey(cWin, k.name);
  }
  if (kit::controlExists(cWin, cLabel)) kit::setProperty(cWin, cLabel, "FontBold", lFontBold);
  if (kit::controlExists(cWin, "Picture_" + cLabel)) {
    kit::setProperty(cWin, "Picture_" + cLabel, "Visible", false);
  }
  lLostFocus = false;
  return result;
}

bool FormBase::leaveCheck(const std::string& cWin, const std::string& cCtrl,
                          const LeaveCheck& check) {
  bool result = true;
  if (check.oLookup)
    Sql_MuestraNombre(cWin, cCtrl, "L_Nom" + cCtrl, check.oLookup, check.lOpenIfMissing);
  if (check.nKey != 0) result = Sql_BuscaClave(cCtrl, kit::getValue(cWin, cCtrl), check.nKey);
  if (check.bValid) result = check.bValid();
  return result;
}

void FormBase::setLeaveCheck(const std::string& cCtrl, LeaveCheck check) {
  if (!check.oLookup && check.nKey == 0 && !check.bValid) return;
  leaveChecks_[boxKey(kit::definingWindow(), cCtrl)] = std::move(check);
}

void FormBase::forgetLeaveChecks(const std::string& cWin) {
  const auto [first, last] = boxesOf(leaveChecks_, cWin);
  leaveChecks_.erase(first, last);
  forgetWaitingChecks(cWin);
}

void FormBase::forgetWaitingChecks(const std::string& cWin) {
  const auto [first, last] = boxesOf(waitingChecks_, cWin);
  waitingChecks_.erase(first, last);
}

bool FormBase::TeclaAbajo() {
  const std::string win = kit::activeWindow();
  if (!win.empty()) arrowKey(win, true);
  return true;
}

bool FormBase::TeclaArriba() {
  const std::string win = kit::activeWindow();
  if (!win.empty()) arrowKey(win, false);
  return true;
}

bool FormBase::Grid_GotFocus(const std::string& cWin) {
  if (kit::activeWindow().empty()) return true;
  kit::removeHotKey(cWin, "Up");
  kit::removeHotKey(cWin, "Down");
  return true;
}

bool FormBase::Grid_LostFocus(const std::string& cWin) {
  if (kit::activeWindow().empty()) return true;
  for (const ArrowKey& k : kArrowKeys)
    kit::addHotKey(cWin, k.name, [cWin, forward = k.forward] { arrowKey(cWin, forward); });
  return true;
}

void FormBase::arrowsLeaveGrid(const std::string& cWin, const std::string& cGrid) {
  kit::bind(cWin, cGrid, kit::EventKind::GotFocus, [cWin](kit::Event&) {
    for (const ArrowKey& k : kArrowKeys)
      kit::addHotKey(cWin, k.name, [cWin, forward = k.forward] { moveFocus(cWin, forward); });
  });
  kit::bind(cWin, cGrid, kit::EventKind::LostFocus, [this, cWin](kit::Event&) {
    if (!kit::isReleasing(cWin)) Grid_LostFocus(cWin);
  });
}

void FormBase::setBoxAction(const std::string& cWin, const std::string& cCtrl, Action action) {
  boxActions_[boxKey(cWin, cCtrl)] = std::move(action);
}

void FormBase::BotonActionGetBox() {
  const std::string win = kit::activeWindow();
  const std::string ctrl = kit::focusedControl();
  if (win.empty() || ctrl.empty()) return;
  auto it = boxActions_.find(boxKey(win, ctrl));
  if (it != boxActions_.end() && it->second) it->second();
}

bool FormBase::KXINSERTVKEY(const std::string& cWin, const std::string& cCtrl,
                            const std::string& key) {
  if (kit::windowExists(cWin) && kit::controlExists(cWin, cCtrl)) kit::sendKey(cWin, cCtrl, key);
  return true;
}

}  // namespace rd

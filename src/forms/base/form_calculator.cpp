// FormBase: the pop-up calculator "FrmCalculadora" and its key logic.
#include <algorithm>
#include <cctype>

#include "common/helpers/convert.h"
#include "common/helpers/settings.h"
#include "core/app/app_gral.h"
#include "forms/base/form_base.h"
#include "kit/gui/gui.h"

namespace rd {
namespace {

// Name of the calculator's window. Every kit call here reaches the calculator's controls through
// it, and Calculadora opens nothing while a window of this name exists.
constexpr const char* kCalcWindow = "FrmCalculadora";

// A result as the display shows it: the program's decimals, without trailing zeros.
std::string resultText(double value) {
  std::string text = shownNumber(value);
  // Only a text holding a point is trimmed, so a whole number such as 120 keeps its zeros. 12.500
  // becomes 12.5, and 3.000 loses its zeros and then its point, giving 3.
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  // A negative value that rounds to nothing in the shown decimals would read -0, so it is shown as
  // 0.
  if (text == "-0") text = "0";
  return text;
}

double displayValue(const std::string& text) {
  return leadingNumber(text);
}

// A number held in a box: digits with an optional sign, point, comma and thousands separators.
bool holdsNumber(const std::string& text) {
  // digit records whether any digit was seen, so an empty text, a lone '-' or separators alone
  // hold no number. 1,234.50 passes, and 12a fails at the a.
  bool digit = false;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else if (c != ' ' && c != '-' && c != '.' && c != ',') {
      return false;
    }
  }
  return digit;
}

// One key of the keypad. row and col pick a cell of a 40-pixel grid, span is how many columns it
// covers, and blue picks blue text over red.
struct CalcButton {
  const char* name;
  const char* caption;
  int row, col, span;
  bool blue;
};

// The keypad in reading order. The caption also decides what a click does (see the binding in
// Calculadora), so changing a caption changes the key's action.
constexpr CalcButton kButtons[] = {
    {"btnN7", "7", 0, 0, 1, true},  {"btnN8", "8", 0, 1, 1, true},   {"btnN9", "9", 0, 2, 1, true},
    {"btnC", "C", 0, 3, 1, false},  {"btnCE", "CE", 0, 4, 1, false}, {"btnN4", "4", 1, 0, 1, true},
    {"btnN5", "5", 1, 1, 1, true},  {"btnN6", "6", 1, 2, 1, true},   {"btnOA", "+", 1, 3, 1, false},
    {"btnOS", "-", 1, 4, 1, false}, {"btnN1", "1", 2, 0, 1, true},   {"btnN2", "2", 2, 1, 1, true},
    {"btnN3", "3", 2, 2, 1, true},  {"btnOM", "X", 2, 3, 1, false},  {"btnOD", "/", 2, 4, 1, false},
    {"btnN0", "0", 3, 0, 2, true},  {"btnDot", ".", 3, 2, 1, true},  {"btnOI", "=", 3, 3, 1, false},
    {"btnOP", "%", 3, 4, 1, true},
};

}  // namespace

void FormBase::Calculadora() {
  const AppGral& app = oApp();
  // Nothing opens with the calculator off in the settings or while another check holds lValidando,
  // which the lookups test too. lValidando stays set while the window is up.
  if (!app.lCalculadora || lValidando) return;
  if (kit::windowExists(kCalcWindow)) return;
  lValidando = true;
  // The window and control that had focus are kept so that SalirCalculadora can write the result
  // back into them after the calculator closes.
  cFormParentCalc = kit::activeWindow();
  cControlParentCalc = kit::focusedControl();
  // lValorCalculadora turns true only for a control that can take a number. A left and top of -1
  // mean that no position was worked out.
  lValorCalculadora = false;
  int left = -1, top = -1;
  const int width = 218, height = 228;
  if (!cFormParentCalc.empty() && !cControlParentCalc.empty()) {
    const auto kind = kit::controlKind(cFormParentCalc, cControlParentCalc);
    // A number box always qualifies. A text, mask or button box qualifies only when its current
    // text holds a number (see holdsNumber).
    const bool box = kind == kit::ControlKind::NumberBox ||
                     ((kind == kit::ControlKind::TextBox || kind == kit::ControlKind::MaskBox ||
                       kind == kit::ControlKind::ButtonBox) &&
                      holdsNumber(kit::getValue(cFormParentCalc, cControlParentCalc).text()));
    if (box) {
      lValorCalculadora = true;
      auto prop = [&](const std::string& p) {
        return static_cast<int>(kit::getProperty(cFormParentCalc, cControlParentCalc, p).number());
      };
      auto winProp = [&](const std::string& p) {
        return static_cast<int>(kit::getWindowProperty(cFormParentCalc, p).number());
      };
      // ctrlTop is the control's top on screen: the window's top, plus its title bar, plus the
      // control's top inside the window.
      const int ctrlTop = winProp("Top") + hTitle + prop("Top");
      left = winProp("Left") + wBorder + prop("Left") + 228;
      // top puts the calculator just under the control's bottom edge.
      top = ctrlTop + prop("Height") + wBorder;
      // Past the screen's right edge, the calculator is pulled left until its right edge meets the
      // screen edge. Past the bottom, it goes above the control 5 pixels clear (height 228, so top
      // = ctrlTop - 233).
      if (left + width > kit::kScreenWidth) left = kit::kScreenWidth - width;
      if (top + height > kit::kScreenHeight) top = ctrlTop - height - 5;
      // Clamping to 0 keeps the window on screen when a pulled-back or above position comes out
      // negative.
      left = std::max(left, 0);
      top = std::max(top, 0);
    }
  }
  // Without a number box there is nothing to write back, so the remembered control name is
  // dropped.
  if (!lValorCalculadora) cControlParentCalc.clear();

  kit::WindowSpec spec;
  spec.name = kCalcWindow;
  spec.kind = kit::WindowKind::Modal;
  spec.title = "Calculadora";
  spec.left = left;
  spec.top = top;
  spec.width = width;
  spec.height = height;
  spec.fontName = app.cFont;
  spec.fontSize = app.nFontSize;
  // A window that can't be defined releases lValidando here, since SalirCalculadora, which also
  // clears it, won't run.
  if (!kit::defineWindow(spec)) {
    lValidando = false;
    return;
  }
  trackDefiningWindow();
  // Visor only shows cVisor. It is read-only and out of the tab order, and keys reach the
  // calculator through the hot keys below.
  kit::addControl({.kind = kit::ControlKind::TextBox,
                   .name = "Visor",
                   .rect = {5, 5, 200, 25},
                   .tabStop = false,
                   .align = kit::Align::Right});
  kit::setProperty(kCalcWindow, "Visor", "ReadOnly", true);
  kit::setProperty(kCalcWindow, "Visor", "ForeColor", kit::rgb(0, 0, 0));
  kit::setProperty(kCalcWindow, "Visor", "BackColor", kit::rgb(255, 255, 255));
  for (const CalcButton& b : kButtons) {
    // The width covers span cells less one gap. Span 1 gives 32 and span 2 gives 32*2+8 = 72, so 0
    // fills x 5 to 77 and the point starts at x 85.
    const int bw = 32 * b.span + (b.span - 1) * 8;
    kit::addControl({.kind = kit::ControlKind::Button,
                     .name = b.name,
                     .rect = {5 + b.col * 40, 40 + b.row * 40, bw, 32},
                     .caption = b.caption});
    kit::setProperty(kCalcWindow, b.name, "ForeColor",
                     b.blue ? kit::rgb(0, 0, 255) : kit::rgb(255, 0, 0));
    const std::string caption = b.caption;
    // The handler dispatches on the caption. Digits go to Number_Click with their value, and '.',
    // '%', 'C' and 'CE' go to their own handlers. Every other caption ("+", "-", "X", "/", "=")
    // goes to Operator_Click as the operator.
    kit::bind(kCalcWindow, b.name, kit::EventKind::Click, [this, caption](kit::Event&) {
      if (caption.size() == 1 && std::isdigit(static_cast<unsigned char>(caption[0]))) {
        Number_Click(caption[0] - '0');
      } else if (caption == ".") {
        Decimal_Click();
      } else if (caption == "%") {
        Percent_Click();
      } else if (caption == "C") {
        Cancel_Click();
      } else if (caption == "CE") {
        CancelEntry_Click();
      } else {
        Operator_Click(caption);
      }
    });
  }
  // A key presses its button through the button's Click, so keyboard and mouse run the same
  // handler.
  auto press = [](const char* button) {
    return [button] { kit::doMethod(kCalcWindow, button, "Click"); };
  };
  // Indexed by digit: key d presses btnNd.
  static const char* const kDigitButtons[] = {"btnN0", "btnN1", "btnN2", "btnN3", "btnN4",
                                              "btnN5", "btnN6", "btnN7", "btnN8", "btnN9"};
  for (int d = 0; d <= 9; ++d) {
    kit::addHotKey(kCalcWindow, std::string(1, static_cast<char>('0' + d)),
                   press(kDigitButtons[d]));
  }
  // Both the numeric keypad and the main keys work. ',' also gives the point, E clears the entry,
  // C clears everything, and Enter or '=' evaluates.
  const std::pair<const char*, const char*> keys[] = {
      {"Num+", "btnOA"},  {"+", "btnOA"},  {"Num-", "btnOS"}, {"-", "btnOS"},
      {"Num*", "btnOM"},  {"*", "btnOM"},  {"Num/", "btnOD"}, {"/", "btnOD"},
      {".", "btnDot"},    {",", "btnDot"}, {"C", "btnC"},     {"E", "btnCE"},
      {"Enter", "btnOI"}, {"=", "btnOI"},  {"%", "btnOP"},    {"Shift+5", "btnOP"},
  };
  for (const auto& [key, button] : keys) kit::addHotKey(kCalcWindow, key, press(button));
  // Esc closes the calculator. The keys that open it from a form (Ctrl+F1, and F11 when enabled)
  // close it too, so pressing one again shuts it.
  auto close = [] { kit::release(kCalcWindow); };
  kit::addHotKey(kCalcWindow, "Esc", close);
  if (app.lCalculadora) kit::addHotKey(kCalcWindow, "Ctrl+F1", close);
  if (app.lCalculadoraF11) kit::addHotKey(kCalcWindow, "F11", close);
  kit::endDefine();
  // The state is reset only after endDefine, when Visor exists, so the display starts at 0.
  CargaCalculadora();
  // The second argument is true exactly when no position was computed above.
  kit::activate(kCalcWindow, left < 0);
  // This runs once activate returns. It copies the display into the remembered box and clears
  // lValidando.
  SalirCalculadora();
}

// Installs in window cWin the keys that open the calculator: Ctrl+F1 when the calculator is
// enabled, and F11 only when both the caller's lF11 and the setting allow it.
void bindCalculatorKeys(const std::string& cWin, std::function<void()> open, bool lF11) {
  const AppGral& app = oApp();
  if (app.lCalculadora) kit::addHotKey(cWin, "Ctrl+F1", open);
  if (lF11 && app.lCalculadoraF11) kit::addHotKey(cWin, "F11", std::move(open));
}

void FormBase::CargaCalculadora() {
  // Puts the calculator back at its start: no operand counted, a blank as the pending operator,
  // and the display at 0 with no point typed yet. Calculadora and Cancel_Click call it.
  lDecimalFlag = false;
  nNumOps = 0;
  // cLastInput drives how the next key acts. Its states are NONE, NUMS (a number being typed), NEG
  // (a minus sign waiting for its number), OPS or Ops (an operator or percent just pressed) and
  // CE.
  cLastInput = "NONE";
  // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  cOpFlag = " ";
#pragma GCC diagnostic pop
  cVisor = "0.";
  cTempVisor.clear();
  nOp1 = nOp2 = 0;
  if (kit::controlExists(kCalcWindow, "Visor")) kit::setValue(kCalcWindow, "Visor", cVisor);
}

void FormBase::SalirCalculadora() {
  lValidando = false;
  // A result goes back only when the calculator came from a number-holding box that still exists.
  // A number box takes the value, any other box takes the text resultText gives, and the form is
  // marked modified.
  if (lValorCalculadora && kit::controlExists(cFormParentCalc, cControlParentCalc)) {
    const double value = displayValue(cVisor);
    if (kit::controlKind(cFormParentCalc, cControlParentCalc) == kit::ControlKind::NumberBox) {
      kit::setValue(cFormParentCalc, cControlParentCalc, value);
    } else {
      kit::setValue(cFormParentCalc, cControlParentCalc, resultText(value));
    }
    lModif = true;
  }
  lValorCalculadora = false;
}

namespace {
void showDisplay(const std::string& text) {
  if (kit::controlExists(kCalcWindow, "Visor")) kit::setValue(kCalcWindow, "Visor", text);
}
}  // namespace

void FormBase::Number_Click(int nDigit) {
  const char d = static_cast<char>('0' + nDigit);
  const bool afterNeg = cLastInput == "NEG";
  // A digit after anything but another digit starts a new entry. The display becomes a bare point
  // and the point mode is cleared.
  if (cLastInput != "NUMS") {
    // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    cVisor = ".";
#pragma GCC diagnostic pop
    lDecimalFlag = false;
  }
  // Before the point is typed, the digit goes in front of it, so ".", 1, 2 gives "1." then "12.".
  // After the point it is appended, so "0." then 5 gives "0.5".
  if (lDecimalFlag) {
    cVisor += d;
  } else {
    const size_t point = cVisor.find('.');
    cVisor = cVisor.substr(0, point) + d + ".";
  }
  // After a minus sign the new entry gets its sign back, since the reset above wiped the display:
  // "-" then 5 gives "-5.".
  if (afterNeg) cVisor = "-" + cVisor;
  cLastInput = "NUMS";
  showDisplay(cVisor);
}

void FormBase::Decimal_Click() {
  // A point after a lone minus sign starts -0., and after anything but a digit it starts 0. In the
  // middle of a number it only moves later digits after the point, so a second point adds nothing.
  if (cLastInput == "NEG") {
    cVisor = "-0.";
  } else if (cLastInput != "NUMS") {
    cVisor = "0.";
  }
  lDecimalFlag = true;
  cLastInput = "NUMS";
  showDisplay(cVisor);
}

void FormBase::Percent_Click() {
  // Turns the display into its hundredth and replaces the pending operator with %, which
  // Operator_Click applies as a multiply. 200, +, 50, % shows 0.5, and = then shows 100.
  cVisor = resultText(displayValue(cVisor) / 100);
  cLastInput = "Ops";
  // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  cOpFlag = "%";
#pragma GCC diagnostic pop
  // The percent counts as the second operand's arrival, so the next operator computes.
  nNumOps += 1;
  lDecimalFlag = true;
  showDisplay(cVisor);
}

void FormBase::Operator_Click(const std::string& cOp) {
  // The display is kept before any change. On a second operand, it is the value the pending
  // operator is applied with.
  cTempVisor = cVisor;
  // nNumOps counts the operands entered. An operator right after digits counts the number just
  // typed, and repeated operator presses add nothing.
  if (cLastInput == "NUMS") nNumOps += 1;
  // With no operand yet, only '-' acts, as the sign of the first number: 0. becomes -0..
  if (nNumOps == 0) {
    if (cOp == "-" && cLastInput != "NEG") {
      cVisor = "-" + cVisor;
      cLastInput = "NEG";
    }
  } else if (nNumOps == 1) {
    nOp1 = displayValue(cVisor);
    if (cOp == "-" && cLastInput != "NUMS" && cOpFlag != "=") {
      // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
      cVisor = "-";
#pragma GCC diagnostic pop
      cLastInput = "NEG";
    }
  } else if (nNumOps == 2) {
    nOp2 = displayValue(cTempVisor);
    if (cOpFlag == "+") {
      nOp1 += nOp2;
    } else if (cOpFlag == "-") {
      nOp1 -= nOp2;
    } else if (cOpFlag == "X" || cOpFlag == "%") {
      nOp1 *= nOp2;
    } else if (cOpFlag == "/") {
      // A zero divisor only shows a message. nOp1 keeps its value and is shown again.
      if (nOp2 == 0) {
        xMsgInfo("No es posible dividir por cero", "Calculadora");
      } else {
        nOp1 /= nOp2;
      }
    } else if (cOpFlag == "=") {
      nOp1 = nOp2;
    }
    cVisor = resultText(nOp1);
    nNumOps = 1;
  }
  // A pending minus sign is not an operator, so the earlier operator stays in cOpFlag.
  if (cLastInput != "NEG") {
    cLastInput = "OPS";
    cOpFlag = cOp;
  }
  showDisplay(cVisor);
}

void FormBase::Cancel_Click() {
  // C clears the operands and the pending operator as well, unlike CE.
  CargaCalculadora();
  showDisplay(cVisor);
}

void FormBase::CancelEntry_Click() {
  // CE clears only the number being typed. nOp1, nNumOps and the pending operator stay, so 5, +,
  // 9, CE, 3, = gives 8.
  cVisor = "0.";
  lDecimalFlag = false;
  cLastInput = "CE";
  showDisplay(cVisor);
}

}  // namespace rd

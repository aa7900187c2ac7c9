/*
 * Wraps GUI windows and controls, addressed by name, around calls to the kit layer. Every bool
 * function except KXEXISTEFORM returns true whatever happens. The functions that take a
 * source_location get the call site by default; through checkedControl they show a stop box naming
 * the missing control, its window and the calling function and line. Enabling or disabling a
 * control also changes its "Btn_" companion when that exists. The remaining functions cover
 * start-up (memory trim, Spanish texts, single-instance check), closing windows and opening
 * targets with their associated program.
 */
#include "common/wrappers/wrappers.h"

#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "kit/gui/gui.h"
#include "kit/lock/single_instance.h"
#include "kit/shell/shell.h"
#include "kit/ui/ui_host.h"

namespace rd {
namespace {

// "rd::Value rd::FormBase::Txb_LostFocus(const string&)" -> "FormBase::Txb_LostFocus"
std::string callerName(const std::source_location& loc) {
  std::string f = loc.function_name();
  // Cutting at the first "(" drops the parameter list.
  f = f.substr(0, f.find('('));
  // Taking the text after the last blank drops the return type.
  if (auto sp = f.rfind(' '); sp != std::string::npos) f = f.substr(sp + 1);
  // Only a leading "rd::" is removed; other namespaces stay.
  if (f.rfind("rd::", 0) == 0) f = f.substr(4);
  return f;
}

void reportMissingControl(const std::string& window, const std::string& control,
                          const std::source_location& caller) {
  kit::ui().messageBox(kit::MsgKind::Stop, "",
                       "No existe el control: " + control + "\nFormulario: " + window +
                           "\nLlamada desde: " + callerName(caller) + "(" +
                           std::to_string(caller.line()) + ")");
}

// True when the control exists; a missing control (of an existing window) is reported.
bool checkedControl(const std::string& window, const std::string& control,
                    const std::source_location& caller) {
  // A missing window gives false with no message; only a missing control of an existing window is
  // reported.
  if (!kit::windowExists(window)) return false;
  if (kit::controlExists(window, control)) return true;
  reportMissingControl(window, control, caller);
  return false;
}

void setEnabledWithCompanion(const std::string& window, const std::string& control, bool on) {
  if (!kit::controlExists(window, control)) return;
  kit::setEnabled(window, control, on);
  // The companion is changed only when a control with that name exists.
  if (kit::controlExists(window, "Btn_" + control)) kit::setEnabled(window, "Btn_" + control, on);
}

bool setAllControls(const std::string& window, bool on) {
  for (const auto& name : kit::controlNames(window)) {
    // Timers are skipped so that disabling a window's controls does not touch them.
    if (kit::controlKind(window, name) == kit::ControlKind::Timer) continue;  // not an input
    kit::setEnabled(window, name, on);
  }
  return true;
}

}  // namespace

bool KXEXISTEFORM(const std::string& window) {
  return kit::windowExists(window);
}

Value KXGETVALUE(const std::string& window, const std::string& control,
                 std::source_location caller) {
  // A missing window or control gives an empty Value.
  if (!checkedControl(window, control, caller)) return {};
  return kit::getValue(window, control);
}

bool KXSETVALUE(const std::string& window, const std::string& control, const Value& value,
                std::source_location caller) {
  // When the check fails nothing is set, but the result is still true.
  if (checkedControl(window, control, caller)) kit::setValue(window, control, value);
  return true;
}

bool KXSETVALUE_SINAVISO(const std::string& window, const std::string& control,
                         const Value& value) {
  if (kit::controlExists(window, control)) kit::setValue(window, control, value);
  return true;
}

bool KXSETPROPERTY(const std::string& window, const std::string& property, const Value& value) {
  kit::setWindowProperty(window, property, value);
  return true;
}

bool KXSETPROPERTY(const std::string& window, const std::string& control,
                   const std::string& property, const Value& value) {
  kit::setProperty(window, control, property, value);
  return true;
}

bool KXSETPROPERTY(const std::string& window, const std::string& control,
                   const std::string& property, const Value& index, const Value& value) {
  // The index is converted to int by truncation, so 2.7 addresses item 2.
  kit::setProperty(window, control, property, value, static_cast<int>(index.number()));
  return true;
}

bool KXDOMETHOD(const std::string& window, const std::string& control, const std::string& method,
                const std::vector<Value>& args, std::source_location caller) {
  // For a missing window nothing runs, neither a window method nor a control method.
  if (!kit::windowExists(window)) return true;
  if (control.empty()) {
    kit::doMethod(window, "", method, args);
    return true;
  }
  if (checkedControl(window, control, caller)) kit::doMethod(window, control, method, args);
  return true;
}

bool KXSETFOCUS(const std::string& window, const std::string& control) {
  // An empty control name is passed through to focus the window; a named control that is missing
  // is ignored without a message.
  if (control.empty() || kit::controlExists(window, control)) kit::setFocus(window, control);
  return true;
}

bool KXENABLE(const std::string& window, const std::string& control) {
  return KXSETENABLED(window, control, true);
}

bool KXDISABLE(const std::string& window, const std::string& control) {
  return KXSETENABLED(window, control, false);
}

bool KXSETENABLED(const std::string& window, const std::string& control, bool enabled) {
  if (control.empty())
    kit::setEnabled(window, "", enabled);
  else
    setEnabledWithCompanion(window, control, enabled);
  return true;
}

bool KXGRIDREFRESH(const std::string& window, const std::string& grid, int rows, int selected,
                   bool autoWidth) {
  if (!kit::windowExists(window)) return true;
  // This message names the grid and the window but not the caller.
  if (!kit::controlExists(window, grid)) {
    kit::ui().messageBox(kit::MsgKind::Stop, "",
                         "No existe el Control: \n" + grid + "\nen el formulario: \n" + window);
    return true;
  }
  kit::gridRefresh(window, grid, rows, selected, autoWidth);
  return true;
}

bool KXRELEASE(const std::string& window) {
  kit::release(window);
  return true;
}

bool KXACTIVATE(const std::string& window, bool center) {
  kit::activate(window, center);
  return true;
}

std::string KXFOCUSEDCONTROL() {
  std::string name = kit::focusedControl();
  // Upper-cased one byte at a time with std::toupper.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void KXSETIMAGETAB(const std::string& window, const std::string& tab, int page,
                   const std::string& image) {
  kit::setProperty(window, tab, "PageImage", image, page);
}

bool FORMDISABLEALLCONTROLS(const std::string& window) {
  return setAllControls(window, false);
}
bool FORMENABLEALLCONTROLS(const std::string& window) {
  return setAllControls(window, true);
}

bool RELEASEALLWINDOWSEXCEPTMAIN() {
  std::string main = kit::mainWindow();
  auto names = kit::windowNames();
  // The innermost windows first.
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    if (*it != main) kit::release(*it);
  return true;
}

void LIBERAMEMORIA() {
  // Asks glibc to hand free heap memory back to the system, keeping no extra padding at the top of
  // the heap.
  malloc_trim(0);
}

void MUESTRAPAGINA(const std::string& target) {
  // The callback may run after this call returns, so it captures its own copy of `target`.
  kit::openWithAssociatedProgram(target, [target](bool opened) {
    if (!opened) kit::ui().messageBox(kit::MsgKind::Stop, "", "No se pudo abrir: " + target);
  });
}

void MUESTRAVIDEO(const std::string& address) {
  if (!kit::isWebAddress(address)) {
    kit::ui().messageBox(
        kit::MsgKind::Information, "",
        "El video tutorial no tiene una dirección web (http o https) configurada.");
    return;
  }
  MUESTRAPAGINA(address);
}

std::string mailtoAddress(const std::string& address) {
  const std::size_t at = address.find('@');
  // Rejects an empty text, a leading "-", and an "@" that is first, last, missing or repeated.
  if (address.empty() || address.front() == '-' || at == 0 || at == std::string::npos ||
      at + 1 == address.size() || address.find('@', at + 1) != std::string::npos)
    return "";
  // Blanks and these characters would add recipients, headers or a second part to the address.
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7F || std::strchr(",;:?&<>\"()[]\\%", c)) return "";
  static const char hex[] = "0123456789ABCDEF";
  std::string out = "mailto:";
  for (unsigned char c : address) {
    // The c < 0x80 test keeps only ASCII letters and digits, whatever the locale's isalnum
    // accepts.
    if (std::isalnum(c) && c < 0x80) {
      out += static_cast<char>(c);
    } else if (std::strchr("-._~@", c)) {
      out += static_cast<char>(c);
    } else {
      // Every other byte is percent-encoded in upper-case hex, so "+" gives "%2B" and "ñ" (C3 B1
      // in UTF-8) gives "%C3%B1".
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

void SETEOSGUI() {
  malloc_trim(0);
  kit::useSpanishTexts();
  kit::setEnterMovesFocus(true);
  // A second running copy shows the message and ends the process with status 1.
  if (!kit::acquireSingleInstance()) {
    kit::ui().messageBox(kit::MsgKind::Stop, "", "EL programa ya está ejecutándose");
    std::exit(1);
  }
}

void COLORGOTFOCUS(const std::string& window, const std::string& control) {
  kit::colorGotFocus(window, control);
}

void COLORLOSTFOCUS(const std::string& window, const std::string& control) {
  kit::colorLostFocus(window, control);
}

}  // namespace rd

#pragma once

// Safe control wrappers: every window of the program addresses its controls by window name and
// control name through these calls. A window that does not exist is ignored (the call does
// nothing and gives its usual result); a missing control is reported in a stop box by
// KXGETVALUE, KXSETVALUE, KXDOMETHOD and KXGRIDREFRESH, and ignored by the others. The message
// names the calling function and line, taken from the call site.
//
// Companion button: a text box with a lookup button has a second control "Btn_" + its name;
// KXENABLE, KXDISABLE and KXSETENABLED treat both together.

#include <source_location>
#include <string>
#include <vector>

#include "value/value.h"

namespace rd {

// Whether the window is defined.
bool KXEXISTEFORM(const std::string& window);

// The control's value; nil for a missing window (silently) or a missing control (with a message).
Value KXGETVALUE(const std::string& window, const std::string& control,
                 std::source_location caller = std::source_location::current());
// Sets the control's value; a missing control is reported. Always true.
bool KXSETVALUE(const std::string& window, const std::string& control, const Value& value,
                std::source_location caller = std::source_location::current());
// Sets the value only when window and control exist; never a message. Always true.
bool KXSETVALUE_SINAVISO(const std::string& window, const std::string& control, const Value& value);

// Property of the window itself.
bool KXSETPROPERTY(const std::string& window, const std::string& property, const Value& value);
// Property of a control; missing window or control ignored.
bool KXSETPROPERTY(const std::string& window, const std::string& control,
                   const std::string& property, const Value& value);
// Indexed property of a control: (window, "StatusBar", "Item", 2, text) sets status item 2.
bool KXSETPROPERTY(const std::string& window, const std::string& control,
                   const std::string& property, const Value& index, const Value& value);

// Runs a method of the window (control "") or of a control; a missing control is reported.
bool KXDOMETHOD(const std::string& window, const std::string& control, const std::string& method,
                const std::vector<Value>& args = {},
                std::source_location caller = std::source_location::current());

// Focus to the control, or to the window when `control` is empty; otherwise nothing.
bool KXSETFOCUS(const std::string& window, const std::string& control = "");
// Enables the control and its companion button; without a control, the window.
bool KXENABLE(const std::string& window, const std::string& control = "");
// Disables the control and its companion button; without a control, the window.
bool KXDISABLE(const std::string& window, const std::string& control = "");
// Sets the enabled state of the control and its companion button.
bool KXSETENABLED(const std::string& window, const std::string& control, bool enabled);

// Virtual grid: row count, selected row (0: none), columns fitted to their titles when
// `autoWidth`, repaint. A missing grid is reported.
bool KXGRIDREFRESH(const std::string& window, const std::string& grid, int rows, int selected,
                   bool autoWidth = true);

// Closes the window when it exists.
bool KXRELEASE(const std::string& window);
// Shows the window (centred when asked) and runs its loop; returns when it has closed.
bool KXACTIVATE(const std::string& window, bool center = true);
// Upper-case name of the control with the focus in the current window; "" when none.
std::string KXFOCUSEDCONTROL();
// Picture of a tab page.
void KXSETIMAGETAB(const std::string& window, const std::string& tab = "Tab_1", int page = 1,
                   const std::string& image = "Edit");

// Disables (enables) every named control of the window and each companion button; a control
// that cannot be changed is skipped.
bool FORMDISABLEALLCONTROLS(const std::string& window);
bool FORMENABLEALLCONTROLS(const std::string& window);
// Closes every window except the main window.
bool RELEASEALLWINDOWSEXCEPTMAIN();
// Gives free memory back to the operating system.
void LIBERAMEMORIA();
// Opens a document, folder, web address (http or https only) or mail address ("mailto:") with
// its associated program; anything else is refused with a message, as is a target the desktop
// cannot open, when it says so (which may be some seconds later).
void MUESTRAPAGINA(const std::string& target);
// A tutorial video's address (a setting): opened only when it is an http or https address;
// anything else is refused with a message.
void MUESTRAVIDEO(const std::string& address);
// The "mailto:" address of one plain e-mail address ("nombre@dominio"), percent-encoded; "" when
// the text is not one plain address (blanks, several recipients, headers, a leading "-", ...).
std::string mailtoAddress(const std::string& address);

// GUI settings at start-up: memory trim, Spanish texts, Enter moves to the next control, and the
// single-instance check: a second copy shows "EL programa ya está ejecutándose" and ends.
void SETEOSGUI();

// Focus colour of a text box: applied when it gets the focus, restored when it loses it (the
// kit calls these from its event handling; exposed for screens that repaint a box themselves).
void COLORGOTFOCUS(const std::string& window, const std::string& control);
void COLORLOSTFOCUS(const std::string& window, const std::string& control);

}  // namespace rd

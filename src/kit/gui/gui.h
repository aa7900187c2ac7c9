#pragma once

// The program's windowing kit: windows and controls addressed by window name and control name.
//
// No Qt type appears here; the implementation (Qt 6 Widgets) stays inside src/kit/gui. Names are
// compared without regard to case. Geometry is in pixels, absolute, as the screens give it: a
// window's size is its outer size (frame and caption included, fixed metrics below); a
// control's position is relative to the window's client area.
//
// How to use it:
//
//   kit::startGui(argc, argv);                 // once, before any window (tests: kit::startGui())
//   kit::WindowSpec w{.name = "oFormX", .title = "Empleados", .width = 600, .height = 400};
//   kit::defineWindow(w);                      // the window being defined
//   kit::addControl({.kind = kit::ControlKind::Label, .name = "L_Nombre",
//                    .rect = {5, 45, 180, 20}, .caption = "&Nombre"});
//   kit::addControl({.kind = kit::ControlKind::TextBox, .name = "Nombre",
//                    .rect = {185, 45, 200, 20}, .maxLength = 30});
//   kit::bind("oFormX", "Nombre", kit::EventKind::LostFocus, [](kit::Event& e) { ... });
//   kit::addHotKey("oFormX", "F10", [] { ... });
//   kit::endDefine();
//   kit::activate("oFormX");                   // modal: returns when the window has closed
//
// Values (getValue / setValue) by control kind:
//   Label, TextBox, MaskBox, ButtonBox, EditBox: text
//   NumberBox: number            DateBox, Calendar: rd::Date (empty date when blank)
//   ComboBox, RadioGroup: 1-based position (0 none)    CheckBox: logical
//   Grid: selected row (1-based, 0 none)               Tab: current page (1-based)
//   MenuBar: the menu shown open (1-based, 0 none)
//   Image: picture name or file    Button, ToolButton: caption    StatusBar: text of item 1
//
// Properties (getProperty / setProperty, names without case; `index` for per-item ones):
//   every control: "Caption" (= "Text"), "Visible", "Enabled", "Left", "Top", "Width", "Height",
//     "BackColor", "ForeColor" (colours as kit::rgb numbers; nil = the default colour),
//     "FontName", "FontSize", "FontBold", "FontItalic", "FontUnderline", "ToolTip", "TabStop"
//   every control, read only: "Parent" (the tab control, frame or toolbar holding it, "" for the
//     window; "Left" and "Top" are relative to it), "Page" (its page of that tab control)
//   Label, Button, CheckBox, ToolButton: "TextWidth" (read only: the width its whole text needs
//     on one line, frame, picture and indicator included; a text wider than "Width" is cut)
//   Label: "Alignment" ("LEFT", "CENTER", "RIGHT"), "Border" (sunken frame), "WordWrap";
//     "TextHeight" (read only: the height its text takes at its width, wrapped when it wraps,
//     frame included; a text taller than "Height" is cut, or scrolls in a label that scrolls);
//     "WrappedWidth" (read only: the width its text takes wrapped at its width, frame included:
//     more than "Width" when a word is wider than the label, and cut); "Scrolls" (read only:
//     created with `scrolls`), "ScrollBar" (read only: its scroll bar shows)
//   TextBox, MaskBox, NumberBox, ButtonBox, EditBox: "ReadOnly", "MaxLength", "CueText",
//     "Password", "Alignment", "Mask"; "SelStart" (caret position in characters)
//   Button, ToolButton, Image, ButtonBox: "Picture" (named picture or picture file;
//     ButtonBox with index 1 or 2 for its side buttons)
//   Grid: "ItemCount", "ColumnTitle"[i], "ColumnWidth"[i], "GridLines", "VScroll",
//     "HeaderVisible", "RowHeight", "SelectionBackColor" (read only: the colour of the
//     selected row, quieter while the grid has not the focus), "TextWidth"[i] (read only: the
//     width column i needs for its title and the widest of its cells shown), "TitleWidth"[i]
//     (read only: the width column i needs for its title alone)
//   ComboBox: read only: "ItemCount", "Item"[i] (the text of item i)
//   StatusBar: "Item"[i] (text of item i), "ItemWidth"[i], "ProgressMax", "Progress"
//   Tab: "PageCaption"[i], "PageImage"[i], "PageCount", "PageWidth", "PageHeight" (read only:
//     the size of its pages); read only: "TextWidth"[i] (the width page i's tab needs for its
//     whole caption), "PageCaptionWidth"[i] (the width of page i's tab that the bar shows: less
//     when the tabs do not all fit the bar), "ContentHeight"[i] (the height page i's controls
//     take; a page whose controls reach below it scrolls up and down)
//   ToolButton with a drop-down menu: "MenuCount", "MenuChecked"[i] (the item's mark)
//   MenuBar: "MenuCount" (its menus)
//   Timer: "Interval" (milliseconds), "Enabled" (runs)
//   Canvas: "ContentWidth", "ContentHeight" (scroll bars appear when larger than the control),
//     "ScrollX", "ScrollY"
// Window properties (getWindowProperty / setWindowProperty): "Caption", "Left", "Top", "Width",
//   "Height", "Visible", "Enabled", "BackColor", "FontName", "FontSize"; "Owner" (read only: the
//   window a modal window was opened over, which it stays above; "" for none).
//
// Methods (doMethod): "SetFocus", "Refresh" (repaint; grids re-read their cells), "Show",
//   "Hide", "Clear" (text boxes, combo items, grid rows), "SelectAll", "Center" (window),
//   "Click" (buttons, labels and pictures; a ButtonBox's side button given as the first
//   argument, default 1; a drop-down tool button's menu item given as the first argument,
//   separators counted, and the items of its submenus as the next ones; a menu bar's menu as
//   the first argument and its item, and the items of its submenus, as the next ones: the open
//   menu closes first), "DoubleClick" (a grid's row, given as the first argument or the
//   selected one).
//
// Events reach handlers bound by window name, control name ("" for the window's own events) and
// kind. Text boxes also pass through the kit's focus hooks (edit colour, date check): see
// setFocusColour below.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/gui/painter.h"
#include "value/value.h"

namespace kit {

// ---------------------------------------------------------------------------------------------
// Start-up and the loop

// Creates the application object of the windowing toolkit once (later calls do nothing). Tests
// call it without arguments and run offscreen (QT_QPA_PLATFORM=offscreen).
void startGui();
void startGui(int& argc, char** argv);
// Routes kit::ui() message boxes and file, folder and colour dialogs to the toolkit's own
// dialogs (the program calls it once at start-up; tests install a kit::ScriptedUi instead).
void installToolkitDialogs();
// A pass of the pending window events that refuses nothing of its own: tests and benchmarks
// waiting for a posted action. The program's long work lets the windows paint through
// kit::ui().processEvents() instead, which refuses the user's input meanwhile (kit::Work); a
// work that runs holds its refusal here too.
void processEventsTakingInput();
// Runs `action` from the event loop after `ms` milliseconds (0: as soon as the loop runs).
// Tests use it to answer nested modal windows without blocking.
void post(std::function<void()> action, int ms = 0);
// The platform's information sound; `kind` is the message-box style (0, 16, 48, 64).
void beep(int kind = 0);

// Fixed window metrics, so that layouts are the same on every machine.
inline constexpr int kFrameWidth = 4;      // left, right and bottom frame
inline constexpr int kCaptionHeight = 24;  // title bar
inline constexpr int kStatusBarHeight = 22;
inline constexpr int kMenuBarHeight = 22;
inline constexpr int kScreenWidth = 1280;  // the work area the screens size themselves to
inline constexpr int kScreenHeight = 720;

// ---------------------------------------------------------------------------------------------
// Basic types

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Colours travel as the number r + 256 g + 65536 b (a nil value means "the default colour").
constexpr int rgb(int r, int g, int b) {
  return r + 256 * g + 65536 * b;
}

enum class Align { Left, Center, Right };

// ---------------------------------------------------------------------------------------------
// Windows

enum class WindowKind {
  Main,   // the program's main frame; activate() runs the application loop until it closes
  Modal,  // activate() runs a nested loop and returns when the window has closed
};

struct WindowSpec {
  std::string name{};
  WindowKind kind = WindowKind::Modal;
  std::string title{};
  int left = -1;  // -1: centred on the screen
  int top = -1;
  int width = 400;  // outer size, frame and caption included
  int height = 300;
  bool closeBox = true;    // false: no close box (and no system menu)
  bool resizable = false;  // true: controls are rescaled when the window is resized
  std::string fontName{};  // "" : the kit's default font
  int fontSize = 0;        // points; 0: default
  std::string icon{};      // named picture
  int backColor = -1;      // -1: default
};

// Starts the definition of a window; later addControl() calls add to it. A name already in use
// is refused (false, nothing changes).
bool defineWindow(const WindowSpec& spec);
// Ends the definition started by defineWindow().
void endDefine();
// The window being defined ("" when none).
std::string definingWindow();
// Shows the window. A modal window runs a nested loop and the call returns when it has closed;
// the main window runs the application loop. `center` centres the window first. False when the
// window does not exist.
bool activate(const std::string& window, bool center = true);
// Closes and forgets the window without asking its close-request handler.
bool release(const std::string& window);
// Asks the window to close as its close box would (its close-request handler may refuse).
bool requestClose(const std::string& window);
// True while the window is being released (its controls' lost-focus actions stay silent).
bool isReleasing(const std::string& window);

bool windowExists(const std::string& window);
std::vector<std::string> windowNames();  // in creation order
// The active window: the innermost open modal window, else the main window ("" when none).
std::string activeWindow();
std::string mainWindow();

rd::Value getWindowProperty(const std::string& window, const std::string& property);
bool setWindowProperty(const std::string& window, const std::string& property,
                       const rd::Value& value);
// The window's client area (its size less frame and caption).
Rect clientRect(const std::string& window);
// The width in pixels that `text` takes on one line in the window's font ("&" marks not
// counted), so that a screen can make a column or a button as wide as its texts.
int textWidth(const std::string& window, const std::string& text, bool bold = false);

// ---------------------------------------------------------------------------------------------
// Controls

enum class ControlKind {
  Label,
  Image,      // picture scaled into its rectangle
  TextBox,    // one line; maxLength, cue text, password, read-only
  MaskBox,    // character mask: 9 digit, A letter, N letter or digit, X any, ! upper case
  NumberBox,  // numeric picture such as "999,999.99"; reformatted on leaving; right aligned
  DateBox,    // dd-mm-yyyy with the date check on leaving
  ButtonBox,  // text box with one or two side buttons (ButtonClick event, index 1 or 2)
  EditBox,    // multi-line text
  ComboBox,   // drop-down list of `items`
  CheckBox,
  RadioGroup,  // one option per row from `items`; the arrows move along them, choosing
  Button,      // caption with "&" mnemonic, optional picture
  Grid,        // virtual grid: columns, row count and a cell source
  StatusBar,   // numbered items from 1, optional progress item; docked at the bottom
  Tab,         // tab pages from `items`; controls with `parent` = its name go on a page
  ToolBar,     // docked at the top (below a menu bar); buttons added with addToolButton()
  MenuBar,     // the window's menu bar, docked at the top, kMenuBarHeight high; setMenuBar()
  ToolButton,  // a toolbar's button (created by addToolButton)
  Calendar,    // month calendar
  Timer,       // invisible; fires the Timer event every "Interval" ms while "Enabled"
  Canvas,      // custom-painted surface with scroll bars (setPaintHandler)
  Frame,       // a sunken or etched rectangle (group box with `caption`)
};

struct ControlSpec {
  ControlKind kind = ControlKind::Label;
  std::string name{};
  Rect rect{};
  std::string caption{};             // label, button, check box, frame text
  std::string picture{};             // named picture or picture file (image, button)
  std::string mask{};                // MaskBox character mask, NumberBox numeric picture
  int maxLength = 0;                 // text boxes; 0 = no limit
  std::vector<std::string> items{};  // combo items, radio options, tab page captions
  int buttons = 1;                   // ButtonBox side buttons (1 or 2)
  std::string parent{};              // tab control (or frame) holding the control; "" = window
  int page = 0;                      // page of that tab control (1-based)
  bool tabStop = true;
  Align align = Align::Left;  // text alignment of labels and text boxes
  bool scrolls = false;       // Label: a text taller than the label scrolls up and down in it
};

// Adds a control to the window being defined (or, with a window name, to an existing window).
// A name already on the window is refused (false).
bool addControl(const ControlSpec& spec);
bool addControl(const std::string& window, const ControlSpec& spec);

bool controlExists(const std::string& window, const std::string& control);
std::optional<ControlKind> controlKind(const std::string& window, const std::string& control);
// Named controls of the window, in creation order.
std::vector<std::string> controlNames(const std::string& window);

// Value and properties (see the table at the top). Missing window or control: nil / false.
rd::Value getValue(const std::string& window, const std::string& control);
bool setValue(const std::string& window, const std::string& control, const rd::Value& value);
rd::Value getProperty(const std::string& window, const std::string& control,
                      const std::string& property, int index = 0);
bool setProperty(const std::string& window, const std::string& control, const std::string& property,
                 const rd::Value& value, int index = 0);
bool doMethod(const std::string& window, const std::string& control, const std::string& method,
              const std::vector<rd::Value>& args = {});
// Replaces the items of a combo box or radio group (the value goes back to 0).
bool setItems(const std::string& window, const std::string& control,
              const std::vector<std::string>& items);

// An empty control names the window itself.
bool setEnabled(const std::string& window, const std::string& control, bool enabled);
bool isEnabled(const std::string& window, const std::string& control);
// Focus to a control of the window (the window is raised); "" focuses the window itself.
bool setFocus(const std::string& window, const std::string& control = "");
// Name of the control with the focus in the active window, as created ("" when none).
std::string focusedControl();
// True when Tab reaches control `first` of the window before control `second`, going from the
// window's first control; false when either does not exist.
bool tabsBefore(const std::string& window, const std::string& first, const std::string& second);

// ---------------------------------------------------------------------------------------------
// Virtual grids

struct GridColumn {
  std::string title{};
  int width = 100;
  Align align = Align::Left;
};

struct GridCell {
  GridCell() = default;
  GridCell(std::string t) : text(std::move(t)) {}
  GridCell(const char* t) : text(t) {}
  std::string text{};
  std::string picture{};  // named picture drawn in the cell
  int foreColor = -1;     // -1: default
  int backColor = -1;
  bool bold = false;
};

// Rows and columns are 1-based. The source is asked only for the visible cells.
using CellSource = std::function<GridCell(int row, int column)>;

bool setGridColumns(const std::string& window, const std::string& grid,
                    const std::vector<GridColumn>& columns);
bool setGridSource(const std::string& window, const std::string& grid, CellSource source);
// Sets the row count, selects `selected` (0 or out of range: no row), fits every column to its
// title when `fitToHeaders`, and repaints.
bool gridRefresh(const std::string& window, const std::string& grid, int rows, int selected,
                 bool fitToHeaders);
// The text a cell shows (1-based row and column), "" outside the grid's rows and columns.
std::string gridCellText(const std::string& window, const std::string& grid, int row, int column);

// ---------------------------------------------------------------------------------------------
// Status bars, toolbars, tabs

struct StatusItem {
  int width = 0;  // 0: takes the rest of the bar
  std::string text{};
  bool raised = false;  // looks like a button (its Click event carries the item's index)
  std::string picture{};
  bool progress = false;  // a progress bar instead of a text
};
bool setStatusItems(const std::string& window, const std::string& statusBar,
                    const std::vector<StatusItem>& items);

// An item of a drop-down menu: an empty caption is a separator; an item with a submenu opens it.
struct MenuItem {
  std::string caption{};
  std::function<void()> action{};
  std::vector<MenuItem> submenu{};
};
struct ToolButtonSpec {
  std::string name{};  // becomes a control of kind ToolButton (bind its Click)
  std::string caption{};
  std::string picture{};
  int width = 60;
  int height = 60;
  std::vector<MenuItem> menu{};  // not empty: a drop-down button
};
bool addToolButton(const std::string& window, const std::string& toolBar,
                   const ToolButtonSpec& spec);

// Gives a menu bar its menus: each item with a submenu is a menu of the bar, an item without
// one acts from the bar itself. Alt and the letter after "&" in a menu's caption open that menu
// (a window hot key, so it also reaches the bar when the key is sent to a control). The window's
// other controls are laid out below the bar: it takes kMenuBarHeight pixels from the top.
bool setMenuBar(const std::string& window, const std::string& menuBar,
                const std::vector<MenuItem>& menus);

// ---------------------------------------------------------------------------------------------
// Custom-painted surfaces

// Paints the canvas; called whenever it needs repainting, with the painter placed at the
// content's origin (scrolling is already applied).
using PaintHandler = std::function<void(Painter& painter, int width, int height)>;
bool setPaintHandler(const std::string& window, const std::string& canvas, PaintHandler handler);

// ---------------------------------------------------------------------------------------------
// Events

enum class EventKind {
  GotFocus,
  LostFocus,
  Change,        // value changed (by the user or by setValue)
  Click,         // buttons, labels, images, check boxes, grids, status items (index), canvas (x, y)
  DoubleClick,   // grids (index = row), canvas
  Enter,         // Enter pressed in a grid (index = row)
  ButtonClick,   // side button of a ButtonBox (index 1 or 2)
  RowChange,     // grid selection moved (index = new row)
  FirstShow,     // window shown for the first time
  CloseRequest,  // close box, Alt+F4 or requestClose(): set `refuse` to keep the window
  Activate,      // window gained focus
  Deactivate,    // window lost focus
  Timer,
};

struct Event {
  std::string window{};
  std::string control{};  // "" for window events
  EventKind kind = EventKind::Click;
  int index = 0;  // row, item, page or side button, as listed above
  int x = 0;      // canvas clicks
  int y = 0;
  bool refuse = false;  // CloseRequest handlers set it to keep the window open
};

using Handler = std::function<void(Event& event)>;

// Binds the handler (replacing an earlier one of the same kind). `control` "" binds a window
// event. False when the window or control does not exist.
bool bind(const std::string& window, const std::string& control, EventKind kind, Handler handler);
bool unbind(const std::string& window, const std::string& control, EventKind kind);

// ---------------------------------------------------------------------------------------------
// Hot keys and keys
//
// Key names: optional "Ctrl+", "Shift+", "Alt+" followed by Esc, Enter, Tab, Up, Down, Left,
// Right, PgUp, PgDn, Home, End, Del, Ins, F1 .. F12, Num+, Num-, Num*, Num/ (numeric keypad),
// or one character. Compared without regard to case.

// Binds a key of the window (replacing an earlier binding of the same key). A bound key wins
// over the focused control's own handling of it.
bool addHotKey(const std::string& window, const std::string& key, std::function<void()> action);
bool removeHotKey(const std::string& window, const std::string& key);
bool hasHotKey(const std::string& window, const std::string& key);
// Called by a hot key's action: the key then goes on to the focused control as though the window
// had not bound it (a grid keeps the arrows that move between the boxes of its window).
void passKeyOn();
// Sends a key to a control as if typed (Tab / Shift+Tab move the focus, Home moves the caret).
bool sendKey(const std::string& window, const std::string& control, const std::string& key);

// ---------------------------------------------------------------------------------------------
// Behaviour settings (applied once at start-up)

// Spanish (Argentina) for the toolkit's own texts, dates and numbers.
void useSpanishTexts();
// Enter in a text box moves the focus to the next control (default on).
void setEnterMovesFocus(bool on);
// The edit colour of the focused text box (default on, yellow).
void setFocusColour(bool on, int colour = rgb(255, 255, 0));

// The focus colour hooks the kit runs for text boxes (exposed for screens that repaint a box
// themselves): colorGotFocus saves the box's own background colour (unless it already shows the
// edit colour) and paints the edit colour; colorLostFocus puts the saved colour back.
void colorGotFocus(const std::string& window, const std::string& control);
void colorLostFocus(const std::string& window, const std::string& control);

// The default title of message boxes and dialogs.
void setApplicationName(const std::string& name);
std::string applicationName();

// The date check of a date box: true for a text that is empty apart from dashes and blanks, or
// that is a real date written dd-mm-yyyy.
bool isValidDateText(const std::string& text);

// The check of a number box: "" when its picture can show `value`, else what is wrong with it
// ("Número no Válido: no admite valores negativos" for a negative value where the picture has no
// "-", "Número no Válido: el máximo es 999.999,99" for more whole digits than it has).
std::string numberRefusal(double value, const std::string& picture);

// Leaving a date box or a number box runs its check: a refused text beeps, keeps the focus in the
// box and says why ("Fecha no Válida", or the number's refusal) in item 1 of the window's status
// bar. An accepted date empties that item; an accepted number empties it after a refusal of its
// own. A window without a status bar hands both to the box notice, which shows them where that
// window shows its messages (an empty refusal: the box was accepted, the notice may go).
using BoxNotice = std::function<void(const std::string& window, const std::string& control,
                                     const std::string& refusal)>;
void setBoxNotice(BoxNotice notice);

// ---------------------------------------------------------------------------------------------
// Pictures

// True when `name` is a known named picture ("nav_next", "Calendar", "Help16x16", "Excel",
// "Mail", "Alerta", "Info", "Pregunta", ...) or an existing picture file.
bool pictureExists(const std::string& name);

}  // namespace kit

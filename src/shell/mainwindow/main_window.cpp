/*
 * Builds and drives the main window: a left grid of menu groups and a right grid of the chosen
 * group's options, both drawn on request from the shared MainState through cell callbacks.
 * FormPrincipal starts the GUI, takes the real desktop size, runs the settings hook and then
 * buildMainWindow, which registers default openers, completes the menu, resets the state and
 * defines the controls. A row change in the groups grid calls MenuBotones_LlenaGrid, which copies
 * that group's items into state().actions. Enter, double-click or Confirma then calls
 * MenuBotones_Ejecuta, which runs a copy of the picked item through runChecked. Hooks set before
 * the build replace the first-show, settings and exit steps.
 */
#include "shell/mainwindow/main_window.h"
#include "shell/mainwindow/menu_table.h"

#include <filesystem>
#include <system_error>

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "core/app/startup.h"
#include "data/sql/sql.h"
#include "forms/base/form_base.h"
#include "forms/base/forms_ui_host.h"
#include "forms/menu/permissions.h"
#include "kit/gui/gui.h"
#include "kit/screen/screen.h"
#include "kit/shell/shell.h"
#include "shell/help/help_documents.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Process-wide state read by the grid callbacks. groups holds every group after completeMenu,
// actions a copy of the selected group's items, and group its 0-based index. The hooks stay empty
// until a set...Hook call fills them: an empty firstShow falls back to Permisos, an empty
// exitDialog to the yes/no box, and an empty settings hook does nothing.
struct MainState {
  std::vector<MenuGroup> groups;
  std::vector<MenuItem> actions;  // the options shown in "Grid_1"
  int group = 0;
  std::function<void()> firstShow;
  std::function<void()> settings;
  std::function<bool()> exitDialog;
  bool ownerDrawn = true;
};

// A function-local static, so the state is made on first use, before any hook setter or the window
// reaches it.
MainState& state() {
  static MainState s;
  return s;
}

const char* const kMensaje =
    "Presione tecla cursor flecha izquierda y flecha derecha para desplazarse por los paneles de "
    "opciones. Enter ejecutar la opción seleccionada.";

// Returns true when the program may end. A set exit hook decides alone and makes no backup;
// otherwise the user is asked, and only a yes backs up before returning true.
bool exitConfirmed() {
  if (state().exitDialog) return state().exitDialog();
  if (!FormBase().xMsgYesNo("¿ Desea Salir del Aplicativo ?")) return false;
  SQLBACKUP();  // the databases written in this run keep their last good copy
  return true;
}

// Releasing the main window ends the run. The Salir button and Esc use this, while the frame's
// close box goes through CloseRequest instead.
void exitProgram() {
  if (exitConfirmed()) kit::release(kMainWindow);
}

// Cell callback for Grid_0 with 1-based rows: column 1 shows the group's picture and any other
// column its caption. A row outside 1..groups.size() gives an empty cell. Even rows are darker,
// e.g. row 2 gets 230 grey and row 3 gets 245 grey.
kit::GridCell groupCell(int row, int column) {
  const auto& groups = state().groups;
  if (row < 1 || row > static_cast<int>(groups.size())) return {};
  kit::GridCell cell;
  if (column == 1) {
    cell.picture = groupPicture(groups[row - 1].caption);
  } else {
    cell.text = groups[row - 1].caption;
  }
  cell.foreColor = kit::rgb(0, 0, 255);
  cell.backColor = row % 2 == 0 ? kit::rgb(230, 230, 230) : kit::rgb(245, 245, 245);
  return cell;
}

// Uses the same banding for Grid_1 but reads state().actions, which MenuBotones_LlenaGrid replaces
// on each group change. The column is ignored because the grid has a single column.
kit::GridCell optionCell(int row, int) {
  const auto& actions = state().actions;
  if (row < 1 || row > static_cast<int>(actions.size())) return {};
  kit::GridCell cell(actions[row - 1].caption);
  cell.foreColor = kit::rgb(0, 0, 255);
  cell.backColor = row % 2 == 0 ? kit::rgb(230, 230, 230) : kit::rgb(245, 245, 245);
  return cell;
}

// Only an http or https address from videoAddress is opened; anything else gets an information box
// naming the video. The callback captures the address by value so it can still name it when
// reporting a failure.
void openVideo(const std::string& caption) {
  const std::string address = videoAddress(caption);
  if (!kit::isWebAddress(address)) {
    FormBase().xMsgInfo("El video \"" + caption +
                        "\" no tiene una dirección web (http o https) "
                        "configurada.");
    return;
  }
  kit::openWithAssociatedProgram(address, [address](bool opened) {
    if (!opened) FormBase().xMsgStop("No se pudo abrir la dirección:" + oApp().Rcarro + address);
  });
}

// Registers an opener only when none exists yet for the id, so an opener registered before the
// build takes precedence over these defaults.
void registerDefault(const std::string& id, MenuOpener open) {
  if (!hasMenuOption(id)) registerMenuOption(id, std::move(open));
}

void registerDefaultOpeners() {
  registerDefault("Video", openVideo);
  registerDefault("Calculadora", [](const std::string&) { abreCalculadora(); });
  // The calendar only shown, filling the screen in a larger type.
  registerDefault("Calendario", [](const std::string&) {
    FormBase().MuestraCalendario("", "", oApp().cFont, oApp().nFontSize + 8, false);
  });
  registerDefault("ComoEmpezar",
                  [](const std::string&) { abreDocumentoDeAyuda(oApp().cArchComoEmpezar); });
  registerDefault("ManualSoftware",
                  [](const std::string&) { abreDocumentoDeAyuda(oApp().cArchHelp); });
  registerDefault("ManualUtilidades",
                  [](const std::string&) { abreDocumentoDeAyuda(oApp().cArchHelpComun); });
  // Calls the company-selection function when the app holds one; otherwise an information box says
  // the option is not available.
  registerDefault("SelEmp", [](const std::string& caption) {
    if (oApp().bSelEmp) {
      oApp().bSelEmp();
    } else {
      FormBase().xMsgInfo(notAvailableText(caption));
    }
  });
}

// Runs an option after its checks: the user's permission for its point, and an open company for
// an option that needs one.
void runChecked(const MenuItem& item) {
  // The checks run left to right and stop at the first failure, so companyReadyFor is reached only
  // once the user has permission. Headers, separators and items with no action never run.
  if (item.kind == MenuKind::Option && item.action && PermisoDeAcceso(item.permissionPoint()) &&
      companyReadyFor(item)) {
    item.action();
  }
}

// A toolbar button that opens the same window as a menu option, after the same checks.
void runAsMenuOption(const std::string& id) {
  // Searches every group, including the appended Herramientas and Ayuda, for the first item with a
  // matching option id. An id found nowhere does nothing.
  for (const MenuGroup& group : state().groups) {
    for (const MenuItem& item : group.items) {
      if (item.option != id) continue;
      const MenuItem option = item;  // the option may change the menu while it runs
      runChecked(option);
      return;
    }
  }
}

void addToolbar(const std::string& win) {
  AppGral& app = oApp();
  kit::addControl({.kind = kit::ControlKind::ToolBar, .name = "ToolBar"});
  // Each button gets one seventh of the window width less three borders, e.g. width 1024 with
  // border 4 gives (1024-12)/7 = 144.
  const int width = (app.nWidth - 3 * app.wBorder) / 7;
  auto button = [&](const std::string& name, const std::string& caption, const std::string& picture,
                    std::function<void()> action, std::vector<kit::MenuItem> menu = {}) {
    kit::addToolButton(win, "ToolBar",
                       {.name = name,
                        .caption = caption,
                        .picture = picture,
                        .width = width,
                        .height = 60,
                        .menu = std::move(menu)});
    // A button with no action gets no click binding, so the Manual button works only through its
    // drop-down menu.
    if (action) kit::bind(win, name, kit::EventKind::Click, [action](kit::Event&) { action(); });
  };
  button("Salir", app.BtnSalir, app.cIconoSalir, exitProgram);
  // SelCont and Usuario call runMenuOption directly. The SQL and report buttons go through
  // runAsMenuOption, so they get the same permission and company checks as their menu items.
  button("SelCont", app.cTitSelEmp, "SelecEmp",
         [] { runMenuOption("SelEmp", "Selecciona Otra Empresa"); });
  button("Usuario", "&Usuario", "Usuario", [] { runMenuOption("Acceso", "Cambio de Usuario"); });
  button("oBut2", "&Manual", "Help", {},
         {{"&Manual del Aplicativo", [] { abreDocumentoDeAyuda(oApp().cArchHelp); }},
          {"&Utilidades y características comunes a todos los Aplicativos",
           [] { abreDocumentoDeAyuda(oApp().cArchHelpComun); }}});
  button("ConsultaSQL", "Consultas SQL", "Sql", [] { runAsMenuOption("TSql"); });
  button("Reporteador", "Generador de &Reportes", "Print", [] { runAsMenuOption("TReporter"); });
}

void addGrids(const std::string& win) {
  AppGral& app = oApp();
  // Both grids take the window height less 240, starting at y 130 below the toolbar and the
  // message line, with the Confirma button placed right under them.
  const int gridHeight = app.nHeight - 240;
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = "Grid_0", .rect = {5, 130, 200, gridHeight}});
  kit::setGridColumns(win, "Grid_0", {{"", 40}, {"", 155}});
  kit::setProperty(win, "Grid_0", "HeaderVisible", false);
  kit::addControl({.kind = kit::ControlKind::Grid,
                   .name = "Grid_1",
                   .rect = {205, 130, app.nWidth - 225, gridHeight}});
  kit::setGridColumns(win, "Grid_1", {{"Opciones", app.nWidth - 245}});
  for (const char* grid : {"Grid_0", "Grid_1"}) {
    kit::setProperty(win, grid, "FontName", app.cFontBrowse);
    kit::setProperty(win, grid, "FontSize", 14);
    kit::setProperty(win, grid, "GridLines", !app.lNoLines);
    kit::setProperty(win, grid, "VScroll", !app.lNoVScroll);
  }
  kit::setGridSource(win, "Grid_0", groupCell);
  kit::setGridSource(win, "Grid_1", optionCell);
  // The grid reports a 1-based row, so subtracting one gives the group index MenuBotones_LlenaGrid
  // expects.
  kit::bind(win, "Grid_0", kit::EventKind::RowChange,
            [](kit::Event& e) { MenuBotones_LlenaGrid(e.index - 1); });
  kit::bind(win, "Grid_1", kit::EventKind::DoubleClick, [](kit::Event&) { MenuBotones_Ejecuta(); });
  kit::bind(win, "Grid_1", kit::EventKind::Enter, [](kit::Event&) { MenuBotones_Ejecuta(); });

  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Confirma",
                   .rect = {205, 130 + gridHeight, 200, 35},
                   .caption = "&Ir/Ejecutar (Enter)",
                   .picture = "Ok"});
  kit::bind(win, "Confirma", kit::EventKind::Click, [](kit::Event&) { MenuBotones_Ejecuta(); });
  kit::bind(win, "Confirma", kit::EventKind::GotFocus,
            [](kit::Event& e) { kit::setProperty(e.window, "Confirma", "FontBold", true); });
  kit::bind(win, "Confirma", kit::EventKind::LostFocus,
            [](kit::Event& e) { kit::setProperty(e.window, "Confirma", "FontBold", false); });
}

void showWorkingFolder(const std::string& win) {
  // Writes the working folder into the status bar's first item. It runs after the first show and
  // again on every activation.
  KXSETPROPERTY(win, "StatusBar", "Item", Value(1),
                Value("Trabajando con la carpeta: " + oApp().Path));
}

void bindWindowEvents(const std::string& win) {
  // Runs when the window first appears: the first-show hook if one is set, otherwise only
  // Permisos. The status text is written only if the window still exists afterwards.
  kit::bind(win, "", kit::EventKind::FirstShow, [win](kit::Event&) {
    if (state().firstShow) {
      state().firstShow();
    } else {
      Permisos();
    }
    // The databases opened meanwhile left their progress texts in the status bar.
    if (kit::windowExists(win)) showWorkingFolder(win);
  });
  kit::bind(win, "", kit::EventKind::Activate, [win](kit::Event&) {
    // Controls are disabled on Deactivate and re-enabled here, so the menu takes input only while
    // the main window is the active one.
    FORMENABLEALLCONTROLS(win);
    showWorkingFolder(win);
  });
  kit::bind(win, "", kit::EventKind::Deactivate,
            [win](kit::Event&) { FORMDISABLEALLCONTROLS(win); });
  // Closing from the window frame asks the same question as Esc and Salir; refuse keeps the window
  // open when the answer is no.
  kit::bind(win, "", kit::EventKind::CloseRequest,
            [](kit::Event& e) { e.refuse = !exitConfirmed(); });
  kit::addHotKey(win, "Esc", exitProgram);
  // The program's own calculator; the menu option "Calculadora" starts the desktop's.
  bindCalculatorKeys(
      win, [] { FormBase().Calculadora(); }, /*lF11=*/false);
  // Left and Right move the focus between the two grids, matching the instructions in kMensaje.
  kit::addHotKey(win, "Left", [win] { kit::setFocus(win, "Grid_0"); });
  kit::addHotKey(win, "Right", [win] { kit::setFocus(win, "Grid_1"); });
}

}  // namespace

// Every word is tested in order and the last match wins, with "Sql" as the default. For example,
// "Ayuda de Reportes" contains both "Ayuda" and "Reporte" and gets "Print".
std::string groupPicture(const std::string& caption) {
  std::string picture = "Sql";
  const std::pair<const char*, const char*> kTests[] = {
      {"Importar", "Importar"}, {"Exportar", "Excel"}, {"Herramientas", "Herramientas"},
      {"Ayuda", "Help"},        {"Tutorial", "Help"},  {"Reporte", "Print"},
      {"Empresa", "SelecEmp"},
  };
  for (const auto& [word, pic] : kTests) {
    if (caption.find(word) != std::string::npos) picture = pic;
  }
  return picture;
}

const std::vector<MenuGroup>& mainMenuGroups() {
  return state().groups;
}

// Order matters here. The openers and the full menu are set up before the state is reset,
// permissions are cleared and then refilled by LlenaPermisos for every group, and Grid_0 is
// refreshed and group 0 loaded only after endDefine.
void buildMainWindow(std::vector<MenuGroup> groups) {
  AppGral& app = oApp();
  registerDefaultOpeners();
  // Appends the common videos to Tutoriales and adds Herramientas and Ayuda. The Ayuda item ¿Como
  // Empezar? is added only when its file name is set.
  completeMenu(groups, !app.cArchComoEmpezar.empty());
  MainState& st = state();
  st.groups = std::move(groups);
  st.actions.clear();
  st.group = 0;
  app.aPermisos.clear();
  // Clearing lValidando lets the first MenuBotones_LlenaGrid below run even if an earlier build
  // left it set.
  app.lValidando = false;

  const std::string win = kMainWindow;
  kit::WindowSpec spec;
  spec.name = win;
  spec.kind = kit::WindowKind::Main;
  spec.title = app.NombreAplicacion;
  spec.width = app.nWidth;
  spec.height = app.nHeight;
  spec.resizable = true;
  spec.fontName = app.cFont;
  spec.fontSize = app.nFontSize;
  spec.icon = "Default";
  // If the window cannot be defined, the build stops here with the state already filled but no
  // controls added.
  if (!kit::defineWindow(spec)) return;
  bindWindowEvents(win);
  kit::addControl({.kind = kit::ControlKind::StatusBar, .name = "StatusBar"});
  kit::setStatusItems(win, "StatusBar",
                      {{.width = 0}, {.width = 220}, {.width = 150}, {.width = 80}});
  addToolbar(win);

  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Mensajes",
                   .rect = {5, 65, app.nWidth - 25, 60},
                   .caption = kMensaje});
  kit::setProperty(win, "L_Mensajes", "FontName", app.cFontMensajes);
  kit::setProperty(win, "L_Mensajes", "FontSize", app.nFontSizeMensajes);
  kit::setProperty(win, "L_Mensajes", "WordWrap", true);
  kit::setProperty(win, "L_Mensajes", "ForeColor", kit::rgb(255, 255, 255));
  const auto& c = app.aBkColorMsg;
  // The message line's background is set only when the colour setting has at least three
  // components; otherwise the default stays.
  if (c.size() >= 3) kit::setProperty(win, "L_Mensajes", "BackColor", kit::rgb(c[0], c[1], c[2]));

  for (const MenuGroup& g : st.groups) LlenaPermisos(g.caption, g.items);
  addGrids(win);
  kit::endDefine();
  // Grid_0 is told it has exactly one row per group. LlenaGrid(0) then fills Grid_1 with the first
  // group.
  kit::gridRefresh(win, "Grid_0", static_cast<int>(st.groups.size()), 1, false);
  MenuBotones_LlenaGrid(0);
  kit::doMethod(win, "", "Center");
}

bool FormPrincipal(std::vector<MenuGroup> groups) {
  kit::startGui();
  // The sizes taken before the GUI started were a guess: take the real work area now.
  AppGral& app = oApp();
  setDesktopWorkAreaProvider(kit::desktopWorkArea);
  // The real work-area size replaces the earlier values. nWidth800 and nHeight600 are overwritten
  // only on screens no wider than 800 or no taller than 600.
  app.nWidth = GETDESKTOPREALWIDTH();
  app.nHeight = GETDESKTOPREALHEIGHT();
  if (app.nWidth <= 800) app.nWidth800 = app.nWidth;
  if (app.nHeight <= 600) app.nHeight600 = app.nHeight;
  // File and colour dialogs come from the toolkit; message boxes are the program's own, the
  // second-copy refusal of SETEOSGUI included.
  kit::installToolkitDialogs();
  kit::setApplicationName(app.NombreAplicacion);
  // ownBoxes is a local that stays alive for the rest of FormPrincipal, covering SETEOSGUI, the
  // settings hook, the build and the activation.
  FormsUiHost ownBoxes;
  SETEOSGUI();
  // The settings hook runs before the build because the window takes its size and fonts from oApp.
  if (state().settings) state().settings();
  buildMainWindow(std::move(groups));
  kit::activate(kMainWindow, true);
  return true;
}

void MenuBotones_LlenaGrid(int groupIndex) {
  AppGral& app = oApp();
  MainState& st = state();
  // lValidando blocks re-entry: a refill asked for while one is running returns at once.
  if (app.lValidando) return;
  // An out-of-range index is ignored, such as -1 from a row change to row 0.
  if (groupIndex < 0 || groupIndex >= static_cast<int>(st.groups.size())) return;
  app.lValidando = true;
  st.group = groupIndex;
  const MenuGroup& group = st.groups[groupIndex];
  // actions is a copy of the group's items. aAcciones mirrors it as caption and permission-point
  // pairs, rebuilt on every refill.
  st.actions = group.items;
  app.aAcciones.clear();
  for (const MenuItem& item : st.actions) {
    app.aAcciones.push_back({Value(item.caption), Value(item.permissionPoint())});
  }
  kit::setProperty(kMainWindow, "Grid_1", "ColumnTitle", "Opciones del Menú: " + group.caption, 1);
  kit::gridRefresh(kMainWindow, "Grid_1", static_cast<int>(st.actions.size()), 1, false);
  app.lValidando = false;
}

void MenuBotones_Ejecuta() {
  // The grid's value is taken as the selected 1-based row; a row outside 1..actions.size() runs
  // nothing.
  const int row = static_cast<int>(kit::getValue(kMainWindow, "Grid_1").number());
  // LIBERAMEMORIA runs both before and after, whether or not an option ran.
  LIBERAMEMORIA();
  const auto& actions = state().actions;
  if (row >= 1 && row <= static_cast<int>(actions.size())) {
    const MenuItem item = actions[row - 1];  // the option may change the menu while it runs
    runChecked(item);
  }
  LIBERAMEMORIA();
}

void setFirstShowHook(std::function<void()> hook) {
  state().firstShow = std::move(hook);
}
void setSettingsHook(std::function<void()> hook) {
  state().settings = std::move(hook);
}
void setExitDialogHook(std::function<bool()> hook) {
  state().exitDialog = std::move(hook);
}
void setOwnerDrawnMenus(bool on) {
  state().ownerDrawn = on;
}

void SetMenuTheme() {
  const int style = oApp().nEstiloMenu;
  const bool ownerDrawn = state().ownerDrawn;
  // Styles above 1 need owner-drawn menus. The message shows only when the style and the start-up
  // mode disagree, e.g. style 2 with ownerDrawn false, or style 1 with ownerDrawn true.
  if ((style > 1 && !ownerDrawn) || (style <= 1 && ownerDrawn)) {
    FormBase().xMsgInfo("Debe Salir de la Aplicación" + oApp().Rcarro +
                        "Para que los cambios tengan efecto");
  }
}

std::string findDesktopCalculator() {
  std::error_code ec;
  // current_path takes an error code so that a failure does not throw. The current folder and the
  // data root are passed along with the candidate programs, which are listed in the order they are
  // tried.
  const std::string cwd = fs::current_path(ec).string();
  return kit::findProgramInPath(
      {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"},
      {cwd, oApp().PathRaiz});
}

void abreCalculadora() {
  const std::string program = findDesktopCalculator();
  if (program.empty()) {
    FormBase().xMsgInfo("No hay una calculadora de escritorio instalada en este equipo." +
                        oApp().Rcarro +
                        "Instale una (por ejemplo gnome-calculator, kcalc o galculator) para "
                        "usar esta opción.");
    return;
  }
  // A failed start shows the program's path in a stop box; a successful start shows nothing.
  if (!kit::startDetached(program, {})) {
    FormBase().xMsgStop("No se pudo iniciar la calculadora:" + oApp().Rcarro + program);
  }
}

void installMainWindow() {
  // The hook builds the menu anew from menuGroups() each time the start-up step runs it.
  setFormPrincipalHook([] { return FormPrincipal(menuGroups()); });
}

}  // namespace rd

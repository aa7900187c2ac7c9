/*
 * Builds and runs the modal company chooser: three tab pages whose grids show the companies of
 * oApp().TablaArchivos by type, a toolbar for exit, login, order, opening, a new company and help,
 * and four archive buttons. A file-wide ChooserState keeps, for each grid, the 1-based list
 * positions of its rows, which the grid cells and selectedCompanyPosition read back.
 * SELECCIONAEMPRESA records the open company, points the working folder at the data root and
 * reloads the list when needed. It then either opens the first company or shows the window.
 * SELECCIONAUNAEMPRESA counts each company it opens; when a chooser run ends with none opened, the
 * company open before is kept.
 */
#include "shell/companies/company_chooser.h"

#include <vector>

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "core/app/program_end.h"
#include "core/settings/app_settings.h"
#include "forms/base/form_base.h"
#include "forms/menu/menu.h"
#include "kit/gui/gui.h"
#include "shell/companies/backups.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "shell/help/help_documents.h"
#include "value/text_case.h"

namespace rd {
namespace {

// Shared by every handler of the chooser through state(); its positions are rebuilt by
// SELECCIONAEMPRESA_LLENA_GRID each time the list is sorted or refilled.
struct ChooserState {
  std::vector<int> positions[3];  // company positions shown by Grid_1..3, by grid row
  ChooserHooks hooks;
  int openings = 0;  // companies opened through the chooser in this run
};

ChooserState& state() {
  static ChooserState s;
  return s;
}

// Maps a company type to a grid index, so types 0, 1 and unknown ones all share Grid_1 with type
// 1.
int gridIndex(int type) {
  return type == 2 ? 1 : type == 3 ? 2 : 0;
}

// Grid rows are 1-based: row 2 of grid 0 reads positions[0][1], itself a 1-based list position,
// hence the second subtraction. Rows outside the grid give an empty cell; column 1 is the CUIT and
// any other column the name.
kit::GridCell cell(int grid, int row, int column) {
  const auto& positions = state().positions[grid];
  if (row < 1 || row > static_cast<int>(positions.size())) return {};
  const auto& company = oApp().TablaArchivos[positions[row - 1] - 1];
  return kit::GridCell(company[column == 1 ? kEmpCuit : kEmpNombre].text());
}

void setChooserEnabled(bool on) {
  if (!kit::windowExists(kChooserWindow)) return;
  if (on)
    FORMENABLEALLCONTROLS(kChooserWindow);
  else
    FORMDISABLEALLCONTROLS(kChooserWindow);
}

// Runs one of the four archive buttons with the chooser's controls disabled.
void whileDisabled(const std::function<void()>& action) {
  setChooserEnabled(false);
  action();
  // When the action ended the program, the controls stay disabled so nothing else can be started.
  if (!programEnding()) setChooserEnabled(true);
}

// The order in use is ticked in the "Orden" drop-down; an order of neither kind ticks none.
void tickOrder() {
  const int order = oApp().nOrdenEmpresas;
  // Only items 1 and 2 exist, so an order of 1 ticks "C.U.I.T.", 2 ticks "Nombre", and any other
  // value unticks both.
  for (int item = 1; item <= 2; ++item)
    kit::setProperty(kChooserWindow, "Orden", "MenuChecked", item == order, item);
}

std::string companyCount() {
  const int count = static_cast<int>(oApp().TablaArchivos.size());
  // With 3 rows this gives "3 Empresas"; only a count above one takes the plural.
  return std::to_string(count) + " Empresa" + (count > 1 ? "s" : "");
}

// The grids show the companies of the list in its order, and the count says how many.
void showCompanies() {
  AppGral& app = oApp();
  SELECCIONAEMPRESA_ORDENA(app.nOrdenEmpresas);
  tickOrder();
  // SELECCIONAEMPRESA_ORDENA returns at once on an empty list, so the grids are filled here to
  // clear the positions and show zero rows.
  if (app.TablaArchivos.empty()) SELECCIONAEMPRESA_LLENA_GRID();
  KXSETPROPERTY(kChooserWindow, "StatusBar", "Item", Value(3), Value(companyCount()));
}

// The toolbar's buttons share its width: seven of them, or six while "Nueva Empresa" is hidden.
int toolButtonWidth() {
  const AppGral& app = oApp();
  // With nWidth 800 and wBorder 4, seven buttons get (800 - 10) / 7 = 112 pixels each, and six get
  // 131.
  return static_cast<int>((app.nWidth - 2.5 * app.wBorder) / (app.lNoCreaEmp ? 6 : 7));
}

// The chooser shows the logged-in user the companies he may open, and "Nueva Empresa" only when
// he may create companies.
void showCompaniesOfUser() {
  showCompanies();
  kit::setProperty(kChooserWindow, "AltaEmp", "Visible", !oApp().lNoCreaEmp);
  // The width is set again after each login because lNoCreaEmp, and with it the number of visible
  // buttons, may have changed.
  for (const std::string& control : kit::controlNames(kChooserWindow))
    if (kit::controlKind(kChooserWindow, control) == kit::ControlKind::ToolButton)
      kit::setProperty(kChooserWindow, control, "Width", toolButtonWidth());
}

void buildChooser() {
  AppGral& app = oApp();
  const std::string win = kChooserWindow;
  const std::string caption =
      app.NombreAplicacion + ". Versión: " + app.cVersion() + ". " + app.cTitSelEmp2;
  kit::defineWindow({.name = win,
                     .kind = kit::WindowKind::Modal,
                     .title = caption,
                     .width = app.nWidth,
                     .height = app.nHeight,
                     .fontName = app.cFont,
                     .fontSize = app.nFontSize});
  // F1 to F3 switch directly to tab pages 1 to 3.
  for (int page = 1; page <= 3; ++page) {
    // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    kit::addHotKey(win, "F" + std::to_string(page),
                   [page] { kit::setValue(kChooserWindow, "Tab_1", page); });
#pragma GCC diagnostic pop
  }
  bindCalculatorKeys(win, [] { FormBase().Calculadora(); });
  kit::addControl({.kind = kit::ControlKind::StatusBar, .name = "StatusBar"});
  // The third status item holds the company count, the same item that showCompanies later
  // rewrites.
  kit::setStatusItems(win, "StatusBar",
                      {{.width = 0, .text = app.PathRaiz},
                       {.width = 170, .progress = true},
                       {.width = 200, .text = companyCount()}});
  kit::addControl({.kind = kit::ControlKind::ToolBar, .name = "TOOLBAR_1"});
  const int width = toolButtonWidth();
  auto button = [&](const std::string& name, const std::string& text, const std::string& picture,
                    std::function<void()> action, std::vector<kit::MenuItem> menu = {}) {
    kit::addToolButton(win, "TOOLBAR_1",
                       {.name = name,
                        .caption = text,
                        .picture = picture,
                        .width = width,
                        .height = 60,
                        .menu = std::move(menu)});
    if (action) kit::bind(win, name, kit::EventKind::Click, [action](kit::Event&) { action(); });
  };
  button("Salir", "&Salir", app.cIconoSalir, [] {
    // Without an exit dialog hook, "Salir" does nothing; the program ends only when the dialog
    // returns true.
    if (state().hooks.exitDialog && state().hooks.exitDialog()) endProgram();
  });
  button("Usuario", "&Usuario", "Usuario", [] {
    if (!state().hooks.login) return;
    state().hooks.login();
    // The login may have ended the program or closed the chooser; otherwise the list is reloaded
    // for the user now logged in, whose companies may differ.
    if (programEnding() || !kit::windowExists(kChooserWindow)) return;
    CARGA_TABLAARCHIVOS();
    showCompaniesOfUser();
  });
  // "Orden" has no click action of its own; ordering happens only through its two menu items, by
  // CUIT (1) or by name (2).
  button("Orden", "&Orden", "Orden", {},
         {{"C.U.I.T.", [] { SELECCIONAEMPRESA_ORDENA(1); }},
          {"Nombre", [] { SELECCIONAEMPRESA_ORDENA(2); }}});
  button("Selecc", "Se&lecciona", "Ok", [] { SELECCIONAUNAEMPRESA(); });
  // Shown only to the users who may create companies (showCompaniesOfUser), also to one who logs
  // in from the chooser.
  button("AltaEmp", app.cTitAltaEmp, "NuevaEmp", [] {
    // The button is also hidden, but this check still stops it from running for a user who may not
    // create companies.
    if (oApp().lNoCreaEmp) return;  // hidden from him
    if (oApp().bParam)
      oApp().bParam();
    else
      FormBase().xMsgInfo("La creación de empresas no está disponible todavía.");
  });
  std::vector<kit::MenuItem> manual;
  // The "¿Como Empezar?" item appears only when that help document is configured.
  if (!app.cArchComoEmpezar.empty())
    manual.push_back({"¿Como Empezar?", [] { abreDocumentoDeAyuda(oApp().cArchComoEmpezar); }});
  manual.push_back({"&Manual del Aplicativo", [] { abreDocumentoDeAyuda(oApp().cArchHelp); }});
  manual.push_back({"&Utilidades y características comunes a todos los Aplicativos",
                    [] { abreDocumentoDeAyuda(oApp().cArchHelpComun); }});
  button("oBut2", "&Manual", "Help", {}, std::move(manual));
  button("Video", "Video Tutorial", "Help", [] {
    MUESTRAVIDEO(videoAddress(
        "Organización de Empresas en solapas: Activas, No Activas, Empresas de Ejemplo"));
  });

  const std::string br = app.Rcarro;
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Mensajes",
                   .rect = {5, 66, app.nWidth - 25, 80},
                   .caption = app.NombreAplicacion + ". Versión: " + app.cVersion() + br +
                              app.cTitSelEmp2 + br + "Ultima Utilizada:" + app.TituloAplicacion});
  kit::setProperty(win, "L_Mensajes", "FontName", app.cFontMensajes);
  kit::setProperty(win, "L_Mensajes", "FontSize", app.nFontSizeMensajes + 2);
  kit::setProperty(win, "L_Mensajes", "ForeColor", kit::rgb(255, 255, 255));
  kit::setProperty(win, "L_Mensajes", "BackColor",
                   kit::rgb(app.aBkColorMsg.at(0), app.aBkColorMsg.at(1), app.aBkColorMsg.at(2)));

  // Leaves room for the 50-pixel archive buttons and a 10-pixel margin above the status bar. With
  // nHeight 600, hTitle 30 and a 22-pixel status bar, buttonsTop is 488.
  const int buttonsTop = app.nHeight - app.hTitle - kit::kStatusBarHeight - 50 - 10;
  // The tab starts at 151, below the message label (66 + 80); 25 more pixels are kept free above
  // the buttons, so the example gives 488 - 176 = 312.
  const int tabHeight = buttonsTop - 25 - 151;
  kit::addControl({.kind = kit::ControlKind::Tab,
                   .name = "Tab_1",
                   .rect = {5, 151, app.nWidth - 5 - 2 * app.wBorder, tabHeight},
                   .items = {"[F1] &1." + app.cTitSolapa1Emp, "[F2] &2." + app.cTitSolapa2Emp,
                             "[F3] &3." + app.cTitSolapa3Emp}});
  const char* pictures[3] = {"SelecEmp", "BorraEmp", "Sql"};
  for (int page = 1; page <= 3; ++page) {
    kit::setProperty(win, "Tab_1", "PageImage", pictures[page - 1], page);
    // Page 1 holds Grid_1, 2 Grid_2 and 3 Grid_3, and each grid reads from positions[page - 1].
    const std::string grid = SELECCIONAEMPRESA_CGRID(page);
    kit::addControl({.kind = kit::ControlKind::Grid,
                     .name = grid,
                     .rect = {5, 5, app.nWidth - 30, tabHeight - 40},
                     .parent = "Tab_1",
                     .page = page});
    kit::setGridColumns(win, grid, {{app.cTitCuit, 140}, {app.cTitEmpresa, app.nWidth - 190}});
    kit::setProperty(win, grid, "FontName", app.cFontBrowse);
    kit::setProperty(win, grid, "FontSize", 12);
    kit::setGridSource(win, grid,
                       [page](int row, int column) { return cell(page - 1, row, column); });
    // Double-click and Enter both open the selected company, the same as the "Se&lecciona" toolbar
    // button.
    auto open = [](kit::Event&) { SELECCIONAUNAEMPRESA(); };
    kit::bind(win, grid, kit::EventKind::DoubleClick, open);
    kit::bind(win, grid, kit::EventKind::Enter, open);
  }
  // The four archive buttons split the inner width evenly, side by side.
  const int quarter = (app.nWidth - 2 * app.wBorder - 10) / 4;
  struct Btn {
    const char* name;
    const char* caption;
    std::function<void()> action;
  } archive[] = {
      {"Seguridad", "Copia de Seguridad", [] { SELECCIONAEMPRESA_RESPALDAARCHIVOS(); }},
      {"PreparaEnvio", "Comprime Empresa para envío", [] { KX_COMPRIMEEMPRESA(false); }},
      {"PreparaEnvio2", "Comprime Empresa: Soporte Técnico", [] { KX_COMPRIMEEMPRESA(true); }},
      {"Descomprime", "Descomprime Empresa", [] { KX_DESCOMPRIMEEMPRESA(); }},
  };
  for (int i = 0; i < 4; ++i) {
    kit::addControl({.kind = kit::ControlKind::Button,
                     .name = archive[i].name,
                     .rect = {5 + i * quarter, buttonsTop, quarter, 50},
                     .caption = archive[i].caption,
                     .picture = "Comprime"});
    // The action is copied out of the local array because the click handler outlives buildChooser.
    auto action = archive[i].action;
    kit::bind(win, archive[i].name, kit::EventKind::Click,
              [action](kit::Event&) { whileDisabled(action); });
  }
  kit::endDefine();
}

}  // namespace

// A function-local static holds the registered window, so it exists before any setter runs.
std::function<void()>& newCompanyWindowSlot() {
  static std::function<void()> window;
  return window;
}

void setNewCompanyWindow(std::function<void()> window) {
  newCompanyWindowSlot() = std::move(window);
}

const std::function<void()>& newCompanyWindow() {
  return newCompanyWindowSlot();
}

void setChooserHooks(ChooserHooks hooks) {
  state().hooks = std::move(hooks);
}

std::string SELECCIONAEMPRESA_CGRID(int type) {
  return type == 2 ? "Grid_2" : type == 3 ? "Grid_3" : "Grid_1";
}

int selectedCompanyPosition() {
  if (!kit::windowExists(kChooserWindow)) return 0;
  const int page = static_cast<int>(kit::getValue(kChooserWindow, "Tab_1").number());
  // A page value outside 1..3 falls back to Grid_1.
  const int grid = page >= 1 && page <= 3 ? page - 1 : 0;
  const int row =
      static_cast<int>(kit::getValue(kChooserWindow, SELECCIONAEMPRESA_CGRID(grid + 1)).number());
  const auto& positions = state().positions[grid];
  return row >= 1 && row <= static_cast<int>(positions.size()) ? positions[row - 1] : 0;
}

void SELECCIONAEMPRESA_LLENA_GRID() {
  AppGral& app = oApp();
  // The positions are rebuilt from scratch, so every list row lands in exactly one grid.
  for (auto& p : state().positions) p.clear();
  int lastGrid = -1, lastRow = 0;
  for (std::size_t i = 0; i < app.TablaArchivos.size(); ++i) {
    const auto& row = app.TablaArchivos[i];
    const int grid = gridIndex(static_cast<int>(row[kEmpTipo].number()));
    state().positions[grid].push_back(static_cast<int>(i) + 1);
    const std::string folder = app.PathRaiz + row[kEmpCarpeta].text() + "/";
    // Ultimo holds a path as PathRaiz + folder + "/", compared ignoring ASCII case. The first
    // match wins: with types [1, 2, 1] and the third row matching, positions[0] is {1, 3}, so
    // lastGrid is 0 and lastRow is 2.
    if (lastGrid < 0 && asciiLower(folder) == asciiLower(app.Ultimo)) {
      lastGrid = grid;
      lastRow = static_cast<int>(state().positions[grid].size());
    }
  }
  // When no folder matches the one used last, the first company of the list is selected, in
  // whatever grid its type puts it.
  if (lastGrid < 0 && !app.TablaArchivos.empty()) {
    lastGrid = gridIndex(static_cast<int>(app.TablaArchivos.front()[kEmpTipo].number()));
    lastRow = 1;
  }
  for (int g = 0; g < 3; ++g) {
    const int rows = static_cast<int>(state().positions[g].size());
    // Each grid selects the remembered row if it is the last-used grid; otherwise it selects row
    // 1, or row 0 when it is empty.
    kit::gridRefresh(kChooserWindow, SELECCIONAEMPRESA_CGRID(g + 1), rows,
                     g == lastGrid ? lastRow : (rows ? 1 : 0), false);
  }
  if (lastGrid >= 0) {
    kit::setValue(kChooserWindow, "Tab_1", lastGrid + 1);
    kit::setFocus(kChooserWindow, SELECCIONAEMPRESA_CGRID(lastGrid + 1));
  }
}

void SELECCIONAEMPRESA_ORDENA(int order) {
  // Zero keeps the current order; a non-empty list then has ordenaEmpresas store the order in the
  // data root's settings before the grids are refilled.
  if (order == 0) order = oApp().nOrdenEmpresas;
  if (oApp().TablaArchivos.empty()) return;
  ordenaEmpresas(order);
  tickOrder();
  SELECCIONAEMPRESA_LLENA_GRID();
}

bool SELECCIONAUNAEMPRESA(bool automatic) {
  // An automatic run takes the first company of the list, and an empty list gives 0.
  const int position =
      automatic ? (oApp().TablaArchivos.empty() ? 0 : 1) : selectedCompanyPosition();
  if (position == 0) {
    FormBase().xMsgStop("No ha seleccionado una Empresa");
    return false;
  }
  // The chooser stays disabled while the company opens, so no second opening can start from it.
  if (!automatic) setChooserEnabled(false);
  const bool opened = abreEmpresa(position, automatic);
  // If the opening ended the program, the chooser is neither re-enabled nor released.
  if (programEnding()) return false;
  if (!opened) {
    if (!automatic) setChooserEnabled(true);
    return false;
  }
  ++state().openings;
  // The chooser window is released only after a successful interactive opening; a failed one
  // leaves it open for another choice.
  if (!automatic) kit::release(kChooserWindow);
  return true;
}

void SELECCIONAEMPRESA(bool automatic) {
  AppGral& app = oApp();
  // Until another company is opened, the one open now stays open; only the working folder is the
  // data root while the chooser is shown.
  const OpenCompany before = openCompany();
  // The count taken here tells, after the chooser, whether any company was opened during this run.
  const int openings = state().openings;
  app.nConteo = 0;
  app.Path = app.PathRaiz;
  RELEASEALLWINDOWSEXCEPTMAIN();
  // The list is reloaded when it is empty or was built for a user other than the one logged in
  // now.
  if (app.TablaArchivos.empty() || companyListUser() != app.n_CodUsu) CARGA_TABLAARCHIVOS();
  APPSETEOSCOMUNES();
  if (automatic) {
    SELECCIONAUNAEMPRESA(true);
  } else {
    buildChooser();
    showCompaniesOfUser();
    kit::activate(kChooserWindow);
  }
  // When no company was opened, the previous company's path, title and settings are put back, or
  // it is closed if the user has lost access to it.
  if (state().openings == openings && !programEnding()) keepOpenCompany(before);
}

}  // namespace rd

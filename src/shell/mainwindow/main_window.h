#pragma once

// The main window "Form_Principal": the menu groups on the left ("Grid_0"), the options of the
// chosen group on the right ("Grid_1"), the button "Confirma" that runs the chosen option, a
// toolbar, a message line and a status bar. Every option opens modal over it after its
// permission check.

#include <functional>
#include <string>
#include <vector>

#include "forms/menu/menu.h"

namespace rd {

inline constexpr const char* kMainWindow = "Form_Principal";

// Builds the main window over the menu groups (adding the common videos, "Herramientas" and
// "Ayuda") and runs its loop; returns when the program ends.
bool FormPrincipal(std::vector<MenuGroup> groups);

// Builds and shows the main window without running its loop (tests, screenshots): the window
// exists until it is released.
void buildMainWindow(std::vector<MenuGroup> groups);

// Refills the options grid with the items of the group at `groupIndex` (0-based), and titles its
// column "Opciones del Menú: " + the group's caption. A refill asked for while one runs is
// ignored.
void MenuBotones_LlenaGrid(int groupIndex);

// Runs the option selected in the options grid after its permission check; an option that needs
// a company runs only while one is open. Headers and separators do nothing.
void MenuBotones_Ejecuta();

// The groups shown by the main window (empty before it is built).
const std::vector<MenuGroup>& mainMenuGroups();

// Picture of a group in the groups grid, chosen by its caption.
std::string groupPicture(const std::string& caption);

// Hooks for the steps that belong to other modules. The first show runs the login, the
// tutorials list and the company selection, then Permisos (the default runs Permisos only).
// The exit dialog answers whether the program may end (the default asks
// "¿ Desea Salir del Aplicativo ?" and, confirmed, backs up the databases written).
void setFirstShowHook(std::function<void()> hook);
// Reads the settings files and builds the data dictionary before the window is built (the
// window takes its size and fonts from the settings); nothing by default.
void setSettingsHook(std::function<void()> hook);
void setExitDialogHook(std::function<bool()> hook);

// Applies the menu style nEstiloMenu. The drop-down menus keep the platform's look; when the
// style asks for the other drawing mode than the one chosen at start-up, the user is told to
// restart the program.
void SetMenuTheme();
// The drawing mode of the drop-down menus, chosen once at start-up (style above 1).
void setOwnerDrawnMenus(bool on);

// The desktop calculator: the first of the known calculator programs found in an absolute
// folder of PATH (never the data root or the current folder), started without a shell. With
// none installed an information box says so.
void abreCalculadora();
// The program that abreCalculadora would start, or "" when none is installed.
std::string findDesktopCalculator();

// Installs the main window as the start-up's FormPrincipal step, with the program's own
// message boxes and the default openers of the options this module serves.
void installMainWindow();

}  // namespace rd

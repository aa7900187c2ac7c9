#pragma once

namespace rd {

// Installs the shell: the application object's callbacks (company selection, company settings,
// zip backup), the main window's first-show steps (login, tutorials, company selection, then
// the user's permissions), its exit dialog, the settings reader run before the main window is
// built, and the menu options of this module ("Acceso", "AcercaDe", the log viewers).
void installShell();

}  // namespace rd

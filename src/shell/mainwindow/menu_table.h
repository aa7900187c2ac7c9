#pragma once

// The program's menu: the eleven groups with every option, and the groups the main window adds.

#include <vector>

#include "forms/menu/menu.h"

namespace rd {

// The eleven groups the start procedure builds, with every option of the program.
std::vector<MenuGroup> menuGroups();
// "Herramientas" and "Ayuda", appended by the main window.
MenuGroup herramientasGroup();
MenuGroup ayudaGroup(bool withComoEmpezar);
// The header and the eight common video entries appended to "Tutoriales".
std::vector<MenuItem> commonVideoItems();

// Appends the common videos (to a group captioned "Tutoriales"), then "Herramientas" and
// "Ayuda", as the main window does before it shows the groups. "¿Como Empezar?" is in "Ayuda"
// only when the program has a getting-started document.
void completeMenu(std::vector<MenuGroup>& groups, bool withComoEmpezar);

}  // namespace rd

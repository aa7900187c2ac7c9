#pragma once

// The "Ayuda" group: the log and change-log viewers and the about box; and the tutorials list
// shown at start-up.

#include <vector>

#include "forms/menu/menu.h"

namespace rd {

// Each opens its file with the associated program, or says that there is none.
void MuestraErrorLog();
void MuestraErroresGlobal();
void MuestraErrorLogSQL();
void MuestraErrorLogSQLGlobal();
void MuestraRegistroDeCambios();
void MuestraRegistroDeCambiosComunes();

// The about box "Acerca del Sistema...".
void AcercaDelSistema();

// The tutorials list over the items of the last group whose caption contains "Tutorial"; the
// tick stores [Seteos] Tutorial of the data root's settings. True.
bool Tutoriales(const std::vector<MenuGroup>& groups);

inline constexpr const char* kTutorialsWindow = "Form_Tutoriales";

}  // namespace rd

/*
 * Binds five menu option names to actions. Each action ignores its string argument and builds a
 * fresh export object and calls New on it, or shows the concept list.
 */
#include "exports/afipmenu/afip_menu.h"

#include "exports/afipmenu/conceptos_afip_view.h"
#include "exports/libdig/sj_lib_dig.h"
#include "exports/misim/sj11.h"
#include "exports/sicore/sj_con_afip.h"
#include "exports/sicore/sj_sicore.h"
#include "forms/menu/menu.h"

namespace rd {

void installAfipExports() {
  registerMenuOption("SjLibDig", [](const std::string&) { SjLibDig().New(); });
  registerMenuOption("SjConAfip", [](const std::string&) { SjConAfip().New(); });
  registerMenuOption("SjSiCoRe", [](const std::string&) { SjSiCoRe().New(); });
  registerMenuOption("Sj11", [](const std::string&) { Sj11().New(); });
  registerMenuOption("TablaFija:AFIP: Conceptos",
                     [](const std::string&) { muestraConceptosAfip(); });
}

}  // namespace rd

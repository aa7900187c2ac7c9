#include "exports/sicoss/sicoss_menu.h"

#include "core/mainwindow/menu.h"
#include "exports/sicoss/sj02.h"

namespace rd {

void installSicossExport() {
  registerMenuOption("Sj02:1", [](const std::string&) { Sj02().New(true); });
  registerMenuOption("Sj02:2", [](const std::string&) { Sj02().New(false); });
}

}  // namespace rd

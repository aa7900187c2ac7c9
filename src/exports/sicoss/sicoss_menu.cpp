#include "exports/sicoss/sicoss_menu.h"

#include "exports/sicoss/sj02.h"
#include "forms/menu/menu.h"

namespace rd {

namespace {

// The selector's "Video Tutorial" button plays the tutorial of this export, whose address is a
// setting like every tutorial video's.
void runSicoss(bool lSicoss) {
  Sj02 sj02;
  sj02.cVideo = videoAddress("Ejemplo de Exportar al SICOSS y a sudeclaracion on-line");
  sj02.New(lSicoss);
}

}  // namespace

void installSicossExport() {
  registerMenuOption("Sj02:1", [](const std::string&) { runSicoss(true); });
  registerMenuOption("Sj02:2", [](const std::string&) { runSicoss(false); });
}

}  // namespace rd

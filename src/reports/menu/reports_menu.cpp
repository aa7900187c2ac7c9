#include "reports/menu/reports_menu.h"

#include "core/mainwindow/menu.h"
#include "reports/wagebook/sj04.h"

namespace rd {

void installReportWindows() {
  for (int kind = 1; kind <= 4; ++kind) {
    registerMenuOption("Sj04:" + std::to_string(kind), [kind](const std::string&) {
      Sj04 book;
      book.cVideo = videoAddress("Ejemplo de Impresión del Libro Ley");
      book.New(kind);
    });
  }
}

}  // namespace rd

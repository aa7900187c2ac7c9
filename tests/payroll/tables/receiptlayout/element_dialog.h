#pragma once

// The dialog of one element of a receipt or certificate layout, as a step opens it over the
// layout's window: its caption, and the element it opened on.

#include <functional>
#include <string>

#include "common/helpers/convert.h"
#include "kit/gui/gui.h"
#include "support/control_table.h"

namespace rd {

// The dialog that `step` opens over window `w`, read and closed: "caption: datum, fila r,
// columna c" (the datum printed, for the elements of a drawn layout); "nada" when none opens.
inline std::string layoutDialogOver(const std::string& w, const std::function<void()>& step) {
  std::string shown = "nada";
  rdtest::opensWindowWhere([&w](const std::string& active) { return active != w; }, step,
                           [&shown] {
                             const std::string d = kit::activeWindow();
                             shown = kit::getWindowProperty(d, "Caption").text() + ":";
                             if (kit::controlExists(d, "CKB_Imprime"))
                               shown +=
                                   " " + kit::getProperty(d, "CKB_Imprime", "Caption").text() + ",";
                             shown += " fila " + KX_CONVASTR(kit::getValue(d, "Fila")) +
                                      ", columna " + KX_CONVASTR(kit::getValue(d, "Colu"));
                           });
  return shown;
}

}  // namespace rd

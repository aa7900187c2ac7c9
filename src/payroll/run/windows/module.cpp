/*
 * Registers the "Sj01" menu option, which opens the periods window with its video address set
 * before New(true).
 */
#include "payroll/run/windows/module.h"

#include <string>

#include "forms/menu/menu.h"
#include "payroll/run/windows/sj01.h"

namespace rd {

void registerPayrollRunWindows() {
  registerMenuOption("Sj01", [](const std::string&) {
    Sj01 periods;
    periods.cVideo = videoAddress("Ejemplo de carga de una Liquidación e Impresión de Recibos");
    periods.New(true);
  });
}

}  // namespace rd

#include "payroll/run/windows/module.h"

#include <string>

#include "forms/menu/menu.h"
#include "payroll/run/windows/sj01.h"

namespace rd {

void registerPayrollRunWindows() {
  registerMenuOption("Sj01", [](const std::string&) { Sj01().New(true); });
}

}  // namespace rd

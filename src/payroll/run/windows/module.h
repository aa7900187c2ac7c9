#pragma once

namespace rd {

// Registers the "Liquidaciones" menu option (the payroll periods window).
void registerPayrollRunWindows();

}  // namespace rd

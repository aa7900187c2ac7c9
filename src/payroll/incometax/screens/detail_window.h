#pragma once

#include "payroll/run/model/run_state.h"
#include "value/date.h"

namespace rd {

class Sj01Gcias;

// The window "Form_Gcias" with the detail rows of the last computation of `gcias` and, for a
// payment date before 29-02-2016, the employee's pay of each month of 2013. Nothing opens
// when the period does not count for income tax. Returns when the window is closed.
void Gcias_Grid(const Sj01Gcias& gcias, bool periodoCuentaGanancias, Date fPago);

// The receipt window's button "&Gcias 4ta Cat.": computes the withholding of the receipt at
// `fila` of aRecibos (1-based) from its lines in T2REC, then shows the detail window.
void Gcias_DetalleRecibo(Sj01Gcias& gcias, PayrollRunState& run, int fila);

}  // namespace rd

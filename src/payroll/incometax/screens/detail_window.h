#pragma once

#include "data/value/date.h"

namespace rd {

class Sj01Gcias;

// The window "Form_Gcias" with the detail rows of the last computation of `gcias` and, for a
// payment date before 29-02-2016, the employee's pay of each month of 2013. Nothing opens
// when the period does not count for income tax. Returns when the window is closed.
void Gcias_Grid(const Sj01Gcias& gcias, bool periodoCuentaGanancias, Date fPago);

}  // namespace rd

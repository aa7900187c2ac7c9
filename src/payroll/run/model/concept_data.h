#pragma once

#include "payroll/run/model/receipt_model.h"
#include "value/row.h"

namespace rd {

// Evaluation order key of a concept: type x 10000 + code, where the rounding type (9) counts as
// 9999 and the income-tax type (10) as 9998, so that every receipt ends with the income-tax
// withholding and then the rounding line.
double CLASIFORDENCONCEPTOS(double tipCon, double concep);

// Copies a concept's definition (its TConce row) into a line: code (5), name (20), type (15),
// receipt indicator (22), generic value (23), income-tax class (21), accounts (24, 25), the
// entered flags (26, 27), the three formulas (28-30), the order key (17), the cap (31) and the
// full-day flag (35). Without a row (the concept no longer exists) only the code is set.
void copiaDatosConcepto(ConceptLine& line, double concep, const Row* tconce);

}  // namespace rd

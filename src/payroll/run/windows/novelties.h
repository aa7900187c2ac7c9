#pragma once

// The row loop of the novelties import: the cells of one worksheet written into one concept's
// lines of the open period (in memory only; the period's save writes them).

#include <functional>
#include <optional>
#include <vector>

#include "kit/spreadsheet/workbook.h"
#include "payroll/run/model/run_state.h"
#include "value/value.h"

namespace rd {

// How a cell becomes a number, as the spreadsheet program of origin gives it:
//   Excel: a number cell's value taken with two decimals (12.345 -> 12.35);
//   Calc:  the text a number cell shows ("1.234,50" -> 1234.5, "12,7" -> 12.7), whichever
//          decimal separator the document was written with.
// A text cell counts, from either origin, only when it is wholly a number written with either
// decimal separator ("1,5", "1.234,50", "-3"). An empty cell is 0. Any other cell is not a number
// for the import (nothing): a word, "Total: 4", "4a", a date, a logical value, an error.
enum class CellRule { Excel, Calc };
std::optional<double> valorCelda(const kit::ReadCell* cell, CellRule rule);

struct NovedadesOpciones {
  CellRule cellRule = CellRule::Excel;
  int colLegajo = 1;
  int colUnidad = 0, colValUni = 0, colImporte = 0;  // 0: not imported
  bool agregaConcepto = false;                       // add the concept to receipts without it
  bool importaCeros = false;                         // zero values are written too
};

struct NovedadesResultado {
  // One row per employee row read: "Ok" or "No Importado", employee, name, quantity, unit value,
  // amount as read.
  std::vector<std::vector<Value>> filas;
  bool cambios = false;  // a value was written or a line added
};

// Reads rows `desde` to `hasta` (inclusive, 1-based) of `hoja` into the lines of concept
// `concep`. A row whose employee number (cut to a whole number) is 0 is skipped. A row with a
// cell that is not a number in the employee column or an imported value column changes nothing
// and is reported "No Importado (C7 no es un número)", the cell's text in its column. A row changes
// the line of its employee and concept when his receipt is active and the line is not deleted;
// with `agregaConcepto` an active receipt without the concept gets a new line. A value is
// written when it is not 0 or zeros are imported. "Ok" only when the row changed something.
// `progreso` hears each row number.
NovedadesResultado importaNovedades(PayrollRunState& run, const kit::ReadSheet& hoja, double concep,
                                    int desde, int hasta, const NovedadesOpciones& op,
                                    const std::function<void(int)>& progreso = {});

}  // namespace rd

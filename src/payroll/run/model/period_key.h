#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "value/date.h"
#include "value/row.h"
#include "value/value.h"

namespace rd {

// The month key of the employment situations (MSitRev.Periodo): the year in four digits, then
// the month right-aligned in two characters with a blank, never a zero, before a one-digit
// month. January 2024 is "2024 1", October 2024 is "202410". Every reader and writer of MSitRev
// builds the key here.
std::string periodoMes(int year, int month);
// The key of the month of `date`; the empty date gives "".
std::string periodoMes(const Date& date);

// The condition of a read of MRec2 that takes the lines of period `nroLiq`: the lines of the
// period's receipts, which the index MRec_NroLiq finds, each receipt's lines then found by
// MRec2_Legajo (Legajo, NroLiq, Concep). A read of one period so walks none of the other periods'
// lines. A line is stored and deleted with its receipt, so these are all of the period's lines.
// The statement must read MRec2 under its own name; the condition's values are appended to
// `params`, so it goes where they are bound (first, when it opens the WHERE clause). The rows
// come by employee and concept; a reader that needs them in the order they were stored reads
// kFilaLinea with them and puts them in that order itself (ORDER BY would have the engine sort
// whole rows, which costs more than the read).
std::string lineasDelPeriodo(double nroLiq, std::vector<Value>& params);

// The column that gives a line's place in MRec2 (its row id) to a read of lineasDelPeriodo.
inline constexpr const char* kFilaLinea = "MRec2.rowid AS _Fila";
// The place of a line read with kFilaLinea.
std::int64_t filaLinea(const Row& r);
// Lines read with kFilaLinea in the order they were stored.
void enOrdenGuardado(ResultSet& lines);

}  // namespace rd

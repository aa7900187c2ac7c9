#pragma once

#include "value/row.h"

namespace rd {

// How a concept reaches a period: from the employee's concept history (1) or entered by the
// user (2).
enum class ModoAgrega { Historico = 1, Usuario = 2 };

// Whether the concept of the TConce row fits the period type (code table "Período Liquidado");
// a null row (unknown concept) never fits. From the history only permanent concepts come, except
// the year-end bonus, vacation and non-remunerative concepts of their own period types. Entered
// by the user, a concept that does not fit is refused with a message.
bool AgregaLiq(double perLiq, const Row* tconce, ModoAgrega modo);

// The same, reading the concept's TConce row by its code.
bool AgregaLiq(double perLiq, double concep, ModoAgrega modo);

}  // namespace rd

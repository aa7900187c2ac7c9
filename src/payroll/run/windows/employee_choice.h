#pragma once

// The rules that decide which employees may get a receipt in a period, and the creation of the
// receipts of the employees chosen.

#include <functional>
#include <string>
#include <vector>

#include "payroll/run/model/run_state.h"
#include "value/date.h"
#include "value/row.h"

namespace rd {

// Whether an employee of pay modality `mj` ("M" monthly, "J" day wage, "S" weekly, ...) is paid
// in a period of type `perLiq`.
bool modalidadEnPeriodo(double perLiq, const std::string& mj);

// One inclusive range of a Temple column; a range typed backwards is put in order.
struct RangoFiltro {
  std::string columna;
  double desde = 0, hasta = 0;
};

// The employees offered for the period within every range, sorted by name: still employed at
// the reference date (or leaving in its month), without a receipt in the period, of a modality
// the period pays.
ResultSet candidatos(const std::vector<RangoFiltro>& rangos, Date fRef, double perLiq,
                     const ReceiptHeaders& recibos);

// The number the next receipt of the period gets: one above both the counter and every number
// already issued in the period, so that no number is issued twice.
double proximoNroRecibo(const ReceiptHeaders& recibos, double contador);

// Appends a receipt per employee of `legajos` (in order) with the employee's data, the family
// counts at the reference date and the situations of the last stored period's month; with
// `evalua`, the permanent concepts from the history, evaluated through `liquida`. Employees no
// longer in Temple get no receipt but use up a number. The company's receipt counter becomes the
// highest number issued when numbering continues from period to period.
void agregaRecibos(PayrollRunState& st, const std::vector<double>& legajos, bool evalua,
                   const std::function<void()>& liquida);

}  // namespace rd

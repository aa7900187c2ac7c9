/*
 * Reads one period's MRec2 lines in a single query, puts them in stored order and indexes them by
 * employee through pointers into the owned vector. muestraProgresoRecibo throttles status-bar
 * updates while receipts are processed.
 */
#include "exports/sicoss/period_lines.h"

#include "data/sql/sql.h"
#include "kit/ui/ui_host.h"
#include "payroll/run/model/period_key.h"
#include "value/rounding.h"

namespace rd {

PeriodLines::PeriodLines(double nroLiq) {
  std::vector<Value> params;
  const std::string where = lineasDelPeriodo(nroLiq, params);
  rows_ = SQLQUERY("MRec2",
                   std::string("SELECT ") + kFilaLinea +
                       ", Legajo, Concep, Unidad, Suj_Ret, Sal_Fam, Hab_Exe, Retenc, Redond, "
                       "Puente FROM MRec2 WHERE " +
                       where,
                   params);
  enOrdenGuardado(rows_);
  // The pointers are taken only after rows_ is filled and sorted; reordering or growing rows_
  // afterwards would leave them dangling.
  for (const Row& r : rows_) byEmployee_[static_cast<int>(r.get("Legajo").number())].push_back(&r);
}

const std::vector<const Row*>& PeriodLines::of(int legajo) const {
  // A static empty vector lets of() return a reference even for employees with no lines.
  static const std::vector<const Row*> none;
  auto it = byEmployee_.find(legajo);
  return it == byEmployee_.end() ? none : it->second;
}

void muestraProgresoRecibo(int& count, double nroLiq, int legajo) {
  // The counter rises on every call, but only every 10th call updates the status bar and processes
  // window events.
  if (++count % 10 != 0) return;
  kit::ui().setStatusText(
      1, "Liquidación: " + plainNumber(nroLiq) + " Legajo: " + std::to_string(legajo));
  kit::ui().processEvents();
}

}  // namespace rd

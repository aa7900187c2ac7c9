/*
 * Copies what an open period holds into a value that the defaulted equality compares, clearing the
 * save marks, positions and explanations and sorting both lists so that none of these counts.
 */
#include "payroll/run/model/period_snapshot.h"

#include <algorithm>
#include <tuple>

namespace rd {

PeriodSnapshot::PeriodSnapshot(const PeriodHeader& header, const PayrollRunState& run)
    : header_(header), leaves_(run.aLicen) {
  const ReceiptLists& lists = run.lists;
  receipts_.reserve(lists.aRecibos.size());
  for (ReceiptHeader r : lists.aRecibos) {
    r.lModificado = false;
    receipts_.push_back(std::move(r));
  }
  std::stable_sort(
      receipts_.begin(), receipts_.end(),
      [](const ReceiptHeader& a, const ReceiptHeader& b) { return a.Legajo < b.Legajo; });
  lines_.reserve(lists.aTmpRec.size());
  for (const ConceptLinePtr& l : lists.aTmpRec) {
    // A copy of the record, not of the shared pointer: later edits through aTmpRec leave the
    // snapshot as it was.
    ConceptLine line = *l;
    line.lModificado = false;
    line.nPosTmp = 0;
    line.cDetalle.clear();
    line.detalleHuella = 0;
    lines_.push_back(std::move(line));
  }
  std::stable_sort(lines_.begin(), lines_.end(), [](const ConceptLine& a, const ConceptLine& b) {
    return std::tie(a.Legajo, a.nOrden, a.Concep) < std::tie(b.Legajo, b.nOrden, b.Concep);
  });
}

}  // namespace rd

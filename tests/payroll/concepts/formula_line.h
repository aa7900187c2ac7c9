#pragma once

#include <string>

#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/run/model/concept_data.h"

namespace rd::testing {

// A new concept line of `legajo` whose amount is `formula`, in the place its type and code give.
inline ConceptLinePtr formulaLine(double legajo, double code, double tipCon,
                                  const std::string& formula) {
  ConceptLinePtr l = newConceptLine();
  l->Legajo = legajo;
  l->Concep = code;
  l->TipCon = tipCon;
  l->nOrden = CLASIFORDENCONCEPTOS(tipCon, code);
  l->Formula = formula;
  return l;
}

}  // namespace rd::testing

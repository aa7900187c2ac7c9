/*
 * Keeps the installed printouts in one function-local static: setPeriodPrintouts replaces it
 * wholesale, and periodPrintouts returns a reference to it.
 */
#include "payroll/run/period_printouts.h"

#include <utility>

namespace rd {
namespace {

PeriodPrintouts& installed() {
  // Built empty on first use, so reading before any install finds both parts empty.
  static PeriodPrintouts printouts;
  return printouts;
}

}  // namespace

void setPeriodPrintouts(PeriodPrintouts printouts) {
  installed() = std::move(printouts);
}

const PeriodPrintouts& periodPrintouts() {
  return installed();
}

}  // namespace rd

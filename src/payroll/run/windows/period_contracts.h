#pragma once

// The contracts of an open payroll period ("&Contratos" of the period window's print menu).

namespace rd {

struct PayrollRunState;

// The contract print dialog over the period's receipts (those marked deleted are left out).
void printPeriodContracts(PayrollRunState& run);

}  // namespace rd

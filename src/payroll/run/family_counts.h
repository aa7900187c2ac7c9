#pragma once

#include <span>
#include <string>
#include <vector>

#include "payroll/run/model/run_state.h"
#include "value/date.h"
#include "value/row.h"

namespace rd {

// Fills the family counts of the header (elements 64-72 and the income-tax counts 79-87) from
// the employee's TFamil rows: a member counts on the reference date when it was registered on or
// before it and has no end date or ends after it. Ages follow the payroll year rule. The header
// keeps the date it was counted at.
void contarFamiliares(ReceiptHeader& h, std::span<const Row> tfamil, Date fRef);
// The TFamil columns contarFamiliares reads, with the employee number.
extern const std::vector<std::string> kColumnasFamiliares;

// The same, reading the employee's TFamil rows.
void CargaFamiliares(ReceiptHeader& h, double legajo, Date fRef);

// Before `receipt` is evaluated: when its family was counted at another reference date than the
// header's (familyOutOfDate), counts again at the header's date the family of every receipt of
// the period so counted, with one read of TFamil. A read that failed (it was reported) leaves
// the counts as they were.
void familiaAlDia(PayrollRunState& st, const ReceiptHeader& receipt);

}  // namespace rd

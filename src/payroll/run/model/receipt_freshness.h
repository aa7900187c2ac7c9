#pragma once

// Which receipts of an open period hold amounts that no longer answer to its header, decided in
// this one place from values: a receipt is out of date when a header value its evaluation read
// differs from the one in force. Touching a box makes nothing out of date; a date changed and set
// back leaves every receipt as it was. Printouts and the save evaluate the receipts out of date
// again first, so that what is printed is what is saved.

#include <string>
#include <vector>

#include "payroll/run/model/run_state.h"

namespace rd {

// The header values a receipt was evaluated with that differ from `header`'s, one bit each (0:
// up to date). A deleted receipt, or one whose amounts are not this period's evaluation (copied
// from another period), is never out of date: only the clerk evaluates it.
unsigned staleInputs(const ReceiptHeader& receipt, const PeriodHeader& header);

struct StaleReceipts {
  std::vector<int> positions;  // 1-based, in the order of the receipts
  unsigned inputs = 0;         // every value that differs, over all of them
};
StaleReceipts staleReceipts(const PayrollRunState& run);

// The clerk's notice of receipts evaluated again: "Se re-liquidaron 960 recibos con la nueva
// Fecha de Referencia".
std::string reevaluatedNotice(const StaleReceipts& stale);

// Whether the save writes a stored receipt's row again though the receipt did not change: its
// row holds other period columns than the header's (the reference date or the period type was
// changed since the row was written).
bool storedRowOutOfDate(const ReceiptHeader& receipt, const PeriodHeader& header);

}  // namespace rd

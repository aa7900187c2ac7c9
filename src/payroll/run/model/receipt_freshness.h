#pragma once

// Which receipts of an open period hold amounts or data that no longer answer to its header, and
// what the save writes of a receipt that did not change, decided in this one place from values.
// A receipt is out of date when a header value its evaluation read differs from the one in
// force. Touching a box makes nothing out of date; a date changed and set back leaves every
// receipt as it was. Printouts and the save evaluate the receipts out of date again first, so
// that what is printed is what is saved.
//
// Of what a receipt takes from the header when it is made, only the family depends on a watched
// value: its members are counted at the reference date (a child turns 18, a member leaves). The
// rest is the clerk's or the employee file's and stays: the situations and days worked (the
// save carries them under the new month), the employee's data (reloaded only on request), the
// lines from the history and the leaves. Seniority, the half-year's days and the history's
// months are the evaluation's own, from the header in force.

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
  EvaluationInputs now;        // the values in force
};
// The receipts out of date. A receipt without lines is never one: the evaluation leaves it as it
// is (nothing of it answers to the header).
StaleReceipts staleReceipts(const PayrollRunState& run);

// The clerk's notice of receipts evaluated again, naming each changed value as it is now: "Se
// re-liquidaron 960 recibos con la Fecha de Referencia 31-05-2025".
std::string reevaluatedNotice(const StaleReceipts& stale);

// Whether a receipt's family was counted at another reference date than the header's: it is
// counted again before the receipt is evaluated. A header without a date counts nothing again.
bool familyOutOfDate(const ReceiptHeader& receipt, const PeriodHeader& header);

// Whether the save writes a stored receipt's row again though the receipt did not change: the
// header's period columns (reference date, period type) differ from those it was opened or last
// written under. A save with nothing changed so writes no receipt, whatever dates its rows hold.
bool storedRowOutOfDate(const ReceiptHeader& receipt, const PeriodHeader& header);
// Whether that is all the save writes of the receipt: unchanged, its row out of date. Only the
// row's period columns are then written; every other stored value stays as it is.
bool onlyPeriodColumnsToWrite(const ReceiptHeader& receipt, const PeriodHeader& header);
// Whether the save writes the receipt's situation (MSitRev) under the header's month: always for
// a changed receipt; for one written only for its period columns, when its row moves to another
// month than the one its situation was read from, taking that situation along. Under a changed
// reference date it replaces whatever the month holds, as the receipts evaluated again do; under
// a changed period type alone it does not when `monthHoldsOne` (the header's month already holds
// a situation of the employee, which stays). A receipt with no situation stored writes none.
bool situationToWrite(const ReceiptHeader& receipt, const PeriodHeader& header, bool monthHoldsOne);

}  // namespace rd

#pragma once

// The printouts of an open period that the period window offers in its drop-down "Impresión"
// but the reports make: the receipts, through their print dialog in one of four layouts, and the
// list of the period's receipts. The reports sit above the payroll, so they hand these down when
// the program starts (installReportWindows), the way the menu receives its openers.

#include <functional>
#include <string>
#include <vector>

#include "payroll/run/model/run_state.h"

namespace rd {

// The layouts of the receipts.
inline constexpr int kModePrePrinted = 1;
inline constexpr int kModeDrawn = 2;
inline constexpr int kModeHusares4121 = 3;
inline constexpr int kModeHusares4122 = 4;

// Opens the receipts' print dialog in a layout.
using ReceiptPrintDialog = std::function<void(int mode)>;

struct PeriodPrintouts {
  // The print dialog of a period's receipts, made once for a period window so that the dialog
  // keeps its choices from one printing to the next.
  std::function<ReceiptPrintDialog(PayrollRunState& run)> receipts;
  // Prints the list of the receipts of the period with that description.
  std::function<void(const std::vector<ReceiptHeader>& receipts, const std::string& description)>
      receiptList;
};

void setPeriodPrintouts(PeriodPrintouts printouts);
// What was installed; a part left empty offers nothing.
const PeriodPrintouts& periodPrintouts();

}  // namespace rd

#pragma once

// What cancelling an open payroll period would lose: its header, its receipts and their lines
// and the leaves taken into it. The marks that only say what the next save writes (printing the
// receipts sets them), the lines' positions and the explanation of the last evaluation are not
// part of it, nor is the order the receipts are shown in.

#include <vector>

#include "payroll/run/model/run_state.h"
#include "value/row.h"

namespace rd {

class PeriodSnapshot {
 public:
  PeriodSnapshot() = default;
  // `header` is the header as the period window shows it.
  PeriodSnapshot(const PeriodHeader& header, const PayrollRunState& run);

  friend bool operator==(const PeriodSnapshot&, const PeriodSnapshot&) = default;

 private:
  PeriodHeader header_;
  std::vector<ReceiptHeader> receipts_;
  std::vector<ConceptLine> lines_;
  std::vector<Row> leaves_;
};

}  // namespace rd

#pragma once

// What leaving an open payroll period without saving would lose, as one 128-bit fingerprint of
// its header, its receipts, their lines and the leaves taken into it. Two fingerprints are equal
// when those hold the same values, whatever the order of the receipts, lines and leaves. The
// marks that only say what the next save writes (printing the receipts sets them), the lines'
// positions and the explanation of the last evaluation are not part of it.
//
// It is made in one pass over the period, without copying it: a period of tens of thousands of
// receipts is fingerprinted when its window opens and again when it is left.

#include <cstdint>

#include "payroll/run/model/run_state.h"

namespace rd {

class PeriodFingerprint {
 public:
  PeriodFingerprint() = default;
  // `header` is the header as the period window shows it.
  PeriodFingerprint(const PeriodHeader& header, const PayrollRunState& run);

  friend bool operator==(const PeriodFingerprint&, const PeriodFingerprint&) = default;

 private:
  // The sums of every record's two 64-bit halves: a sum does not depend on the records' order.
  std::uint64_t low_ = 0;
  std::uint64_t high_ = 0;
};

}  // namespace rd

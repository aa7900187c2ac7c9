#pragma once

// The positions of the pre-printed receipt: table WFormu, one row per receipt variable.

#include <vector>

namespace rd {

struct PrePrintedPosition {
  double row = 0, col = 0;  // millimetres
  int variable = 0;         // receipt variable code (1-based)
  int align = 0;            // 0 left, 6 centre, 2 right
};

// Every WFormu row, sorted by row, then column.
std::vector<PrePrintedPosition> readPrePrintedPositions();
// True when the variable already has a row.
bool hasPrePrintedPosition(int variable);
// Writes the position at once (no transaction): updated where `Vari` is its variable when such a
// row exists, inserted otherwise.
bool savePrePrintedPosition(const PrePrintedPosition& p);

}  // namespace rd

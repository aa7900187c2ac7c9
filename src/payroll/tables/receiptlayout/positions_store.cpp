/*
 * Reads and writes the pre-printed receipt's positions in WFormu. Reading returns every row sorted
 * by position. Saving first checks whether the variable has a row, then updates or inserts as two
 * separate statements.
 */
#include "payroll/tables/receiptlayout/positions_store.h"

#include <algorithm>

#include "data/sql/sql.h"

namespace rd {

namespace {
constexpr const char* kWFormu = "WFormu";
}

std::vector<PrePrintedPosition> readPrePrintedPositions() {
  std::vector<PrePrintedPosition> out;
  for (const Row& r : SQLSELECT(kWFormu)) {
    out.push_back({r.get("Fila").number(), r.get("Colu").number(),
                   static_cast<int>(r.get("Vari").number()),
                   static_cast<int>(r.get("Alin").number())});
  }
  // The sort is stable, so rows at the same position keep the order the table returned.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  });
  return out;
}

bool hasPrePrintedPosition(int variable) {
  // The existence check selects only the Vari column, filtered to this variable.
  return !SQLSELECT(kWFormu, {"Vari"}, WhereMap{{"Vari", variable}}).empty();
}

bool savePrePrintedPosition(const PrePrintedPosition& p) {
  const Row row{{"Fila", p.row}, {"Colu", p.col}, {"Vari", p.variable}, {"Alin", p.align}};
  if (hasPrePrintedPosition(p.variable)) {
    return SQLUPDATE(kWFormu, row, WhereMap{{"Vari", p.variable}});
  }
  return SQLINSERT(kWFormu, row);
}

}  // namespace rd

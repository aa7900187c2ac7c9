/*
 * Counts the family members still present at a reference date. A member whose leaving date is on
 * or before that date is skipped. Relationship 1 sets the spouse count to 1, 2 and 5 count as
 * children, 3 as adherents.
 */
#include "exports/sicoss/family_counts.h"

namespace rd {

FamilyCounts familyCounts(const std::vector<Row>& members, Date ref) {
  FamilyCounts counts;
  for (const Row& member : members) {
    const Date leaving = member.get("F_Baja").date();
    if (!leaving.empty() && leaving <= ref) continue;
    switch (static_cast<int>(member.get("Parent").number())) {
      case 1:
        counts.spouse = 1;
        break;
      case 2:
      case 5:
        ++counts.children;
        break;
      case 3:
        ++counts.adherents;
        break;
      default:
        break;
    }
  }
  return counts;
}

}  // namespace rd

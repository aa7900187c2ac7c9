/*
 * Adds the control to the host inside the placement's tab and page.
 */
#include "payroll/tables/receiptlayouteditor/placement.h"

namespace rd {

bool placeControl(const Placement& at, kit::ControlSpec spec) {
  spec.parent = at.tab;
  spec.page = at.page;
  return kit::addControl(at.window, spec);
}

}  // namespace rd

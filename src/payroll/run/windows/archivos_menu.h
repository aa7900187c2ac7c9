#pragma once

// The menu "&Archivos" of the payroll run: the table screens of the other subsystems, reachable
// from the period window's drop-down "&5.Archivos" and from the receipt window's menu. Every item
// asks the same permission point as the main menu's option for that screen before it opens it.

#include <string>
#include <vector>

#include "kit/gui/gui.h"

namespace rd {

// One item: the caption shown (with its mnemonic), the main-menu option it runs and the
// permission point that option checks. A popup has `items`; an empty caption is a separator.
struct ArchivosItem {
  std::string caption;
  std::string option;
  std::string point;
  std::vector<ArchivosItem> items;
};

// The items of "&Archivos", in the order shown.
const std::vector<ArchivosItem>& itemsArchivos();

// Runs the item's option when the user has its permission.
void abreArchivo(const ArchivosItem& item);

// The items as a drop-down menu of the kit.
std::vector<kit::MenuItem> menuArchivos();

}  // namespace rd

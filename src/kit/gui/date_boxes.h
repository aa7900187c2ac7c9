// The date check of a window's date boxes, for actions that take the window's values at once.
#pragma once

#include <string>

namespace kit {

// A save started from a key or a button reads the date boxes without leaving them, so the check
// that runs when a box loses the focus may not have run. True when a date box of the window holds
// an impossible date: the box is refused as if it had been left (a beep, "Fecha no Válida" where
// the window shows its messages, the focus back in the box), and the save must not go on.
bool refusesImpossibleDate(const std::string& window);

}  // namespace kit

// The checks of a window's date and number boxes, for actions that take the window's values at
// once.
#pragma once

#include <string>

namespace kit {

// A save started from a key or a button reads the boxes without leaving them, so the check that
// runs when a box loses the focus may not have run. True when an enabled date or number box of
// the window holds what its check refuses (an impossible date, a number its picture cannot
// show): the first such box is refused as if it had been left (a beep, the refusal said where the
// window shows its messages, the focus back in the box), and the save must not go on.
bool refusesCheckedBoxes(const std::string& window);

}  // namespace kit

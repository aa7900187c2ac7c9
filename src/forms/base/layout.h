#pragma once

#include <string>
#include <vector>

#include "value/date.h"

namespace rd {

// Pure layout computations of the form builders. The layout cursor itself (x row, y column,
// w caption column, h row height) is data of FormBase.

// A width capped to the room left in a window: wider than `windowWidth` - `y` - `w` becomes
// `windowWidth` - `y` - `w` - `border`, never less than 0. `windowWidth` is the width of the
// client area, inside the frame.
int capWidth(int width, int windowWidth, int y, int w, int border);

// The mask of a numeric key box given as a digit count: n nines.
std::string nines(int digits);
// Width of a masked box: (mask length + 1) x 10, the length counted in characters.
int maskBoxWidth(const std::string& mask);

// First and last day of the month of `d` (the empty date gives empty dates).
Date firstDayOfMonth(Date d);
Date lastDayOfMonth(Date d);

// Scales column widths in place so that they share `total` - 40 in proportion, each rounded
// to a whole number of pixels, and returns them. All-zero widths are left as they are.
std::vector<int>& AnchosGrid(std::vector<int>& widths, int total);
std::vector<int> AnchosGrid(std::vector<int>&& widths, int total);
// As AnchosGrid, then each column widened to its minimum in pixels, what it takes coming from
// the columns wider than theirs in proportion to what they have over it. When the minimums alone
// need more than the room, each column gets its minimum and the grid scrolls sideways. A column
// whose minimum is 0 keeps its share.
std::vector<int>& AnchosGrid(std::vector<int>& widths, const std::vector<int>& minimums, int total);

}  // namespace rd

#pragma once

// Whether a window shows every text whole and every control in its place, read through the kit
// by control name, as a clerk would see it on a screen of a given size.

#include <string>
#include <vector>

namespace rdtest {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// The faults of the shown window, each a line naming the window and the control:
//  - a label, button, check box or tool button whose text is wider than its box (for a label
//    that wraps, a word wider than its box), or a label whose text (two lines, or wrapped) is
//    taller than its box and does not scroll in it;
//  - a tab whose caption the tab bar does not show whole, two pages of one tab control with the
//    same Alt letter;
//  - a grid column narrower than its title;
//  - a control or a tab page whose picture is not one the program has (it would show an empty
//    face);
//  - a shown control with no room (no width or no height), or outside its holder: the window's
//    client area, its tab page (its content, where the page scrolls), frame or toolbar;
//  - two shown controls of one holder that overlap (a frame drawn around controls does not);
//  - with a screen, a window larger than the screen.
// A plain label counts as far as its text reaches: the empty rest of its box shows nothing.
std::vector<std::string> fitFaults(const std::string& window, ScreenSize screen = {});

// Lines one under another, each indented on a line of its own: faults in a test's message.
std::string listed(const std::vector<std::string>& lines);

}  // namespace rdtest

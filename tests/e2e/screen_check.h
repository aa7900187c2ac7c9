#pragma once

// Checks of what a real display (an X server) shows, for a walk run on the xcb platform: the
// screen is read back through the server, and keys are typed through it (XTEST, by xdotool), so
// that a window that maps but stays black, or takes no keys, fails the walk.

#include <string>

namespace rdtest {

// Waits until the screen shows the window: its frame not of one colour, its first button where
// the window places it and drawn as it draws itself, and the display server holding its title.
// Fails the test, naming the window, when it does not within about a minute.
void expectOnScreen(const std::string& window);

// Types a text, or presses one key, through the display server, as a keyboard does: it reaches
// whatever has the focus there. A key is named as xdotool names it ("Tab", "Return").
void typeOnScreen(const std::string& text);
void keyOnScreen(const std::string& key);

// Waits until a box of the window holds `text` (keys typed on the screen arrive later); fails
// the test when it does not within about a minute.
void expectBoxText(const std::string& window, const std::string& box, const std::string& text);

}  // namespace rdtest

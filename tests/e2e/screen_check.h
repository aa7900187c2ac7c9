#pragma once

// Checks of what a real display (an X server) shows, for a walk run on the xcb platform: the
// screen is read back through the server, and keys are typed through it (XTEST, by xdotool), so
// that a window that maps but stays black, or takes no keys, fails the walk.

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// Fills boxes that follow each other in the window, the first one holding the focus: typed on
// the keyboard of a real display, a Tab between boxes; set directly elsewhere.
void typeInto(const std::string& window,
              const std::vector<std::pair<std::string, std::string>>& boxes);

// Presses one key as the clerk does, named as the kit names keys ("Down", "Enter", "Esc"): on a
// real display through the display server, elsewhere sent to the window's focused control.
void pressKey(const std::string& window, const std::string& key);

// Waits until `done` holds, letting the program run (keys pressed on the screen arrive later);
// false when it does not within about a minute. expectSoon fails the test with `what` then.
bool waitUntil(const std::function<bool()>& done);
bool expectSoon(const std::function<bool()>& done, const std::string& what);

}  // namespace rdtest

#include "e2e/screen_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "kit/grab/screen_view.h"
#include "kit/gui/gui.h"

namespace rdtest {
namespace {

// A loaded two-core machine may take seconds to map and paint a window under the sanitizers.
constexpr auto kPatience = std::chrono::seconds(60);

// Polls `done`, letting the program handle its events meanwhile, until it holds or time is up.
bool waitFor(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (true) {
    kit::processEventsTakingInput();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// The output of a command, without its last line break; empty when it fails.
std::string output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    if (pclose(p) != 0) return {};
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Single quotes for the shell.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

void run(const std::string& command) {
  if (std::system(command.c_str()) != 0) ADD_FAILURE() << "failed: " << command;
}

// The first button of the window that is shown, in the order the window defines its controls.
std::string firstButton(const std::string& window) {
  for (const std::string& control : kit::controlNames(window))
    if (kit::controlKind(window, control) == kit::ControlKind::Button &&
        kit::shownAsDrawn(window, control))
      return control;
  return {};
}

}  // namespace

void expectOnScreen(const std::string& window) {
  const std::string caption = kit::getWindowProperty(window, "Caption").text();
  // Painted, and framed by the desktop with a title band above the client area (the desktop
  // tells the window its frame a little after it maps it).
  std::optional<kit::ScreenView> view;
  if (!waitFor([&] {
        view = kit::screenView(window);
        return view && !view->uniform && view->frame.top < view->client.top;
      })) {
    if (!view)
      ADD_FAILURE() << window << " (\"" << caption << "\") is not shown";
    else if (view->uniform)
      ADD_FAILURE() << window << " (\"" << caption << "\") is all of one colour on the screen";
    else
      ADD_FAILURE() << window << " (\"" << caption << "\") has no title band";
    return;
  }
  // The title as the display server holds it for the desktop.
  EXPECT_EQ(output("xdotool getwindowname " + std::to_string(view->nativeId)), caption) << window;
  const std::string button = firstButton(window);
  if (button.empty()) return;
  double shown = 0;
  if (!waitFor([&] { return (shown = kit::shownAsDrawn(window, button).value_or(0)) >= 0.95; }))
    ADD_FAILURE() << window << ": the screen shows " << int(shown * 100) << " % of button "
                  << button << " where the window places it";
}

void typeOnScreen(const std::string& text) {
  run("xdotool type --delay 40 -- " + quoted(text));
}

void keyOnScreen(const std::string& key) {
  run("xdotool key --delay 40 -- " + quoted(key));
}

void expectBoxText(const std::string& window, const std::string& box, const std::string& text) {
  if (!waitFor([&] { return kit::getValue(window, box).text() == text; }))
    ADD_FAILURE() << window << "." << box << " holds \"" << kit::getValue(window, box).text()
                  << "\" after \"" << text << "\" was typed on the screen";
}

void typeInto(const std::string& window,
              const std::vector<std::pair<std::string, std::string>>& boxes) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const auto& [box, text] = boxes[i];
    if (!kit::onRealDisplay()) {
      kit::setValue(window, box, text);
      continue;
    }
    if (i > 0) keyOnScreen("Tab");
    typeOnScreen(text);
    expectBoxText(window, box, text);
  }
}

void pressKey(const std::string& window, const std::string& key) {
  if (!kit::onRealDisplay()) {
    kit::sendKey(window, "", key);
    return;
  }
  // The display server's names of the keys whose names differ from the kit's.
  const std::pair<const char*, const char*> kServerNames[] = {{"Enter", "Return"},
                                                              {"Esc", "Escape"}};
  std::string name = key;
  for (const auto& [kitName, serverName] : kServerNames)
    if (key == kitName) name = serverName;
  keyOnScreen(name);
}

bool waitUntil(const std::function<bool()>& done) {
  return waitFor(done);
}

bool expectSoon(const std::function<bool()>& done, const std::string& what) {
  if (waitFor(done)) return true;
  ADD_FAILURE() << what;
  return false;
}

}  // namespace rdtest

#pragma once

// Steps of a window test inside the modal windows the code under test opens: each runs in the
// loop of its window once that window is the active one, as the clerk's keys and clicks would.

#include <QApplication>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "kit/gui/gui.h"

namespace rdtest {

inline void pollActive(const std::shared_ptr<bool>& alive, const std::string& window,
                       const std::function<void()>& step, bool* missed, int leftMs) {
  if (!*alive) return;
  const std::string now = kit::activeWindow();
  if (now.rfind(window, 0) == 0 && !kit::isReleasing(now)) {
    kit::processEventsTakingInput();
    step();
    return;
  }
  if (leftMs <= 0) {
    // The window never came: close everything, so that the test fails instead of holding the run.
    if (missed != nullptr) *missed = true;
    for (const std::string& w : kit::windowNames()) kit::release(w);
    return;
  }
  kit::post([=] { pollActive(alive, window, step, missed, leftMs - 10); }, 10);
}

// The steps of one run of a window: a step whose window has not come when the object goes is
// dropped, so that it does not act in the next run.
class WindowSteps {
 public:
  WindowSteps() = default;
  ~WindowSteps() { *alive_ = false; }
  WindowSteps(const WindowSteps&) = delete;
  WindowSteps& operator=(const WindowSteps&) = delete;

  // Runs `step` once the active window's name begins with `window` (a pick list's browse takes
  // a number after its name). After a while without it every window is closed, `*missed` set.
  void onceActive(const std::string& window, std::function<void()> step, bool* missed = nullptr) {
    kit::post(
        [alive = alive_, window, step, missed] { pollActive(alive, window, step, missed, 20000); });
  }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A step for the whole test (see WindowSteps::onceActive).
inline void onceActive(const std::string& window, std::function<void()> step,
                       bool* missed = nullptr) {
  static WindowSteps forTheRun;
  forTheRun.onceActive(window, std::move(step), missed);
}

// The active window's name.
inline std::string active() {
  return kit::activeWindow();
}

// Picks the row that shows `code` in its first or second column (a code shown with its leading
// zeros too) in the browse of a pick list that is the active window, as the clerk does: the row,
// then Enter. Without such a row the browse is left, and the answer is false.
inline bool pickCode(const std::string& code) {
  const std::string browse = kit::activeWindow();
  const int rows = static_cast<int>(kit::getProperty(browse, "oBrowse", "ItemCount").number());
  for (int r = 1; r <= rows; ++r) {
    for (int column : {1, 2}) {
      std::string shown = kit::gridCellText(browse, "oBrowse", r, column);
      shown.erase(0, shown.find_first_not_of(" 0"));
      if (shown != code) continue;
      kit::setValue(browse, "oBrowse", r);
      kit::sendKey(browse, "oBrowse", "Enter");
      return true;
    }
  }
  kit::release(browse);
  return false;
}

// A double click on row `row` of the only grid named `grid` that shows (the grids of the kit
// answer a double click of the mouse, which no kit method gives).
inline bool doubleClickRow(const std::string& grid, int row) {
  for (QWidget* w : QApplication::allWidgets()) {
    auto* view = qobject_cast<QTableView*>(w);
    if (view == nullptr || !view->isVisible() ||
        view->property("kitControl").toString() != grid.c_str())
      continue;
    const QModelIndex index = view->model()->index(row - 1, 0);
    const QPoint at = view->visualRect(index).center();
    QWidget* top = view->window();
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, view->viewport()->mapTo(top, at));
    return true;
  }
  return false;
}

}  // namespace rdtest

#pragma once

// What a clerk presses while long work runs, all at once: on every window open (the dialogs and
// the windows under them) F10, Esc, F3, F2 and Enter, at the focused control as the keyboard
// does and by name as the program's own keys do, then the window's close box. A test runs it on
// every pass of a loop's events (ScriptedUi::onEvents) or from a timer while a work awaits
// another program, and checks that nothing of it ran.

#include <QApplication>
#include <QTest>
#include <string>

#include "kit/gui/gui.h"

namespace rdtest {

struct KeyStorm {
  // Without Esc, for a work whose cancel key it is (a test presses it apart).
  bool withEsc = true;
  int storms = 0;  // how often it pressed

  void operator()() {
    ++storms;
    for (Qt::Key key : {Qt::Key_F10, Qt::Key_Escape, Qt::Key_F3, Qt::Key_F2, Qt::Key_Return})
      if (QWidget* focused = QApplication::focusWidget();
          focused && (withEsc || key != Qt::Key_Escape))
        QTest::keyClick(focused, key);
    for (const std::string& w : kit::windowNames()) {
      for (const std::string key : {"F10", "Esc", "F3", "F2", "Enter"})
        if (kit::windowExists(w) && (withEsc || key != "Esc")) kit::sendKey(w, "", key);
      if (kit::windowExists(w)) kit::requestClose(w);
    }
  }
};

}  // namespace rdtest

// While work runs with the windows painting (a pass of kit::ui().processEvents(), or a
// kit::Work held across the event loop) the windows open before it take no input from the user
// nor from the kit's by-name ways in, and nothing of it runs afterwards; windows shown after it
// began take their own, and the work's cancel runs once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpontaneKeyEvent>
#include <QTest>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/ui/work.h"
#include "kit_fixture.h"

namespace {

using kit::ControlKind;

constexpr const char* kWin = "oFormW";

class WorkRefusesInput : public KitTest {
 protected:
  // A window with a text box, a button with a mnemonic, a "Salir" button, hot keys and a close
  // handler that keeps it open; every action counts in `ran`.
  void SetUp() override {
    KitTest::SetUp();
    kit::defineWindow({.name = kWin, .title = "Trabajo", .width = 400, .height = 200});
    kit::addControl({.kind = ControlKind::MenuBar, .name = "Menu"});
    kit::addControl({.kind = ControlKind::TextBox, .name = "Texto", .rect = {5, 10, 150, 20}});
    kit::addControl({.kind = ControlKind::Button,
                     .name = "Boton",
                     .rect = {5, 40, 80, 25},
                     .caption = "&Boton"});
    kit::addControl({.kind = ControlKind::Button,
                     .name = "Salir",
                     .rect = {90, 40, 80, 25},
                     .caption = "Salir"});
    kit::endDefine();
    kit::setMenuBar(kWin, "Menu", {{"&Archivos", {}, {{"&Empleados", [this] { ++ran["menu"]; }}}}});
    for (const char* key : {"F10", "Esc", "F3", "F2"})
      kit::addHotKey(kWin, key, [this, key] { ++ran[key]; });
    for (const char* button : {"Boton", "Salir"})
      kit::bind(kWin, button, kit::EventKind::Click,
                [this, button](kit::Event&) { ++ran[button]; });
    kit::bind(kWin, "", kit::EventKind::CloseRequest, [this](kit::Event& e) {
      ++ran["close"];
      e.refuse = true;
    });
    showWindow(kWin);
    kit::setFocus(kWin, "Texto");
  }

  static QWidget* widgetOf(const char* control) {
    for (QWidget* w : QApplication::allWidgets())
      if (w->property("kitControl").toString() == control) return w;
    return nullptr;
  }
  static QWidget* top() { return widgetOf("Texto")->window(); }
  // A letter typed into the text box, as the display queues it.
  static void type(char c) {
    QCoreApplication::postEvent(
        widgetOf("Texto"),
        new QKeyEvent(QEvent::KeyPress, Qt::Key_A + c - 'a', Qt::NoModifier, QString(QChar(c))));
  }

  // Every way the user, or a test in the user's place, acts on the window.
  std::vector<std::pair<std::string, std::function<void()>>> waysIn() {
    return {
        {"keys", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10); }},
        {"typing", [] { QTest::keyClicks(widgetOf("Texto"), "abc"); }},
        {"sendKey", [] { kit::sendKey(kWin, "Texto", "F3"); }},
        {"mnemonic",
         [this] {
           QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
           if (QWidget* menu = QApplication::activePopupWidget()) {
             ++ran["menu opened"];
             menu->close();
           }
         }},
        // Through the window, as the display gives it: the toolkit would give the control the
        // focus before any filter saw a click sent to the control itself.
        {"mouse",
         [] {
           QWidget* boton = widgetOf("Boton");
           QTest::mouseClick(top()->windowHandle(), Qt::LeftButton, {},
                             boton->mapTo(top(), boton->rect().center()));
         }},
        {"Click", [] { kit::doMethod(kWin, "Boton", "Click"); }},
        {"closeBox",
         [] {
           QCloseEvent e;
           QSpontaneKeyEvent::setSpontaneous(&e);
           QApplication::instance()->notify(top(), &e);
         }},
        {"close", [] { top()->close(); }},
        {"requestClose", [] { kit::requestClose(kWin); }},
    };
  }

  // With the program's own host: a work that passes the events three times, runs `rest` and
  // ends with an "x" typed; a "y" typed once it has ended. The text box's text afterwards.
  std::string typedAroundAWork(const std::function<void()>& rest) {
    kit::UiHost* scripted = &kit::ui();
    kit::installToolkitDialogs();
    QEventLoop loop;
    kit::post([&] {
      for (int pass = 0; pass < 3; ++pass) kit::ui().processEvents();
      if (rest) rest();
      type('x');  // after the last pass
      kit::post(
          [&] {
            type('y');
            kit::post([&] { loop.quit(); }, 50);
          },
          50);
    });
    loop.exec();
    kit::setUi(scripted);
    return kit::getValue(kWin, "Texto").text();
  }

  std::map<std::string, int> ran;
};

TEST_F(WorkRefusesInput, NoWayInReachesTheWindowDuringAPassOrAWorkNorAfterwards) {
  for (const auto& [way, act] : waysIn()) {
    SCOPED_TRACE(way);
    ran.clear();
    ui.onEvents = act;
    kit::ui().processEvents();  // the pass of a long loop
    {
      kit::Work work;
      act();
      kit::processEventsTakingInput();
    }
    ui.onEvents = nullptr;
    kit::processEventsTakingInput();  // nothing was kept for later
    EXPECT_TRUE(ran.empty()) << ran.begin()->first;
    EXPECT_EQ(kit::getValue(kWin, "Texto").text(), "");
    EXPECT_EQ(kit::focusedControl(), "Texto");
    EXPECT_TRUE(kit::windowExists(kWin));
    // Without work the same way in acts, so the test above tried a real one.
    act();
    kit::processEventsTakingInput();
    EXPECT_TRUE(!ran.empty() || kit::getValue(kWin, "Texto").text() == "abc");
    kit::setValue(kWin, "Texto", "");
    kit::setFocus(kWin, "Texto");
  }
}

// A box the work opens takes its keys, the toolkit's as the kit's, while the window under it
// still takes none.
TEST_F(WorkRefusesInput, AWindowTheWorkOpensTakesItsKeys) {
  kit::Work work;
  kit::defineWindow({.name = "oCaja", .width = 200, .height = 100});
  kit::endDefine();
  bool boxF10 = false, underTookKey = true;
  kit::addHotKey("oCaja", "F10", [&] {
    boxF10 = true;
    kit::release("oCaja");
  });
  kit::post([&] {
    kit::sendKey(kWin, "Texto", "F10");
    underTookKey = ran.count("F10") > 0;
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : QApplication::activeWindow(), Qt::Key_F10);
  });
  kit::activate("oCaja");
  EXPECT_TRUE(boxF10);
  EXPECT_FALSE(underTookKey);

  QMessageBox box(QMessageBox::Information, "Aviso", "Listo", QMessageBox::Ok);
  kit::post([&] { QTest::keyClick(&box, Qt::Key_Return); });
  EXPECT_EQ(box.exec(), QMessageBox::Ok);
  EXPECT_TRUE(ran.empty());
}

// Esc, the cancel button clicked with the mouse or by name: the work's cancel runs once, and
// neither the window's Esc nor its button's own action runs.
TEST_F(WorkRefusesInput, TheCancelRunsOnceAndNothingElse) {
  int cancels = 0;
  {
    kit::Work work;
    work.setCancel({kWin, "Salir", [&] { ++cancels; }});
    kit::sendKey(kWin, "Texto", "Esc");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::mouseClick(widgetOf("Salir"), Qt::LeftButton);
    kit::doMethod(kWin, "Salir", "Click");
    kit::processEventsTakingInput();
  }
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(ran.empty());

  // The mouse alone cancels as well; a dropped cancel is input like any other.
  cancels = 0;
  {
    kit::Work work;
    work.setCancel({kWin, "Salir", [&] { ++cancels; }});
    QTest::mouseClick(widgetOf("Boton"), Qt::LeftButton);
    QTest::mouseClick(widgetOf("Salir"), Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    work.setCancel({kWin, "Salir", [&] { ++cancels; }});
    work.dropCancel();
    kit::sendKey(kWin, "Texto", "Esc");
  }
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(ran.empty());
}

// A work's cancel may end the work it belongs to (a reading stopped with its callback).
TEST_F(WorkRefusesInput, ACancelMayEndItsOwnWork) {
  auto work = std::make_unique<kit::Work>();
  work->setCancel({kWin, "", [&] { work.reset(); }});
  kit::sendKey(kWin, "Texto", "Esc");
  EXPECT_EQ(work, nullptr);
  kit::sendKey(kWin, "Texto", "F10");
  EXPECT_EQ(ran["F10"], 1);
}

// Keys typed after a long work's last pass, while it runs on to its end, wait in the queue for
// the loop the work returns to: with the program's own host that loop drops them before it waits,
// and takes what is typed once it has.
TEST_F(WorkRefusesInput, WhatAWorkLeavesInTheQueueIsDroppedByTheLoopItReturnsTo) {
  EXPECT_EQ(typedAroundAWork({}), "y");
}

// A box the work opens drops what was typed before it, and takes the keys typed at it; the keys
// typed after it, while the work runs on without a pass, are still dropped where the work ends.
using KeysLeftByAWork = WorkRefusesInput;
TEST_F(KeysLeftByAWork, KeysTypedAfterABoxOfTheWorkAreDroppedWhereTheWorkEnds) {
  int boxesTyped = 0;
  const std::string typed = typedAroundAWork([&boxesTyped] {
    type('w');  // before the box
    // Types at the box once it shows and waits for the clerk, however late on a busy machine:
    // not in the pass at its first wait, which drops what came before it (a step's key too).
    std::function<void()> atTheBox = [&boxesTyped, &atTheBox] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box || !box->isVisible() || kit::workUnderWay()) return kit::post(atTheBox, 10);
      QTest::keyClick(box, Qt::Key_Return);  // typed at the box: it answers
      if (!box->isVisible())
        ++boxesTyped;
      else
        box->close();
    };
    kit::post(atTheBox, 10);
    kit::ui().messageBox(kit::MsgKind::Information, "Aviso", "Dentro del trabajo");
  });
  EXPECT_EQ(boxesTyped, 1);
  EXPECT_EQ(typed, "y");
}

// A moved work keeps refusing; ending it ends the refusal.
TEST(Work, AMovedWorkStillRefusesAndEndsOnce) {
  const int age = kit::nextWindowAge();
  kit::Work first;
  EXPECT_TRUE(kit::inputRefused(age));
  kit::Work second = std::move(first);
  EXPECT_FALSE(first.running());
  EXPECT_TRUE(kit::inputRefused(age));
  EXPECT_FALSE(kit::inputRefused(kit::nextWindowAge()));
  second.end();
  second.end();
  EXPECT_FALSE(kit::inputRefused(age));
}

}  // namespace

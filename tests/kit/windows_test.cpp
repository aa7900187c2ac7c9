/*
 * Tests of the kit's by-name window API: windows and controls defined between defineWindow and
 * endDefine, found by name without regard to case, sized from frame and caption metrics, rescaled
 * when a resizable window grows, shown modally in nested order, asked before they close, given hot
 * keys, and served by a UI host's dialogs. Each test builds its windows on the KitTest fixture,
 * whose scripted ui member answers and records dialogs. activate runs until the window is
 * released, so the steps in a FirstShow handler run inside that call.
 */
#include <gtest/gtest.h>

#include "kit_fixture.h"

namespace {

using kit::ControlKind;
using kit::EventKind;

// Adds nothing to KitTest; the tests rely on its setup and on its scripted ui member.
class WindowsTest : public KitTest {};

TEST_F(WindowsTest, WindowsAndControlsAreFoundByNameWithoutCase) {
  ASSERT_TRUE(kit::defineWindow({.name = "oFormEmp", .title = "Empleados"}));
  EXPECT_EQ(kit::definingWindow(), "oFormEmp");
  // No window name is given, so the control joins the window still being defined, the one
  // definingWindow reports.
  ASSERT_TRUE(
      kit::addControl({.kind = ControlKind::TextBox, .name = "Nombre", .rect = {5, 5, 100, 20}}));
  kit::endDefine();
  EXPECT_TRUE(kit::windowExists("OFORMEMP"));
  EXPECT_TRUE(kit::controlExists("oformemp", "NOMBRE"));
  EXPECT_FALSE(kit::controlExists("oFormEmp", "Apellido"));
  // A name already in use is refused and nothing changes.
  EXPECT_FALSE(kit::defineWindow({.name = "OFORMEMP"}));
  // "nombre" matches the existing "Nombre" when case is ignored, so the Label is refused and the
  // control keeps its TextBox kind.
  EXPECT_FALSE(kit::addControl("oFormEmp", {.kind = ControlKind::Label, .name = "nombre"}));
  EXPECT_EQ(kit::controlKind("oFormEmp", "nombre"), ControlKind::TextBox);
  EXPECT_TRUE(kit::release("oFormEmp"));
  EXPECT_FALSE(kit::windowExists("oFormEmp"));
  // The window is already gone, so a second release has nothing to free and returns false.
  EXPECT_FALSE(kit::release("oFormEmp"));
}

TEST_F(WindowsTest, OuterSizeUsesFixedFrameAndCaptionMetrics) {
  kit::defineWindow({.name = "W", .width = 600, .height = 400});
  kit::endDefine();
  kit::Rect client = kit::clientRect("W");
  // The client area loses a frame on the left and on the right, but only the caption at the top
  // and one frame at the bottom; Width and Height still report the outer 600 by 400.
  EXPECT_EQ(client.width, 600 - 2 * kit::kFrameWidth);
  EXPECT_EQ(client.height, 400 - kit::kCaptionHeight - kit::kFrameWidth);
  EXPECT_EQ(kit::getWindowProperty("W", "Width").number(), 600);
  EXPECT_EQ(kit::getWindowProperty("W", "Height").number(), 400);
}

TEST_F(WindowsTest, ResizableWindowRescalesItsControlsAndDocksItsBars) {
  kit::defineWindow({.name = "Form_Principal",
                     .kind = kit::WindowKind::Main,
                     .width = 408,
                     .height = 328,
                     .resizable = true});
  kit::addControl({.kind = ControlKind::Grid, .name = "Grid_0", .rect = {5, 130, 200, 100}});
  kit::addControl({.kind = ControlKind::StatusBar, .name = "StatusBar"});
  kit::endDefine();
  kit::setWindowProperty("Form_Principal", "Width", 808);
  kit::setWindowProperty("Form_Principal", "Height", 628);
  // Each expected value is twice the defined one (Left 5 to 10, Width 200 to 400, Top 130 to 260),
  // so the new outer sizes are ones that scale the controls by two; the status bar is not scaled
  // but docked, its Top being the client height less the bar's height.
  EXPECT_EQ(kit::getProperty("Form_Principal", "Grid_0", "Left"), rd::Value(10));
  EXPECT_EQ(kit::getProperty("Form_Principal", "Grid_0", "Width"), rd::Value(400));
  EXPECT_EQ(kit::getProperty("Form_Principal", "Grid_0", "Top"), rd::Value(260));
  EXPECT_EQ(kit::getProperty("Form_Principal", "StatusBar", "Top"),
            rd::Value(kit::clientRect("Form_Principal").height - kit::kStatusBarHeight));
  EXPECT_EQ(kit::mainWindow(), "Form_Principal");
}

TEST_F(WindowsTest, NestedModalWindowsReturnInOrder) {
  std::vector<std::string> trace;
  for (const char* name : {"Outer", "Inner"}) {
    kit::defineWindow({.name = name});
    kit::endDefine();
  }
  kit::bind("Outer", "", EventKind::FirstShow, [&](kit::Event&) {
    trace.push_back("outer shown");
    EXPECT_EQ(kit::activeWindow(), "Outer");
    // The nested activate only returns once Inner is released, so "inner returned" cannot come
    // before "inner shown".
    kit::activate("Inner");  // runs until Inner closes
    trace.push_back("inner returned");
    EXPECT_EQ(kit::activeWindow(), "Outer");
    kit::release("Outer");
  });
  kit::bind("Inner", "", EventKind::FirstShow, [&](kit::Event&) {
    trace.push_back("inner shown");
    EXPECT_EQ(kit::activeWindow(), "Inner");
    // The release is posted rather than done here, so Inner closes from its own event loop after
    // this handler has returned.
    kit::post([] { kit::release("Inner"); });
  });
  ASSERT_TRUE(kit::activate("Outer"));
  trace.push_back("outer returned");
  EXPECT_EQ(trace, (std::vector<std::string>{"outer shown", "inner shown", "inner returned",
                                             "outer returned"}));
  EXPECT_FALSE(kit::windowExists("Inner"));
  EXPECT_FALSE(kit::windowExists("Outer"));
  // Both windows have been released, so there is nothing left to activate.
  EXPECT_FALSE(kit::activate("Outer"));
}

TEST_F(WindowsTest, MainWindowHearsWhenAModalWindowTakesAndGivesBackTheFocus) {
  kit::defineWindow({.name = "Form_Principal", .kind = kit::WindowKind::Main});
  kit::endDefine();
  kit::defineWindow({.name = "oFormCat"});
  kit::endDefine();
  std::vector<std::string> trace;
  kit::bind("Form_Principal", "", EventKind::Activate, [&](kit::Event&) { trace.push_back("on"); });
  kit::bind("Form_Principal", "", EventKind::Deactivate,
            [&](kit::Event&) { trace.push_back("off"); });
  kit::bind("Form_Principal", "", EventKind::FirstShow, [&](kit::Event&) {
    kit::activate("oFormCat");
    // The expected trace has the main window's second "on" ahead of "closed", which is recorded
    // only after this pass of events.
    kit::processEventsTakingInput();
    trace.push_back("closed");
    kit::release("Form_Principal");
  });
  kit::bind("oFormCat", "", EventKind::FirstShow,
            [&](kit::Event&) { kit::post([] { kit::release("oFormCat"); }); });
  kit::activate("Form_Principal");
  EXPECT_EQ(trace, (std::vector<std::string>{"on", "off", "on", "closed"}));
}

TEST_F(WindowsTest, CloseRequestCanBeRefused) {
  kit::defineWindow({.name = "Salida"});
  kit::endDefine();
  bool allow = false;
  int asked = 0;
  kit::bind("Salida", "", EventKind::CloseRequest, [&](kit::Event& e) {
    ++asked;
    // Refusing is read from the event after the handler returns; the handler is asked on both
    // requests, hence two.
    e.refuse = !allow;
  });
  EXPECT_FALSE(kit::requestClose("Salida"));
  EXPECT_TRUE(kit::windowExists("Salida"));
  allow = true;
  EXPECT_TRUE(kit::requestClose("Salida"));
  EXPECT_FALSE(kit::windowExists("Salida"));
  EXPECT_EQ(asked, 2);
}

TEST_F(WindowsTest, HotKeysAreAddedQueriedAndRemovedWhileRunning) {
  kit::defineWindow({.name = "Teclas"});
  kit::addControl({.kind = ControlKind::TextBox, .name = "Txt", .rect = {5, 5, 100, 20}});
  kit::endDefine();
  std::vector<std::string> pressed;
  EXPECT_TRUE(kit::addHotKey("Teclas", "F10", [&] { pressed.push_back("F10"); }));
  EXPECT_TRUE(kit::addHotKey("Teclas", "Ctrl+F1", [&] { pressed.push_back("Ctrl+F1"); }));
  EXPECT_TRUE(kit::addHotKey("Teclas", "Num*", [&] { pressed.push_back("Num*"); }));
  // F13 is not accepted as a key name, so nothing is bound.
  EXPECT_FALSE(kit::addHotKey("Teclas", "F13", [] {}));
  EXPECT_TRUE(kit::hasHotKey("teclas", "f10"));
  EXPECT_FALSE(kit::hasHotKey("Teclas", "F1"));
  kit::bind("Teclas", "", EventKind::FirstShow, [&](kit::Event&) {
    kit::setFocus("Teclas", "Txt");
    kit::sendKey("Teclas", "Txt", "F10");
    kit::sendKey("Teclas", "Txt", "Ctrl+F1");
    // Ctrl+F1 is bound but plain F1 is not, so the modifier makes them different keys.
    kit::sendKey("Teclas", "Txt", "F1");  // not bound: nothing
    kit::sendKey("Teclas", "Txt", "Num*");
    kit::sendKey("Teclas", "Txt", "Esc");  // not bound: the window stays open
    EXPECT_TRUE(kit::windowExists("Teclas"));
    EXPECT_TRUE(kit::removeHotKey("Teclas", "F10"));
    EXPECT_FALSE(kit::hasHotKey("Teclas", "F10"));
    kit::sendKey("Teclas", "Txt", "F10");
    // Binding Esc while the window runs takes effect at once: the next Esc releases the window,
    // which ends the activate call below.
    kit::addHotKey("Teclas", "Esc", [] { kit::release("Teclas"); });
    kit::sendKey("Teclas", "Txt", "Esc");
  });
  kit::activate("Teclas");
  EXPECT_EQ(pressed, (std::vector<std::string>{"F10", "Ctrl+F1", "Num*"}));
  EXPECT_FALSE(kit::windowExists("Teclas"));
}

TEST_F(WindowsTest, ToolkitHostWritesTheActiveWindowsStatusBar) {
  kit::defineWindow({.name = "oFormLiq"});
  kit::addControl({.kind = ControlKind::StatusBar, .name = "StatusBar"});
  kit::endDefine();
  showWindow("oFormLiq");
  // Replaces the fixture's scripted host with the toolkit's own, which acts on the window that is
  // showing.
  kit::installToolkitDialogs();
  // The host finds the control "StatusBar" from a lower-case name.
  EXPECT_TRUE(kit::ui().currentWindowHasControl("statusbar"));
  kit::ui().setStatusText(2, "Procesando legajo 12");
  EXPECT_EQ(kit::getProperty("oFormLiq", "StatusBar", "Item", 2),
            rd::Value("Procesando legajo 12"));
  // Puts the fixture's scripted host back, so what follows does not run against the toolkit's
  // host.
  kit::setUi(&ui);
}

TEST_F(WindowsTest, ScriptedUiAnswersDialogs) {
  ui.answerPath("/tmp/recibo.pdf");
  ui.answerColour(kit::rgb(1, 2, 3));
  EXPECT_EQ(kit::ui().chooseSaveFile("Guardar", "/tmp", "a.pdf", {{"PDF", "*.pdf"}}),
            "/tmp/recibo.pdf");
  // Only one path was queued and chooseSaveFile used it, so the folder dialog gets an empty
  // answer, which counts as cancelled.
  EXPECT_EQ(kit::ui().chooseFolder("Carpeta", "/tmp"), "");  // script exhausted: cancelled
  EXPECT_EQ(kit::ui().chooseColour("Color", 0), kit::rgb(1, 2, 3));
  EXPECT_EQ(kit::ui().chooseColour("Color", 0), std::nullopt);
  // Every dialog is recorded by its title in the order it was opened, the cancelled ones included.
  EXPECT_EQ(ui.dialogs, (std::vector<std::string>{"Guardar", "Carpeta", "Color", "Color"}));
}

}  // namespace

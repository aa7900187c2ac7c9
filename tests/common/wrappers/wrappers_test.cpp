/*
 * Tests the rd wrappers that read, write and act on controls addressed by window name and control
 * name. Each test starts the GUI with window oFormEmp, which holds text boxes, a lookup button, a
 * grid, a timer and a status bar. ScriptedUi gathers message boxes into ui.messages instead of
 * showing them, so a test can count them and read their text. The cases cover reports for a
 * missing control, silence for a window that is not open, names matched ignoring case, paired
 * lookup buttons, grid refresh, properties, focus, release of windows, and checks on page, mail
 * and video addresses.
 */
#include "common/wrappers/wrappers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kit/gui/gui.h"
#include "kit/ui/scripted_ui.h"
#include "kit/value_print.h"
#include "support/temp_dir.h"

namespace {

using kit::ControlKind;
using rd::Value;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// ui is a fixture member, so its message collector lives through SetUp, the test body and
// TearDown.
class WrappersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::startGui();
    kit::defineWindow({.name = "oFormEmp", .width = 600, .height = 400});
    kit::addControl({.kind = ControlKind::TextBox, .name = "Codigo", .rect = {185, 5, 80, 20}});
    // Codigo and Btn_Codigo are the box-and-button pair that disabling and enabling switch
    // together.
    kit::addControl({.kind = ControlKind::Button, .name = "Btn_Codigo", .rect = {270, 5, 20, 20}});
    kit::addControl({.kind = ControlKind::TextBox, .name = "Nombre", .rect = {185, 30, 200, 20}});
    kit::addControl({.kind = ControlKind::Grid, .name = "Grid_1", .rect = {5, 60, 400, 200}});
    kit::addControl({.kind = ControlKind::Timer, .name = "Reloj"});
    kit::addControl({.kind = ControlKind::StatusBar, .name = "StatusBar"});
    kit::endDefine();
  }
  void TearDown() override {
    // Releases every window, including any a test defined, then runs the event loop so the
    // releases take effect before the next test starts the GUI again.
    for (auto& w : kit::windowNames()) kit::release(w);
    kit::processEventsTakingInput();
  }
  kit::ScriptedUi ui;
};

TEST_F(WrappersTest, MissingControlIsReportedWithTheCaller) {
  // "Nombr" names no control on an open window, so the read gives nil and shows one Stop message.
  EXPECT_TRUE(rd::KXGETVALUE("oFormEmp", "Nombr").isNil());
  // Records the line of the call above so the caller part of the message can be matched; it must
  // stay directly after that call.
  int line = __LINE__ - 1;
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].kind, kit::MsgKind::Stop);
  // g++ 12 false positive inside std::string, where it inlines a copy of characters.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Warray-bounds"
  EXPECT_THAT(ui.messages[0].text,
              StartsWith("No existe el control: Nombr\nFormulario: oFormEmp\nLlamada desde: "));
  // The message ends with the calling function and the line number of the call.
  EXPECT_THAT(ui.messages[0].text,
#pragma GCC diagnostic pop
              HasSubstr("MissingControlIsReportedWithTheCaller_Test::TestBody(" +
                        std::to_string(line) + ")"));

  ui.messages.clear();
  EXPECT_TRUE(rd::KXSETVALUE("oFormEmp", "Apellido", "x"));
  EXPECT_TRUE(rd::KXDOMETHOD("oFormEmp", "Apellido", "SetFocus"));
  EXPECT_TRUE(rd::KXGRIDREFRESH("oFormEmp", "Grid_9", 0, 0));
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_THAT(ui.messages[0].text, StartsWith("No existe el control: Apellido\n"));
  EXPECT_THAT(ui.messages[1].text, StartsWith("No existe el control: Apellido\n"));
  // The grid refresh reports with its own wording and a capital C, unlike the other two wrappers.
  EXPECT_EQ(ui.messages[2].text, "No existe el Control: \nGrid_9\nen el formulario: \noFormEmp");
}

// A window that is not open produces no message from any wrapper. The SINAVISO, SETPROPERTY,
// SETFOCUS and DISABLE calls stay silent even for a missing control on an open window, and every
// call here returns true except KXEXISTEFORM.
TEST_F(WrappersTest, MissingWindowOrSilentCallsShowNothing) {
  EXPECT_TRUE(rd::KXGETVALUE("oFormCerrado", "Nombre").isNil());
  EXPECT_TRUE(rd::KXSETVALUE("oFormCerrado", "Nombre", "x"));
  EXPECT_TRUE(rd::KXDOMETHOD("oFormCerrado", "Nombre", "SetFocus"));
  EXPECT_TRUE(rd::KXGRIDREFRESH("oFormCerrado", "Grid_1", 0, 0));
  EXPECT_TRUE(rd::KXSETVALUE_SINAVISO("oFormEmp", "Apellido", "x"));
  EXPECT_TRUE(rd::KXSETPROPERTY("oFormEmp", "Apellido", "Caption", "x"));
  EXPECT_TRUE(rd::KXSETFOCUS("oFormEmp", "Apellido"));
  EXPECT_TRUE(rd::KXDISABLE("oFormEmp", "Apellido"));
  EXPECT_TRUE(rd::KXRELEASE("oFormCerrado"));
  EXPECT_FALSE(rd::KXEXISTEFORM("oFormCerrado"));
  EXPECT_TRUE(ui.messages.empty());

  // After release the window is gone, so the read below falls into the silent missing-window case.
  rd::KXRELEASE("oFormEmp");
  EXPECT_TRUE(rd::KXGETVALUE("oFormEmp", "Nombre").isNil()) << "a closed window gives no value";
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WrappersTest, ValuesGoThroughWhenBothExist) {
  // Names are matched ignoring case: the value is written through "OFORMEMP"/"nombre" and read
  // back through the mixed-case names.
  rd::KXSETVALUE("OFORMEMP", "nombre", "Ana");
  EXPECT_EQ(rd::KXGETVALUE("oFormEmp", "Nombre"), Value("Ana"));
  rd::KXSETVALUE_SINAVISO("oFormEmp", "Nombre", "Luis");
  EXPECT_EQ(rd::KXGETVALUE("oFormEmp", "Nombre"), Value("Luis"));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WrappersTest, DisablingABoxWithALookupButtonDisablesBoth) {
  rd::KXDISABLE("oFormEmp", "Codigo");
  EXPECT_FALSE(kit::isEnabled("oFormEmp", "Codigo"));
  EXPECT_FALSE(kit::isEnabled("oFormEmp", "Btn_Codigo"));
  rd::KXDISABLE("oFormEmp", "Nombre");
  EXPECT_FALSE(kit::isEnabled("oFormEmp", "Nombre"));
  rd::KXENABLE("oFormEmp", "Codigo");
  EXPECT_TRUE(kit::isEnabled("oFormEmp", "Codigo"));
  EXPECT_TRUE(kit::isEnabled("oFormEmp", "Btn_Codigo"));
  // KXSETENABLED with false acts on the pair the same way KXDISABLE does.
  rd::KXSETENABLED("oFormEmp", "Codigo", false);
  EXPECT_FALSE(kit::isEnabled("oFormEmp", "Btn_Codigo"));
}

TEST_F(WrappersTest, DisableAndEnableAllControls) {
  // The timer is started first so the test can show that disabling all controls leaves it running.
  kit::setProperty("oFormEmp", "Reloj", "Interval", 1000);
  kit::setProperty("oFormEmp", "Reloj", "Enabled", true);
  rd::FORMDISABLEALLCONTROLS("oFormEmp");
  for (const char* c : {"Codigo", "Btn_Codigo", "Nombre", "Grid_1", "StatusBar"})
    EXPECT_FALSE(kit::isEnabled("oFormEmp", c)) << c;
  EXPECT_TRUE(kit::isEnabled("oFormEmp", "Reloj")) << "a timer keeps running";
  rd::FORMENABLEALLCONTROLS("oFormEmp");
  for (const char* c : {"Codigo", "Btn_Codigo", "Nombre", "Grid_1", "StatusBar"})
    EXPECT_TRUE(kit::isEnabled("oFormEmp", c)) << c;
  // A window that is not open still gives true.
  EXPECT_TRUE(rd::FORMDISABLEALLCONTROLS("oFormCerrado"));
}

TEST_F(WrappersTest, GridRefreshWithNoRowsLeavesNoSelection) {
  kit::setGridColumns("oFormEmp", "Grid_1", {{"Nombre", 100, kit::Align::Left}});
  kit::setGridSource("oFormEmp", "Grid_1", [](int row, int) { return kit::GridCell("fila"); });
  // With 5 rows, selection 3 is kept; with 0 rows, the requested selection 1 is dropped and the
  // selection becomes 0.
  rd::KXGRIDREFRESH("oFormEmp", "Grid_1", 5, 3);
  EXPECT_EQ(kit::getValue("oFormEmp", "Grid_1"), Value(3));
  rd::KXGRIDREFRESH("oFormEmp", "Grid_1", 0, 1);
  EXPECT_EQ(kit::getProperty("oFormEmp", "Grid_1", "ItemCount"), Value(0));
  EXPECT_EQ(kit::getValue("oFormEmp", "Grid_1"), Value(0));
}

TEST_F(WrappersTest, StatusItemAndWindowProperties) {
  // Item with index 2 addresses one status bar item. The call that follows names only a property
  // and a value, so it sets a property of the window itself.
  rd::KXSETPROPERTY("oFormEmp", "StatusBar", "Item", 2, "jperez");
  EXPECT_EQ(kit::getProperty("oFormEmp", "StatusBar", "Item", 2), Value("jperez"));
  rd::KXSETPROPERTY("oFormEmp", "Caption", "Empleados");
  EXPECT_EQ(kit::getWindowProperty("oFormEmp", "Caption"), Value("Empleados"));
  rd::KXSETPROPERTY("oFormEmp", "Nombre", "ReadOnly", true);
  EXPECT_EQ(kit::getProperty("oFormEmp", "Nombre", "ReadOnly"), Value(true));
}

TEST_F(WrappersTest, FocusedControlInUpperCase) {
  // The window must be visible and events processed before focus actually moves; KXFOCUSEDCONTROL
  // then gives the focused control's name in upper case.
  kit::setWindowProperty("oFormEmp", "Visible", true);
  rd::KXSETFOCUS("oFormEmp", "Nombre");
  kit::processEventsTakingInput();
  EXPECT_EQ(rd::KXFOCUSEDCONTROL(), "NOMBRE");
}

TEST_F(WrappersTest, ReleaseAllWindowsExceptMain) {
  // Only the window of kind Main survives, so the fixture's oFormEmp is released along with
  // oFormCat.
  kit::defineWindow({.name = "Form_Principal", .kind = kit::WindowKind::Main});
  kit::endDefine();
  kit::defineWindow({.name = "oFormCat"});
  kit::endDefine();
  rd::RELEASEALLWINDOWSEXCEPTMAIN();
  EXPECT_EQ(kit::windowNames(), std::vector<std::string>{"Form_Principal"});
}

// An address with a non-file scheme and a missing file each give one message; only the first text
// is checked.
TEST_F(WrappersTest, PagesThatCannotBeOpenedAreRefusedWithAMessage) {
  rd::MUESTRAPAGINA("javascript:alert(1)");
  rd::MUESTRAPAGINA("/no/existe/Manual.rtf");
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "No se pudo abrir: javascript:alert(1)");
}

// mailtoAddress accepts only a single plain address and percent-encodes '+' and non-ASCII letters
// as UTF-8 bytes. Input that is empty, or holds a comma, '?', '&', a space, a second '@', a line
// break, a leading '-', an existing scheme or a '%', gives "".
TEST(MailAndVideoAddresses, OnlyOnePlainMailAddressBecomesAMailtoAddress) {
  struct Case {
    const char* typed;
    const char* target;
  };
  const Case cases[] = {
      {"sueldos@empresa.com.ar", "mailto:sueldos@empresa.com.ar"},
      {"juan+pagos@x.com", "mailto:juan%2Bpagos@x.com"},
      {"peña@x.com", "mailto:pe%C3%B1a@x.com"},
      {"", ""},
      {"sin-arroba.com", ""},
      {"-oProxy=x@y.com", ""},
      {"a@b.com,c@d.com", ""},
      {"a@b.com?bcc=c@d.com", ""},
      {"a@b.com&cc=c@d.com", ""},
      {"a b@c.com", ""},
      {"a@b@c.com", ""},
      {"mailto:a@b.com", ""},
      {"a@b.com\nBcc: c@d.com", ""},
      {"%0Aa@b.com", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(rd::mailtoAddress(c.typed), c.target) << c.typed;
}

// A local .desktop file and an empty address are both refused with a message, since only http or
// https video addresses are opened.
TEST_F(WrappersTest, VideoAddressesThatAreNotWebPagesAreNotOpened) {
  rdtest::TempDir dir;
  rdtest::writeFile(dir / "video.desktop", "[Desktop Entry]\n");
  rd::MUESTRAVIDEO((dir / "video.desktop").string());
  rd::MUESTRAVIDEO("");
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text,
            "El video tutorial no tiene una dirección web (http o https) configurada.");
}

}  // namespace

/*
 * Checks how the kit treats focus moving between the controls of a data window. It covers the
 * yellow back colour on the focused edit box, the date and number checks that keep the focus, and
 * the number box's picture for refusals, rounding and typing. It also covers Enter moving on and
 * the arrow keys inside an option group. FocusTest builds one window, and its focus() helper runs
 * pending events after each focus change, so handlers and checks have run before any assertion.
 * OptionGroupTest builds its own window inside the test, and both rely on KitTest to start the kit
 * and release every window.
 */
#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "value/date.h"

namespace {

using kit::ControlKind;
using kit::EventKind;
using rd::Value;

// The colour the focused edit box is expected to carry, compared as a Value against its BackColor.
const int kYellow = kit::rgb(255, 255, 0);

class FocusTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Controls are added between defineWindow and endDefine, and the window is shown only
    // afterwards, so every control exists before the first focus change.
    kit::defineWindow({.name = "Datos", .width = 500, .height = 300});
    kit::addControl({.kind = ControlKind::TextBox, .name = "Nombre", .rect = {5, 5, 150, 20}});
    kit::addControl({.kind = ControlKind::DateBox, .name = "Fecha", .rect = {5, 30, 90, 20}});
    // The picture allows six whole digits and two decimals; the refusal, rounding and typing tests
    // below depend on it, and it shows as 999.999,99.
    kit::addControl({.kind = ControlKind::NumberBox,
                     .name = "Sueldo",
                     .rect = {5, 55, 100, 20},
                     .mask = "999,999.99"});
    // A combo box, used to check that not every control is painted on focus.
    kit::addControl({.kind = ControlKind::ComboBox,
                     .name = "Pcia",
                     .rect = {5, 80, 150, 20},
                     .items = {"Salta", "Jujuy"}});
    // Item 1 of this status bar is where a refused date or number explains itself.
    kit::addControl({.kind = ControlKind::StatusBar, .name = "StatusBar"});
    kit::endDefine();
    showWindow("Datos");
  }
  // Running events after setFocus lets lost-focus and got-focus handlers, painting and the date
  // and number checks finish before the caller asserts.
  void focus(const char* control) {
    kit::setFocus("Datos", control);
    kit::processEventsTakingInput();
  }
  // Nil means the control has no colour of its own and shows the default.
  Value back(const char* control) { return kit::getProperty("Datos", control, "BackColor"); }
};

TEST_F(FocusTest, EditColourWhileFocusedAndOwnColourAfterwards) {
  // Sueldo gets its own colour before it is ever focused, so leaving it must give back this colour
  // rather than nil.
  kit::setProperty("Datos", "Sueldo", "BackColor", kit::rgb(200, 200, 255));
  focus("Nombre");
  EXPECT_EQ(back("Nombre"), Value(kYellow));
  focus("Sueldo");
  EXPECT_TRUE(back("Nombre").isNil()) << "the default colour comes back";
  EXPECT_EQ(back("Sueldo"), Value(kYellow));
  // A second got-focus while yellow must not save yellow as the box's own colour.
  kit::colorGotFocus("Datos", "Sueldo");
  // Leaving after the repeated got-focus must still restore the light blue saved the first time.
  focus("Nombre");
  EXPECT_EQ(back("Sueldo"), Value(kit::rgb(200, 200, 255)));
  focus("Pcia");
  EXPECT_TRUE(back("Pcia").isNil()) << "combo boxes are not painted";
}

TEST_F(FocusTest, EditColourOffLeavesColoursAlone) {
  // KitTest turns the focus colour on; with it off, moving the focus changes no BackColor.
  kit::setFocusColour(false);
  focus("Nombre");
  focus("Sueldo");
  EXPECT_TRUE(back("Nombre").isNil());
  EXPECT_TRUE(back("Sueldo").isNil());
}

TEST_F(FocusTest, InvalidDateKeepsTheFocusAndShowsTheMessage) {
  int lostFocus = 0;
  // Counts every lost-focus run, including one whose date is refused.
  kit::bind("Datos", "Fecha", EventKind::LostFocus, [&](kit::Event&) { ++lostFocus; });
  focus("Fecha");
  // February has no 31st, so leaving Fecha is refused.
  kit::setValue("Datos", "Fecha", "31-02-2024");
  focus("Nombre");
  EXPECT_EQ(kit::focusedControl(), "Fecha");
  EXPECT_EQ(kit::getProperty("Datos", "StatusBar", "Item", 1), Value("Fecha no Válida"));
  EXPECT_EQ(lostFocus, 1) << "the lost-focus action runs once per focus loss";

  // 2024 is a leap year, so 29-02 is accepted, the message is cleared and the value becomes a
  // Date.
  kit::setValue("Datos", "Fecha", "29-02-2024");
  focus("Nombre");
  EXPECT_EQ(kit::focusedControl(), "Nombre");
  EXPECT_EQ(kit::getProperty("Datos", "StatusBar", "Item", 1), Value(""));
  EXPECT_EQ(kit::getValue("Datos", "Fecha"), Value(rd::Date::fromYmd(2024, 2, 29)));
  EXPECT_EQ(lostFocus, 2);

  focus("Fecha");
  // A default Date stands for no date and passes the check.
  kit::setValue("Datos", "Fecha", rd::Date());
  focus("Nombre");
  EXPECT_EQ(kit::focusedControl(), "Nombre") << "an empty date is accepted";
}

TEST_F(FocusTest, DateTextCheck) {
  // Empty text and the mask's blank form count as no date and are valid; 29-02-2023 fails because
  // 2023 is not a leap year, and day 00, month 13, a letter or a short text fail too.
  const struct {
    const char* text;
    bool valid;
  } cases[] = {{"", true},
               {"  -  -    ", true},
               {"29-02-2024", true},
               {"31-12-1999", true},
               {"31-02-2024", false},
               {"29-02-2023", false},
               {"00-01-2024", false},
               {"01-13-2024", false},
               {"1a-01-2024", false},
               {"01-01", false}};
  for (const auto& c : cases) EXPECT_EQ(kit::isValidDateText(c.text), c.valid) << c.text;
}

// A number box takes what its picture can show: no more whole digits than its nines, and a
// negative value only where the picture has a sign. Values are taken as the box shows them,
// rounded to the picture's decimals.
TEST_F(FocusTest, NumberRefusalsFollowThePicture) {
  const std::string negative = "Número no Válido: no admite valores negativos";
  // The refusal shows the picture with comma and point swapped. 999999.995 rounds to 1000000.00
  // and exceeds the maximum. -0.004 rounds to 0.00, so it needs no sign. -1000000 under a signed
  // picture is refused for size. 99.95 under "99.9" rounds to 100.0. An empty picture refuses
  // nothing.
  const struct {
    double value;
    const char* picture;
    std::string refusal;
  } cases[] = {
      {123456.78, "999,999.99", ""},
      {999999.99, "999,999.99", ""},
      {999999.995, "999,999.99", "Número no Válido: el máximo es 999.999,99"},
      {1000000, "999,999.99", "Número no Válido: el máximo es 999.999,99"},
      {30000001507202500.0, "999,999.99", "Número no Válido: el máximo es 999.999,99"},
      {-0.01, "999,999.99", negative},
      {-0.004, "999,999.99", ""},
      {-1500.5, "-999,999.99", ""},
      {-1000000, "-999,999.99", "Número no Válido: el máximo es 999.999,99"},
      {99, "99", ""},
      {100, "99", "Número no Válido: el máximo es 99"},
      {-3, "99", negative},
      {99.95, "99.9", "Número no Válido: el máximo es 99,9"},
      {12345678, "99999999.99", ""},
      {123456789, "99999999.99", "Número no Válido: el máximo es 99999999,99"},
      {123456789, "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kit::numberRefusal(c.value, c.picture), c.refusal) << c.value << " " << c.picture;
}

// Leaving a number box with what its picture cannot show beeps, says why and keeps the focus, as
// a date box does; once put right, the refusal goes. An accepted number leaves alone what the
// status bar says otherwise.
TEST_F(FocusTest, ARefusedNumberKeepsTheFocusAndSaysWhy) {
  int lostFocus = 0;
  kit::bind("Datos", "Sueldo", EventKind::LostFocus, [&](kit::Event&) { ++lostFocus; });
  // Focuses Sueldo, puts the typed text, tries to move to Nombre and returns where the focus ended
  // and what item 1 shows; the text uses comma decimals as the box shows them.
  auto leave = [&](const char* typed) {
    focus("Sueldo");
    kit::setValue("Datos", "Sueldo", typed);
    focus("Nombre");
    return std::pair{kit::focusedControl(),
                     kit::getProperty("Datos", "StatusBar", "Item", 1).text()};
  };
  // Preset so the first accepted number can be seen to leave the status text unchanged.
  kit::setProperty("Datos", "StatusBar", "Item", "Listo", 1);
  EXPECT_EQ(leave("12,50"), std::pair(std::string("Nombre"), std::string("Listo")));
  // -0,01 stays -0.01 at two decimals, a real negative that this picture has no sign for.
  EXPECT_EQ(leave("-0,01"),
            std::pair(std::string("Sueldo"),
                      std::string("Número no Válido: no admite valores negativos")));
  EXPECT_EQ(leave("1234567"), std::pair(std::string("Sueldo"),
                                        std::string("Número no Válido: el máximo es 999.999,99")));
  // After a refusal, an accepted number removes the refusal message, leaving an empty item.
  EXPECT_EQ(leave("999.999,99"), std::pair(std::string("Nombre"), std::string("")));
  // Four leaves give four lost-focus runs, refused ones included.
  EXPECT_EQ(lostFocus, 4) << "the lost-focus action runs once per focus loss";
}

// What a number box shows is rounded by the program's rule, half away from zero on the value as
// written, to the picture's decimals.
TEST_F(FocusTest, ANumberBoxShowsItsValueRoundedHalfAway) {
  // 1.005 and -2.675 have no exact binary form and fall just short of the half, so plain binary
  // rounding would give 1,00 and -2,67; 1,01 and -2,68 show rounding of the decimal as written.
  // -0.004 shows without a sign.
  const struct {
    double value;
    const char* shown;
  } cases[] = {{1.005, "1,01"},
               {-2.675, "-2,68"},
               {1234.5, "1.234,50"},
               {-0.004, "0,00"},
               {999999.994, "999.999,99"}};
  for (const auto& c : cases) {
    kit::setValue("Datos", "Sueldo", c.value);
    EXPECT_EQ(kit::getProperty("Datos", "Sueldo", "Text"), Value(c.shown)) << c.value;
  }
}

TEST_F(FocusTest, TypingIntoANumberBoxStaysWithinItsPicture) {
  // The seventh whole digit is dropped by the picture, "." starts the decimals, the third decimal
  // and the letter are dropped, leaving 123456.56 while focused.
  focus("Sueldo");
  kit::setProperty("Datos", "Sueldo", "Text", "");
  for (const char* key : {"1", "2", "3", "4", "5", "6", "7", ".", "5", "6", "7", "a"})
    kit::sendKey("Datos", "Sueldo", key);
  EXPECT_EQ(kit::getProperty("Datos", "Sueldo", "Text"), Value("123456.56"));
  focus("Nombre");
  // On leaving, the text is reformatted with point thousands and comma decimals.
  EXPECT_EQ(kit::getProperty("Datos", "Sueldo", "Text"), Value("123.456,56"));
  EXPECT_EQ(kit::getValue("Datos", "Sueldo"), Value(123456.56));
}

TEST_F(FocusTest, NumberIsReformattedOnLeaving) {
  focus("Sueldo");
  // Text set directly, bypassing key handling, is still reformatted and parsed on leaving.
  kit::setProperty("Datos", "Sueldo", "Text", "1234.5");
  focus("Nombre");
  EXPECT_EQ(kit::getProperty("Datos", "Sueldo", "Text"), Value("1.234,50"));
  EXPECT_EQ(kit::getValue("Datos", "Sueldo"), Value(1234.5));
}

// Enter moves on because KitTest sets setEnterMovesFocus(true).
TEST_F(FocusTest, EnterMovesToTheNextControl) {
  std::vector<std::string> got;
  for (const char* n : {"Nombre", "Fecha"})
    kit::bind("Datos", n, EventKind::GotFocus, [&](kit::Event& e) { got.push_back(e.control); });
  focus("Nombre");
  kit::sendKey("Datos", "Nombre", "Enter");
  // Events are processed so Fecha's got-focus handler has run before the checks.
  kit::processEventsTakingInput();
  EXPECT_EQ(kit::focusedControl(), "Fecha");
  EXPECT_EQ(got, (std::vector<std::string>{"Nombre", "Fecha"}));
}

}  // namespace

namespace {

// The arrows move along the options of an option group as along the rows of a grid, whatever
// keys the window binds to the arrows itself (a data window moves between its boxes with Up
// and Down); the option reached is chosen, the first and the last are ends. Tab leaves.
class OptionGroupTest : public KitTest {};

TEST_F(OptionGroupTest, TheArrowsMoveAlongItsOptionsBeforeTheKeysOfTheWindow) {
  kit::defineWindow({.name = "Opciones", .width = 400, .height = 300});
  kit::addControl({.kind = ControlKind::TextBox, .name = "Antes", .rect = {5, 5, 150, 20}});
  kit::addControl({.kind = ControlKind::RadioGroup,
                   .name = "Destino",
                   .rect = {5, 30, 300, 80},
                   .items = {"1.-Impresora", "2.-Excel", "3.-Calc", "4.-Archivo PDF"}});
  kit::addControl({.kind = ControlKind::TextBox, .name = "Despues", .rect = {5, 120, 150, 20}});
  kit::endDefine();
  std::vector<std::string> windowKeys;
  // Arrow hot keys on the window record every arrow they get; the list must stay empty while the
  // group has the focus.
  for (const char* key : {"Up", "Down", "Left", "Right"})
    kit::addHotKey("Opciones", key, [&windowKeys, key] { windowKeys.push_back(key); });
  int changes = 0;
  kit::bind("Opciones", "Destino", EventKind::Change, [&changes](kit::Event&) { ++changes; });
  // Option 1 is chosen before showing, and the count is reset afterwards so only arrow-made
  // changes count.
  kit::setValue("Opciones", "Destino", 1);
  showWindow("Opciones");
  kit::setFocus("Opciones", "Destino");
  kit::processEventsTakingInput();
  changes = 0;

  struct Step {
    const char* key;
    int chosen;
  };
  // Down and Right move forward and Up and Left back; presses at 4 or at 1 stay put, so nine steps
  // give six changes: 2, 3, 4, 3, 2, 1.
  const Step steps[] = {{"Down", 2}, {"Right", 3}, {"Right", 4}, {"Down", 4}, {"Right", 4},
                        {"Up", 3},   {"Left", 2},  {"Left", 1},  {"Up", 1}};
  std::vector<int> chosen;
  std::vector<std::string> focused;
  for (const Step& s : steps) {
    // As a key pressed on the keyboard: to the control with the focus.
    kit::sendKey("Opciones", "", s.key);
    kit::processEventsTakingInput();
    chosen.push_back(static_cast<int>(kit::getValue("Opciones", "Destino").number()));
    focused.push_back(kit::focusedControl());
  }
  std::vector<int> expected;
  for (const Step& s : steps) expected.push_back(s.chosen);
  EXPECT_EQ(chosen, expected);
  EXPECT_EQ(focused, std::vector<std::string>(std::size(steps), "Destino"));
  EXPECT_TRUE(windowKeys.empty()) << "the window's keys took an arrow meant for the options";
  EXPECT_EQ(changes, 6) << "each option reached is chosen once";

  // Tab leaves the group for the next control, Despues.
  kit::sendKey("Opciones", "", "Tab");
  kit::processEventsTakingInput();
  EXPECT_EQ(kit::focusedControl(), "Despues");
  // With the focus outside the group, Down reaches the window's hot key.
  kit::sendKey("Opciones", "", "Down");
  EXPECT_EQ(windowKeys, std::vector<std::string>{"Down"}) << "out of the group the window's own";
}

}  // namespace

// The main window by keys alone, as a clerk who works from the keyboard meets it after the
// login: Left to the groups, Down to the third group, Right to its options, Down to one of them,
// Enter into its window, whose grid moves with the arrows too, and Esc back. On a real display
// the keys go through the display server (XTEST), as a keyboard's do.
#include <gtest/gtest.h>

#include <string>

#include "common/helpers/text.h"
#include "e2e/program_walk.h"
#include "e2e/screen_check.h"
#include "kit/gui/gui.h"
#include "shell/companies/company_chooser.h"
#include "shell/companies/company_open.h"
#include "shell/exit/exit_dialog.h"
#include "shell/mainwindow/main_window.h"

namespace rd {
namespace {

constexpr const char* kPassword = "Teclado.2024";
constexpr const char* kOption = "Provincias";  // an option of the third group, "Tablas Fijas"

int selectedRow(const std::string& window, const std::string& grid) {
  return static_cast<int>(kit::getValue(window, grid).number());
}

using MainWindowKeysTest = ProgramWalkTest;

TEST_F(MainWindowKeysTest, FromTheGroupsToAnOptionOfTheThirdGroupAndIntoItsWindow) {
  // The login's first box takes the focus as its window opens over the main window.
  firstLogIn(kPassword);
  script.then(kChooserWindow, [](const std::string&) {
    ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Mi Empresa SA"}));
    SELECCIONAEMPRESA_ORDENA();
    kit::sendKey(kChooserWindow, "Grid_1", "Enter");
  });

  int optionRow = 0;
  std::string optionsTitle;
  script.then(kMainWindow, [&](const std::string& w) {
    const auto& groups = mainMenuGroups();
    ASSERT_GE(groups.size(), 3u);
    const auto& items = groups[2].items;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (trimBlanks(items[i].caption) == kOption) optionRow = static_cast<int>(i) + 1;
    ASSERT_GT(optionRow, 1) << "the third group has no option " << kOption;

    rdtest::pressKey(w, "Left");
    if (!rdtest::expectSoon([&] { return kit::focusedControl() == "Grid_0"; },
                            "Left does not take the focus to the groups"))
      return;
    rdtest::pressKey(w, "Down");
    rdtest::pressKey(w, "Down");
    if (!rdtest::expectSoon([&] { return selectedRow(w, "Grid_0") == 3; },
                            "Down does not move along the groups"))
      return;
    optionsTitle = kit::getProperty(w, "Grid_1", "ColumnTitle", 1).text();
    rdtest::pressKey(w, "Right");
    if (!rdtest::expectSoon([&] { return kit::focusedControl() == "Grid_1"; },
                            "Right does not take the focus to the options"))
      return;
    for (int row = 1; row < optionRow; ++row) rdtest::pressKey(w, "Down");
    if (!rdtest::expectSoon([&] { return selectedRow(w, "Grid_1") == optionRow; },
                            "Down does not move along the options"))
      return;
    rdtest::pressKey(w, "Enter");
  });

  std::string listTitle;
  int listRowBefore = 0, listRowAfter = 0;
  script.then("Form_MuestraTabla", [&](const std::string& w) {
    listTitle = kit::getWindowProperty(w, "Caption").text();
    listRowBefore = selectedRow(w, "Grid_1");
    const bool up = listRowBefore > 1;
    rdtest::pressKey(w, up ? "Up" : "Down");
    rdtest::expectSoon([&] { return selectedRow(w, "Grid_1") != listRowBefore; },
                       "the arrows do not move along the pick list");
    listRowAfter = selectedRow(w, "Grid_1") + (up ? 1 : -1);
    rdtest::pressKey(w, "Esc");
  });

  std::string focusBack;
  int optionBack = 0;
  script.then(kMainWindow, [&](const std::string& w) {
    rdtest::waitUntil([] { return kit::focusedControl() == "Grid_1"; });
    focusBack = kit::focusedControl();
    optionBack = selectedRow(w, "Grid_1");
    rdtest::pressKey(w, "Esc");
  });
  script.then(kExitWindow, [](const std::string& w) {
    kit::setValue(w, "CKB_Copia", false);
    rdtest::pressKey(w, "Enter");
  });

  EXPECT_TRUE(runProgram());
  EXPECT_EQ(optionsTitle, "Opciones del Menú: Tablas Fijas");
  EXPECT_EQ(listTitle, kOption);
  EXPECT_EQ(listRowAfter, listRowBefore) << "the arrow moves the pick list by one row";
  EXPECT_EQ(focusBack, "Grid_1") << "back from the option, the focus is where it was";
  EXPECT_EQ(optionBack, optionRow);
}

}  // namespace
}  // namespace rd

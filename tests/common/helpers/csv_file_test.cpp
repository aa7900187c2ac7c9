/*
 * Tests CSV2ARRAY on real files. One test checks that a quoted field with a semicolon stays whole,
 * that the single-byte character comes back as "ñ" and that a status text is shown. The other
 * checks that a missing file gives no lines and one message naming it.
 */
#include <gtest/gtest.h>

#include "common/helpers/text.h"
#include "kit/ui/scripted_ui.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

TEST(Csv2Array, ReadsWindowsFilesAndShowsProgress) {
  rdtest::TempDir dir;
  rdtest::writeFile(dir / "nov.csv",
                    "Legajo;Nombre\r\n12;\"Pe\xF1"
                    "a; Juan\"\r\n");
  // ScriptedUi records status texts and messages so the test can inspect them.
  kit::ScriptedUi ui;
  const auto lines = CSV2ARRAY((dir / "nov.csv").string());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], (std::vector<std::string>{"12", "Peña; Juan"}));
  ASSERT_FALSE(ui.statusTexts.empty());
  EXPECT_NE(ui.statusTexts.front().find("Leyendo y Cargando el Archivo: "), std::string::npos);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(Csv2Array, MissingFileIsReportedAndGivesNothing) {
  rdtest::TempDir dir;
  kit::ScriptedUi ui;
  EXPECT_TRUE(CSV2ARRAY((dir / "no.csv").string()).empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("no.csv"), std::string::npos);
}

}  // namespace
}  // namespace rd

// Every option of the program's menu, opened from the main window as a user with every
// permission would, and every item of the payroll run's "Archivos" menu: each has a window
// opener, and none answers that it is not available.
#include <gtest/gtest.h>

#include "app/menu_walk.h"
#include "forms/menu/menu.h"

namespace rd {
namespace {

class MenuOptionsTest : public MenuWalkTest {};

TEST_F(MenuOptionsTest, EveryOptionHasAWindowAndOpensIt) {
  ASSERT_TRUE(walkEveryOption(1024, 740));
  EXPECT_GT(options, 0);
  EXPECT_TRUE(withoutOpener.empty()) << "options without a window:" << listed(withoutOpener);
  EXPECT_TRUE(notAvailable.empty()) << "options not available:" << listed(notAvailable);
  EXPECT_TRUE(refused.empty()) << "options refused:" << listed(refused);
  EXPECT_TRUE(leftOpen.empty()) << "options that left a window open:" << listed(leftOpen);
}

// With no company open (the chooser closed at start), every option that reads or writes a
// company's tables or its settings says so in one box and opens nothing; every other one opens
// over the data root alone, without a database error, and no option writes the data root's
// settings.
class CompanyNeeded : public MenuWalkTest {};

TEST_F(CompanyNeeded, EveryOptionRunsWithoutACompanyOrSaysItNeedsOne) {
  std::map<std::string, std::vector<std::string>> shown;
  visitor = [&](const std::string& where, const std::string& window) {
    shown[where].push_back(window);
  };
  std::string rootSettings, settingsBefore;
  beforeOptions = [&] {
    rootSettings = oApp().PathRaiz + "Parametros.Ini";
    settingsBefore = rdtest::readFile(rootSettings);
  };
  ASSERT_TRUE(walkEveryOption(1024, 740, /*company=*/false));
  ASSERT_FALSE(needingCompany.empty());

  std::vector<std::string> faults;
  for (const auto& group : mainMenuGroups()) {
    for (const MenuItem& item : group.items) {
      if (item.kind != MenuKind::Option) continue;
      const std::string where = group.caption + " - " + item.caption;
      const auto& boxes = told[where];
      if (needingCompany.count(where)) {
        if (boxes.size() != 1 || boxes[0].text != companyNeededText(item.caption))
          faults.push_back(where + ": not told once that it needs a company");
        if (!shown[where].empty()) faults.push_back(where + ": opened " + shown[where].front());
        continue;
      }
      for (const auto& box : boxes) {
        if (box.title == "Error" || box.text.find("conexión a la tabla") != std::string::npos)
          faults.push_back(where + ": " + box.text);
      }
    }
  }
  EXPECT_TRUE(faults.empty()) << listed(faults);
  EXPECT_EQ(rdtest::readFile(rootSettings), settingsBefore);
}

}  // namespace
}  // namespace rd

// Every option of the program's menu, opened from the main window as a user with every
// permission would, and every item of the payroll run's "Archivos" menu: each has a window
// opener, and none answers that it is not available.
#include <gtest/gtest.h>

#include "app/menu_walk.h"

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

}  // namespace
}  // namespace rd

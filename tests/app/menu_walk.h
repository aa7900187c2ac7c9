#pragma once

// Every option of the program's menu, opened from the main window as a user with every
// permission would, and every item of the payroll run's "Archivos" menu, each window they open
// closed again, innermost first; a visitor may look at each window before it closes.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "payroll/run/windows/archivos_menu.h"
#include "shell/shell_fixture.h"
#include "support/window_fit.h"

namespace rd {

// Called once for each window an option opens, shown, before it closes: `where` names the
// option ("Group - Option").
using WindowVisitor = std::function<void(const std::string& where, const std::string& window)>;

class MenuWalkTest : public ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the program with the sample company open and the main window of `width` x `height`
  // pixels, then runs every option and every "Archivos" item before the main window's loop
  // would. Without `company`, the sample company is closed again (the data root keeps the shared
  // tables made with it) and the "Archivos" items, which belong to a period of one, are left out.
  // False when the program did not start.
  bool walkEveryOption(int width, int height, bool company = true);

  // Notes the options without a window opener, those that say they are not available or are
  // refused, and those that leave a window open.
  int options = 0;
  std::vector<std::string> withoutOpener, notAvailable, refused, leftOpen;
  WindowVisitor visitor;
  // What each option ("Group - Option") told in boxes, and the options marked as needing a
  // company.
  std::map<std::string, std::vector<kit::ScriptedUi::Message>> told;
  std::set<std::string> needingCompany;
  // Run once the main window is built, before the first option.
  std::function<void()> beforeOptions;

 private:
  void runEveryOption();
  void runEveryArchivosItem(const std::vector<ArchivosItem>& items, const std::string& menu);
  void open(const std::string& where, const std::function<void()>& run);

  std::string path_;
  std::filesystem::path cwd_;
};

using rdtest::listed;

}  // namespace rd

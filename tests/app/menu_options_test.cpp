// Every option of the program's menu, opened from the main window as a user with every
// permission would, and every item of the payroll run's "Archivos" menu: each has a window
// opener, and none answers that it is not available.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/helpers/settings.h"
#include "core/app/startup.h"
#include "core/settings/app_settings.h"
#include "forms/menu/menu.h"
#include "forms/menu/permissions.h"
#include "payroll/run/windows/archivos_menu.h"
#include "program_parts.h"
#include "shell/mainwindow/main_window.h"
#include "shell/mainwindow/menu_table.h"
#include "shell/shell_fixture.h"
#include "support/sample_company.h"

namespace rd {
namespace {

// Closes, innermost first, every window but the main window for as long as it runs: the
// windows an option opens, and the ones those open in turn, until the option returns.
class WindowCloser {
 public:
  WindowCloser() : running_(std::make_shared<bool>(true)) { next(running_); }
  ~WindowCloser() { *running_ = false; }
  WindowCloser(const WindowCloser&) = delete;
  WindowCloser& operator=(const WindowCloser&) = delete;

 private:
  static void next(std::shared_ptr<bool> running) {
    kit::post(
        [running] {
          if (!*running) return;
          kit::processEvents();
          const std::vector<std::string> names = kit::windowNames();
          for (auto it = names.rbegin(); it != names.rend(); ++it) {
            if (*it == kMainWindow) continue;
            kit::release(*it);
            break;
          }
          next(running);
        },
        20);
  }
  std::shared_ptr<bool> running_;
};

class MenuOptionsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // No program of the desktop (calculator, document viewer) starts from a test.
    const char* path = std::getenv("PATH");
    path_ = path ? path : "";
    std::filesystem::create_directories(dir / "bin");
    setenv("PATH", (dir / "bin").c_str(), 1);
    cwd_ = std::filesystem::current_path();
    installProgramParts();
  }
  void TearDown() override {
    setFormPrincipalHook(nullptr);
    setFirstShowHook(nullptr);
    std::filesystem::current_path(cwd_);
    setenv("PATH", path_.c_str(), 1);
    ShellTest::TearDown();
  }

  // Chooses every option of every group as the user does (the group, the option, Enter) and
  // notes those without a window opener and those that say they are not available.
  void runEveryOption() {
    const std::vector<MenuGroup> groups = mainMenuGroups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const auto& items = groups[g].items;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != MenuKind::Option) continue;
        const std::string where = groups[g].caption + " - " + items[i].caption;
        ++options;
        if (items[i].option.empty() || !hasMenuOption(items[i].option))
          withoutOpener.push_back(where);
        kit::setValue(kMainWindow, "Grid_0", static_cast<int>(g) + 1);
        kit::setValue(kMainWindow, "Grid_1", static_cast<int>(i) + 1);
        open(where, [] { MenuBotones_Ejecuta(); });
      }
    }
  }

  // The same for the items of the payroll run's "&Archivos" menu and of its submenus.
  void runEveryArchivosItem(const std::vector<ArchivosItem>& items, const std::string& menu) {
    for (const ArchivosItem& item : items) {
      const std::string where = menu + " - " + item.caption;
      if (!item.items.empty()) {
        runEveryArchivosItem(item.items, where);
        continue;
      }
      if (item.caption.empty()) continue;  // a separator
      ++options;
      if (!hasMenuOption(item.option)) withoutOpener.push_back(where);
      open(where, [&item] { abreArchivo(item); });
    }
  }

  // Runs the option, closing what it opens, and notes what it answered.
  void open(const std::string& where, const std::function<void()>& run) {
    const std::size_t before = ui.messages.size();
    const std::string companyPath = oApp().Path;
    {
      WindowCloser closer;
      run();
    }
    oApp().Path = companyPath;  // the company chooser leaves it at the data root
    for (std::size_t m = before; m < ui.messages.size(); ++m) {
      const std::string& text = ui.messages[m].text;
      if (text.find("todavía no está disponible") != std::string::npos)
        notAvailable.push_back(where);
      if (text.find(kSinPermiso) != std::string::npos) refused.push_back(where);
    }
    if (kit::windowNames() != std::vector<std::string>{kMainWindow}) leftOpen.push_back(where);
  }

  static std::string listed(const std::vector<std::string>& options) {
    std::string list;
    for (const std::string& o : options) list += "\n  " + o;
    return list;
  }

  int options = 0;
  std::vector<std::string> withoutOpener, notAvailable, refused, leftOpen;
  std::string path_;
  std::filesystem::path cwd_;
};

TEST_F(MenuOptionsTest, EveryOptionHasAWindowAndOpensIt) {
  // The program as it starts, with the company open and the main window built, every option
  // allowed to a supervisor; the options run before the main window's loop would.
  setFormPrincipalHook([this] {
    AppGral& app = oApp();
    app.nWidth = 1024;
    app.nHeight = 740;
    PARAMETROS();
    APPSETEOSCOMUNES();
    if (!rdtest::openSampleCompany(dir)) return false;
    app.n_Nivel = 1;  // a supervisor: the users window opens too
    setFirstShowHook([] {});
    buildMainWindow(menuGroups());
    runEveryOption();
    runEveryArchivosItem(itemsArchivos(), "Liquidación - Archivos");
    return true;
  });
  ASSERT_TRUE(MAIN(root()));
  EXPECT_GT(options, 0);
  EXPECT_TRUE(withoutOpener.empty()) << "options without a window:" << listed(withoutOpener);
  EXPECT_TRUE(notAvailable.empty()) << "options not available:" << listed(notAvailable);
  EXPECT_TRUE(refused.empty()) << "options refused:" << listed(refused);
  EXPECT_TRUE(leftOpen.empty()) << "options that left a window open:" << listed(leftOpen);
}

}  // namespace
}  // namespace rd

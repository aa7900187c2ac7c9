#include "app/menu_walk.h"

#include <cstdlib>

#include "common/helpers/settings.h"
#include "core/settings/app_settings.h"
#include "forms/menu/menu.h"
#include "forms/menu/permissions.h"
#include "program_parts.h"
#include "shell/mainwindow/menu_table.h"
#include "support/sample_company.h"

namespace rd {
namespace {

// Closes, innermost first, every window but the main window for as long as it runs: the
// windows an option opens, and the ones those open in turn, until the option returns. Each
// window is shown to the visitor once before it closes; the closing goes on while the visitor
// runs, so a visitor may open a window in turn.
class WindowCloser {
 public:
  WindowCloser(std::string where, WindowVisitor visitor)
      : state_(std::make_shared<State>(State{std::move(where), std::move(visitor)})) {
    next(state_);
  }
  ~WindowCloser() { state_->running = false; }
  WindowCloser(const WindowCloser&) = delete;
  WindowCloser& operator=(const WindowCloser&) = delete;

 private:
  struct State {
    std::string where;
    WindowVisitor visitor;
    std::set<std::string> seen{};
    bool running = true;
  };

  static void next(std::shared_ptr<State> state) {
    kit::post(
        [state] {
          if (!state->running) return;
          kit::processEventsTakingInput();
          const std::vector<std::string> names = kit::windowNames();
          for (auto it = names.rbegin(); it != names.rend(); ++it) {
            if (*it == kMainWindow) continue;
            next(state);
            if (state->visitor && state->seen.insert(*it).second)
              state->visitor(state->where, *it);
            else
              kit::release(*it);
            return;
          }
          next(state);
        },
        20);
  }
  std::shared_ptr<State> state_;
};

}  // namespace

void MenuWalkTest::SetUp() {
  ShellTest::SetUp();
  // No program of the desktop (calculator, document viewer) starts from a test.
  const char* path = std::getenv("PATH");
  path_ = path ? path : "";
  std::filesystem::create_directories(dir / "bin");
  setenv("PATH", (dir / "bin").c_str(), 1);
  cwd_ = std::filesystem::current_path();
  installProgramParts();
}

void MenuWalkTest::TearDown() {
  setFormPrincipalHook(nullptr);
  setFirstShowHook(nullptr);
  std::filesystem::current_path(cwd_);
  setenv("PATH", path_.c_str(), 1);
  ShellTest::TearDown();
}

bool MenuWalkTest::walkEveryOption(int width, int height, bool company) {
  // The program as it starts, with the company open (or none) and the main window built, every
  // option allowed to a supervisor; the options run before the main window's loop would.
  setFormPrincipalHook([this, width, height, company] {
    AppGral& app = oApp();
    app.nWidth = width;
    app.nHeight = height;
    PARAMETROS();
    APPSETEOSCOMUNES();
    // The data root holds its shared tables, made with its first company.
    if (!rdtest::openSampleCompany(dir)) return false;
    if (!company) {
      app.InitVariables();
      app.Path = app.PathRaiz;
    }
    app.n_Nivel = 1;  // a supervisor: the users window opens too
    setFirstShowHook([] {});
    buildMainWindow(menuGroups());
    if (beforeOptions) beforeOptions();
    runEveryOption();
    if (company) runEveryArchivosItem(itemsArchivos(), "Liquidación - Archivos");
    return true;
  });
  return MAIN(root());
}

// Chooses every option of every group as the user does (the group, the option, Enter).
void MenuWalkTest::runEveryOption() {
  const std::vector<MenuGroup> groups = mainMenuGroups();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const auto& items = groups[g].items;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].kind != MenuKind::Option) continue;
      const std::string where = groups[g].caption + " - " + items[i].caption;
      ++options;
      if (items[i].option.empty() || !hasMenuOption(items[i].option))
        withoutOpener.push_back(where);
      if (items[i].needsCompany) needingCompany.insert(where);
      kit::setValue(kMainWindow, "Grid_0", static_cast<int>(g) + 1);
      kit::setValue(kMainWindow, "Grid_1", static_cast<int>(i) + 1);
      open(where, [] { MenuBotones_Ejecuta(); });
    }
  }
}

// The same for the items of the payroll run's "&Archivos" menu and of its submenus.
void MenuWalkTest::runEveryArchivosItem(const std::vector<ArchivosItem>& items,
                                        const std::string& menu) {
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
void MenuWalkTest::open(const std::string& where, const std::function<void()>& run) {
  const std::size_t before = ui.messages.size();
  const std::string companyPath = oApp().Path;
  {
    WindowCloser closer(where, visitor);
    run();
  }
  oApp().Path = companyPath;  // an option that opens or creates a company moves it; the walk stays
  for (std::size_t m = before; m < ui.messages.size(); ++m) {
    told[where].push_back(ui.messages[m]);
    const std::string& text = ui.messages[m].text;
    if (text.find("todavía no está disponible") != std::string::npos) notAvailable.push_back(where);
    if (text.find(kSinPermiso) != std::string::npos) refused.push_back(where);
  }
  if (kit::windowNames() != std::vector<std::string>{kMainWindow}) leftOpen.push_back(where);
}

}  // namespace rd

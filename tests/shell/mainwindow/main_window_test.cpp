/*
 * Tests the main window built offscreen without its loop, with message boxes sent to the scripted
 * answerer. It covers group choice filling the options grid, permission checks shared by menu and
 * toolbar, separators and headers that do nothing, and options without a window. It also covers
 * video addresses limited to http or https, the Esc exit question, the status bar after the first
 * show, the menu style restart notice, and the search for a desktop calculator. MainWindowTest
 * registers three option ids that record the caption they are passed; run selects a group and row
 * and calls MenuBotones_Ejecuta directly. CalculatorTest restores PATH and the working folder
 * after each case.
 */
#include "shell/mainwindow/main_window.h"
#include "shell/mainwindow/menu_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "core/app/app_gral.h"
#include "forms/menu/permissions.h"
#include "kit/gui/gui.h"
#include "kit/ui/scripted_ui.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

// The main window built offscreen, without its loop; the boxes go to the scripted answerer.
class MainWindowTest : public ::testing::Test {
 protected:
  // The first-show hook is emptied before building, so no start-up steps run. Each registered
  // option records the caption it receives, which the tests compare with menu captions.
  void SetUp() override {
    kit::startGui();
    oApp().lSonidos = false;
    // A company is open: the options of a company run.
    oApp().PathRaiz = "/raiz/";
    oApp().Path = "/raiz/20-12345678-6/";
    setFirstShowHook([] {});
    buildMainWindow(menuGroups());
    registerMenuOption("Sj01", [this](const std::string& caption) { opened.push_back(caption); });
    registerMenuOption("TSql", [this](const std::string& caption) { opened.push_back(caption); });
    registerMenuOption("TReporter",
                       [this](const std::string& caption) { opened.push_back(caption); });
  }
  // Unregistering the options and releasing every window keeps this test's hooks and windows out
  // of the next one.
  void TearDown() override {
    registerMenuOption("Sj01", nullptr);
    registerMenuOption("TSql", nullptr);
    registerMenuOption("TReporter", nullptr);
    for (const std::string& w : kit::windowNames()) kit::release(w);
  }

  int groupRow(const std::string& caption) {
    const auto& groups = mainMenuGroups();
    for (size_t i = 0; i < groups.size(); ++i) {
      if (groups[i].caption == caption) return static_cast<int>(i) + 1;
    }
    return 0;
  }
  // Chooses a group and an option row as the user would, then runs it.
  void run(const std::string& group, int optionRow) {
    kit::setValue(kMainWindow, "Grid_0", groupRow(group));
    kit::setValue(kMainWindow, "Grid_1", optionRow);
    MenuBotones_Ejecuta();
  }

  kit::ScriptedUi scripted;
  std::vector<std::string> opened;
};

// The window opens on Frecuentes. Choosing Reportes retitles the options column, fills 17 rows and
// selects row 1, and the first aAcciones entry holds LIBRO LEY at position 1.
TEST_F(MainWindowTest, ChoosingAGroupFillsAndTitlesTheOptions) {
  EXPECT_EQ(kit::getProperty(kMainWindow, "Grid_1", "ColumnTitle", 1).text(),
            "Opciones del Menú: Frecuentes");
  kit::setValue(kMainWindow, "Grid_0", groupRow("Reportes"));
  EXPECT_EQ(kit::getProperty(kMainWindow, "Grid_1", "ColumnTitle", 1).text(),
            "Opciones del Menú: Reportes");
  EXPECT_EQ(kit::getProperty(kMainWindow, "Grid_1", "ItemCount").number(), 17);
  EXPECT_EQ(kit::getValue(kMainWindow, "Grid_1").number(), 1);
  EXPECT_EQ(oApp().aAcciones.front()[1].text(), "LIBRO LEY");
  // Every control the other tests drive must exist under this name.
  for (const char* name : {"Grid_0", "Grid_1", "Confirma", "ToolBar", "StatusBar", "L_Mensajes",
                           "Salir", "SelCont", "Usuario", "oBut2", "ConsultaSQL", "Reporteador"}) {
    EXPECT_TRUE(kit::controlExists(kMainWindow, name)) << name;
  }
}

TEST_F(MainWindowTest, AUserWithoutStoredPermissionsRunsEveryOption) {
  // An empty permission list refuses no point, so the first Frecuentes option runs with caption
  // Liquidaciones and no box appears.
  applyStoredPermissions(oApp().aPermisos, {});
  run("Frecuentes", 1);
  EXPECT_EQ(opened, std::vector<std::string>{"Liquidaciones"});
  EXPECT_TRUE(scripted.messages.empty());
}

TEST_F(MainWindowTest, ARefusedPointShowsTheStopAndOpensNothing) {
  // A row with Punto sj01 and Excluye false refuses the option registered as Sj01, even though the
  // letter case differs, and shows the Stop box with the fixed refusal text.
  applyStoredPermissions(oApp().aPermisos,
                         {Row{{"Punto", Value("sj01")}, {"Excluye", Value(false)}}});
  run("Frecuentes", 1);
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].kind, kit::MsgKind::Stop);
  EXPECT_EQ(scripted.messages[0].text, "No tiene permiso de acceso a este punto del aplicativo.");
}

TEST_F(MainWindowTest, TheToolbarChecksTheSamePointsAsTheMenu) {
  const struct {
    const char* button;
    const char* point;
    const char* caption;
  } tools[] = {{"ConsultaSQL", "TSql", "Consultas SQL"},
               {"Reporteador", "TReporter", "Generador de Reportes"}};
  for (const auto& tool : tools) {
    opened.clear();
    scripted.messages.clear();
    applyStoredPermissions(oApp().aPermisos,
                           {Row{{"Punto", Value(tool.point)}, {"Excluye", Value(false)}}});
    // A space on the button presses it; with the point refused, nothing runs and kSinPermiso is
    // shown once.
    kit::sendKey(kMainWindow, tool.button, " ");
    EXPECT_TRUE(opened.empty()) << tool.button;
    ASSERT_EQ(scripted.messages.size(), 1u) << tool.button;
    EXPECT_EQ(scripted.messages[0].text, kSinPermiso);

    // With the permissions cleared, the same button runs and records the tool's caption.
    applyStoredPermissions(oApp().aPermisos, {});
    kit::sendKey(kMainWindow, tool.button, " ");
    EXPECT_EQ(opened, std::vector<std::string>{tool.caption});
  }
}

// Exportar row 3 is a separator and row 4 a header; neither runs anything or shows a box. Archivos
// row 4 has no window, so an Information box shows notAvailableText for its caption.
TEST_F(MainWindowTest, HeadersSeparatorsAndMissingWindows) {
  run("Exportar", 3);  // a separator
  run("Exportar", 4);  // a header
  EXPECT_TRUE(scripted.messages.empty());
  run("Archivos", 4);  // "Categorías": its window is not built yet
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].kind, kit::MsgKind::Information);
  EXPECT_EQ(scripted.messages[0].text, notAvailableText("Categorías"));
}

TEST_F(MainWindowTest, VideosOpenOnlyWebAddresses) {
  // The provider returns a file address, which is neither http nor https, so nothing opens and an
  // Information box names the allowed schemes.
  setVideoAddressProvider([](const std::string&) { return std::string("file:///etc/passwd"); });
  run("Tutoriales", 4);
  // Reset at once so the provider does not reach later tests.
  setVideoAddressProvider(nullptr);
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].kind, kit::MsgKind::Information);
  EXPECT_NE(scripted.messages[0].text.find("http o https"), std::string::npos);
}

// The answer is set before each Esc: No keeps the window and Yes releases it. The same question is
// asked both times, so two messages are recorded.
TEST_F(MainWindowTest, EscAsksBeforeTheProgramEnds) {
  scripted.answer(kit::MsgAnswer::No);
  kit::sendKey(kMainWindow, "Grid_1", "Esc");
  EXPECT_TRUE(kit::windowExists(kMainWindow)) << "cancelled: the main window stays";
  scripted.answer(kit::MsgAnswer::Yes);
  kit::sendKey(kMainWindow, "Grid_1", "Esc");
  EXPECT_FALSE(kit::windowExists(kMainWindow));
  ASSERT_EQ(scripted.messages.size(), 2u);
  EXPECT_EQ(scripted.messages[0].kind, kit::MsgKind::Question);
  EXPECT_EQ(scripted.messages[0].text, "¿ Desea Salir del Aplicativo ?");
}

// The hook writes progress text into the status bar during the first show; the test checks that,
// once the show is over, the bar holds the working folder taken from oApp().Path.
TEST_F(MainWindowTest, AfterTheFirstShowTheStatusBarShowsTheWorkingFolder) {
  // The start-up steps of the first show open databases, which report their progress there.
  setFirstShowHook([] {
    kit::processEventsTakingInput();  // the window's activation has come and gone, as on a desktop
    kit::setProperty(kMainWindow, "StatusBar", "Item", "Chequeando la integridad", 1);
  });
  oApp().Path = "/datos/";
  std::string status;
  // Posted before activate, so it runs inside the window's loop after the first show; releasing
  // the window ends the loop and lets activate return.
  kit::post([&] {
    kit::processEventsTakingInput();
    status = kit::getProperty(kMainWindow, "StatusBar", "Item", 1).text();
    kit::release(kMainWindow);
  });
  kit::activate(kMainWindow, true);
  // The empty hook is restored so the progress writer does not reach later builds.
  setFirstShowHook([] {});
  EXPECT_EQ(status, "Trabajando con la carpeta: /datos/");
}

// A restart notice appears only when style and drawing mode disagree in these cases. Style 1 with
// owner-drawn menus and style 2 without ask for a restart; style 1 without and style 3 with do
// not. The closing lines leave style 2 with owner-drawn menus.
TEST(MenuTheme, AStyleOfTheOtherDrawingModeAsksForARestart) {
  kit::ScriptedUi scripted;
  struct Case {
    int style;
    bool ownerDrawn;
    bool restart;
  };
  const Case cases[] = {{1, true, true}, {2, false, true}, {1, false, false}, {3, true, false}};
  for (const Case& c : cases) {
    scripted.messages.clear();
    oApp().nEstiloMenu = c.style;
    setOwnerDrawnMenus(c.ownerDrawn);
    SetMenuTheme();
    ASSERT_EQ(scripted.messages.size(), c.restart ? 1u : 0u) << c.style << " " << c.ownerDrawn;
    if (c.restart) {
      EXPECT_EQ(scripted.messages[0].text, "Debe Salir de la Aplicación" + oApp().Rcarro +
                                               "Para que los cambios tengan efecto");
    }
  }
  oApp().nEstiloMenu = 2;
  setOwnerDrawnMenus(true);
}

class CalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* p = std::getenv("PATH");
    savedPath = p ? p : "";
    savedCwd = std::filesystem::current_path();
  }
  void TearDown() override {
    setenv("PATH", savedPath.c_str(), 1);
    std::filesystem::current_path(savedCwd);
  }
  // Writes a shell script that exits 0 and marks it 0755, so a PATH search counts it as a runnable
  // program.
  static void fakeProgram(const std::filesystem::path& file) {
    rdtest::writeFile(file, "#!/bin/sh\nexit 0\n");
    chmod(file.c_str(), 0755);
  }
  std::string savedPath;
  std::filesystem::path savedCwd;
};

// The same program name is placed in the working folder, the data root and folders under each.
// Every PATH in the table points only at those places or at an empty folder, so each search must
// return empty. Once the program sits in an outside folder, a PATH starting with "." still returns
// its absolute path. With an empty PATH, abreCalculadora shows one Information box.
TEST_F(CalculatorTest, FoundOnlyInAbsoluteFoldersOfPathOutsideTheCwdAndDataRoot) {
  rdtest::TempDir bin, cwd, root;
  fakeProgram(cwd / "xcalc");
  fakeProgram(root / "xcalc");
  std::filesystem::create_directories(root / "Empresa" / "bin");
  fakeProgram(root / "Empresa" / "bin" / "xcalc");
  std::filesystem::create_directories(cwd / "bin");
  fakeProgram(cwd / "bin" / "xcalc");
  // Changing into cwd makes relative PATH entries, including ".", refer to the folder that holds
  // the planted program.
  std::filesystem::current_path(cwd.path());
  oApp().PathRaiz = root.str();

  struct Case {
    std::string path;
    std::string expected;
  };
  // ".", a relative name and the trailing empty entry each name a folder taken from the working
  // folder, where a program is planted.
  const Case cases[] = {
      {".:xcalc-dir:", ""},                       // relative entries mean the cwd
      {cwd.path().string(), ""},                  // the cwd by its absolute name
      {root.path().string(), ""},                 // the data root
      {(root / "Empresa" / "bin").string(), ""},  // a folder inside the data root
      {(cwd / "bin").string(), ""},               // a folder inside the cwd
      {bin.path().string(), ""},                  // nothing installed there
  };
  for (const Case& c : cases) {
    setenv("PATH", c.path.c_str(), 1);
    EXPECT_EQ(findDesktopCalculator(), c.expected) << c.path;
  }
  fakeProgram(bin / "galculator");
  setenv("PATH", (".:" + bin.path().string()).c_str(), 1);
  EXPECT_EQ(findDesktopCalculator(), (bin / "galculator").string());

  kit::ScriptedUi scripted;
  setenv("PATH", "", 1);
  abreCalculadora();
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].kind, kit::MsgKind::Information);
  // The data root is cleared so later tests do not inherit the temporary folder.
  oApp().PathRaiz.clear();
}

}  // namespace
}  // namespace rd

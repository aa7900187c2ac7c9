/*
 * Tests program start. The cases cover choosing the data root from the argument or from a default
 * under HOME, MAIN filling the global application object and handing over to the main-window hook,
 * and the message shown when the data root cannot be created. The fixture points HOME into a
 * temporary folder. Afterwards it restores HOME, the current folder and the hook and puts a fresh
 * AppGral in place, since MAIN changes all of them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/app/app_gral.h"
#include "core/app/startup.h"
#include "kit/ui/scripted_ui.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Restores the current directory the test found.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* h = std::getenv("HOME");
    home = h ? h : "";
    // The default data folder thus lands under dir/home.
    setenv("HOME", (dir / "home").c_str(), 1);
  }
  void TearDown() override {
    setenv("HOME", home.c_str(), 1);
    fs::current_path(cwd);
    setFormPrincipalHook(nullptr);
    oApp() = AppGral();
  }
  // Captured when the fixture is built, before any test changes the current folder.
  fs::path cwd = fs::current_path();
  std::string home;
  rdtest::TempDir dir;
  kit::ScriptedUi ui;
};

// The argument is trimmed, resolved against the current folder if relative, and ends in a slash.
// An absent, blank or "/" argument gives the default; the current folder alone is never chosen.
TEST_F(StartupTest, DataRootFromTheArgumentOrTheDefaultNeverTheCurrentFolder) {
  const std::string root = dir.path().string();
  fs::create_directories(dir / "Zevivoz");
  const std::string byDefault = root + "/home/RedovorED/";
  EXPECT_EQ(carpetaDeDatosPorDefecto(), byDefault);
  struct Case {
    std::optional<std::string> argument;
    std::string cwd;
    std::string expected;
  } cases[] = {
      {root + "/Zevivoz", "/", root + "/Zevivoz/"},
      {"  " + root + "/Zevivoz/  ", "/", root + "/Zevivoz/"},
      {std::nullopt, root, byDefault},
      {"   ", root + "/Zevivoz", byDefault},
      {"/", root, byDefault},
      {"Zevivoz", root, root + "/Zevivoz/"},
      {std::nullopt, "/", byDefault},
  };
  for (const Case& c : cases) {
    fs::current_path(c.cwd);
    EXPECT_EQ(PathInicial(c.argument, carpetaDeDatosPorDefecto()), c.expected)
        << c.argument.value_or("(none)") << " in " << c.cwd;
  }
  // An empty or unset HOME puts the default folder at the file system root.
  for (const char* home : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
    if (home)
      setenv("HOME", home, 1);
    else
      unsetenv("HOME");
    EXPECT_EQ(carpetaDeDatosPorDefecto(), "/RedovorED/");
  }
  fs::current_path(root);
  // The chosen root also becomes the current folder.
  EXPECT_EQ(PathInicial(root + "/Zevivoz", kCarpetaPorDefecto), root + "/Zevivoz/");
  EXPECT_EQ(fs::current_path(), dir / "Zevivoz");
}

TEST_F(StartupTest, StartFillsTheApplicationAndHandsOverToTheMainWindow) {
  const std::string root = (dir / "nueva" / "Zevivoz").string();
  bool handedOver = false;
  // The hook runs once MAIN has filled oApp(), so it checks the state at the moment of hand-over.
  setFormPrincipalHook([&] {
    handedOver = true;
    EXPECT_EQ(oApp().PathRaiz, root + "/");
    EXPECT_EQ(oApp().Path, root + "/");
    EXPECT_EQ(oApp().NombreAplicacion, "Redizad i Dadudeza");
    EXPECT_EQ(oApp().cNombreVersion, "VersionRedovorEd");
    EXPECT_EQ(oApp().cVersion(), "2.3.3");
    EXPECT_EQ(oApp().cArchCambios, "RegistroDeCambiosSueldos.html");
    // The help documents beside the program (here the test program).
    EXPECT_EQ(oApp().cCarpetaAyuda,
              (fs::read_symlink("/proc/self/exe").parent_path() / "ayuda").string() + "/");
    // The settings file sits under HOME/.config, and MAIN creates that folder.
    EXPECT_EQ(oApp().ArchIni, dir.str() + "home/.config/RedovorEd/ZiD.Ini");
    EXPECT_TRUE(fs::is_directory(dir / "home" / ".config" / "RedovorEd"));
    EXPECT_EQ(fs::current_path().string() + "/", root + "/");
    return true;
  });
  EXPECT_TRUE(MAIN(root));
  EXPECT_TRUE(handedOver);
  EXPECT_TRUE(fs::is_directory(root));  // a missing data root is created
  EXPECT_TRUE(ui.messages.empty());
}

// With no argument, the default root is created under HOME and nothing is written into the current
// folder.
TEST_F(StartupTest, StartedWithoutAFolderUsesTheDefaultAndLeavesTheCurrentFolderAlone) {
  fs::create_directories(dir / "elsewhere");
  fs::current_path(dir / "elsewhere");
  setFormPrincipalHook([] { return true; });
  EXPECT_TRUE(MAIN(std::nullopt));
  EXPECT_EQ(oApp().PathRaiz, dir.str() + "home/RedovorED/");
  EXPECT_TRUE(fs::is_directory(dir / "home" / "RedovorED"));
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
}

TEST_F(StartupTest, DataRootThatCannotBeCreatedStopsWithAMessage) {
  rdtest::writeFile(dir / "archivo", "x");
  bool handedOver = false;
  setFormPrincipalHook([&] { return handedOver = true; });
  // A path running through a regular file cannot be created: MAIN returns false, the hook never
  // runs, and one message names the path with a trailing slash.
  EXPECT_FALSE(MAIN((dir / "archivo" / "datos").string()));
  EXPECT_FALSE(handedOver);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "No se puede crear la carpeta de datos:\n" + dir.str() +
                                     "archivo/datos/\n"
                                     "Una parte de la ruta es un archivo y no una carpeta.\n"
                                     "Indique una carpeta en la que tenga permiso de escritura.");
}

}  // namespace
}  // namespace rd

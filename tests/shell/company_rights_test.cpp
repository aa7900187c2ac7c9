// A company is opened only by a user who may open it, and nothing that needs a company runs
// without one: through the main window, the company chooser and the login window.
#include <gtest/gtest.h>

#include <cstring>

#include "data/sql/sql.h"
#include "forms/menu/menu.h"
#include "kit/ini/ini_file.h"
#include "shell/companies/company_chooser.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "shell/login/acceso.h"
#include "shell/login/users.h"
#include "shell/program/shell_install.h"
#include "shell_fixture.h"
#include "support/event_wait.h"
#include "support/refused_databases.h"
#include "support/window_fit.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

constexpr const char* kZeta = "Zeta SRL (20-12345678-6)";
constexpr const char* kAlfa = "Alfa SA (27-00000000-6)";

// Two companies, Zeta SRL and Alfa SA; the supervisor "S" and "Rita", who may open only Alfa SA
// and may not create companies; the main window built as the program builds it, over the shell.
class CompanyRightsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    AppGral& app = oApp();
    app.bDatos = SJDATOS;
    app.bSelEmp = [] { SELECCIONAEMPRESA(false); };
    ASSERT_EQ(checkLogin("S", "S"), LoginOutcome::MustChangePassword);
    ASSERT_TRUE(setUserPassword(1, "Clave.1"));
    ASSERT_TRUE(
        SQLINSERT_USU("INSERT INTO Usu (CodUsu, NomUsu, Nivel, NoSelEmp, NoCreaEmp) VALUES (2, "
                      "'Rita', 2, 1, 1)"));
    ASSERT_TRUE(setUserPassword(2, "Clave.2"));
    ASSERT_TRUE(SQLINSERT_USU("INSERT INTO UsuCuit (CodUsu, Cuit) VALUES (2, '27-00000000-6')"));
    ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
    ASSERT_TRUE(ALTAEMPRESA({"27-00000000-6", "Alfa SA"}));
    installShell();
    setFirstShowHook([] {});
    buildMainWindow(menuGroups());
    // The company's options record that they ran, instead of opening their windows.
    for (const char* id : {"Sj01", "TSql", "ConfigEmpr"})
      registerMenuOption(id, [this](const std::string& caption) { ran.push_back(caption); });
  }
  void TearDown() override {
    for (const char* id : {"Sj01", "TSql", "ConfigEmpr"}) registerMenuOption(id, nullptr);
    onLoginConfirmed(nullptr);
    setChooserHooks({});
    setFirstShowHook(nullptr);
    setExitDialogHook(nullptr);
    setApplicationCallbacksHook(nullptr);
    ShellTest::TearDown();
  }

  static std::string caption() { return kit::getWindowProperty(kMainWindow, "Caption").text(); }
  static std::string captionNaming(const std::string& title) {
    return "Redizad i Dadudeza. Versión: 2.3.3. Empresa Seleccionada: " + title;
  }
  static constexpr const char* kNoCompany =
      "Redizad i Dadudeza. Versión: 2.3.3. Ninguna Empresa Seleccionada";

  // The main window takes keys again once the window run from it has closed.
  static void mainWindowBack() {
    ASSERT_TRUE(rdtest::runEventsUntil([] {
      return kit::activeWindow() == kMainWindow &&
             kit::getProperty(kMainWindow, "Grid_1", "Enabled").logical();
    }));
  }
  // Opens a company as the clerk does: "Selecciona Otra Empresa", its row in the chooser, Enter.
  void openFromTheMainWindow(const std::string& title) {
    runChooser([title] { enterOn(title); });
    ASSERT_EQ(oApp().TituloAplicacion, title);
  }
  // "Selecciona Otra Empresa" from the main window, `steps` in the chooser, then its close box
  // when it is still there.
  void runChooser(std::function<void()> steps) {
    mainWindowBack();
    whenWindow(kChooserWindow, [steps] {
      steps();
      if (kit::windowExists(kChooserWindow)) kit::requestClose(kChooserWindow);
    });
    ASSERT_TRUE(runMainMenuOption("Empresa", "Selecciona Otra Empresa"));
    EXPECT_FALSE(kit::windowExists(kChooserWindow));
  }
  // The companies the chooser lists on its first page, as "name (CUIT)".
  static std::vector<std::string> listed() {
    std::vector<std::string> rows;
    const int count =
        static_cast<int>(kit::getProperty(kChooserWindow, "Grid_1", "ItemCount").number());
    for (int row = 1; row <= count; ++row)
      rows.push_back(kit::gridCellText(kChooserWindow, "Grid_1", row, 2) + " (" +
                     kit::gridCellText(kChooserWindow, "Grid_1", row, 1) + ")");
    return rows;
  }
  // Enter on the chooser's row of that company.
  static void enterOn(const std::string& title) {
    const std::vector<std::string> rows = listed();
    const auto at = std::find(rows.begin(), rows.end(), title);
    ASSERT_NE(at, rows.end()) << title;
    kit::setValue(kChooserWindow, "Tab_1", 1);
    kit::setValue(kChooserWindow, "Grid_1", static_cast<int>(at - rows.begin()) + 1);
    kit::sendKey(kChooserWindow, "Grid_1", "Enter");
  }
  // The login window, answered as `name` with `password`.
  static void logInAs(const std::string& name, const std::string& password) {
    whenWindow(kLoginWindow, [name, password] {
      kit::setValue(kLoginWindow, "Nom", name);
      kit::setValue(kLoginWindow, "Clave", password);
      kit::sendKey(kLoginWindow, "Confirma", "Enter");
    });
  }
  // Closes the window that becomes the active one over the main window, noting its name.
  static void closeTheWindowItOpens(std::string& shown, int tries = 500) {
    kit::post(
        [&shown, tries] {
          kit::processEventsTakingInput();
          const std::string active = kit::activeWindow();
          if (!active.empty() && active != kMainWindow) {
            shown = active;
            kit::release(active);
          } else if (tries > 0) {
            closeTheWindowItOpens(shown, tries - 1);
          }
        },
        10);
  }
  static std::string lastUsedPath() {
    return kit::iniReadString(oApp().ArchIni, "Ultimo", "Path", "");
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& m : ui.messages) out.push_back(m.text);
    return out;
  }
  static bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
  }

  std::vector<std::string> ran;
};

// The fault seen at a display: the supervisor opens Zeta SRL; Rita logs in from the chooser and
// is shown only the company she may open, and opens it; the rights are read again at the
// opening itself, so a list read before a supervisor took a right away opens nothing.
TEST_F(CompanyRightsTest, AUserLoggedInFromTheChooserIsShownAndOpensOnlyHerCompanies) {
  openFromTheMainWindow(kZeta);
  EXPECT_EQ(caption(), captionNaming(kZeta));

  std::vector<std::string> asS, asRita;
  std::string count;
  bool newCompanyForS = false, newCompany = true;
  runChooser([&] {
    asS = listed();
    newCompanyForS = kit::getProperty(kChooserWindow, "AltaEmp", "Visible").logical();
    logInAs("Rita", "Clave.2");
    kit::doMethod(kChooserWindow, "Usuario", "Click");
    asRita = listed();
    count = kit::getProperty(kChooserWindow, "StatusBar", "Item", 3).text();
    newCompany = kit::getProperty(kChooserWindow, "AltaEmp", "Visible").logical();
    enterOn(kAlfa);
  });
  EXPECT_EQ(asS, (std::vector<std::string>{kAlfa, kZeta}));
  EXPECT_EQ(asRita, std::vector<std::string>{kAlfa});
  EXPECT_EQ(count, "1 Empresa");
  EXPECT_TRUE(newCompanyForS);
  EXPECT_FALSE(newCompany) << "Rita may not create companies";
  EXPECT_EQ(oApp().c_NomUsu, "Rita");
  EXPECT_EQ(oApp().Path, root() + "27-00000000-6/");
  EXPECT_EQ(caption(), captionNaming(kAlfa));
  EXPECT_TRUE(ui.messages.empty()) << rdtest::listed(texts());

  // Her right to Alfa SA is taken away on another workstation while her chooser lists it.
  runChooser([&] {
    ASSERT_EQ(listed(), std::vector<std::string>{kAlfa});
    ASSERT_TRUE(SQLINSERT_USU("DELETE FROM UsuCuit WHERE CodUsu = 2"));
    enterOn(kAlfa);
    EXPECT_TRUE(kit::windowExists(kChooserWindow)) << "the chooser stays";
  });
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.front().text, "El Usuario Rita no tiene acceso a la Empresa: " +
                                          std::string(kAlfa) + "\nLa Empresa no se abrió.");
  // Closed without opening another: Alfa SA, open before, is not hers any more either.
  EXPECT_EQ(oApp().Path, oApp().PathRaiz);
  EXPECT_EQ(caption(), kNoCompany);
}

// With no company open (the chooser closed at start) an option that needs one says so in one
// box and runs nothing, from the menu and from the toolbar; no title names the company used last;
// the options that need none run.
TEST_F(CompanyRightsTest, WithNoCompanyOpenAnOptionThatNeedsOneSaysSoAndRunsNothing) {
  // Zeta SRL was used last on this workstation.
  kit::iniWriteString(oApp().ArchIni, "Ultimo", "RazonSoc", "Zeta SRL");
  kit::iniWriteString(oApp().ArchIni, "Ultimo", "Path", root() + "20-12345678-6/");
  runChooser([] {});
  const std::string rootSettings = rdtest::readFile(root() + "Parametros.Ini");
  EXPECT_EQ(oApp().TituloAplicacion, "");
  EXPECT_EQ(caption(), kNoCompany);

  const struct {
    const char* group;
    const char* option;
    const char* button;  // the toolbar's button for it, if any
  } needing[] = {
      {"Frecuentes", "Liquidaciones", nullptr},
      {"Herramientas", "Configuración Empresa", nullptr},
      {"Herramientas", "Consultas SQL", nullptr},
      {"Herramientas", "Consultas SQL", "ConsultaSQL"},
  };
  for (const auto& n : needing) {
    SCOPED_TRACE(std::string(n.option) + (n.button ? " (toolbar)" : ""));
    ui.messages.clear();
    mainWindowBack();
    if (n.button) {
      kit::sendKey(kMainWindow, n.button, " ");
    } else {
      ASSERT_TRUE(runMainMenuOption(n.group, n.option));
    }
    EXPECT_TRUE(ran.empty()) << rdtest::listed(ran);
    ASSERT_EQ(ui.messages.size(), 1u) << rdtest::listed(texts());
    EXPECT_EQ(ui.messages[0].kind, kit::MsgKind::Stop);
    EXPECT_EQ(ui.messages[0].text, companyNeededText(n.option));
    EXPECT_EQ(kit::windowNames(), std::vector<std::string>{kMainWindow});
  }
  EXPECT_EQ(rdtest::readFile(root() + "Parametros.Ini"), rootSettings);

  // Those of the workstation, the users and the help open their windows.
  const struct {
    const char* group;
    const char* option;
    const char* window;
  } free[] = {
      {"Herramientas", "Configuración General", "Form_ConfigGral"},
      {"Archivos", "Usuarios", "Form_TUsu"},
      {"Ayuda", "Acerca de", "Form_Acerca"},
  };
  for (const auto& f : free) {
    SCOPED_TRACE(f.option);
    ui.messages.clear();
    mainWindowBack();
    std::string shown;
    closeTheWindowItOpens(shown);
    ASSERT_TRUE(runMainMenuOption(f.group, f.option));
    EXPECT_TRUE(startsWith(shown, f.window)) << shown;
    EXPECT_TRUE(ui.messages.empty()) << rdtest::listed(texts());
  }

  // With a company open, the same option runs.
  openFromTheMainWindow(kZeta);
  mainWindowBack();
  ASSERT_TRUE(runMainMenuOption("Frecuentes", "Liquidaciones"));
  EXPECT_EQ(ran, std::vector<std::string>{"Liquidaciones"});
}

// An opening refused (its database refused by the engine, as a file of mode 000 is, or its CUIT
// unfit to name a file) is told once, with its cause, and changes nothing: the company open
// before stays open as it was, or none, and the main window and the workstation's company used
// last say so.
TEST_F(CompanyRightsTest, ARefusedOpeningLeavesTheCompanyOpenBeforeAsItWas) {
  // Vieja SA: a folder that is not a CUIT, and a CUIT that cannot name a file.
  ASSERT_TRUE(ALTAEMPRESA({"30-71234567-1", "Vieja SA"}));
  fs::rename(root() + "30-71234567-1", root() + "Vieja");
  kit::iniWriteString(root() + "Vieja/Parametros.Ini", "General", "Cuit", "../fuera");
  CARGA_TABLAARCHIVOS();
  const std::string alfaDb = root() + "27-00000000-6/27-00000000-6.db";
  const struct Case {
    const char* name;
    bool zetaOpen;
    bool databaseRefused;  // Alfa SA's; else Vieja SA is chosen
  } cases[] = {
      {"database refused, none open", false, true},
      {"CUIT unfit, none open", false, false},
      {"database refused, Zeta SRL open", true, true},
      {"CUIT unfit, Zeta SRL open", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.zetaOpen) {
      openFromTheMainWindow(kZeta);
      ASSERT_TRUE(SQLEXEC("MLiq", "DELETE FROM MLiq", "borrar"));
      ASSERT_TRUE(SQLINSERT("MLiq", Row{{"NroLiq", Value(1)}}));
    }
    const std::string lastUsed = lastUsedPath();
    ui.messages.clear();
    std::string captionMeanwhile;
    {
      rdtest::RefusedDatabases refused(c.databaseRefused ? std::vector<std::string>{alfaDb}
                                                         : std::vector<std::string>{});
      runChooser([&] {
        enterOn(c.databaseRefused ? kAlfa : "Vieja SA (../fuera)");
        EXPECT_TRUE(kit::windowExists(kChooserWindow)) << "the chooser stays";
        captionMeanwhile = caption();
      });
    }
    ASSERT_EQ(ui.messages.size(), 1u) << rdtest::listed(texts());
    const std::string& told = ui.messages[0].text;
    if (c.databaseRefused) {
      EXPECT_TRUE(startsWith(told, "No se puede abrir la Base de Datos:\n" + alfaDb + "\n"))
          << told;
    } else {
      EXPECT_TRUE(startsWith(told, "La C.U.I.T. de la Empresa no es válida: ../fuera")) << told;
    }
    const AppGral& app = oApp();
    for (const char* other : {"Alfa", "Vieja"})
      EXPECT_EQ(captionMeanwhile.find(other), std::string::npos) << captionMeanwhile;
    EXPECT_EQ(caption(), c.zetaOpen ? captionNaming(kZeta) : std::string(kNoCompany));
    EXPECT_EQ(lastUsedPath(), lastUsed);
    if (c.zetaOpen) {
      EXPECT_EQ(app.Path, root() + "20-12345678-6/");
      EXPECT_EQ(app.TituloAplicacion, kZeta);
      EXPECT_EQ(app.Cuit, "20-12345678-6");
      EXPECT_EQ(SQLSELECT("MLiq", {"NroLiq"}).size(), 1u);
      EXPECT_TRUE(sqlLastReadOk());
    } else {
      EXPECT_EQ(app.Path, app.PathRaiz);
      EXPECT_EQ(app.TituloAplicacion, "");
      EXPECT_EQ(app.Cuit, "");
    }
    // Nothing of the refused company was left at the data root either.
    EXPECT_FALSE(fs::exists(root() + "27-00000000-6.db"));
    EXPECT_FALSE(fs::exists(root() + "../fuera.db"));
  }
}

// Rita's rows of UsuCuit cannot be read: the clerk is told that they could not be read, never
// that she has no access; not knowing her rights, she is not left working in the company open,
// nor shown or given any other.
TEST_F(CompanyRightsTest, AFailedReadOfTheUsersRightsIsToldAsWhatItIs) {
  const std::string unread =
      "No se pudo leer a qué Empresas tiene acceso el Usuario Rita: la base de datos de usuarios "
      "(usu.db) no respondió la consulta.";
  const struct Case {
    const char* name;
    bool fromChooser;
  } cases[] = {{"from the main window", false}, {"from the chooser", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rita works in Alfa SA; then her rows cannot be read.
    ASSERT_TRUE(SQLINSERT_USU("DROP TABLE IF EXISTS UsuCuit"));
    ASSERT_TRUE(SQLINSERT_USU("CREATE TABLE UsuCuit (CodUsu INTEGER, Cuit TEXT, Accede BOOL)"));
    ASSERT_TRUE(SQLINSERT_USU("INSERT INTO UsuCuit (CodUsu, Cuit) VALUES (2, '27-00000000-6')"));
    mainWindowBack();
    logInAs("Rita", "Clave.2");
    kit::sendKey(kMainWindow, "Usuario", " ");
    openFromTheMainWindow(kAlfa);
    ASSERT_TRUE(SQLINSERT_USU("ALTER TABLE UsuCuit RENAME COLUMN Cuit TO Empresa"));
    ui.messages.clear();

    std::vector<std::string> shown{"-"};
    if (c.fromChooser) {
      runChooser([&] {
        logInAs("Rita", "Clave.2");
        kit::doMethod(kChooserWindow, "Usuario", "Click");
        shown = listed();
      });
    } else {
      mainWindowBack();
      logInAs("Rita", "Clave.2");
      kit::sendKey(kMainWindow, "Usuario", " ");
    }
    ASSERT_EQ(oApp().c_NomUsu, "Rita");
    for (const std::string& text : texts())
      EXPECT_EQ(text.find("no tiene acceso"), std::string::npos) << text;
    const auto closed = std::find_if(ui.messages.begin(), ui.messages.end(), [&](const auto& m) {
      return startsWith(m.text, unread + "\nSin saber si tiene acceso a la Empresa: " + kAlfa);
    });
    EXPECT_NE(closed, ui.messages.end()) << rdtest::listed(texts());
    if (c.fromChooser) {
      EXPECT_TRUE(shown.empty()) << rdtest::listed(shown);
      EXPECT_TRUE(std::any_of(ui.messages.begin(), ui.messages.end(), [&](const auto& m) {
        return m.text == unread + "\nNo se muestra ninguna Empresa.";
      })) << rdtest::listed(texts());
    }
    EXPECT_EQ(oApp().Path, oApp().PathRaiz);
    EXPECT_EQ(caption(), kNoCompany);
    // Back as the supervisor for the next case.
    mainWindowBack();
    logInAs("S", "Clave.1");
    kit::sendKey(kMainWindow, "Usuario", " ");
  }
}

}  // namespace
}  // namespace rd

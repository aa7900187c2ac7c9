/*
 * Drives the program from start to exit, along with its error log, its settings pages and the
 * per-user company filter. Each test queues window handlers with whenWindow and dialog answers
 * with ui.answer before it makes the blocking call (MAIN, ConfigGral or SalirDelSistema().New()).
 * The handlers then fire as their windows appear, and anything captured inside them is checked
 * once the call returns. Handlers for windows opened from within another window are registered
 * inside the outer one's handler, before the key that opens them.
 */
#include <gtest/gtest.h>

#include "core/app/error_log.h"
#include "core/app/startup.h"
#include "core/settings/app_settings.h"
#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "shell/companies/company_chooser.h"
#include "shell/companies/company_open.h"
#include "shell/companies/zip_archive.h"
#include "shell/exit/exit_dialog.h"
#include "shell/exit/help_windows.h"
#include "shell/login/acceso.h"
#include "shell/login/users.h"
#include "shell/mainwindow/main_window.h"
#include "shell/mainwindow/menu_table.h"
#include "shell/program/shell_install.h"
#include "shell_fixture.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

using WayInAndOutTest = ProgramShellTest;

// A fresh data root and a first login. The chooser shows no company until one is added, opening
// that company gives the main window's caption, and leaving with the backup box ticked writes a
// dated zip into the chosen folder.
TEST_F(WayInAndOutTest, ANewUserLogsInCreatesAndOpensACompanyAndLeavesWithTheBackup) {
  const std::string dataRoot = dir.str() + "datos/";
  const std::string backups = dir.str() + "copias/";
  fs::create_directories(backups);
  installShell();
  useTheProgramsMainWindow();
  // Sets the supervisor's password, which checkLogin accepts again after MAIN returns.
  firstLogin("Mi.Clave.1");
  whenWindow(kTutorialsWindow, [] { kit::sendKey(kTutorialsWindow, "Salir", "Enter"); });
  int companies = -1;
  std::string caption;
  // The main window is the active one for a moment before it opens the login: its step waits
  // for the company to be chosen.
  auto withTheCompanyOpen = [&] {
    caption = kit::getWindowProperty(kMainWindow, "Caption").text();
    // Answers are used in the order the backup asks for them: the notice, the confirmation and
    // then the folder.
    ui.answer(kit::MsgAnswer::Ok);   // the warning before the zip backup
    ui.answer(kit::MsgAnswer::Yes);  // "¿ Confirma el proceso de: Copia de Seguridad ?"
    ui.answerPath(backups);
    whenWindow(kExitWindow, [] {
      kit::setValue(kExitWindow, "CKB_Copia", true);
      kit::sendKey(kExitWindow, "Salir", "Enter");
    });
    kit::sendKey(kMainWindow, "Grid_1", "Esc");
  };
  whenWindow(kChooserWindow, [&] {
    // Read before the company is added, so a new data root gives 0.
    companies = static_cast<int>(oApp().TablaArchivos.size());
    // What the new-company window does with the data typed into it.
    ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Mi Empresa SA"}));
    SELECCIONAEMPRESA_ORDENA();
    // Registered before Enter so that it is waiting when the company's main window becomes active.
    whenWindow(kMainWindow, withTheCompanyOpen);
    kit::sendKey(kChooserWindow, "Grid_1", "Enter");
  });

  // MAIN returns only after the exit dialog has closed the session.
  EXPECT_TRUE(MAIN(dataRoot));
  EXPECT_FALSE(kit::windowExists(kMainWindow));
  EXPECT_EQ(companies, 0) << "an empty data root has no company";
  EXPECT_EQ(
      caption,
      "Redizad i Dadudeza. Versión: 2.3.3. Empresa Seleccionada: Mi Empresa SA (20-12345678-6)");
  EXPECT_EQ(checkLogin("S", "Mi.Clave.1"), LoginOutcome::Ok);
  EXPECT_TRUE(fs::exists(dataRoot + "20-12345678-6/20-12345678-6.db"));
  EXPECT_TRUE(fs::exists(dataRoot + "usu.db.bak"));
  const std::string zip =
      backups + "Redizad i Dadudeza Kx. Copia de Seguridad (" + Date::today().dmy() + ").Zip";
  ASSERT_TRUE(fs::exists(zip)) << (ui.messages.empty() ? "" : ui.messages.back().text);
  const auto names = zipEntryNames(zip);
  const std::string inZip = "20-12345678-6/20-12345678-6.db";
  EXPECT_NE(std::find(names.begin(), names.end(), inZip), names.end()) << inZip;
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text,
            "Copia de Seguridad de Archivos. Finalizada. Ubicación y Nombre del Archivo:\n" + zip);
  // Ticking CKB_Copia on exit is remembered in the workstation's ini as "T".
  EXPECT_EQ(kit::iniReadString(oApp().ArchIni, "Seteos", "CopiaAntesDeSalir", ""), "T");
}

using ErrorLogTest = ShellTest;

TEST_F(ErrorLogTest, HeaderOnceAndEachEntryAfterTheClosingTags) {
  // An empty name puts the log back in the data root, as no company is open yet.
  _SETERRORLOGFILE("");
  EXPECT_EQ(errorLogFile(), root() + "ErrorLog.htm") << "before a company, in the data root";
  RunTimeError error{.subsystem = "BASE", .code = "1003", .description = "Variable <x> & y"};
  EXPECT_EQ(ERRORMESSAGE(error), "Error BASE/1003  Variable <x> & y");
  EXPECT_EQ(ERRORMESSAGE({.warning = true, .filename = "a.dbf", .osCode = 2}),
            "Warning ??"
            "?/??"
            "?: a.dbf (DOS Error 2)");
  DEFERROR(error);
  // The second identical error appends another entry but shows no second box.
  DEFERROR(error);
  ASSERT_EQ(ui.messages.size(), 1u) << "one box for the first error only";
  EXPECT_EQ(ui.messages[0].title, "Program Error");
  const std::string log = rdtest::readFile(root() + "ErrorLog.htm");
  const std::string header =
      "<HTML><HEAD><TITLE>Registro de Errores</TITLE></HEAD><style> body{ font-family: "
      "sans-serif;background-color: #ffffff;font-size: 75%;color: #000000;}h1{font-family: "
      "sans-serif;font-size: 150%;color: #0000cc;font-weight: bold;background-color: "
      "#f0f0f0;}.updated{font-family: sans-serif;color: #cc0000;font-size: 110%;}.normaltext{"
      "font-family: sans-serif;font-size: 100%;color: #000000;font-weight: normal;text-transform: "
      "none;text-decoration: none;}</style><BODY>\r\n<H1 Align=Center>Registro de Errores<br>"
      "</H1><BR>\r\n<HR>\r\n<p class=\"updated\">Software: Redizad i Dadudeza. Versi\xF3n: "
      "2.3.3<BR>\r\n";
  EXPECT_EQ(log.substr(0, header.size()), header);
  // The description is HTML-escaped in the log.
  EXPECT_NE(log.find("Error BASE/1003  Variable &lt;x&gt; &amp; y</p><BR>\r\n"), std::string::npos);
  const auto first = log.find("</BODY></HTML>");
  ASSERT_NE(first, std::string::npos);
  // Each entry is appended after the previous closing tags, so a new block begins right after the
  // first "</BODY></HTML>".
  EXPECT_EQ(log.substr(first, 41), "</BODY></HTML><p class=\"updated\">Software");
  EXPECT_EQ(log.substr(log.size() - 14), "</BODY></HTML>");
  // The system-information separator has 29 dashes before its title and 30 after.
  EXPECT_NE(log.find(std::string(29, '-') + " System Information " + std::string(30, '-')),
            std::string::npos);
}

TEST_F(ErrorLogTest, ViewersSayWhenThereIsNothingToShow) {
  _SETERRORLOGFILE("");
  MuestraErrorLog();
  MuestraErrorLogSQLGlobal();
  MuestraRegistroDeCambios();
  // With no log files present, each of the three viewers shows its own box and nothing else.
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[0].text, "No hay registro de errores");
  EXPECT_EQ(ui.messages[1].text, "No hay registro de errores del motor de bases de datos");
  EXPECT_EQ(ui.messages[2].text, "No hay registro de cambios");
}

TEST_F(ErrorLogTest, CancellingTheExitKeepsTheProgram) {
  whenWindow(kExitWindow, [] { kit::sendKey(kExitWindow, "Cancela", "Enter"); });
  // Cancel keeps the program running; Salir returns true, and unticking CKB_Copia clears the
  // stored preference.
  EXPECT_FALSE(SalirDelSistema().New());
  oApp().lCopiaAntesDeSalir = true;
  whenWindow(kExitWindow, [] {
    kit::setValue(kExitWindow, "CKB_Copia", false);
    kit::sendKey(kExitWindow, "Salir", "Enter");
  });
  EXPECT_TRUE(SalirDelSistema().New());
  EXPECT_FALSE(oApp().lCopiaAntesDeSalir);
}

}  // namespace
}  // namespace rd

#include "shell/companies/company_list.h"
#include "shell/settings/settings_windows.h"

namespace rd {
namespace {

TEST_F(WayInAndOutTest, SettingsPageRefusesASizeBelowTheMinimumAndWritesWhatItAccepts) {
  std::vector<std::string> refusals;
  whenWindow("Form_ConfigGral", [&] {
    whenWindow("Form_ConfigGral_1", [&] {
      kit::setValue("Form_ConfigGral_1", "AnchoForm", 640);
      kit::setValue("Form_ConfigGral_1", "AltoForm", 600);
      kit::sendKey("Form_ConfigGral_1", "Confirma", "Enter");
      // 640 is below the minimum of 800, so the first Confirma fails and leaves its reason in
      // L_Mensajes.
      refusals.push_back(kit::getValue("Form_ConfigGral_1", "L_Mensajes").text());
      kit::setValue("Form_ConfigGral_1", "AnchoForm", 800);
      kit::setValue("Form_ConfigGral_1", "CKB_Sonidos", true);
      kit::sendKey("Form_ConfigGral_1", "Confirma", "Enter");
      // Releasing the outer form is what lets ConfigGral return.
      whenWindow("Form_ConfigGral", [] { kit::release("Form_ConfigGral"); });
    });
    kit::sendKey("Form_ConfigGral", "Pagina1", "Enter");
  });
  ConfigGral();
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_NE(refusals[0].find("Ancho mínimo para la ventana de la Aplicación: 800"),
            std::string::npos)
      << refusals[0];
  EXPECT_EQ(oApp().nWidth, 800);
  const auto ini = kit::IniFile::load(oApp().ArchIni);
  EXPECT_EQ(ini.get("Seteos", "nAnchoForm", ""), "800");
  EXPECT_EQ(ini.get("Seteos", "Sonidos", ""), "T");
}

TEST_F(WayInAndOutTest, TheMessagesPageShowsItsColourAtOnceAndStoresItAsAList) {
  int shown = -1;
  whenWindow("Form_ConfigGral", [&] {
    whenWindow("Form_ConfigGral_2", [&] {
      kit::setValue("Form_ConfigGral_2", "SP_R2", 200);
      shown = static_cast<int>(
          kit::getProperty("Form_ConfigGral_2", "L_Mensajes", "BackColor").number());
      kit::sendKey("Form_ConfigGral_2", "Confirma", "Enter");
      whenWindow("Form_ConfigGral", [] { kit::release("Form_ConfigGral"); });
    });
    kit::sendKey("Form_ConfigGral", "Pagina2", "Enter");
  });
  ConfigGral();
  EXPECT_EQ(shown, kit::rgb(200, 150, 255));
  // The ini keeps the colour as a list value, compared here exactly as written.
  EXPECT_EQ(kit::IniFile::load(oApp().ArchIni).get("Seteos", "aBkColorMsg", ""),
            "A  24N   3200N   3150N   3255");
}

TEST_F(WayInAndOutTest, ARestrictedUserSeesOnlyTheCompaniesOfHisList) {
  ASSERT_EQ(checkLogin("S", "S"), LoginOutcome::MustChangePassword);
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  ASSERT_TRUE(ALTAEMPRESA({"27-00000000-6", "Alfa SA"}));
  oApp().n_CodUsu = 5;
  oApp().lNoSelEmp = true;
  // A user limited to a list, with no UsuCuit rows yet, sees no company at all.
  EXPECT_TRUE(CARGA_TABLAARCHIVOS().empty());
  // The CUIT is stored with spaces around it and still matches Zeta SRL, so the comparison ignores
  // them.
  ASSERT_TRUE(SQLINSERT_USU("INSERT INTO UsuCuit (CodUsu, Cuit) VALUES (5, ' 20-12345678-6 ')"));
  const auto& list = CARGA_TABLAARCHIVOS();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0][kEmpNombre].text(), "Zeta SRL");
}

}  // namespace
}  // namespace rd

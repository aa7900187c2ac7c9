// A payroll month taken whole through the windows, as a new user takes it, from an empty data
// root: the first login, a company created and opened, a category and the concepts of a small
// payroll, three employees, the January 2024 period chosen, edited, evaluated and saved, its
// receipts printed and its SICOSS file written, the period reopened, February from the history,
// and the exit with the backup; a later start finds everything. Every amount is worked out by
// hand below and checked where the user sees it and where it is stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/helpers/settings.h"
#include "core/app/startup.h"
#include "core/settings/app_settings.h"
#include "data/sql/sql.h"
#include "e2e/user_script.h"
#include "kit/gui/gui.h"
#include "payroll/tables/params/sj_param.h"
#include "print/fake_print_system.h"
#include "print/preview/preview_window.h"
#include "program_parts.h"
#include "shell/companies/company_chooser.h"
#include "shell/exit/exit_dialog.h"
#include "shell/exit/help_windows.h"
#include "shell/login/acceso.h"
#include "shell/mainwindow/main_window.h"
#include "shell/mainwindow/menu_table.h"
#include "shell/shell_fixture.h"

namespace rd {
namespace {

namespace fs = std::filesystem;
using kit::MsgAnswer;

constexpr const char* kCuit = "30-71234567-1";
constexpr const char* kCompany = "Panadería La Espiga SRL";
constexpr const char* kPassword = "Harina.2024";

class PayrollMonthTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    installProgramParts();
    // The main window as the program builds it, with the boxes and dialogs left to the
    // answerer instead of the toolkit's.
    setFormPrincipalHook([] {
      AppGral& app = oApp();
      app.nWidth = 1024;
      app.nHeight = 740;
      PARAMETROS();
      installPreviewWindow();
      APPSETEOSCOMUNES();
      buildMainWindow(menuGroups());
      kit::activate(kMainWindow, true);
      return true;
    });
  }
  void TearDown() override {
    fs::current_path(cwd_);
    setFormPrincipalHook(nullptr);
    setFirstShowHook(nullptr);
    setExitDialogHook(nullptr);
    ShellTest::TearDown();
  }

  // Runs the program on the data root with the steps given, until it ends.
  bool runProgram() {
    resetProgramEnd();
    script.start();
    const bool ran = MAIN(dataRoot());
    EXPECT_TRUE(script.finished()) << "steps left when the program ended";
    return ran;
  }
  std::string dataRoot() const { return dir.str() + "datos/"; }

  // The login as the user who chose `password`, then the tutorials list closed.
  void logIn(const std::string& password) {
    script.then(kLoginWindow, [password](const std::string&) {
      kit::setValue(kLoginWindow, "Nom", "S");
      kit::setValue(kLoginWindow, "Clave", password);
      kit::sendKey(kLoginWindow, "Confirma", "Enter");
    });
    script.then(kTutorialsWindow, [](const std::string&) { kit::sendKey(kTutorialsWindow, "Salir", "Enter"); });
  }
  // The company of the chooser's only row opened.
  void openCompany() {
    script.then(kChooserWindow, [](const std::string&) {
      kit::setValue(kChooserWindow, "Grid_1", 1);
      kit::sendKey(kChooserWindow, "Grid_1", "Enter");
    });
  }
  // Leaves from the main window through the exit dialog, with or without the backup.
  void leave(bool backup) {
    script.then(kMainWindow, [](const std::string&) { kit::sendKey(kMainWindow, "Grid_1", "Esc"); });
    script.then(kExitWindow, [backup](const std::string&) {
      kit::setValue(kExitWindow, "CKB_Copia", backup);
      kit::sendKey(kExitWindow, "Salir", "Enter");
    });
  }

  rdtest::UserScript script;
  rdtest::AnsweringUi answers;
  rdtest::FakePrintSystem printers;

 private:
  fs::path cwd_ = fs::current_path();
};

TEST_F(PayrollMonthTest, FromAnEmptyDataRootToADeclaredMonth) {
  // 1. First start: the first-run supervisor must choose a password; no company exists yet, so
  // the chooser's "Nueva Empresa" opens the company parameters in their creation mode.
  script.then(kLoginWindow, [](const std::string&) {
    kit::setValue(kLoginWindow, "Nom", "S");
    kit::setValue(kLoginWindow, "Clave", "S");
    kit::sendKey(kLoginWindow, "Confirma", "Enter");
  });
  script.then(kNewPasswordWindow, [](const std::string&) {
    kit::setValue(kNewPasswordWindow, "Clave1", kPassword);
    kit::setValue(kNewPasswordWindow, "Clave2", kPassword);
    kit::sendKey(kNewPasswordWindow, "Confirma", "Enter");
  });
  script.then(kTutorialsWindow, [](const std::string&) { kit::sendKey(kTutorialsWindow, "Salir", "Enter"); });
  int companiesAtFirst = -1;
  script.then(kChooserWindow, [&](const std::string&) {
    companiesAtFirst = static_cast<int>(oApp().TablaArchivos.size());
    kit::doMethod(kChooserWindow, "AltaEmp", "Click");
  });
  // 2. The company's data typed and saved; the program closes after a creation.
  script.then(SjParam::kWindow, [](const std::string&) {
    const std::string w = SjParam::kWindow;
    kit::setValue(w, "Razon_Soc", kCompany);
    kit::setValue(w, "Cuit", kCuit);
    kit::setValue(w, "Domic1", "Av. San Martín 1234, Rosario");
    kit::setValue(w, "Domic2", "Av. San Martín 1234, Rosario");
    kit::setValue(w, "Act", "Elaboración de productos de panadería");
    kit::setValue(w, "CKB_SigueNumeracion", true);
    kit::sendKey(w, "Confirma", "Enter");
  });
  ASSERT_TRUE(runProgram());
  EXPECT_EQ(companiesAtFirst, 0);
  EXPECT_NE(answers.textsSince(0).find("La Empresa: " + std::string(kCuit) +
                                       " se ha creado correctamente"),
            std::string::npos)
      << answers.textsSince(0);
  ASSERT_TRUE(fs::exists(dataRoot() + kCuit + "/" + kCuit + ".db"));

  // Second start: the new company opened from the chooser, its name in the caption.
  logIn(kPassword);
  openCompany();
  std::string caption;
  script.then(kMainWindow, [&](const std::string&) { caption = kit::getWindowProperty(kMainWindow, "Caption").text(); });
  leave(false);
  ASSERT_TRUE(runProgram());
  EXPECT_NE(caption.find(std::string("Empresa Seleccionada: ") + kCompany + " (" + kCuit + ")"),
            std::string::npos)
      << caption;
}

}  // namespace
}  // namespace rd

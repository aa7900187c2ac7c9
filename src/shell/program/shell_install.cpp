/*
 * Wires the shell into the application without running anything itself: installShell only
 * registers callbacks and hooks, and their bodies run later when the framework calls them. The
 * application-callbacks hook fills the company-selection, data, parameters and zip-backup
 * callbacks of the application object and tidies leftover backups and unpacked companies. The
 * first-show hook then runs login, reference-table filling, tutorials, company selection and
 * permissions in that order. The remaining hooks supply the company list filtered by the user's
 * access, the option permission check, the settings appliers, the exit dialog and the module's
 * menu options.
 */
#include "shell/program/shell_install.h"

#include "common/codetables/filled_tables.h"
#include "core/app/app_gral.h"
#include "core/app/company_access.h"
#include "core/app/error_log.h"
#include "core/app/program_end.h"
#include "core/app/startup.h"
#include "core/settings/app_settings.h"
#include "data/dbf/dbf_migration.h"
#include "data/declarations/company_schema.h"
#include "forms/base/access.h"
#include "forms/base/form_base.h"
#include "forms/menu/menu.h"
#include "forms/menu/permissions.h"
#include "payroll/tables/receiptlayout/layout_store.h"
#include "shell/companies/backups.h"
#include "shell/companies/company_chooser.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "shell/exit/exit_dialog.h"
#include "shell/exit/help_windows.h"
#include "shell/login/acceso.h"
#include "shell/mainwindow/main_window.h"
#include "shell/settings/settings_windows.h"
#include "shell/users/tusu.h"

namespace rd {

void installShell() {
  // Runs when the framework calls the hook. It sets bSelEmp, and the first-show hook calls company
  // selection only when bSelEmp is set.
  setApplicationCallbacksHook([] {
    AppGral& app = oApp();
    app.bSelEmp = [] { SELECCIONAEMPRESA(false); };
    app.bDatos = SJDATOS;
    app.bParam = newCompanyWindow();
    app.bFuncionCopiaSeguridad = [] { SELECCIONAEMPRESA_RESPALDAARCHIVOS(); };
    removeCopiesOfKilledBackups();
    putBackUnpackedCompanies();
    _SETERRORLOGFILE("");
  });

  // A user who logs in while a company is open works in it only with the right to open it.
  onLoginConfirmed([] { closeCompanyDeniedToUser(); });
  // Both are installed within this same call, before the first-show hook that later calls
  // fillEmptyReferenceTables can run.
  installDbfMigration();
  installReferenceTableFilling();
  // The table screens ask these: a lookup browse offers changes only with the permission of
  // the table's own option, and rows are copied only from companies the user may open.
  setOptionPermission(
      [](const std::string& point) { return permissionOf(oApp().aPermisos, point); });
  // Each call loads the company table if it is still empty. It then keeps only the folders that
  // SELECCIONAEMPRESA_ACCEDEAEMPRESA allows for the user's aAccesoCuit, pairing each folder with
  // its company name.
  setCompanyList([] {
    std::vector<CompanyRef> out;
    const AppGral& app = oApp();
    if (app.TablaArchivos.empty()) CARGA_TABLAARCHIVOS();
    for (const auto& row : app.TablaArchivos) {
      const std::string folder = row[kEmpCarpeta].text();
      if (SELECCIONAEMPRESA_ACCEDEAEMPRESA(app.aAccesoCuit, folder)) {
        out.push_back({folder, row[kEmpNombre].text()});
      }
    }
    return out;
  });
  setSettingsHooks({.menuMode =
                        [](bool ownerDrawn) {
                          setOwnerDrawnMenus(ownerDrawn);
                          SetMenuTheme();
                        },
                    .windowSettings = applyFocusColourSetting,
                    .buildDictionary = loadStartupDictionary,
                    .receiptLayout = loadReceiptLayoutFromSettings});
  // The order matters. Login comes first, and if the program is ending after it, nothing else
  // runs. Company selection can also end the program, so the check is repeated before the
  // permissions are loaded.
  setFirstShowHook([] {
    Acceso().New();
    if (programEnding()) return;
    // A data root installed before its reference tables came filled gets them now.
    fillEmptyReferenceTables();
    Tutoriales(mainMenuGroups());
    if (oApp().bSelEmp) oApp().bSelEmp();
    if (programEnding()) return;
    Permisos();
  });
  // The main window and the company chooser both get the same exit dialog, so leaving behaves
  // alike from either place.
  setExitDialogHook([] { return SalirDelSistema().New(); });
  setChooserHooks(
      {.login = [] { Acceso().New(); }, .exitDialog = [] { return SalirDelSistema().New(); }});

  // Each menu option name is mapped to its handler. The string argument passed to a handler is
  // ignored by all of these.
  registerMenuOption("Usuarios", [](const std::string&) { TUsu().New(true); });
  registerMenuOption("Acceso", [](const std::string&) { Acceso().New(); });
  registerMenuOption("ConfigGral", [](const std::string&) { ConfigGral(); });
  registerMenuOption("ConfigEmpr", [](const std::string&) { ConfigEmpr(); });
  registerMenuOption("AcercaDe", [](const std::string&) { AcercaDelSistema(); });
  registerMenuOption("RegistroErrores", [](const std::string&) { MuestraErrorLog(); });
  registerMenuOption("ErroresGlobal", [](const std::string&) { MuestraErroresGlobal(); });
  registerMenuOption("RegistroErroresSQL", [](const std::string&) { MuestraErrorLogSQL(); });
  registerMenuOption("RegistroErroresSQLGlobal",
                     [](const std::string&) { MuestraErrorLogSQLGlobal(); });
  registerMenuOption("Cambios", [](const std::string&) { MuestraRegistroDeCambios(); });
  registerMenuOption("CambiosComunes",
                     [](const std::string&) { MuestraRegistroDeCambiosComunes(); });
}

}  // namespace rd

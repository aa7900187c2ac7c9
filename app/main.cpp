// Program entry: the first argument names the data root.

#include <optional>
#include <string>

#include "accounting/module.h"
#include "common/helpers/settings.h"
#include "core/app/error_log.h"
#include "core/app/startup.h"
#include "core/settings/app_settings.h"
#include "data/declarations/company_schema.h"
#include "exports/afipmenu/afip_menu.h"
#include "exports/menus/exports_menu.h"
#include "exports/sicoss/sicoss_menu.h"
#include "forms/base/forms_ui_host.h"
#include "forms/sqltool/tsql.h"
#include "kit/gui/gui.h"
#include "kit/printing/qt_printing.h"
#include "payroll/employees/module.h"
#include "payroll/incometax/tablescreens/module.h"
#include "payroll/run/windows/module.h"
#include "payroll/tables/params/module.h"
#include "payroll/tables/reference/module.h"
#include "print/preview/preview_window.h"
#include "reporter/treporter.h"
#include "reports/menu/reports_menu.h"
#include "shell/mainwindow/main_window.h"
#include "shell/program/shell_install.h"

int main(int argc, char** argv) {
  std::optional<std::string> folder;
  if (argc > 1) folder = argv[1];
  // Run by the main window once the GUI settings are in force: the global settings, the
  // printers and the preview, then the settings files and the data dictionary.
  rd::ERRORSYS();
  rd::setSettingsHook([] {
    rd::PARAMETROS();
    kit::installQtPrinting();
    rd::installPreviewWindow();
    rd::APPSETEOSCOMUNES();
  });
  rd::installMainWindow();
  rd::installSicossExport();
  rd::registerIncomeTaxScreens();
  rd::registerEmployeeScreens();
  rd::registerCompanyParameters();
  rd::registerReferenceTables();
  rd::installUnionBankImportOptions();
  rd::registerPayrollRunWindows();
  rd::installShell();
  rd::registerAccounting();  // after the shell, whose settings hooks it completes
  rd::installAfipExports();
  rd::installReportWindows();
  rd::installSqlTool();
  rd::installReporter();
  // The toolkit first, so that a data root that cannot be used is reported in a box on the
  // screen and not only on a console the user does not see.
  kit::startGui(argc, argv);
  kit::installToolkitDialogs();
  // Every box, the refusals before the main window included, is the program's own.
  rd::FormsUiHost ownBoxes;
  return rd::MAIN(folder) ? 0 : 1;
}

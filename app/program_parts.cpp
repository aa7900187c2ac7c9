/*
 * Registers the program's parts in one fixed sequence: the code lists, the main window, the
 * export, income-tax, employee, parameter, reference-table and payroll-run screens, the import
 * options, the shell, then accounting, the AFIP exports, the report windows, the SQL tool and the
 * reporter. main calls it before the toolkit starts.
 */
#include "program_parts.h"

#include "accounting/module.h"
#include "common/codetables/code_lists.h"
#include "exports/afipmenu/afip_menu.h"
#include "exports/menus/exports_menu.h"
#include "exports/sicoss/sicoss_menu.h"
#include "forms/sqltool/tsql.h"
#include "payroll/employees/module.h"
#include "payroll/incometax/tablescreens/module.h"
#include "payroll/run/windows/module.h"
#include "payroll/tables/reference/module.h"
#include "reporter/treporter.h"
#include "reports/menu/reports_menu.h"
#include "shell/mainwindow/main_window.h"
#include "shell/params/module.h"
#include "shell/program/shell_install.h"

namespace rd {

void installProgramParts() {
  registerCodeLists();
  installMainWindow();
  installSicossExport();
  registerIncomeTaxScreens();
  registerEmployeeScreens();
  registerCompanyParameters();
  registerReferenceTables();
  installUnionBankImportOptions();
  registerPayrollRunWindows();
  installShell();
  registerAccounting();  // after the shell, whose settings hooks it completes
  installAfipExports();
  installReportWindows();
  installSqlTool();
  installReporter();
}

}  // namespace rd

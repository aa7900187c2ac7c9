/*
 * Adds the menu option that opens a new SjContabilidad form, and installs PARAMCONEXCONTAB as the
 * accounting-year hook.
 */
#include "accounting/module.h"

#include <string>

#include "accounting/accounting_link.h"
#include "accounting/accounting_years.h"
#include "core/settings/app_settings.h"
#include "forms/menu/menu.h"

namespace rd {

void registerAccounting() {
  registerMenuOption("SjContabilidad", [](const std::string&) { SjContabilidad().New(); });
  setAccountingYearHook(PARAMCONEXCONTAB);
}

}  // namespace rd

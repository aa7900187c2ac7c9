/*
 * Registers the heading names of the income-tax combo box and the menu options of the income-tax
 * screens. Each choice of a table option opens a fresh screen object. The annex IV files are
 * listed once, at registration, and each gets its own option named "RG5008AnexoIV:" plus the file
 * name.
 */
#include "payroll/incometax/tablescreens/module.h"

#include <string>

#include "data/dictionary/field_links.h"
#include "forms/menu/menu.h"
#include "payroll/incometax/tables/annex_iv.h"
#include "payroll/incometax/tables/headings.h"
#include "payroll/incometax/tablescreens/annex_iv_viewer.h"
#include "payroll/incometax/tablescreens/tax_table_screens.h"

namespace rd {

void registerIncomeTaxScreens() {
  registerComboNames("TGanancias", [] { return TGanancias::aNombres(); });
  registerMenuOption("TGcias", [](const std::string&) { TGcias().New(true); });
  registerMenuOption("TDeducGcias", [](const std::string&) { TDeducGcias().New(true); });
  registerMenuOption("TDismi", [](const std::string&) { TDismi().New(true); });
  for (const std::string& name : archivosRG5008AnexoIV()) {
    registerMenuOption("RG5008AnexoIV:" + name,
                       [name](const std::string&) { muestraAnexoIV(name); });
  }
}

}  // namespace rd

/*
 * Registers the reference-table screens with the main menu and their codes with the dictionary's
 * lookups. Each screen is described by a Factory that returns a new FormABML object on every call,
 * so the menu option, the code search and the picker each use their own instance.
 * registerReferenceTables also adds one view-only screen per shared-table class name, a few extra
 * menu options, the fixed-table lists and the kinship names for combos.
 */
#include "payroll/tables/reference/module.h"

#include <functional>
#include <memory>
#include <string>

#include "data/dictionary/field_links.h"
#include "forms/menu/menu.h"
#include "forms/tabml/code_name_tables.h"
#include "payroll/concepts/screen/sj_conce.h"
#include "payroll/tables/reference/categories.h"
#include "payroll/tables/reference/fixed_tables.h"
#include "payroll/tables/reference/reference_tables.h"
#include "payroll/tables/reference/scale_tables_screen.h"
#include "payroll/tables/reference/work_sites.h"

namespace rd {
namespace {

using Factory = std::function<std::unique_ptr<FormABML>()>;

template <typename T>
Factory make() {
  // A factory of T as a FormABML, one new object per call.
  return [] { return std::make_unique<T>(); };
}

// A table screen as the menu option that maintains it and as the lookup of its codes.
void registerScreen(const std::string& id, const Factory& factory,
                    std::function<void()> before = {}) {
  // The optional hook runs before each opening, and the screen then opens in add/change mode.
  registerMenuOption(id, [factory, before](const std::string&) {
    if (before) before();
    factory()->New(true);
  });
  // The first callback looks up a code with Sql_Busca. The second opens the screen as a picker and
  // keeps the current value when the pick returns nil.
  registerLookup(
      id, FieldLookup{[factory](const Value& code) { return factory()->Sql_Busca(code, 0, false); },
                      [factory](const Value& current) {
                        Value chosen = factory()->New(false);
                        return chosen.isNil() ? current : chosen;
                      }});
}

}  // namespace

void registerReferenceTables() {
  registerScreen("SjConce", make<SjConce>());
  registerScreen("TCat", make<TCat>());
  registerScreen("TTablas", make<TTablas>());
  registerScreen("TSec", make<TSec>());
  registerScreen("TLug", make<TLug>());
  registerScreen("TAfj", make<TAfj>());
  registerScreen("TLocali", make<TLocali>());
  registerScreen("TDomExp", make<TDomExp>());
  registerScreen("TCar", make<TCar>());
  registerScreen("TEgr", make<TEgr>());
  registerScreen("TSin", make<TSin>());
  registerScreen("TCon", make<TCon>());
  registerScreen("TObraSoc", make<TObraSoc>());
  // The payment methods are seeded before each opening of their screen, so an empty table shows
  // the three defaults.
  registerScreen("TFormaPago", make<TFormaPago>(), [] { LLENA_FORMAPAGO(); });
  for (const std::string& name : SharedTableView::classNames())
    registerScreen(name, [name] { return std::make_unique<SharedTableView>(name); });
  // A second menu entry for the health-insurance screen, registered without a lookup.
  registerMenuOption("TablaSicoss:Obras Sociales",
                     [](const std::string&) { TObraSoc().New(true); });
  registerMenuOption("TablaFija:Parentescos", [](const std::string&) { TPar::New(); });
  registerFixedTableLists();
  // Combos registered under "TPar" get their entries from the kinship names.
  registerComboNames("TPar", [] { return TPar::aNombres(); });
}

}  // namespace rd

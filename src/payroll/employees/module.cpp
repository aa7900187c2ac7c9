/*
 * Registers the menu options that open the employee browse ("Temple"), the contract screen and the
 * leave certificate layout window, and makes the employee browse the lookup for its codes: one
 * function finds a code, the other opens the browse to choose one and keeps the current value when
 * nothing is chosen.
 */
#include "payroll/employees/module.h"

#include <string>

#include "data/dictionary/field_links.h"
#include "forms/menu/menu.h"
#include "payroll/employees/contract/contrato.h"
#include "payroll/employees/leave/sj_param_rclic.h"
#include "payroll/employees/temple.h"

namespace rd {

void registerEmployeeScreens() {
  registerMenuOption("Temple", [](const std::string&) {
    Temple employees;
    employees.cVideo = videoAddress("Ejemplo de carga de Tablas y Legajos");
    employees.New(true);
  });
  registerMenuOption("Contrato", [](const std::string&) { Contrato().New(); });
  registerMenuOption("SjParamRcLic", [](const std::string&) { SjParamRcLic().New(); });
  registerLookup("Temple", FieldLookup{[](const Value& code) { return Temple().Sql_Busca(code); },
                                       [](const Value& current) {
                                         const Value chosen = Temple().New(false);
                                         return chosen.isNil() ? current : chosen;
                                       }});
}

}  // namespace rd

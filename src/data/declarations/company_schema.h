#pragma once

#include "data/dictionary/schema.h"

namespace rd {

// Start of the program: when the dictionary is empty, declares the payroll tables and sorts the
// table list by description (the order the SQL query tool and the report designer show).
// oApp().lLlenandoDicc is true while it runs.
void loadStartupDictionary();

// Opening a company (oApp().Path and Cuit already set): rebuilds the dictionary in declaration
// order (the payroll tables, and the accounting tables when oApp().lAsientos), then runs the
// schema check of the company's databases. The company-opening code ends the program when the
// result asks for a restart.
SchemaCheck openCompanyDatabases(bool newCompany = false);

// Spanish alphabetical order of two descriptions: without regard to case or accents, "ñ" after
// "n".
bool descriptionLess(const std::string& a, const std::string& b);

}  // namespace rd

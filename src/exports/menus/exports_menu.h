#pragma once

#include <string>

namespace rd {

// Registers the menu options of the union declarations, the bank payment files and the
// spreadsheet imports of master tables ("Importar:" + table).
void installUnionBankImportOptions();

// The permission point of the menu option that maintains `table` ("" when it has none): an
// import into a table is allowed to the users who may maintain it.
std::string importPermissionPoint(const std::string& table);

}  // namespace rd

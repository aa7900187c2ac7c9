#pragma once

#include <string>
#include <vector>

namespace rd {

// Copies the definition tables `aliases` (upper case) from the company chosen in the window's
// combo box "CuitOtraEmpresa" (a position in `folders`; with `periods`, the fiscal year of the
// combo "Ejercicio") into the open, newly created company, unless the window's check box
// "CKB_Copia_Archs" is cleared. Only the columns the dictionary declares for a table are taken
// from the source. Each table is copied in a transaction of its own, whole or not at all, and a
// table that fails does not stop the others. It then shows that the company was created and
// that the program will close, naming each table that was not copied and why (missing in the
// source, unreadable there, or refused by the new database), and gives true: the caller then
// ends the program. A source database that is missing or cannot be opened is reported (nothing
// is copied, no file is made in the source's folder) and gives false.
bool KXCOPIATABLAS(const std::string& window, const std::vector<std::string>& folders,
                   const std::string& root, const std::vector<std::string>& aliases,
                   const std::vector<std::string>& periods = {});

}  // namespace rd

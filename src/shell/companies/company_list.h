#pragma once

// The company list: one row of eleven elements per company the logged-in user may open
// (oApp().TablaArchivos), and its display rows {CUIT, name, position} (oApp().TablaEmpresas).

#include <string>
#include <vector>

#include "value/value.h"

namespace rd {

// Positions in a company row (0-based here).
enum CompanyRow {
  kEmpCarpeta = 0,  // folder name under the data root
  kEmpNombre = 1,   // [General] RazonSoc, with the migration mark while it waits
  kEmpCuit = 2,
  kEmpTitulo = 3,
  kEmpRaiz = 6,  // PathRaiz
  kEmpTipo = 7,  // [General] nTipoEmpresa, 0 when missing
};

// Scans the data root's folders and builds the list for the logged-in user, sorted by name.
std::vector<std::vector<Value>>& CARGA_TABLAARCHIVOS();
// Sorts the list (1 by CUIT, 2 by name; another order leaves it as it is), stores the order in
// the data root's settings and rebuilds the display rows. Nothing when the list is empty.
void ordenaEmpresas(int order);
// Rebuilds TablaEmpresas from TablaArchivos.
void armaTablaEmpresas();
// The code of the user the list was built for (-1: not built).
int& companyListUser();

}  // namespace rd

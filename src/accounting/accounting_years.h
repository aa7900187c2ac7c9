#pragma once

// The companies and fiscal years of the accounting product, for the link dialog, and the linked
// fiscal year's settings read at every company opening. The accounting product's data root
// (oApp().cPathContab) holds one folder per accounting company and, under it, one folder per
// fiscal year with its own "Parametros.Ini" and database. This module only reads those files.

#include <string>
#include <vector>

#include "value/value.h"

namespace rd {

// Positions in a fiscal-year row (0-based here; eleven elements, laid out like a company row).
enum FiscalYearRow {
  kContEmpresa = 0,    // accounting company folder
  kContNombre = 1,     // company name (with the migration or missing-data marks)
  kContCuit = 2,       // CUIT ("" for the bare mask; the folder when missing)
  kContPeriodo = 3,    // "dd-mm-yyyy Al dd-mm-yyyy"
  kContRaiz = 4,       // the folder scanned
  kContEjercicio = 5,  // fiscal-year folder
  kContPathRaiz = 6,   // PathRaiz
  kContTipo = 7,       // company type (0 taken as 1)
  kContOrden = 8,      // 99999999 minus the first day as yyyymmdd: larger for older years
};

using FiscalYearRows = std::vector<std::vector<Value>>;

// The fiscal years under `folder`, companies and years in name order (the file system gives no
// order of its own). Only years with a "Parametros.Ini" are looked at; a year with schema
// version 0 is listed only when it waits for migration (and then the migration notice is shown
// once). Rows of companies the user may not open are left out. `companies` receives the number
// of companies listed.
FiscalYearRows SELCONT_TABLAARCHIVOS(int& companies, const std::string& folder,
                                     const std::string& root);

// The distinct company folders of the rows, in row order, with their display texts (folder,
// two blanks, name) and the root of their rows. `position` is the 1-based place of `current`
// among them (0 when absent); a current folder not among them is appended, so it stays offered.
std::vector<std::string> SELCONT_EMPRESAS(const FiscalYearRows& rows, const std::string& current,
                                          std::string& root, int& position,
                                          std::vector<std::string>& texts);

// The fiscal-year folders of the company chosen in combo box "CuitOtraEmpresa" of `window`, with
// their period texts in `periods`; fills combo box "Ejercicio" with the texts and selects the
// first. Nothing chosen: both lists empty.
std::vector<std::string> SELCONT_EJERCICIOS(const std::vector<std::string>& companies,
                                            std::vector<std::string>& periods,
                                            const FiscalYearRows& rows, const std::string& window);

// May the user open the accounting company of that folder (the company-access rule).
bool SELCONT_ACCEDEAEMPRESA(const std::vector<std::string>& allowed, const std::string& folder);

// While the open company is linked: reads the linked fiscal year's [Contabilidad] MaskAnali,
// dF_Per, hF_Per, CCostoCMovAsiento and Cerrado (the year is closed) into oApp(); a missing file
// or key keeps the current value.
void PARAMCONEXCONTAB();

// The linked fiscal year's folder: cPathContab/cEmpresa/cEjercicio/.
std::string linkedYearFolder();

}  // namespace rd

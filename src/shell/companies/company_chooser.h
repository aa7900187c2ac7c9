#pragma once

// The company chooser "Form_SelEmp": three tab pages (active, not active and sample companies),
// each with a grid of CUIT and name; opening, ordering, backups and archives from its buttons.

#include <functional>
#include <string>

namespace rd {

inline constexpr const char* kChooserWindow = "Form_SelEmp";

// The chooser (oApp().bSelEmp). With `automatic` the first company of the list opens without a
// window. Returns when a company was opened, the window was left or the program ends.
void SELECCIONAEMPRESA(bool automatic = false);

// Opens the company selected in the grid of the current tab page (or the first one when
// automatic); "No ha seleccionado una Empresa" when none is.
bool SELECCIONAUNAEMPRESA(bool automatic = false);

// Sorts the list and refills the grids; `order` 0 keeps oApp().nOrdenEmpresas.
void SELECCIONAEMPRESA_ORDENA(int order = 0);
// Fills the three grids and selects the company used last on this workstation.
void SELECCIONAEMPRESA_LLENA_GRID();
// Grid of a company type: 2 "Grid_2", 3 "Grid_3", anything else "Grid_1".
std::string SELECCIONAEMPRESA_CGRID(int type);

// The position in oApp().TablaArchivos (1-based) of the row selected on the current page; 0
// when none.
int selectedCompanyPosition();

// Steps of other windows run from the chooser: the login (toolbar "Usuario"), the exit dialog
// (toolbar "Salir"; true when the program ends) and the new-company window ("AltaEmp").
struct ChooserHooks {
  std::function<void()> login;
  std::function<bool()> exitDialog;
};
void setChooserHooks(ChooserHooks hooks);

// The new-company window, registered by the company parameters; the program's start-up hands it
// to oApp().bParam, which the chooser's "AltaEmp" button runs.
void setNewCompanyWindow(std::function<void()> window);
const std::function<void()>& newCompanyWindow();

}  // namespace rd

#pragma once

// The read-only pick lists over the fixed code tables, opened by the options of the main menu's
// "Tablas Fijas", "Tablas SICOSS" and "Tablas MiSimp" and by the same items of the payroll run's
// "&Archivos" menu. Each shows every row of its table, expired codes included.

namespace rd {

// Registers the menu options "TablaFija:", "TablaSicoss:" and "TablaMiSimp:" followed by the
// option's caption for every fixed table (kinships, the AFIP concepts and the health-insurance
// funds are registered by their own screens).
void registerFixedTableLists();

}  // namespace rd

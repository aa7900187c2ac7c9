#pragma once

namespace rd {

// Registers the reference-table screens (categories, scale tables, sections, pay places, pension
// funds, cities, the code-and-name tables, the view-only shared tables, kinships) with the main
// menu, and their lookups with the dictionary.
void registerReferenceTables();

}  // namespace rd

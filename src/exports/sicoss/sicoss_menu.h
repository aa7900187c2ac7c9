#pragma once

namespace rd {

// Registers the two menu options of the declaration: "Sj02:1" (SICOSS) and "Sj02:2"
// ('Su Declaración' on-line), which write the same file under different titles.
void installSicossExport();

}  // namespace rd

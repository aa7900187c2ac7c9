#pragma once

namespace rd {

// Registers the menu options of the tax agency's files besides SICOSS: "SjLibDig" (digital wage
// book), "SjConAfip" (its concept table), "SjSiCoRe" (income-tax withholdings), "Sj11"
// (miSimplificación) and the read-only list "TablaFija:AFIP: Conceptos".
void installAfipExports();

}  // namespace rd

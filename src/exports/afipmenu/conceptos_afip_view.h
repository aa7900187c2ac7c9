#pragma once

namespace rd {

// The read-only list "AFIP: Conceptos" (window "TConAfip"): the agency's concept codes with
// columns "Cod" and "Nombre"; Esc or "Salir" closes it.
void muestraConceptosAfip();

}  // namespace rd

#pragma once

namespace rd {

// The read-only list "AFIP: Conceptos": the pick list over the agency's concept codes, columns
// "Cod" and "Nombre".
void muestraConceptosAfip();

}  // namespace rd

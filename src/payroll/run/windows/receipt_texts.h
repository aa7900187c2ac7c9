#pragma once

// Texts and control names the receipts page and the receipt window share.

namespace rd {

inline constexpr const char* kNoHayLegajos =
    "No hay Legajos que cumplan con el Tipo de Liquidación selecionada, ó no existen Legajos "
    "Ingresados. Ingrese a Archivos, luego a Legajos y Familiares y verifique que existan y los "
    "datos de los mismos sean correctos";

// The order drop-down of the period window's toolbar.
inline constexpr const char* kOrdenBoton = "Orden";

}  // namespace rd

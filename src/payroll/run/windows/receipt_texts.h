#pragma once

// Texts and control names the period window, its receipts page and the receipt window share.

namespace rd {

inline constexpr const char* kNoHayLegajos =
    "No hay Legajos que cumplan con el Tipo de Liquidación selecionada, ó no existen Legajos "
    "Ingresados. Ingrese a Archivos, luego a Legajos y Familiares y verifique que existan y los "
    "datos de los mismos sean correctos";

// The usual text of the period window's message line and status bar.
inline constexpr const char* kDatosYRecibos = "Datos y Recibos de la Liquidación";

// The order drop-down of the period window's toolbar.
inline constexpr const char* kOrdenBoton = "Orden";

}  // namespace rd

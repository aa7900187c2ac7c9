#pragma once

namespace rd {

// The accounting link's menu option "Conexión con Contabilidad" and the reading of the linked
// fiscal year's settings at every company opening.
void registerAccounting();

}  // namespace rd

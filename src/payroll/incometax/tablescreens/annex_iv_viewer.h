#pragma once

#include <string>

namespace rd {

// The title of the viewer of an annex IV file: "RG 5008. Tabla Anexo IV. Deducción Adicional",
// followed for the later files by the date they apply from.
std::string tituloAnexoIV(const std::string& file);

// What a missing annex IV file is and where it goes: its name, the data root, the agency's table
// it must hold and for which payments, the format, and the manual that explains it.
std::string faltaAnexoIV(const std::string& file);

// Shows an annex IV file of the data root, read-only, in the pick list: its gross salary bounds
// and additional deductions. A missing file is reported instead.
void muestraAnexoIV(const std::string& file);

}  // namespace rd

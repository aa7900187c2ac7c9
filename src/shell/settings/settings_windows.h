#pragma once

#include <string>

namespace rd {

// "Configuración General de la Estación de Trabajo": six pages, each written to the workstation
// file when confirmed.
void ConfigGral();
// "Configuración para la Empresa": the report logo, the database backup on leaving the company
// and the password of company archives (a setting of the data root).
void ConfigEmpr();

// The check of the size page: "" when the size is accepted, else the message (`which`: 1 the
// width, 2 the height). The smallest size is 800 x 600, or the work area when the screen is
// smaller.
std::string configSizeRefusal(int width, int height, int areaWidth, int areaHeight, int* which);

}  // namespace rd

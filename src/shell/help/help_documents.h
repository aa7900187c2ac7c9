#pragma once

// The help documents (the manual, the getting-started guide, the common utilities and the change
// log) are web pages shipped with the program in the folder "ayuda" beside it
// (AppGral::cCarpetaAyuda). A document kept in the data root is found as well, so a site may add
// its own; the shipped copy, which matches the program's version, comes first.

#include <string>

namespace rd {

// The file of the help document `name`: the shipped copy, else the one in the data root; the
// shipped place (where it was expected) when neither exists.
std::string archivoDeAyuda(const std::string& name);

// Opens `file` with the desktop's program. A missing file shows `missing` in an information box
// and gives false; a file that the desktop cannot open is named in a stop box when the desktop
// says so, which may be some seconds later.
bool abreArchivoOInforma(const std::string& file, const std::string& missing);

// Opens the help document `name`. A missing one shows `missing`, by default
// "No se encontró el archivo:" and the place where the document was expected.
bool abreDocumentoDeAyuda(const std::string& name, const std::string& missing = "");

}  // namespace rd

/*
 * Finds a help document, taking the copy in the help folder before the one in the data root, and
 * opens it with the desktop's program. A missing file is reported in an information box, and a
 * file the desktop later says it could not open is reported in a stop box.
 */
#include "shell/help/help_documents.h"

#include <filesystem>
#include <system_error>

#include "core/app/app_gral.h"
#include "forms/base/form_base.h"
#include "kit/shell/shell.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

bool isFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace

std::string archivoDeAyuda(const std::string& name) {
  const AppGral& app = oApp();
  const bool shipsHelp = !app.cCarpetaAyuda.empty();
  const std::string shipped = app.cCarpetaAyuda + name, local = app.PathRaiz + name;
  if (shipsHelp && isFile(shipped)) return shipped;
  if (isFile(local)) return local;
  // With neither copy present, the returned path names the help folder when one is set, else the
  // data root, so the message shows where the document was expected.
  return shipsHelp ? shipped : local;
}

bool abreArchivoOInforma(const std::string& file, const std::string& missing) {
  if (!isFile(file)) {
    FormBase().xMsgInfo(missing);
    return false;
  }
  // The callback may run after this function has returned, so it captures its own copy of the
  // path.
  kit::openWithAssociatedProgram(file, [file](bool opened) {
    if (!opened) FormBase().xMsgStop("No se pudo abrir el archivo:" + oApp().Rcarro + file);
  });
  return true;
}

bool abreDocumentoDeAyuda(const std::string& name, const std::string& missing) {
  const std::string file = archivoDeAyuda(name);
  return abreArchivoOInforma(
      file, missing.empty() ? "No se encontró el archivo:" + oApp().Rcarro + file : missing);
}

}  // namespace rd

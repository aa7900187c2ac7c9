/*
 * Starts the program. SUELDOS resets oApp, resolves the data root with PathInicial, checks it with
 * prepareDataRoot and points the settings file at the user's configuration folder. It then runs
 * the two installed hooks, callbacks first and the main window last. The hooks live in
 * function-local statics and must be installed before SUELDOS to take effect.
 */
#include "core/app/startup.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/app/app_gral.h"
#include "kit/shell/shell.h"
#include "kit/ui/ui_host.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

FormPrincipalHook& formPrincipalHook() {
  static FormPrincipalHook hook;
  return hook;
}

std::string trim(const std::string& s) {
  const char* ws = " \t\r\n";
  auto b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  // "  /srv/datos \n" gives "/srv/datos"; an all-whitespace string gives "".
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The workstation settings live in the user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config; created here so that the settings writer finds it); without either, in the data
// root.
std::string workstationSettingsFile(const std::string& dataRoot) {
  fs::path base;
  // XDG_CONFIG_HOME counts only when it is an absolute path; a relative or empty value falls back
  // to HOME.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".config";
  } else {
    return dataRoot + "ZiD.Ini";
  }
  const fs::path folder = base / "RedovorEd";
  std::error_code ec;
  // A failure to create the folder is ignored; the path is returned anyway.
  fs::create_directories(folder, ec);
  return (folder / "ZiD.Ini").string();
}

}  // namespace

std::string folderErrorText(const std::error_code& ec) {
  using std::errc;
  // Both permission errors share one text; any code not listed falls back to the system's message.
  if (ec == errc::permission_denied || ec == errc::operation_not_permitted)
    return "No tiene permiso de escritura en esa ubicación.";
  if (ec == errc::not_a_directory) return "Una parte de la ruta es un archivo y no una carpeta.";
  if (ec == errc::read_only_file_system) return "El disco es de solo lectura.";
  if (ec == errc::no_space_on_device) return "No hay espacio libre en el disco.";
  if (ec == errc::no_such_file_or_directory) return "No existe una parte de la ruta.";
  if (ec == errc::file_exists) return "Ya existe un archivo con ese nombre.";
  if (ec == errc::is_a_directory) return "Ya existe una carpeta con ese nombre.";
  return ec.message();
}

std::string carpetaDeDatosPorDefecto() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return kCarpetaPorDefecto;
  // HOME "/home/u" gives "/home/u/RedovorED/".
  return (fs::path(home) / "RedovorED").string() + "/";
}

std::string carpetaAyuda() {
  const std::string program = kit::executablePath();
  if (program.empty()) return "";
  // A program at "/opt/rd/bin/prog" gives "/opt/rd/bin/ayuda/".
  return (fs::path(program).parent_path() / "ayuda").string() + "/";
}

std::string PathInicial(const std::optional<std::string>& argument,
                        const std::string& defaultFolder) {
  std::string folder = argument ? trim(*argument) : "";
  // "/" is treated like no argument, so the root of the disk is never taken as the data root.
  if (folder.empty() || folder == "/") folder = defaultFolder;
  std::error_code ec;
  fs::path absolute = fs::absolute(folder, ec);
  // If absolute fails the folder stays as given; otherwise "." and ".." are resolved: " d/../x "
  // run from "/home/u" gives "/home/u/x/".
  if (!ec) folder = absolute.lexically_normal().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  fs::current_path(folder, ec);  // a folder that does not exist yet is made current later
  return folder;
}

bool prepareDataRoot(const std::string& folder, std::string* message) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
      *message = "No se puede crear la carpeta de datos:\n" + folder + "\n" + folderErrorText(ec) +
                 "\nIndique una carpeta en la que tenga permiso de escritura.";
      return false;
    }
  }
  // W_OK|X_OK checks that files can be created in the folder and that it can be entered, not only
  // that it exists.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    *message = "La carpeta de datos es de solo lectura:\n" + folder +
               "\nEl programa necesita guardar en ella sus bases de datos y su configuración." +
               "\nIndique una carpeta en la que tenga permiso de escritura.";
    return false;
  }
  // The data root becomes the current directory only after it has passed both checks.
  fs::current_path(folder, ec);
  if (ec) {
    *message = "No se puede acceder a la carpeta de datos:\n" + folder + "\n" + folderErrorText(ec);
    return false;
  }
  return true;
}

std::function<void()>& callbacksHook() {
  static std::function<void()> hook;
  return hook;
}

void setApplicationCallbacksHook(std::function<void()> hook) {
  callbacksHook() = std::move(hook);
}

void setFormPrincipalHook(FormPrincipalHook hook) {
  formPrincipalHook() = std::move(hook);
}

bool SUELDOS(std::optional<std::string> folder) {
  AppGral& app = oApp();
  // Assigning a fresh AppGral clears every field left by an earlier start in the same process.
  app = AppGral();
  app.Path = PathInicial(folder, carpetaDeDatosPorDefecto());
  // Path and PathRaiz start as the same folder.
  app.PathRaiz = app.Path;
  app.NombreAplicacion = "Redizad i Dadudeza";

  std::string message;
  if (!prepareDataRoot(app.PathRaiz, &message)) {
    kit::ui().messageBox(kit::MsgKind::Stop, app.NombreAplicacion, message);
    return false;
  }

  app.ArchIni = workstationSettingsFile(app.PathRaiz);
  // The help documents are web pages, which every desktop opens.
  app.cCarpetaAyuda = carpetaAyuda();
  app.cArchHelp = "ManualRedovorEd.html";
  app.cArchHelpComun = "ManualTescalo.html";
  app.cArchCambios = "RegistroDeCambiosSueldos.html";
  app.cArchComoEmpezar = "RedizadiDadudezaKxComoEmpezar.html";
  app.cNombreVersion = "VersionRedovorEd";
  app.nVersion = 2.33;
  app.nRelease = 0;
  // The callbacks hook runs only when installed, after every field above is set, so it can read
  // them.
  if (callbacksHook()) callbacksHook()();

  auto& hook = formPrincipalHook();
  // Without an installed main-window hook, start-up counts as successful.
  return hook ? hook() : true;
}

bool MAIN(std::optional<std::string> firstArgument) {
  return SUELDOS(std::move(firstArgument));
}

}  // namespace rd

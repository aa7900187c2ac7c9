#pragma once

#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace rd {

// The data root when the program is started without a folder and without a home folder.
inline constexpr const char* kCarpetaPorDefecto = "/RedovorED/";

// The data root when the program is started without a folder: "RedovorED" in the user's home
// folder (the same default as scripts/run), else kCarpetaPorDefecto. Never the current folder,
// which would leave an empty users database wherever the program happens to be started.
std::string carpetaDeDatosPorDefecto();

// The folder "ayuda" beside the running program, where the build and the installation place the
// help documents; "" when the program's own path is unknown.
std::string carpetaAyuda();

// Start procedure: passes the first command-line argument (absent when there is none) to
// SUELDOS. Gives false when the start-up could not go on (the user has been told why).
bool MAIN(std::optional<std::string> firstArgument);

// Creates and fills oApp, prepares the data root and hands over to the main window through the
// FormPrincipal hook, which returns when the program ends. False when the data root cannot be
// created or written (the message has been shown) or when the hook says so.
bool SUELDOS(std::optional<std::string> folder);

// The data root for a start-up argument: the trimmed argument; when it is absent, empty or "/",
// `defaultFolder`. Relative folders are made absolute; the result ends with "/". Also makes the
// folder the current directory when it exists.
std::string PathInicial(const std::optional<std::string>& argument,
                        const std::string& defaultFolder);

// Creates the data root when missing and checks that files can be written in it. On failure
// gives false and, in `message`, the Spanish text to show.
bool prepareDataRoot(const std::string& folder, std::string* message);

// The reason a file or folder could not be made, written or used, in the user's language for
// the usual cases (permission, read-only disk, full disk, a missing part of the path); the
// system's own text otherwise.
std::string folderErrorText(const std::error_code& ec);

// The main window's entry: called by SUELDOS once oApp is filled; runs the window loop and gives
// false when the program must end with a failure. The main-window module installs it; by default
// it returns true at once.
using FormPrincipalHook = std::function<bool()>;
void setFormPrincipalHook(FormPrincipalHook hook);

// Sets the application object's callbacks (company selection, company settings, new company,
// backup): the modules above install it; SUELDOS runs it once oApp is filled, before the main
// window.
void setApplicationCallbacksHook(std::function<void()> hook);

}  // namespace rd

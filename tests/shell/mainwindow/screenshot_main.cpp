// Starts the program on a data root (by default a fresh temporary folder), shows the main window
// and saves its picture:
//   rd_main_window_screenshot OUTPUT.png [DATA_ROOT]
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/app/startup.h"
#include "forms/base/forms_ui_host.h"
#include "kit/grab/grab.h"
#include "kit/gui/gui.h"
#include "shell/mainwindow/main_window.h"
#include "shell/mainwindow/menu_table.h"
#include "support/temp_dir.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: %s ARCHIVO.png [CARPETA_DE_DATOS]\n", argv[0]);
    return 2;
  }
  // The start-up makes the data root the current folder: keep the output where it was asked.
  const std::string output = std::filesystem::absolute(argv[1]).string();
  kit::startGui(argc, argv);
  rdtest::TempDir root;
  bool saved = false;
  rd::setFormPrincipalHook([&] {
    rd::FormsUiHost ownBoxes;
    rd::buildMainWindow(rd::menuGroups());
    kit::post(
        [&] {
          kit::setValue(rd::kMainWindow, "Grid_0", 1);
          kit::setFocus(rd::kMainWindow, "Grid_1");
          kit::processEventsTakingInput();
          saved = kit::grabWindow(rd::kMainWindow, output);
          kit::release(rd::kMainWindow);
        },
        1500);
    kit::activate(rd::kMainWindow, true);
    return true;
  });
  rd::MAIN(argc > 2 ? std::string(argv[2]) : root.str());
  if (!saved) std::fprintf(stderr, "no se pudo guardar %s\n", output.c_str());
  return saved ? 0 : 1;
}

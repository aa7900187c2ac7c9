// Program entry: the first argument names the data root.

#include <optional>
#include <string>

#include "common/helpers/settings.h"
#include "core/app/error_log.h"
#include "core/app/startup.h"
#include "core/settings/app_settings.h"
#include "data/declarations/company_schema.h"
#include "forms/base/forms_ui_host.h"
#include "forms/base/window_room.h"
#include "kit/gui/gui.h"
#include "kit/printing/qt_printing.h"
#include "print/preview/preview_window.h"
#include "program_parts.h"
#include "shell/mainwindow/main_window.h"

int main(int argc, char** argv) {
  std::optional<std::string> folder;
  if (argc > 1) folder = argv[1];
  // Run by the main window once the GUI settings are in force: the global settings, the
  // printers and the preview, then the settings files and the data dictionary.
  rd::ERRORSYS();
  rd::setSettingsHook([] {
    rd::PARAMETROS();
    kit::installQtPrinting();
    rd::installPreviewWindow([] {
      const rd::WindowRoom room = rd::windowRoom();
      return rd::PreviewSize{room.width, room.height};
    });
    rd::APPSETEOSCOMUNES();
  });
  rd::installProgramParts();
  // The toolkit first, so that a data root that cannot be used is reported in a box on the
  // screen and not only on a console the user does not see.
  kit::startGui(argc, argv);
  kit::installToolkitDialogs();
  // Every box, the refusals before the main window included, is the program's own.
  rd::FormsUiHost ownBoxes;
  return rd::MAIN(folder) ? 0 : 1;
}

// Program entry: the first argument names the data root.

#include <optional>
#include <string>

#include "core/app/startup.h"
#include "core/mainwindow/main_window.h"

int main(int argc, char** argv) {
  std::optional<std::string> folder;
  if (argc > 1) folder = argv[1];
  rd::installMainWindow();
  return rd::MAIN(folder) ? 0 : 1;
}

/*
 * Gives the printing layer a fallback: until a system is installed, or once null is installed,
 * calls reach a built-in system with no printers, while a device's picture size comes from the
 * file's own header.
 */
#include "printdevice/print_device.h"

#include "printdevice/picture_size.h"

namespace rd {

namespace {

class NoPrinters : public PrintSystem {
 public:
  std::vector<std::pair<std::string, std::string>> printers() override { return {}; }
  std::string defaultPrinter() override { return ""; }
  std::unique_ptr<PrintDevice> open(const std::string&) override { return nullptr; }
  std::optional<PrintDialogAnswer> printDialog(const PrintDialogRequest&) override {
    return std::nullopt;
  }
};

NoPrinters& builtIn() {
  static NoPrinters system;
  return system;
}

// Not owned: an installed system must outlive every use through printSystem().
PrintSystem* current = nullptr;

}  // namespace

std::optional<std::pair<int, int>> PrintDevice::pictureSize(const std::string& file) const {
  return readPictureSize(file);
}

PrintSystem& printSystem() {
  return current != nullptr ? *current : builtIn();
}

void setPrintSystem(PrintSystem* system) {
  current = system;
}

}  // namespace rd

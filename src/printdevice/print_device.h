#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printdevice/jpeg_info.h"
#include "printdevice/page_record.h"

namespace rd {

// The printing layer the printer object draws through. The program installs the platform's
// implementation (src/kit/printing) at start-up; tests install a fake. With nothing installed the
// machine has no printers, which still lets PDF files be made.

struct NamedCode {
  std::string name;
  int code = 0;
};

// Geometry of the device's current page: everything the printer object's capability values
// are computed from.
struct DeviceGeometry {
  double paperHeightMm = 297, paperWidthMm = 210;
  double printableHeightMm = 297, printableWidthMm = 210;
  double offsetTopMm = 0, offsetLeftMm = 0;  // unprintable margin at the top and the left
  int dpiY = 600, dpiX = 600;
  int orientation = 1;  // 1 portrait, 2 landscape
  int paper = 9;        // paper size code
};

struct TextSize {
  double heightMm = 0, widthMm = 0, ascentMm = 0, averageCharMm = 0;
};

// One printer, opened for a job.
class PrintDevice {
 public:
  virtual ~PrintDevice() = default;
  virtual std::string name() const = 0;
  virtual DeviceGeometry geometry() const = 0;
  virtual std::vector<NamedCode> paperNames() const { return {}; }
  virtual std::vector<NamedCode> binNames() const { return {}; }
  // Applies one device-mode field: 1 orientation, 2 paper, 512 bin, 1024 quality, 2048 colour.
  // False when the device refuses it.
  virtual bool setDevMode(int field, int value) = 0;
  // Size of a text in a font, as the device would draw it.
  virtual TextSize measure(const FontSpec& font, const std::string& text) const = 0;
  // {height, width} in pixels of a picture file; nullopt when it cannot be read. The base
  // reads JPEG and bitmap headers.
  virtual std::optional<std::pair<int, int>> pictureSize(const std::string& file) const;
  // Spooler document control; each false on failure.
  virtual bool startDoc(const std::string& documentName) = 0;
  virtual bool printPage(const RecordedPage& page) = 0;
  virtual bool endDoc() = 0;
  virtual void abortDoc() = 0;
};

struct PrintDialogRequest {
  int fromPage = 1, toPage = 0, copies = 1;
};
struct PrintDialogAnswer {
  std::string printer;  // may be empty: the default printer is then taken
  int fromPage = 1, toPage = 0, copies = 1, whatToPrint = 0;  // 0 all, 2 page range
};

// The printers of the machine.
class PrintSystem {
 public:
  virtual ~PrintSystem() = default;
  // Installed printers as {name, port} pairs.
  virtual std::vector<std::pair<std::string, std::string>> printers() = 0;
  virtual std::string defaultPrinter() = 0;
  // Opens a printer by name; null when it does not exist or cannot be opened.
  virtual std::unique_ptr<PrintDevice> open(const std::string& printer) = 0;
  // Shows the print dialog; nullopt when it is cancelled.
  virtual std::optional<PrintDialogAnswer> printDialog(const PrintDialogRequest& request) = 0;
  // Opens a document (the finished PDF) with the program associated with its type, and tells once
  // whether it was opened: at once, or later from the event loop when the desktop takes its
  // time. The built-in system opens nothing.
  virtual void openDocument(const std::string& path, std::function<void(bool opened)> outcome) {
    if (outcome) outcome(false);
  }
};

// The print system in use; never null (the built-in one has no printers).
PrintSystem& printSystem();
// Installs a print system (not owned); null restores the built-in one.
void setPrintSystem(PrintSystem* system);

}  // namespace rd

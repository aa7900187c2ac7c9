#pragma once

#include <functional>
#include <optional>

#include "printdevice/print_device.h"

namespace kit {

// Installs the printers of the machine (Qt PrintSupport over CUPS) as the program's print
// system (rd::printSystem()). Called once at start-up; a machine without printers still makes
// PDF files.
void installQtPrinting();

// The print dialog behind an answerable interface: with an answerer installed (tests, batch
// runs) the dialog is not shown and the answerer's reply is taken; nullopt means cancelled.
using PrintDialogAnswerer =
    std::function<std::optional<rd::PrintDialogAnswer>(const rd::PrintDialogRequest&)>;
void setPrintDialogAnswerer(PrintDialogAnswerer answerer);

// A device for one printer by name, or for a PDF file written by Qt when `pdfFile` is given
// (used to check the replay without a printer). Null when the printer does not exist.
std::unique_ptr<rd::PrintDevice> openQtPrinter(const std::string& printer,
                                               const std::string& pdfFile = "");

}  // namespace kit

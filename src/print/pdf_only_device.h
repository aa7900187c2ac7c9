#pragma once

#include <memory>

#include "printdevice/print_device.h"

namespace rd {

// A device with no printer behind it: A4 portrait at 600 dots per inch, no unprintable margin,
// texts measured with the standard PDF font metrics. Used for PDF jobs on a machine without
// printers; it prints nothing.
std::unique_ptr<PrintDevice> makePdfOnlyDevice();

}  // namespace rd

#pragma once

#include <QPageLayout>

#include "printdevice/print_device.h"

namespace kit {

// The device geometry of a page layout. Pages are drawn on the whole sheet (the painter's origin
// is the paper's corner), but the printable area and its offsets are the printer's: the paper
// less the unprintable margins the printer reports. A PDF has no such margins (`wholeSheet`).
rd::DeviceGeometry pageGeometry(const QPageLayout& layout, int dpi, bool wholeSheet);

}  // namespace kit

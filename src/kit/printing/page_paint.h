#pragma once

#include "kit/gui/painter.h"
#include "printdevice/page_record.h"

namespace kit {

// Draws a recorded page on white into the rectangle (x, y, width, height) of a custom-painted
// surface, scaled to it: the preview's page and its thumbnails.
void paintRecordedPage(Painter& painter, const rd::RecordedPage& page, double x, double y,
                       double width, double height);

// True when a page image of that many pixels can be made (the preview's zoom limit).
bool pageImageFits(int heightPx, int widthPx);

}  // namespace kit

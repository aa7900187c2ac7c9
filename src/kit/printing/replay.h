#pragma once

#include <QPainter>
#include <QRectF>

#include "printdevice/page_record.h"

namespace kit {

// Plays a recorded page onto a painter, the page's paper filling `target` (device pixels).
// Texts use the mapped installed faces; a row is the top of the text. Pictures that cannot be
// loaded draw nothing.
void replayPage(QPainter& painter, const rd::RecordedPage& page, const QRectF& target);

// The Qt font for a recorded font at `pixelsPerMm` on the painter's device.
QFont qtFont(const rd::FontSpec& font, double pixelsPerMm, const QPaintDevice* device);

}  // namespace kit

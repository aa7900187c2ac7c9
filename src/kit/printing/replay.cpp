/*
 * Plays a recorded page onto a QPainter by turning its millimetre positions into points inside a
 * target rectangle. Each text, line, rectangle or picture command is drawn in its recorded order.
 * qtFont turns a recorded font into a Qt font of the matching pixel height on the painter's
 * device. paintRecordedPage paints a white sheet through the kit Painter's native QPainter and
 * then replays the page onto it. pageImageFits bounds the pixel size of a page image for the
 * preview.
 */
#include "kit/printing/replay.h"

#include <QImage>
#include <QPen>

#include "kit/printing/font_map.h"
#include "kit/printing/page_paint.h"

namespace kit {

namespace {

// The packed colour holds red in its low byte, then green, then blue; for example 255 gives pure
// red and 0xFF0000 pure blue.
QColor unpack(long c) {
  return QColor(static_cast<int>(c & 255), static_cast<int>((c >> 8) & 255),
                static_cast<int>((c >> 16) & 255));
}

QPen qtPen(const rd::PenSpec& pen, double pixelsPerMm) {
  static const Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                         Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
  QPen p(unpack(pen.colour));
  // Styles 0 to 5 index the table; any other value draws a solid line.
  p.setStyle(pen.style >= 0 && pen.style <= 5 ? kStyles[pen.style] : Qt::SolidLine);
  p.setWidthF(pen.widthMm * pixelsPerMm);  // 0: the thinnest line
  return p;
}

QBrush qtBrush(const rd::BrushSpec& brush) {
  // Style 1 leaves the shape unfilled, style 2 hatches it with crossed diagonals in the brush
  // colour, and any other style fills it solid.
  if (brush.style == 1) return Qt::NoBrush;
  if (brush.style == 2) return QBrush(unpack(brush.colour), Qt::DiagCrossPattern);
  return QBrush(unpack(brush.colour));
}

}  // namespace

QFont qtFont(const rd::FontSpec& spec, double pixelsPerMm, const QPaintDevice* device) {
  QFont f(QString::fromStdString(printFontFamily(spec.face)));
  // Points become millimetres (25.4/72) and then pixels; a size of 0 or less counts as 10 points.
  // For example, 12 pt at 4 px/mm gives 16.93 px, which is 12.7 pt on a 96 dpi device.
  double pixels = (spec.points > 0 ? spec.points : 10) * 25.4 / 72 * pixelsPerMm;
  // Qt sizes fonts in points of the device, so the pixel height is divided back through the
  // device's dpi; 96 is used when there is no device or it reports none.
  int dpi = device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
  f.setPointSizeF(std::max(0.1, pixels * 72 / dpi));
  f.setBold(spec.bold);
  f.setItalic(spec.italic);
  f.setUnderline(spec.underline);
  f.setStrikeOut(spec.strikeout);
  if (spec.widthPercent > 0) f.setStretch(spec.widthPercent);
  return f;
}

void replayPage(QPainter& painter, const rd::RecordedPage& page, const QRectF& target) {
  if (page.widthMm <= 0 || page.heightMm <= 0) return;
  // These are pixels per millimetre on each axis; the early return above keeps them from dividing
  // by zero.
  const double sx = target.width() / page.widthMm, sy = target.height() / page.heightMm;
  auto at = [&](double row, double col) {
    return QPointF(target.left() + col * sx, target.top() + row * sy);
  };
  // The save here and the restore at the end give the caller back its painter with its pen, brush,
  // font and hints unchanged.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (const rd::PageCommand& command : page.commands) {
    if (const auto* t = std::get_if<rd::TextCommand>(&command)) {
      QFont font = qtFont(t->font, sy, painter.device());
      painter.setFont(font);
      QFontMetricsF metrics(font, painter.device());
      painter.setPen(unpack(t->colour));
      double row = t->row;
      for (const std::string& line : t->lines) {
        QString text = QString::fromStdString(line);
        double width = metrics.horizontalAdvance(text);
        QPointF top = at(row, t->col);
        // Align 2 puts the right end of the text at the column and 6 centres it there; any other
        // value puts the left end there.
        double x = t->align == 2 ? top.x() - width : t->align == 6 ? top.x() - width / 2 : top.x();
        if (t->opaque)
          painter.fillRect(QRectF(x, top.y(), width, metrics.height()), unpack(t->bkColour));
        painter.save();
        painter.translate(x, top.y());
        // Qt turns clockwise on the y-down device, so the angle is negated.
        if (t->font.angle != 0) painter.rotate(-t->font.angle);
        // drawText takes the baseline, so moving down by the ascent puts the row at the top of the
        // text.
        painter.drawText(QPointF(0, metrics.ascent()), text);
        painter.restore();
        // Each further line starts lineStepMm page millimetres lower.
        row += t->lineStepMm;
      }
    } else if (const auto* l = std::get_if<rd::LineCommand>(&command)) {
      // Pen widths are in millimetres and are scaled by the horizontal pixels per millimetre.
      painter.setPen(qtPen(l->pen, sx));
      painter.drawLine(at(l->row1, l->col1), at(l->row2, l->col2));
    } else if (const auto* r = std::get_if<rd::RectCommand>(&command)) {
      painter.setPen(r->outline ? qtPen(r->pen, sx) : QPen(Qt::NoPen));
      // A rectangle without an outline is filled solid in its brush colour, whatever its brush
      // style.
      painter.setBrush(r->outline ? qtBrush(r->brush) : QBrush(unpack(r->brush.colour)));
      QRectF rect(at(r->top, r->left), at(r->bottom, r->right));
      // The recorded corner sizes are halved to give Qt's corner radii, each scaled on its own
      // axis.
      if (r->cornerW > 0 || r->cornerH > 0)
        painter.drawRoundedRect(rect.normalized(), r->cornerW / 2 * sx, r->cornerH / 2 * sy);
      else
        painter.drawRect(rect.normalized());
      painter.setBrush(Qt::NoBrush);
    } else if (const auto* p = std::get_if<rd::PictureCommand>(&command)) {
      QImage image(QString::fromStdString(p->file));
      if (!image.isNull())
        painter.drawImage(QRectF(at(p->row, p->col), QSizeF(p->width * sx, p->height * sy)), image);
    }
  }
  painter.restore();
}

void paintRecordedPage(Painter& painter, const rd::RecordedPage& page, double x, double y,
                       double width, double height) {
  // This only works where native() is a QPainter; when it is null or the area is empty, nothing is
  // drawn.
  auto* qp = static_cast<QPainter*>(painter.native());
  if (qp == nullptr || width <= 0 || height <= 0) return;
  QRectF target(x, y, width, height);
  qp->fillRect(target, Qt::white);
  replayPage(*qp, page, target);
}

bool pageImageFits(int heightPx, int widthPx) {
  // The preview draws pages up to about 16000 × 16000 pixels (a 1 GB image); beyond that the
  // page cannot be rendered and the zoom steps back.
  constexpr long long kMaxPixels = 16000LL * 16000LL;
  if (heightPx <= 0 || widthPx <= 0) return false;
  // Each side is also kept to at most 32767 pixels.
  return static_cast<long long>(heightPx) * widthPx <= kMaxPixels && heightPx <= 32767 &&
         widthPx <= 32767;
}

}  // namespace kit

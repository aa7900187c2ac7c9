// Custom-painted surfaces and the painter handed to their paint handlers.

#include <QMouseEvent>
#include <QPainter>

#include "kit/gui/internal/records.h"
#include "kit/gui/internal/widgets.h"

namespace kit {
namespace detail {
namespace {

// Adapts the Painter interface to a QPainter that is borrowed for one paint event. A negative
// colour number means no pen or no brush.
class QtPainter final : public Painter {
 public:
  explicit QtPainter(QPainter& p) : p_(p) {}
  void save() override { p_.save(); }
  void restore() override { p_.restore(); }
  void translate(double dx, double dy) override { p_.translate(dx, dy); }
  void scale(double sx, double sy) override { p_.scale(sx, sy); }
  void setPen(int c, double width) override {
    if (c < 0)
      p_.setPen(Qt::NoPen);
    else
      p_.setPen(QPen(colour(c), width));
  }
  void setBrush(int c) override {
    if (c < 0)
      p_.setBrush(Qt::NoBrush);
    else
      p_.setBrush(colour(c));
  }
  void setFont(const std::string& family, double points, bool bold, bool italic,
               bool underline) override {
    QFont f(q(family));
    // A point size of zero or less falls back to 10 points.
    f.setPointSizeF(points > 0 ? points : 10);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    p_.setFont(f);
  }
  void drawLine(double x1, double y1, double x2, double y2) override {
    p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  }
  void drawRect(double x, double y, double w, double h) override {
    p_.drawRect(QRectF(x, y, w, h));
  }
  void fillRect(double x, double y, double w, double h, int c) override {
    p_.fillRect(QRectF(x, y, w, h), colour(c));
  }
  void drawEllipse(double x, double y, double w, double h) override {
    p_.drawEllipse(QRectF(x, y, w, h));
  }
  void drawText(double x, double y, const std::string& text) override {
    p_.drawText(QPointF(x, y), q(text));
  }
  void drawTextInRect(double x, double y, double w, double h, const std::string& text,
                      int align) override {
    // An align of 1 centres and 2 right-aligns; any other value aligns left. The text is
    // vertically centred in every case.
    Qt::Alignment a = align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft;
    p_.drawText(QRectF(x, y, w, h), int(a | Qt::AlignVCenter), q(text));
  }
  bool drawPicture(double x, double y, double w, double h, const std::string& picture) override {
    // The picture is requested at the target size truncated to whole pixels. False is returned
    // when it cannot be loaded, so the handler can draw something else.
    QPixmap pm = pixmap(picture, QSize(int(w), int(h)));
    if (pm.isNull()) return false;
    p_.drawPixmap(QRectF(x, y, w, h), pm, QRectF(pm.rect()));
    return true;
  }
  // Exposes the underlying QPainter, which is valid only while the handler runs.
  void* native() override { return &p_; }

 private:
  QPainter& p_;
};

}  // namespace

CanvasSurface::CanvasSurface(int serial, std::string control, QWidget* parent)
    : QWidget(parent), serial_(serial), control_(std::move(control)) {}

// The record is looked up by serial on each paint, so a released window or a cleared handler
// paints nothing. The handler is copied first, so replacing it through setPaintHandler during the
// call leaves the running function intact.
void CanvasSurface::paintEvent(QPaintEvent*) {
  auto w = windowBySerial(serial_);
  auto c = w ? findControl(*w, control_) : nullptr;
  if (!c || !c->paint) return;
  PaintHandler handler = c->paint;
  QPainter p(this);
  QtPainter painter(p);
  handler(painter, width(), height());
}

// Reports a click with item 0 and the release point in the surface's own coordinates.
void CanvasSurface::mouseReleaseEvent(QMouseEvent* e) {
  QPoint pos = e->position().toPoint();
  notify(serial_, control_, EventKind::Click, 0, pos.x(), pos.y());
}

void CanvasSurface::mouseDoubleClickEvent(QMouseEvent* e) {
  QPoint pos = e->position().toPoint();
  notify(serial_, control_, EventKind::DoubleClick, 0, pos.x(), pos.y());
}

}  // namespace detail

// Only a Canvas accepts a handler. The update schedules a repaint so the new handler draws at
// once.
bool setPaintHandler(const std::string& window, const std::string& canvas, PaintHandler handler) {
  auto c = detail::findControl(window, canvas);
  if (!c || c->kind != ControlKind::Canvas) return false;
  c->paint = std::move(handler);
  if (c->widget) c->widget->update();
  return true;
}

}  // namespace kit

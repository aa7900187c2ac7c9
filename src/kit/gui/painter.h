#pragma once

#include <string>

namespace kit {

// A small drawing interface for custom-painted surfaces (kit::ControlKind::Canvas). Coordinates
// are in device pixels after the current transform; colours are kit::rgb numbers.
class Painter {
 public:
  virtual ~Painter() = default;

  virtual void save() = 0;
  virtual void restore() = 0;
  virtual void translate(double dx, double dy) = 0;
  virtual void scale(double sx, double sy) = 0;

  // Pen for lines and outlines; width 0 is a one-pixel line; colour -1: no pen.
  virtual void setPen(int colour, double width = 0) = 0;
  // Brush for filled shapes; colour -1: no fill.
  virtual void setBrush(int colour) = 0;
  virtual void setFont(const std::string& family, double points, bool bold = false,
                       bool italic = false, bool underline = false) = 0;

  virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
  virtual void drawRect(double x, double y, double w, double h) = 0;
  virtual void fillRect(double x, double y, double w, double h, int colour) = 0;
  virtual void drawEllipse(double x, double y, double w, double h) = 0;
  // Text with its baseline starting at (x, y).
  virtual void drawText(double x, double y, const std::string& text) = 0;
  // Text aligned inside a rectangle: align 0 left, 1 centre, 2 right; vertically centred.
  virtual void drawTextInRect(double x, double y, double w, double h, const std::string& text,
                              int align = 0) = 0;
  // A named picture or picture file scaled into the rectangle; false when it cannot be loaded.
  virtual bool drawPicture(double x, double y, double w, double h, const std::string& picture) = 0;

  // The toolkit's own painter (a QPainter*), for code inside src/kit that may include Qt, such
  // as the printing layer replaying recorded pages. Never null while painting.
  virtual void* native() = 0;
};

}  // namespace kit

#pragma once

#include <string>
#include <variant>
#include <vector>

namespace rd {

// A printed page as a device-independent list of drawing commands. Positions and sizes are in
// millimetres from the paper's top-left edge, so one record replays to the printer, to the
// preview at any zoom and to thumbnails alike. Colours are packed r + g*256 + b*65536.

struct FontSpec {
  std::string face;      // device face name ("Arial", "Times New Roman"...)
  double points = 10;    // character height in points
  int widthPercent = 0;  // percentage of the normal character width; 0 normal
  double angle = 0;      // degrees, counter-clockwise
  bool bold = false, italic = false, underline = false, strikeout = false;
};

struct PenSpec {
  int style = 0;       // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
  double widthMm = 0;  // 0: the thinnest line the device draws
  long colour = 0;
};

struct BrushSpec {
  int style = 1;  // 0 solid, 1 hollow, 2 hatched
  long colour = 16777215;
  int hatch = 0;
};

// Text lines drawn one under the other; `row` is the top of the first line.
struct TextCommand {
  double row = 0, col = 0;
  FontSpec font;
  long colour = 0;
  long bkColour = 16777215;
  bool opaque = false;  // background filled behind the text
  int align = 0;        // 0 left, 2 right, 6 centre (of the point given)
  double lineStepMm = 0;
  std::vector<std::string> lines;  // UTF-8
};

struct LineCommand {
  double row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  PenSpec pen;
};

struct RectCommand {
  double top = 0, left = 0, bottom = 0, right = 0;
  double cornerW = 0, cornerH = 0;  // 0: square corners
  PenSpec pen;
  BrushSpec brush;
  bool outline = true;  // false: filled with the brush only
};

struct PictureCommand {
  double row = 0, col = 0, height = 0, width = 0;
  std::string file;
};

using PageCommand = std::variant<TextCommand, LineCommand, RectCommand, PictureCommand>;

struct RecordedPage {
  double heightMm = 297, widthMm = 210;  // the paper
  int orientation = 1;                   // 1 portrait, 2 landscape
  int paper = 9;                         // paper size code (9 A4)
  std::vector<PageCommand> commands;
};

}  // namespace rd

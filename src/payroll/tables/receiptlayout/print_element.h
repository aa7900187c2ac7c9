#pragma once

// The positioned print element: one styled text of the drawn receipt (and of the leave
// certificate), placed in millimetres from the top margin and the left edge of the receipt.
// The application object keeps a layout as a ValueTable of 14-value rows (`aSjRecibo`); the
// code that edits or prints it works on the typed form below.

#include <string>
#include <vector>

#include "core/app/app_gral.h"

namespace rd {

// Text alignment codes of the printer: left, centre and right.
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignCenter = 6;
inline constexpr int kAlignRight = 2;

struct PrintElement {
  std::string tag;          // 1  identity; also names the element's printer font
  std::string description;  // 2  shown in the editor
  std::string font = "Arial";
  std::string colour = "0";  // 4  "0" black, else nine digits: red, green, blue
  bool bold = false, italic = false, underline = false;
  bool print = true;        // 8  false: the element is not printed
  double row = 0, col = 0;  // 9, 10  millimetres
  int size = 10;            // 11 points
  int align = kAlignLeft;   // 12 0 left, 6 centre, 2 right
  std::string text, text2;  // 13, 14 fixed text before the value; line under it
  bool changed = false;     // while edited: to be written to RcDib

  friend bool operator==(const PrintElement&, const PrintElement&) = default;
};

using PrintLayout = std::vector<PrintElement>;

// The 14 values of an element, in field order, and back (missing or mistyped values keep the
// element's initial values).
std::vector<Value> toValues(const PrintElement& e);
PrintElement fromValues(const std::vector<Value>& values);
ValueTable toValueTable(const PrintLayout& layout);
PrintLayout fromValueTable(const ValueTable& table);

// The element with that tag (compared without regard to case), or null.
PrintElement* findElement(PrintLayout& layout, const std::string& tag);
const PrintElement* findElement(const PrintLayout& layout, const std::string& tag);

// Elements ordered by row, then column (the editor's order).
void sortByPosition(PrintLayout& layout);

}  // namespace rd

#pragma once

// Keeping the texts of the drawn receipt apart. The layout puts each element at the row and
// column the user gave it; a value longer than the layout foresaw (a long name, an eight-digit
// total in words) would run into the next text on its line or off the receipt. Before a copy is
// printed, every text is fitted into the room the others leave it: in a smaller letter, then on
// more lines where nothing is printed under it, then in a letter down to half its size, and,
// when nothing else helps, cut in the largest of those letters that keeps the most of it. Only
// the texts whose letters share a line compete for its room.

#include <map>
#include <string>
#include <vector>

namespace rd {

class PagePrinter;
struct PrintElement;

// A text of a receipt as the layout places it.
struct DrawnText {
  std::string key;                        // names the text among the fitted ones
  std::string font;                       // the printer font it is laid out in
  const PrintElement* element = nullptr;  // its style (face, bold, ...) and alignment
  double row = 0, col = 0;                // the anchor, millimetres from the page's corner
  std::vector<std::string> lines;         // the caption joined to the first line
  double lineHeight = 0;                  // 0: each line's own height
  double below = 0;                       // height of the element's second text under it
  double points = 10;                     // the size of the element's font
};

// How a text prints after fitting: its font (the element's, or a smaller one defined on the
// printer) and its lines.
struct FittedText {
  std::string font;
  std::vector<std::string> lines;
  double lineHeight = 0;  // from one line to the next
};

// The millimetres kept free between two texts.
inline constexpr double kDrawnGap = 1;

// The texts that do not fit as laid out, by key, fitted between `leftEdge` and `rightEdge`.
// Right-aligned and centred texts are fitted first, each sharing the line with the left-aligned
// texts before it; a left-aligned text then takes the room up to the next text on its line.
std::map<std::string, FittedText> fitDrawnTexts(PagePrinter& prn,
                                                const std::vector<DrawnText>& texts,
                                                double leftEdge, double rightEdge);

}  // namespace rd

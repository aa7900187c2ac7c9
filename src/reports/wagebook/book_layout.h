#pragma once

// The wage book's tables on the page. Each column gets at least the room of its widest word and
// of its titles, the columns share the printable width between the margins, and a text wider
// than its room goes on to further lines instead of running into its neighbour or off the paper.

#include <string>
#include <vector>

namespace rd {

class PagePrinter;

// A column of a book table: caption rows 1 and 2, alignment (0 left, 2 right) and nominal width
// in text columns.
struct BookColumn {
  const char* title1;
  const char* title2;
  int align;
  double width;
};

// Millimetres kept free before every text: a text never comes nearer its neighbour than this.
inline constexpr double kBookGap = 1;

// A table laid out: the span of each column in millimetres from the left margin.
struct BookTable {
  std::vector<double> start, end;
  std::vector<int> align;
  std::vector<std::string> title1, title2;

  // Where the texts of each column are anchored: a left-aligned text starts one gap into its
  // span, a right-aligned one ends at the span's end.
  std::vector<double> anchors() const;
  double right() const { return end.empty() ? 0 : end.back(); }
};

// The fonts a table is printed in: its values and its two caption rows.
struct BookFonts {
  std::string values, title1, title2;
};

// Lays out `columns` within `width` millimetres. A column's nominal width is its text columns
// times `factor`; it grows to hold, with the gap, the widest word of its titles and of the
// `values` that will be printed in it (one list per column). When the columns do not fit, those
// with room to spare above their widest word give it up in proportion; when even the widest
// words do not fit, every column shrinks in proportion.
BookTable layBookTable(const PagePrinter& prn, const std::vector<BookColumn>& columns,
                       double factor, double width,
                       const std::vector<std::vector<std::string>>& values, const BookFonts& fonts);

// One text of a printed row: where it is anchored and its lines.
struct PlacedText {
  double col = 0;
  int align = 0;
  std::vector<std::string> lines;
};

// The non-empty texts of a row placed in their rooms. A text's room is its column's span and
// the spans of the empty columns it faces: those after a left-aligned text, or those before a
// right-aligned text that has no left-aligned text before them. A text wider than its room is
// split into lines at its blanks (a word wider than the room where it must).
std::vector<PlacedText> placeBookRow(const PagePrinter& prn, const BookTable& table,
                                     const std::vector<std::string>& values,
                                     const std::string& font);

// A text in the lines that fit `width` millimetres in `font`, split at blanks where possible.
std::vector<std::string> bookLines(const PagePrinter& prn, const std::string& text,
                                   const std::string& font, double width);

// The most lines of any text of a placed row (1 for a row without texts).
std::size_t bookRowHeight(const std::vector<PlacedText>& row);

}  // namespace rd

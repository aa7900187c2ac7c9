#pragma once

// Placing the columns of a listing from the texts they will hold.
//
// Every column gets a box at least as wide as its widest text that may not be cut (amounts,
// codes, dates: texts without letters) and its title, and as wide as its declared width allows
// for texts of words, which are cut at their box. A box takes its declared width (and its whole
// title) when the page has room for them all, and room left over then goes to words that would
// be cut; otherwise the boxes shrink alike towards what the texts need, long titles being cut.
// Boxes follow each other with a gap. A text of words that the empty cells after it leave room for
// (the label of a total line) spreads over them: the boxes it spans are made wide enough for it.
// When the boxes do not fit the printable width the caller tries a narrower letter and then
// landscape; as a last resort the columns are wrapped onto further printed lines, each as wide as
// the page.

#include <cstddef>
#include <string>
#include <vector>

namespace rd {

// The widths in millimetres of a listing's texts, measured in one letter size.
struct ColumnTexts {
  double size = 8;
  std::vector<double> title;  // widest column title
  std::vector<double> whole;  // widest text that is never cut
  std::vector<double> words;  // widest text that may be cut at the box
  struct Span {
    std::size_t first = 0, last = 0;  // columns the text may cover
    double width = 0;
  };
  std::vector<Span> spans;
};

struct ColumnPlan {
  double size = 8;             // letter size the plan was made for
  double usable = 0;           // right edge of the printable width, in mm from the left margin
  double gap = 0;              // room kept between two boxes
  bool fits = false;           // every box is on the first printed line
  int lines = 1;               // printed lines per listing line
  std::vector<double> anchor;  // where texts are drawn: left edge, right edge or middle; 0 hidden
  std::vector<double> left, right;  // each column's box
  std::vector<int> line;            // printed line of each column, 0 the first
};

// Millimetres kept between the boxes of two columns.
constexpr double kColumnGap = 2;

// The plan for letter `size`: `widths` are the declared widths in characters of `factor`
// millimetres each (0: the column is not printed), `align` the columns' alignments, `usable` the
// right edge available. Without `wrap` the boxes all go on one line and `fits` says whether they
// stay inside; with it, a box that would pass the edge starts a new printed line.
ColumnPlan fitColumns(const ColumnTexts& texts, const std::vector<double>& widths,
                      const std::vector<int>& align, double factor, double size, double usable,
                      bool wrap);

// INT of a length in millimetres: 10 x 1.3 is 13 even when the double lands just below it.
double wholeMm(double mm);

// Whether a text holds a letter: a word, a name, a label (not an amount, a code or a date).
bool hasLetters(const std::string& text);

}  // namespace rd

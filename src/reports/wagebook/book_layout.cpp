/*
 * Lays out the wage book's tables on the page and places each row's texts within them.
 * layBookTable gives every column a least width (its widest title or value word plus the gap) and
 * a wanted width (its nominal width times the factor, never below the least), then shrinks them to
 * the printable width and stacks them from 0. For each row, placeBookRow widens every non-empty
 * text over the empty columns it faces and splits it with bookLines. bookRowHeight then gives the
 * number of lines the placed row needs.
 */
#include "reports/wagebook/book_layout.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "common/helpers/text.h"
#include "forms/words/text_split.h"
#include "print/page_printer.h"

namespace rd {
namespace {

// Gives the width of the longest blank-separated word, or 0 when the text has no words.
double widestWord(const PagePrinter& prn, const std::string& text, const std::string& font) {
  double widest = 0;
  for (const std::string& w : blankSeparatedWords(text))
    widest = std::max(widest, prn.TextWidth_mm(w, font));
  return widest;
}

// An index past the end of the row counts as empty, so a row with fewer values than the table has
// columns leaves the rest empty.
bool isEmpty(const std::vector<std::string>& values, std::size_t i) {
  return i >= values.size() || trimBlanks(values[i]).empty();
}

}  // namespace

// These anchors match the col that placeBookRow gives a text that stays within its own column, so
// captions and values line up.
std::vector<double> BookTable::anchors() const {
  std::vector<double> out;
  for (std::size_t i = 0; i < start.size(); ++i)
    out.push_back(align[i] == 2 ? end[i] : start[i] + kBookGap);
  return out;
}

BookTable layBookTable(const PagePrinter& prn, const std::vector<BookColumn>& columns,
                       double factor, double width,
                       const std::vector<std::vector<std::string>>& values,
                       const BookFonts& fonts) {
  const std::size_t n = columns.size();
  std::vector<double> want(n), least(n);
  for (std::size_t i = 0; i < n; ++i) {
    const BookColumn& c = columns[i];
    double widest = std::max(prn.TextWidth_mm(c.title1, fonts.title1),
                             prn.TextWidth_mm(c.title2, fonts.title2));
    if (i < values.size()) {
      for (const std::string& v : values[i])
        widest = std::max(widest, widestWord(prn, v, fonts.values));
    }
    // A column with no title and no value words gets a least width of 0 and may shrink to nothing.
    least[i] = widest > 0 ? widest + kBookGap : 0;
    // For example, a nominal width of 10 with factor 2 wants 20 mm, but a 25 mm word raises the
    // least width and the wanted width to 26.
    want[i] = std::max(c.width * factor, least[i]);
  }
  const double total = std::accumulate(want.begin(), want.end(), 0.0);
  if (total > width) {
    const double excess = total - width;
    double spare = 0;
    for (std::size_t i = 0; i < n; ++i) spare += want[i] - least[i];
    // Each column gives up a share of the excess in proportion to its room above its least width.
    // With want {30, 20}, least {20, 18} and width 45, the excess is 5 and the spare is 12, so the
    // widths become 25.83 and 19.17. No column drops below its least width, and spare is positive
    // whenever this branch divides by it.
    if (spare >= excess) {
      for (std::size_t i = 0; i < n; ++i) want[i] -= (want[i] - least[i]) * excess / spare;
    } else {
      // Scales the least widths down to the width. Least {30, 20} in 40 mm gives 24 and 16. Here
      // needed exceeds the width, so it is never zero, and bookLines must then break words.
      const double needed = std::accumulate(least.begin(), least.end(), 0.0);
      for (std::size_t i = 0; i < n; ++i) want[i] = least[i] * width / needed;
    }
  }
  BookTable table;
  double at = 0;
  for (std::size_t i = 0; i < n; ++i) {
    table.start.push_back(at);
    at += want[i];
    table.end.push_back(at);
    // Any alignment other than 2 is stored as 0 (left).
    table.align.push_back(columns[i].align == 2 ? 2 : 0);
    table.title1.push_back(columns[i].title1);
    table.title2.push_back(columns[i].title2);
  }
  return table;
}

std::vector<std::string> bookLines(const PagePrinter& prn, const std::string& text,
                                   const std::string& font, double width) {
  const std::string whole = trimBlanks(text);
  // A column is made as wide as its widest word; the sums must not lose that word to rounding.
  width += 1e-6;
  // A text that fits is returned whole, as one line, without being split.
  if (prn.TextWidth_mm(whole, font) <= width) return {whole};
  double height = 0, lineHeight = 0;
  std::vector<std::string> lines;
  for (const std::string& l :
       DIVIDEEN2TEXTOAIMPRIMIR(prn, whole, font, width, height, lineHeight, true)) {
    const std::string line = trimBlanks(l);
    if (!line.empty()) lines.push_back(line);
  }
  // One empty line is kept so that a text always counts for at least one line.
  if (lines.empty()) lines.push_back("");
  return lines;
}

std::vector<PlacedText> placeBookRow(const PagePrinter& prn, const BookTable& table,
                                     const std::vector<std::string>& values,
                                     const std::string& font) {
  std::vector<PlacedText> row;
  const std::size_t n = table.start.size();
  std::optional<std::size_t> previous;  // the last column with a text
  for (std::size_t i = 0; i < n; ++i) {
    if (isEmpty(values, i)) continue;
    double from = table.start[i], to = table.end[i];
    // With columns A (left-aligned), B (empty) and C (right-aligned), A's room already runs
    // through B, so C keeps its own span. If A were right-aligned, C's room would start at A's
    // end. With no text before C, its room starts at 0.
    if (table.align[i] == 2) {
      // The empty columns before it, unless a left-aligned text before them has them.
      const bool claimed = previous && table.align[*previous] != 2;
      if (!claimed) from = previous ? table.end[*previous] : 0;
    } else {
      // A left-aligned text runs through the following empty columns up to the next non-empty one.
      // For values {"x", "", "", "y"}, column 0 spans start[0] to end[2].
      std::size_t j = i + 1;
      while (j < n && isEmpty(values, j)) ++j;
      to = table.end[j - 1];
    }
    PlacedText t;
    t.align = table.align[i];
    t.col = t.align == 2 ? to : from + kBookGap;
    // The room less the gap is left for the text, which matches the gap that col leaves before a
    // left-aligned text.
    t.lines = bookLines(prn, values[i], font, to - from - kBookGap);
    row.push_back(std::move(t));
    previous = i;
  }
  return row;
}

// Starts from 1 so that a row without texts still takes one line.
std::size_t bookRowHeight(const std::vector<PlacedText>& row) {
  std::size_t most = 1;
  for (const PlacedText& t : row) most = std::max(most, t.lines.size());
  return most;
}

}  // namespace rd

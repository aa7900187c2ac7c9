#include "reports/receipts/receipt_fit.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/helpers/text.h"
#include "forms/words/text_split.h"
#include "payroll/tables/receiptlayout/print_element.h"
#include "print/page_printer.h"
#include "value/cp1252.h"

namespace rd {
namespace {

constexpr double kEpsilon = 0.01;
// A value wraps onto at most this many lines.
constexpr std::size_t kMostLines = 4;
// The part of a line's height that its letters fill, from the tops of the capitals to the
// bottoms of the descenders; the rest is the space between two lines.
constexpr double kLetterHeight = 0.8;

// A text as it stands while the texts are fitted.
struct Placed {
  const DrawnText* text;
  int align;
  std::string font;
  std::vector<std::string> lines;
  double lineHeight = 0;
  double left = 0, right = 0;

  double top() const { return text->row; }
  double bottom() const {
    return text->row + static_cast<double>(lines.size()) * lineHeight + text->below;
  }
  // Whether this text shares a line with one printed from row `from` to row `to`: their heights
  // overlap by more than the space between lines that the taller one counts beyond its letters.
  // A caption and its value on the next row are on different lines even where the letters are
  // a little taller than the rows are apart.
  bool meets(double from, double to) const {
    const double overlap = std::min(to, bottom()) - std::max(from, top());
    return overlap > (1 - kLetterHeight) * std::max(to - from, lineHeight) + kEpsilon;
  }
};

// Sets the text's font, lines and the extent they take.
void place(const PagePrinter& prn, Placed& p, const std::string& font,
           std::vector<std::string> lines) {
  p.font = font;
  p.lines = std::move(lines);
  p.lineHeight = p.text->lineHeight > 0
                     ? p.text->lineHeight
                     : prn.GetTextExtent_mm(p.lines.empty() ? " " : p.lines.front(), font).first;
  double widest = 0;
  for (const std::string& l : p.lines) widest = std::max(widest, prn.TextWidth_mm(l, font));
  const double col = p.text->col;
  p.left = p.align == kAlignRight ? col - widest : p.align == kAlignCenter ? col - widest / 2 : col;
  p.right = p.left + widest;
}

// The font of the text at `points`: its own, or one of the same style defined on the printer for
// the size.
std::string fontAt(PagePrinter& prn, const DrawnText& t, double points) {
  const PrintElement& e = *t.element;
  if (points >= t.points) return t.font;
  const std::string name = t.font + "@" + std::to_string(static_cast<int>(points));
  prn.DefineFont(name, e.font, points, 0, -1, e.bold, e.italic, e.underline);
  return name;
}

// The longest beginning of `text` that fits `room` millimetres.
std::string cut(const PagePrinter& prn, const std::string& text, const std::string& font,
                double room) {
  if (room <= 0) return {};
  double height = 0, lineHeight = 0;
  return trimBlanks(DIVIDEEN2TEXTOAIMPRIMIR(prn, text, font, room, height, lineHeight).front());
}

class Fitter {
 public:
  Fitter(PagePrinter& prn, const std::vector<DrawnText>& texts, double leftEdge, double rightEdge)
      : prn_(prn), leftEdge_(leftEdge), rightEdge_(rightEdge) {
    for (const DrawnText& t : texts) {
      Placed p{&t, t.element->align, t.font, {}, 0, 0, 0};
      place(prn_, p, t.font, t.lines);
      placed_.push_back(std::move(p));
    }
  }

  std::map<std::string, FittedText> run() {
    for (Placed& p : placed_)
      if (p.align != kAlignLeft) fit(p);
    for (Placed& p : placed_)
      if (p.align == kAlignLeft) fit(p);
    return fitted_;
  }

 private:
  // The room of a text of `p` printed between rows `from` and `to`. A text anchored at the same
  // column further down leaves none: the lines of `p` must not run into it.
  double room(const Placed& p, double from, double to) const {
    const double col = p.text->col;
    // Only a line after the first can run into a text below it.
    const bool continuation = from > p.top() + kEpsilon;
    auto below = [&](const Placed& o) {
      return continuation && std::abs(o.text->col - col) <= kEpsilon &&
             o.top() > p.top() + kEpsilon;
    };
    if (p.align == kAlignLeft) {
      double limit = rightEdge_;
      for (const Placed& o : placed_) {
        if (&o == &p || !o.meets(from, to)) continue;
        if (below(o)) {
          limit = col;
        } else if (o.align == kAlignLeft) {
          // A left-aligned text before this one is fitted up to this one's column.
          if (o.text->col > col + kEpsilon) limit = std::min(limit, o.text->col);
        } else if (o.right > col + kEpsilon) {
          limit = std::min(limit, std::max(o.left, col));
        }
      }
      return limit - kDrawnGap - col;
    }
    double limit = leftEdge_;
    for (const Placed& o : placed_) {
      if (&o == &p || !o.meets(from, to)) continue;
      if (below(o)) {
        limit = col;
      } else if (o.text->col > col - kEpsilon) {
        continue;  // a text from this column on is fitted up to this one
      } else if (o.align == kAlignLeft) {
        // Shared with a left-aligned text before it: that text keeps what it needs, up to half.
        limit = std::max(limit, std::min(o.right, (o.text->col + col) / 2));
      } else {
        limit = std::max(limit, std::min(o.right, col));
      }
    }
    // The gap once, between this text and the one before it (on each side when centred).
    return (p.align == kAlignCenter ? 2 : 1) * (col - limit - kDrawnGap);
  }

  // Whether `count` lines in `font` can stand the text's line height apart: lines closer than
  // their letters are high would print over one another.
  bool holdsLetters(const Placed& p, std::size_t count, const std::string& font) const {
    return count < 2 || p.text->lineHeight <= 0 ||
           kLetterHeight * prn_.GetTextExtent_mm("Ag", font).first <= p.text->lineHeight + kEpsilon;
  }

  // Whether every line of `lines` fits its own row in `font`, lines set `lineHeight` apart being
  // no closer than the letters are high.
  bool fitsRows(const Placed& p, const std::vector<std::string>& lines, const std::string& font,
                double lineHeight) const {
    if (!holdsLetters(p, lines.size(), font)) return false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const double top = p.top() + static_cast<double>(k) * lineHeight;
      if (prn_.TextWidth_mm(lines[k], font) > room(p, top, top + lineHeight)) return false;
    }
    return true;
  }

  // The text of a one-line value split at its blanks, each line in the room of its own row;
  // empty when a word does not fit or the lines would be too many.
  std::vector<std::string> wrap(const Placed& p, const std::string& font, double lineHeight) const {
    const std::vector<std::string> all = blankSeparatedWords(p.lines.front());
    std::vector<std::string> out;
    for (std::size_t i = 0; i < all.size();) {
      if (out.size() == kMostLines) return {};
      const double top = p.top() + static_cast<double>(out.size()) * lineHeight;
      const double space = room(p, top, top + lineHeight);
      std::string line = all[i++];
      if (prn_.TextWidth_mm(line, font) > space) return {};
      while (i < all.size() && prn_.TextWidth_mm(line + " " + all[i], font) <= space)
        line += " " + all[i++];
      out.push_back(line);
    }
    return out;
  }

  void fit(Placed& p) {
    const DrawnText& t = *p.text;
    if (fitsRows(p, p.lines, p.font, p.lineHeight)) return;
    const double natural = t.points;
    const double smaller = std::max(5.0, std::trunc(natural * 0.75));
    const double smallest = std::max(4.0, std::trunc(natural * 0.5));
    auto heightAt = [&](const std::string& font) {
      return t.lineHeight > 0 ? t.lineHeight : prn_.GetTextExtent_mm("Ag", font).first;
    };
    auto shrunk = [&](double from, double to) {
      for (double points = from; points >= to; --points) {
        const std::string font = fontAt(prn_, t, points);
        if (fitsRows(p, p.lines, font, heightAt(font))) {
          keep(p, font, p.lines);
          return true;
        }
      }
      return false;
    };
    // A letter a little smaller; then a one-line value on more lines, where nothing is printed
    // under it; then a letter down to half the element's size: a long name kept whole rather
    // than cut.
    if (shrunk(natural - 1, smaller)) return;
    if (p.lines.size() == 1 && p.align == kAlignLeft) {
      const std::vector<std::string> lines = wrap(p, p.font, heightAt(p.font));
      if (!lines.empty()) return keep(p, p.font, lines);
    }
    if (shrunk(smaller - 1, smallest)) return;
    // Cut, when nothing else helps: in the largest letter down to the smallest (or one smaller
    // still when the lines are closer than that) that keeps the most of the text. A letter
    // smaller than that shows no more of it and is only harder to read.
    double floor = std::min(smallest, natural);  // a text already under 4 points keeps its own
    while (floor > 4 && !holdsLetters(p, p.lines.size(), fontAt(prn_, t, floor))) --floor;
    std::string bestFont;
    std::vector<std::string> best;
    std::size_t bestKept = 0;
    for (double points = natural; points >= floor; --points) {
      const std::string font = fontAt(prn_, t, points);
      if (points > floor && !holdsLetters(p, p.lines.size(), font)) continue;
      const double lineHeight = heightAt(font);
      std::vector<std::string> lines;
      std::size_t kept = 0;
      for (std::size_t k = 0; k < p.lines.size(); ++k) {
        const double top = p.top() + static_cast<double>(k) * lineHeight;
        lines.push_back(cut(prn_, p.lines[k], font, room(p, top, top + lineHeight)));
        kept += utf8Length(lines.back());
      }
      if (bestFont.empty() || kept > bestKept) {
        bestFont = font;
        best = std::move(lines);
        bestKept = kept;
      }
    }
    keep(p, bestFont, best);
  }

  void keep(Placed& p, const std::string& font, const std::vector<std::string>& lines) {
    place(prn_, p, font, lines);
    fitted_[p.text->key] = {font, lines, p.lineHeight};
  }

  PagePrinter& prn_;
  double leftEdge_, rightEdge_;
  std::vector<Placed> placed_;
  std::map<std::string, FittedText> fitted_;
};

}  // namespace

std::map<std::string, FittedText> fitDrawnTexts(PagePrinter& prn,
                                                const std::vector<DrawnText>& texts,
                                                double leftEdge, double rightEdge) {
  return Fitter(prn, texts, leftEdge, rightEdge).run();
}

}  // namespace rd

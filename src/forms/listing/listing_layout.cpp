// Column positions, centring and cutting texts to their column: the layout code of listings.
#include <algorithm>
#include <cmath>
#include <map>

#include "common/helpers/convert.h"
#include "common/helpers/text.h"
#include "forms/listing/form_listado.h"
#include "print/page_printer.h"
#include "value/rounding.h"

namespace rd {
namespace {

// The running layout shared by Tabs and LIST_TABS: a right-aligned column is placed at its right
// edge, a centred one at the middle of the room a left-aligned one would use (from one millimetre
// after the columns before it to its right edge), any other one millimetre after the columns
// before it. `spans` receives each column's width in millimetres.
std::vector<double> runningPositions(const std::vector<double>& aWidths,
                                     const std::vector<int>& aAlin, double factor, double& total,
                                     std::vector<bool>* hidden, std::vector<double>* spans) {
  // Every column starts at 0. A hidden column keeps that 0 unless the caller asks for the hidden
  // flags.
  std::vector<double> positions(aWidths.size(), 0);
  if (hidden) hidden->assign(aWidths.size(), false);
  if (spans) spans->assign(aWidths.size(), 0);
  total = 0;
  for (std::size_t i = 0; i < aWidths.size(); ++i) {
    const double width = aWidths[i];
    // A width of 0 means the column is not printed and adds nothing to the running total. With
    // hidden flags it gets the running total as its position; otherwise it stays at 0, which
    // ENCAB_LISTADO skips.
    if (width == 0) {
      if (hidden) {
        positions[i] = total;
        (*hidden)[i] = true;
      }
      continue;
    }
    // The column's width times the font factor, as wholeMm gives it. This is the room it takes in
    // the running total.
    const double mm = wholeMm(width * factor);
    if (spans) (*spans)[i] = mm;
    switch (listingAlign(aAlin, i)) {
      case kListRight:
        positions[i] = total + mm;
        break;
      case kListCentre:
        // Worked example with total 20 and mm 9: the anchor is 20 + 5 = 25, halfway between 21
        // (the left-aligned start) and 29.
        positions[i] = total + (mm + 1) / 2;
        break;
      default:
        // Left-aligned and any unknown code: the text starts 1 mm after the columns before it.
        positions[i] = total + 1;
    }
    // The total grows by the full width whatever the alignment, so later columns never depend on
    // this column's alignment.
    total += mm;
  }
  return positions;
}

}  // namespace

int listingAlign(const std::vector<int>& aAlin, std::size_t i) {
  // Missing entries and any code other than right or centre read as left, so callers may pass
  // short or stale alignment lists.
  const int align = i < aAlin.size() ? aAlin[i] : kListLeft;
  return align == kListRight || align == kListCentre ? align : kListLeft;
}

double LIST_NFACTOR(double nSize) {
  // The factor grows 0.1 per point of letter size from 1.1 at size 6 and is rounded to four
  // decimals. Size 10 gives 1.1 + 0.4 = 1.5; size 8 gives 1.3.
  return roundHalfAway(1.1 + (nSize - 6) * 0.1, 4);
}

std::vector<double> LIST_TABS(const std::vector<double>& aWidths, const std::vector<int>& aAlin,
                              double nSize, double nLeftMargin, double nMaxCol, bool lNoFactor,
                              std::vector<bool>* hidden) {
  std::vector<bool> hiddenCols;
  double total = 0;
  std::vector<double> positions = runningPositions(
      aWidths, aAlin, lNoFactor ? 1 : LIST_NFACTOR(nSize), total, &hiddenCols, nullptr);
  // An nMaxCol of 0 or less leaves the columns packed as runningPositions placed them.
  if (nMaxCol > 0) {
    // Spare width: the page width less the columns, the left margin and a 5 mm reserve. Page 200,
    // columns 150 and margin 10 leave 35 mm.
    double room = nMaxCol - total - nLeftMargin - 5;
    // Without a visible column the inner loop never spends room, so the outer loop would never
    // end.
    const bool anyVisible =
        std::find(hiddenCols.begin(), hiddenCols.end(), false) != hiddenCols.end();
    // Each pass widens the gap before every visible column by 1 mm, from the last column back,
    // while room is left; what follows a column moves with it.
    while (room > 0 && anyVisible) {
      // With 35 mm and three visible columns, 11 full passes spend 33 mm. A 12th pass moves the
      // last two columns once more and stops when room reaches 0.
      for (std::size_t i = positions.size(); i-- > 0 && room > 0;) {
        if (hiddenCols[i]) continue;
        for (std::size_t j = i; j < positions.size(); ++j) positions[j] += 1;
        total += 1;
        room -= 1;
      }
    }
  }
  // The hidden flags are copied out only when the caller asked for them.
  if (hidden) *hidden = hiddenCols;
  return positions;
}

double FormListado::Factor() const {
  // lSinFactor turns off scaling by letter size; the factor is then 1.
  return lSinFactor ? 1 : LIST_NFACTOR(nSize);
}

std::vector<double> FormListado::Tabs(PagePrinter& oPrn, const std::vector<double>& aWidths,
                                      const std::vector<int>& aAlin, bool lFactor,
                                      std::vector<double>* spans) const {
  const double factor = lFactor ? Factor() : 1;
  // Only the left margin is taken from the printable width here.
  const double limit = oPrn.MaxCol - nMargIzq;
  double total = 0;
  std::vector<double> positions = runningPositions(aWidths, aAlin, factor, total, nullptr, spans);
  // The last anchor is the rightmost edge. When it passes the limit, every anchor, and every width
  // if spans were asked for, is scaled by one ratio. Last 250 and limit 200 give a ratio of 0.8,
  // so an anchor at 100 moves to 80.
  if (lFactor && !positions.empty()) {
    const double last = positions.back();
    // A hidden last column has a 0 anchor, which skips the rescale.
    if (last != 0 && last > limit) {
      const double ratio = roundHalfAway(limit / last, 4);
      for (double& p : positions) p = roundHalfAway(p * ratio, 0);
      if (spans)
        for (double& w : *spans) w = roundHalfAway(w * ratio, 0);
    }
  }
  return positions;
}

double FormListado::Centrar(PagePrinter& oPrn, const std::string& cText,
                            const std::string& cFont) const {
  // The second member of the text extent is taken as the text's width in millimetres.
  const double width = oPrn.GetTextExtent_mm(cText, cFont).second;
  // A text wider than the page starts at the margin rather than before it.
  return std::max(0.0, wholeMm((oPrn.MaxCol - nMargDer - nMargIzq) / 2) - wholeMm(width / 2));
}

double FormListado::usableWidth(const PagePrinter& oPrn) const {
  return oPrn.MaxCol - nMargIzq - nMargDer;
}

void FormListado::measureLines(const ListRows* rows, const std::vector<std::string>* fonts) {
  // Only pointers are kept, so the rows and fonts must stay alive until placeColumns has measured
  // them.
  measureRows_ = rows;
  measureFonts_ = fonts;
}

ColumnTexts FormListado::measureColumns(PagePrinter& oPrn) const {
  const std::size_t n = aCols.size();
  ColumnTexts t;
  t.size = nSize;
  // Each width list has one entry per column. Hidden columns keep 0 in all three.
  t.title.assign(n, 0);
  t.whole.assign(n, 0);
  t.words.assign(n, 0);
  const bool twoRows = !aTit2.empty();
  for (std::size_t i = 0; i < n; ++i) {
    if (aCols[i] == 0) continue;
    // The first title row uses f0n when there is a second row and f0ns otherwise, the same fonts
    // ENCAB_LISTADO prints with. The title width is the wider of the two rows.
    if (i < aTit1.size()) t.title[i] = oPrn.TextWidth_mm(aTit1[i], twoRows ? "f0n" : "f0ns");
    if (i < aTit2.size()) t.title[i] = std::max(t.title[i], oPrn.TextWidth_mm(aTit2[i], "f0ns"));
  }
  // Without rows only the titles are measured.
  if (measureRows_ == nullptr) return t;
  std::map<std::pair<std::size_t, std::size_t>, double> spans;
  for (std::size_t r = 0; r < measureRows_->size(); ++r) {
    // With no font list every row is measured in f0. Rows past the end of a list get no font and
    // are skipped, like rows whose listed font is empty.
    const std::string font = measureFonts_ == nullptr    ? "f0"
                             : r < measureFonts_->size() ? (*measureFonts_)[r]
                                                         : "";
    if (font.empty()) continue;
    // A font name ending in n or N counts as bold.
    const bool bold = font.back() == 'n' || font.back() == 'N';
    const std::vector<Value>& row = (*measureRows_)[r];
    // From the last column back: the last visible column before the next filled cell is as far
    // as a text may spread.
    std::size_t lastFree = n;
    for (std::size_t i = n; i-- > 0;) {
      if (aCols[i] == 0) continue;
      if (lastFree == n) lastFree = i;
      // A cell past the end of a short row counts as empty but still marks the column as free
      // room.
      if (i >= row.size()) continue;
      const Value& v = row[i];
      const std::string text = v.isText() ? trimBlanks(v.text()) : valueText(v);
      if (text.empty()) continue;
      const double w = oPrn.TextWidth_mm(text, font);
      const bool words = hasLetters(text);
      // Texts without letters count toward the column's own width. Lettered texts go to words when
      // left or centred and not bold. Otherwise they may spread right to lastFree, or count as
      // whole when no free column follows.
      if (!words) {
        t.whole[i] = std::max(t.whole[i], w);
      } else if (listingAlign(aAlin, i) != kListRight && !bold) {
        t.words[i] = std::max(t.words[i], w);
      } else if (lastFree > i) {
        double& s = spans[{i, lastFree}];
        s = std::max(s, w);
      } else {
        t.whole[i] = std::max(t.whole[i], w);
      }
      lastFree = n;
    }
  }
  // The map keeps one widest text per pair of columns and hands the spans over sorted by first and
  // then last column.
  for (const auto& [cols, w] : spans) t.spans.push_back({cols.first, cols.second, w});
  return t;
}

void FormListado::placeColumns(PagePrinter& oPrn) {
  constexpr double kSmallestLetter = 6;
  const ColumnTexts texts = measureColumns(oPrn);
  // A copy of the configured widths, since aCols is replaced by the plan's anchors at the end.
  const std::vector<double> widths = aCols;
  std::vector<double> sizes{nSize};
  while (sizes.back() - 1 >= kSmallestLetter) sizes.push_back(sizes.back() - 1);
  std::vector<int> orientations{nOrientacion};
  // Portrait (1) falls back to landscape (2). Landscape is tried only as itself.
  if (nOrientacion == 1) orientations.push_back(2);
  auto plan = [&](double size, bool wrap) {
    const double factor = lSinFactor ? 1 : LIST_NFACTOR(size);
    return fitColumns(texts, widths, aAlin, factor, size, usableWidth(oPrn), wrap);
  };
  std::optional<ColumnPlan> chosen;
  for (int orientation : orientations) {
    // The printer is switched to landscape before trying it, and it stays switched for whatever
    // plan follows.
    if (orientation != nOrientacion) oPrn.SetDevMode(1, orientation);
    // The largest size that fits without wrapping wins.
    for (double size : sizes) {
      ColumnPlan p = plan(size, false);
      if (p.fits) {
        chosen = std::move(p);
        break;
      }
    }
    if (chosen) break;
  }
  // When nothing fits, the smallest size is planned with wrapping allowed, on the last orientation
  // tried.
  if (!chosen) chosen = plan(sizes.back(), true);
  if (chosen->size != nSize) {
    // The user's size is kept in userSize_ before nSize takes the plan's size.
    userSize_ = nSize;
    nSize = chosen->size;
    // No page is started yet: releasing the job's named objects lets the fonts be defined again.
    oPrn.END();
    defineFonts(oPrn);
  }
  // Lines per page are taken after any orientation change, so MaxRow belongs to the page actually
  // used.
  nLp = oPrn.MaxRow - nMargSup - nMargInf;
  // From here on aCols holds the plan's anchors, not the configured widths.
  aCols = chosen->anchor;
  plan_ = std::move(chosen);
}

std::string FormListado::cTextoEnAncho(const Value& xText, PagePrinter& oPrn,
                                       const std::string& cFont, double nWidthMm, int nAlin) const {
  std::string text = xText.isText() ? xText.text() : valueText(xText);
  // Right-aligned texts are returned uncut.
  if (nAlin == kListRight) return text;
  // Characters are dropped from the end until the width, as wholeMm gives it, is within nWidthMm.
  // An empty text ends the loop.
  while (!text.empty() && wholeMm(oPrn.GetTextExtent_mm(text, cFont).second) > nWidthMm) {
    // Drop the last character (a whole UTF-8 sequence).
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    // Worked example with the bytes a, C3, B1: cut starts at B1, a continuation byte, steps back
    // to the lead byte C3, and erasing from there leaves "a".
    text.erase(cut);
  }
  return text;
}

void ENCAB_LISTADO(PagePrinter& oPrn, double& nLin, double nSize,
                   const std::vector<std::string>& aTit1, const std::vector<std::string>& aTit2,
                   const std::vector<double>& aCols, const std::vector<int>& aAlin, long nColour,
                   bool lLines, double nBottom) {
  const bool twoRows = !aTit2.empty();
  // The second title row sits this far under the first.
  const double halfLine = wholeMm(nSize / 2);
  bool secondRowText = false;
  for (std::size_t i = 0; i < aCols.size(); ++i) {
    if (aCols[i] == 0) continue;
    const int align = listingAlign(aAlin, i);
    // The first row is not bold-underlined the same way when a second row follows; the fonts match
    // measureColumns.
    if (i < aTit1.size())
      oPrn.Say(nLin, aCols[i], Value(aTit1[i]), twoRows ? "f0n" : "f0ns", nColour, align);
    if (twoRows && i < aTit2.size()) {
      oPrn.Say(nLin + halfLine, aCols[i], Value(aTit2[i]), "f0ns", nColour, align);
      // Only a non-blank second title adds the extra millimetre below.
      if (aTit2[i].find_first_not_of(' ') != std::string::npos) secondRowText = true;
    }
  }
  const double titleRow = nLin;
  // Two rows take a full letter size, one row half of it, plus 1 mm when the second row holds
  // text. Size 10 with one row advances by wholeMm(5).
  nLin += (twoRows ? nSize : halfLine) + (secondRowText ? 1 : 0);
  if (lLines) {
    for (double position : aCols) {
      // Each visible column gets a rule 1 mm left of its anchor, from the title row down to
      // nBottom.
      if (position != 0) oPrn.Line(titleRow, position - 1, nBottom, position - 1, "p0");
    }
  }
}

void FormListado::Encab_Listado(PagePrinter& oPrn, long nColour, bool lLines) {
  // Without a plan the titles print as one block at the configured anchors.
  if (!plan_) {
    ENCAB_LISTADO(oPrn, nLin, nSize, aTit1, aTit2, aCols, aAlin, nColour, lLines, nLp);
    return;
  }
  // The titles of each printed line of the plan, one block under the other, each cut to its box.
  const bool twoRows = !aTit2.empty();
  // Each title is cut to its planned box, from left to right, measured in the font it prints with.
  auto cut = [&](std::vector<std::string>& titles, std::size_t i, const char* font) {
    if (i < titles.size())
      titles[i] =
          cTextoEnAncho(Value(titles[i]), oPrn, font, plan_->right[i] - plan_->left[i], kListLeft);
  };
  for (int line = 0; line < plan_->lines; ++line) {
    // Columns of other printed lines keep a 0 anchor, so ENCAB_LISTADO leaves them out of this
    // block.
    std::vector<double> columns(aCols.size(), 0);
    // Fresh copies per block, so cutting never changes aTit1 or aTit2.
    std::vector<std::string> titles1 = aTit1, titles2 = aTit2;
    for (std::size_t i = 0; i < aCols.size() && i < plan_->line.size(); ++i) {
      if (plan_->line[i] != line) continue;
      columns[i] = aCols[i];
      cut(titles1, i, twoRows ? "f0n" : "f0ns");
      cut(titles2, i, "f0ns");
    }
    // Each call advances nLin, so the blocks stack one under the other.
    ENCAB_LISTADO(oPrn, nLin, nSize, titles1, titles2, columns, aAlin, nColour, lLines, nLp);
  }
}

}  // namespace rd

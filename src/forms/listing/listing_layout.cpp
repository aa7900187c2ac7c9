// Column positions, centring and cutting texts to their column: the layout code of listings.
#include <algorithm>
#include <cmath>

#include "common/helpers/convert.h"
#include "common/helpers/rounding.h"
#include "forms/listing/form_listado.h"
#include "print/page_printer.h"

namespace rd {
namespace {

// INT of a product of decimals: 10 x 1.3 is 13 even when the double lands just below it.
double wholeMm(double mm) {
  return std::trunc(mm + (mm >= 0 ? 1e-9 : -1e-9));
}

// The running layout shared by Tabs and LIST_TABS: a right-aligned column is placed at its right
// edge, a centred one at the middle of the room a left-aligned one would use (from one millimetre
// after the columns before it to its right edge), any other one millimetre after the columns
// before it. `spans` receives each column's width in millimetres.
std::vector<double> runningPositions(const std::vector<double>& aWidths,
                                     const std::vector<int>& aAlin, double factor, double& total,
                                     std::vector<bool>* hidden, std::vector<double>* spans) {
  std::vector<double> positions(aWidths.size(), 0);
  if (hidden) hidden->assign(aWidths.size(), false);
  if (spans) spans->assign(aWidths.size(), 0);
  total = 0;
  for (std::size_t i = 0; i < aWidths.size(); ++i) {
    const double width = aWidths[i];
    if (width == 0) {
      if (hidden) {
        positions[i] = total;
        (*hidden)[i] = true;
      }
      continue;
    }
    const double mm = wholeMm(width * factor);
    if (spans) (*spans)[i] = mm;
    switch (listingAlign(aAlin, i)) {
      case kListRight:
        positions[i] = total + mm;
        break;
      case kListCentre:
        positions[i] = total + (mm + 1) / 2;
        break;
      default:
        positions[i] = total + 1;
    }
    total += mm;
  }
  return positions;
}

}  // namespace

int listingAlign(const std::vector<int>& aAlin, std::size_t i) {
  const int align = i < aAlin.size() ? aAlin[i] : kListLeft;
  return align == kListRight || align == kListCentre ? align : kListLeft;
}

double LIST_NFACTOR(double nSize) {
  return roundHalfAway(1.1 + (nSize - 6) * 0.1, 4);
}

std::vector<double> LIST_TABS(const std::vector<double>& aWidths, const std::vector<int>& aAlin,
                              double nSize, double nLeftMargin, double nMaxCol, bool lNoFactor,
                              std::vector<bool>* hidden) {
  std::vector<bool> hiddenCols;
  double total = 0;
  std::vector<double> positions = runningPositions(
      aWidths, aAlin, lNoFactor ? 1 : LIST_NFACTOR(nSize), total, &hiddenCols, nullptr);
  if (nMaxCol > 0) {
    double room = nMaxCol - total - nLeftMargin - 5;
    const bool anyVisible =
        std::find(hiddenCols.begin(), hiddenCols.end(), false) != hiddenCols.end();
    // Each pass widens the gap before every visible column by 1 mm, from the last column back,
    // while room is left; what follows a column moves with it.
    while (room > 0 && anyVisible) {
      for (std::size_t i = positions.size(); i-- > 0 && room > 0;) {
        if (hiddenCols[i]) continue;
        for (std::size_t j = i; j < positions.size(); ++j) positions[j] += 1;
        total += 1;
        room -= 1;
      }
    }
  }
  if (hidden) *hidden = hiddenCols;
  return positions;
}

double FormListado::Factor() const {
  return lSinFactor ? 1 : LIST_NFACTOR(nSize);
}

std::vector<double> FormListado::Tabs(PagePrinter& oPrn, const std::vector<double>& aWidths,
                                      const std::vector<int>& aAlin, bool lFactor,
                                      std::vector<double>* spans) const {
  const double factor = lFactor ? Factor() : 1;
  const double limit = oPrn.MaxCol - nMargIzq;
  double total = 0;
  std::vector<double> positions = runningPositions(aWidths, aAlin, factor, total, nullptr, spans);
  if (lFactor && !positions.empty()) {
    const double last = positions.back();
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
  const double width = oPrn.GetTextExtent_mm(cText, cFont).second;
  return wholeMm((oPrn.MaxCol - nMargDer - nMargIzq) / 2) - wholeMm(width / 2);
}

std::string FormListado::cTextoEnAncho(const Value& xText, PagePrinter& oPrn,
                                       const std::string& cFont, double nWidthMm, int nAlin) const {
  std::string text = xText.isText() ? xText.text() : valueText(xText);
  if (nAlin == kListRight) return text;
  while (!text.empty() && wholeMm(oPrn.GetTextExtent_mm(text, cFont).second) > nWidthMm) {
    // Drop the last character (a whole UTF-8 sequence).
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.erase(cut);
  }
  return text;
}

void ENCAB_LISTADO(PagePrinter& oPrn, double& nLin, double nSize,
                   const std::vector<std::string>& aTit1, const std::vector<std::string>& aTit2,
                   const std::vector<double>& aCols, const std::vector<int>& aAlin, long nColour,
                   bool lLines, double nBottom) {
  const bool twoRows = !aTit2.empty();
  const double halfLine = wholeMm(nSize / 2);
  bool secondRowText = false;
  for (std::size_t i = 0; i < aCols.size(); ++i) {
    if (aCols[i] == 0) continue;
    const int align = listingAlign(aAlin, i);
    if (i < aTit1.size())
      oPrn.Say(nLin, aCols[i], Value(aTit1[i]), twoRows ? "f0n" : "f0ns", nColour, align);
    if (twoRows && i < aTit2.size()) {
      oPrn.Say(nLin + halfLine, aCols[i], Value(aTit2[i]), "f0ns", nColour, align);
      if (aTit2[i].find_first_not_of(' ') != std::string::npos) secondRowText = true;
    }
  }
  const double titleRow = nLin;
  nLin += (twoRows ? nSize : halfLine) + (secondRowText ? 1 : 0);
  if (lLines) {
    for (double position : aCols) {
      if (position != 0) oPrn.Line(titleRow, position - 1, nBottom, position - 1, "p0");
    }
  }
}

void FormListado::Encab_Listado(PagePrinter& oPrn, long nColour, bool lLines) {
  ENCAB_LISTADO(oPrn, nLin, nSize, aTit1, aTit2, aCols, aAlin, nColour, lLines, nLp);
}

}  // namespace rd

// Column boxes of a listing from the widths of its texts.
#include "forms/listing/column_fit.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "forms/listing/form_listado.h"

namespace rd {

double wholeMm(double mm) {
  return std::trunc(mm + (mm >= 0 ? 1e-9 : -1e-9));
}

bool hasLetters(const std::string& text) {
  for (unsigned char c : text)
    if (std::isalpha(c) || c >= 0xC0) return true;  // a UTF-8 lead byte: an accented letter
  return false;
}

namespace {

double at(const std::vector<double>& v, std::size_t i) {
  return i < v.size() ? v[i] : 0;
}

}  // namespace

ColumnPlan fitColumns(const ColumnTexts& texts, const std::vector<double>& widths,
                      const std::vector<int>& align, double factor, double size, double usable,
                      bool wrap) {
  const std::size_t n = widths.size();
  const double scale = texts.size > 0 ? size / texts.size : 1;
  ColumnPlan plan;
  plan.size = size;
  plan.usable = usable;
  plan.gap = kColumnGap;
  plan.anchor.assign(n, 0);
  plan.left.assign(n, 0);
  plan.right.assign(n, 0);
  plan.line.assign(n, 0);

  // Each box needs its texts that are never cut, its words up to the declared width and its
  // title up to what the column's own texts need. It prefers its declared width and its whole
  // title, and would take its widest words too.
  std::vector<double> need(n, 0), prefer(n, 0), wish(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (widths[i] == 0) continue;
    const double declared = wholeMm(widths[i] * factor);
    const double words = at(texts.words, i) * scale;
    const double data = std::max(at(texts.whole, i) * scale, std::min(declared, words));
    need[i] = std::max(data, std::min(at(texts.title, i) * scale, std::max(declared, data)));
    prefer[i] = std::max({need[i], declared, at(texts.title, i) * scale});
    wish[i] = std::max(prefer[i], words);
  }
  // A text spread over the empty cells after it: the last box it covers takes what is missing.
  if (!wrap) {
    for (const ColumnTexts::Span& s : texts.spans) {
      if (s.last >= n || s.first > s.last) continue;
      double have = -plan.gap;
      for (std::size_t i = s.first; i <= s.last; ++i)
        if (widths[i] != 0) have += need[i] + plan.gap;
      const double missing = s.width * scale - have;
      if (missing <= 0) continue;
      need[s.last] += missing;
      prefer[s.last] = std::max(prefer[s.last], need[s.last]);
      wish[s.last] = std::max(wish[s.last], need[s.last]);
    }
  }
  // The first box starts 1 mm in: a position of 0 means a column that is not printed.
  constexpr double kStart = 1;
  auto sum = [&](const std::vector<double>& w) {
    double total = kStart - plan.gap;
    for (std::size_t i = 0; i < n; ++i)
      if (widths[i] != 0) total += w[i] + plan.gap;
    return total;
  };
  const double needed = sum(need), preferred = sum(prefer);
  plan.fits = needed <= usable;
  if (plan.fits && preferred <= usable) {
    // Room left over lets texts of words be cut later, or not at all.
    double room = usable - preferred;
    need = prefer;
    for (std::size_t i = 0; i < n && room > 0; ++i) {
      const double more = std::min(room, wish[i] - need[i]);
      if (more <= 0) continue;
      need[i] += more;
      room -= more;
    }
  } else if (plan.fits) {
    // The declared widths shrink alike towards what the texts need.
    const double share = (usable - needed) / (preferred - needed);
    for (std::size_t i = 0; i < n; ++i) need[i] += (prefer[i] - need[i]) * share;
  }
  double cursor = kStart;
  int line = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (widths[i] == 0) continue;
    const double width = std::min(need[i], usable - kStart);
    if (wrap && cursor > kStart && cursor + width > usable) {
      ++line;
      cursor = kStart;
    }
    plan.left[i] = cursor;
    plan.right[i] = cursor + width;
    plan.line[i] = line;
    const int a = listingAlign(align, i);
    plan.anchor[i] = a == kListRight    ? plan.right[i]
                     : a == kListCentre ? (plan.left[i] + plan.right[i]) / 2
                                        : plan.left[i];
    cursor = plan.right[i] + plan.gap;
  }
  plan.lines = line + 1;
  return plan;
}

}  // namespace rd

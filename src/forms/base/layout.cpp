/*
 * Stateless helpers for the form builders: width capping, digit masks, month bounds and
 * proportional grid column widths.
 */
#include "forms/base/layout.h"

#include <algorithm>
#include <cmath>

#include "value/cp1252.h"

namespace rd {

// Example: width 300, window 800, y 400, w 150 gives room 250; since 300 exceeds 250, the result
// with border 10 is 240. A width equal to the room is kept.
int capWidth(int width, int windowWidth, int y, int w, int border) {
  const int room = windowWidth - y - w;
  return width > room ? std::max(0, room - border) : width;
}

// Zero or negative counts give an empty mask.
std::string nines(int digits) {
  return std::string(digits > 0 ? digits : 0, '9');
}

// Characters are counted, not bytes, so "99/99" gives (5 + 1) x 10 = 60.
int maskBoxWidth(const std::string& mask) {
  return (static_cast<int>(utf8Length(mask)) + 1) * 10;
}

Date firstDayOfMonth(Date d) {
  return d.empty() ? Date() : Date::fromYmd(d.year(), d.month(), 1);
}

Date lastDayOfMonth(Date d) {
  return d.empty() ? Date()
                   : Date::fromYmd(d.year(), d.month(), Date::daysInMonth(d.year(), d.month()));
}

// Example: widths {1, 3} and total 440 leave room 400, giving {100, 300}. Because each column is
// rounded separately, the sum can differ from the room by a few pixels. An empty list or a
// non-positive sum is returned unchanged.
std::vector<int>& AnchosGrid(std::vector<int>& widths, int total) {
  double sum = 0;
  for (int v : widths) sum += v;
  if (sum <= 0) return widths;
  const double room = total - 40;
  for (int& v : widths) v = static_cast<int>(std::lround(v * room / sum));
  return widths;
}

std::vector<int> AnchosGrid(std::vector<int>&& widths, int total) {
  AnchosGrid(widths, total);
  return std::move(widths);
}

// Example: scaled widths {100, 300} with minimums {150, 200} give missing 50 and spare 100. The
// first column rises to 150. The second loses ceil(100 x 50 / 100) = 50 and becomes 250, so the
// total stays 400.
std::vector<int>& AnchosGrid(std::vector<int>& widths, const std::vector<int>& minimums,
                             int total) {
  AnchosGrid(widths, total);
  const std::size_t n = std::min(widths.size(), minimums.size());
  long missing = 0, spare = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (minimums[i] <= 0) continue;
    missing += std::max(0, minimums[i] - widths[i]);
    spare += std::max(0, widths[i] - minimums[i]);
  }
  if (missing == 0) return widths;
  for (std::size_t i = 0; i < n; ++i) {
    if (minimums[i] <= 0) continue;
    const int extra = widths[i] - minimums[i];
    if (extra <= 0 || missing > spare)
      widths[i] = minimums[i];
    else  // rounded up, so that the columns never pass the room, and never below the minimum
      widths[i] -= static_cast<int>((extra * missing + spare - 1) / spare);
  }
  return widths;
}

}  // namespace rd

/*
 * Pure functions behind the preview window: fitZoom calls zoomedPageSize repeatedly until the page
 * can be shown, the zoom and paging helpers bound the window's steps, thumbnailGroup and
 * thumbnailCells lay out the thumbnail pane, and printRuns turns a range, copies and option into
 * the ordered documents to print.
 */
#include "print/preview_logic.h"

#include <algorithm>
#include <cmath>

namespace rd {

PixelSize zoomedPageSize(int paneH, int paneW, double pageH, double pageW, double zoom) {
  if (pageH <= 0 || pageW <= 0) return {};
  double h, w;
  if (pageH >= pageW) {
    // e.g. a 500 × 800 pane, a 297 × 210 mm page and zoom 1 give 440 high and round(500 × 210 /
    // 297 − 60) = 294 wide; the 60 is taken after zooming, from both sides.
    h = paneH * zoom - 60;
    w = paneH * pageW / pageH * zoom - 60;
  } else {
    w = paneW * zoom - 60;
    h = paneW * pageH / pageW * zoom - 60;
  }
  return {static_cast<int>(std::lround(h)), static_cast<int>(std::lround(w))};
}

ZoomFit fitZoom(int paneH, int paneW, double pageH, double pageW, double zoom,
                const std::function<bool(PixelSize)>& renders) {
  ZoomFit fit;
  fit.zoom = zoom;
  for (int attempt = 0;; ++attempt) {
    fit.size = zoomedPageSize(paneH, paneW, pageH, pageW, fit.zoom);
    // Checked first, so a page under 30 pixels is never tested for rendering.
    bool tooSmall = fit.size.height < 30;
    bool tooLarge = !tooSmall && !renders(fit.size);
    if (!tooSmall && !tooLarge) return fit;
    // With a zero-height pane every attempt is too small, as 0 × zoom − 60 never changes, so this
    // cap ends the loop after eight corrections.
    if (attempt >= kMaxZoomCorrections) return fit;  // shown as it is
    fit.corrected = true;
    fit.zoom = tooSmall ? fit.zoom * 1.25 : fit.zoom / 1.25;
  }
}

double zoomButtonIn(double zoom) {
  // The check comes before the step, so 10.05 still becomes 10.15.
  return zoom > 10 ? zoom : zoom + 0.1;
}

double zoomButtonOut(double zoom) {
  return zoom < 0.5 ? zoom : zoom - 0.1;
}

int clampPage(int page, int pages) {
  // A job of zero pages still clamps to page 1.
  return std::clamp(page, 1, std::max(1, pages));
}

int thumbnailGroup(int page) {
  // e.g. pages 1 to 15 are group 0 and page 16 group 1; zero or negative pages fall in group 0.
  return (std::max(1, page) - 1) / kThumbnailsPerGroup;
}

std::array<ThumbnailCell, kThumbnailsPerGroup> thumbnailCells(int paneH, int paneW,
                                                              const std::vector<PageShape>& pages,
                                                              int group) {
  std::array<ThumbnailCell, kThumbnailsPerGroup> cells{};
  // e.g. a pane 600 high and 420 wide gives cells 75 wide and 195 high.
  int dx = (paneW - 20) / 5 - 5;
  int dy = paneH / 3 - 5;
  for (int i = 0; i < kThumbnailsPerGroup; ++i) {
    ThumbnailCell& c = cells[static_cast<std::size_t>(i)];
    c.top = (i / 5) * dy + 5;
    c.left = (i % 5) * dx + 5;
    int page = kThumbnailsPerGroup * group + i + 1;
    // Hidden cells keep their position but have page 0 and zero size.
    if (page > static_cast<int>(pages.size())) continue;  // hidden
    c.page = page;
    // The page's picture fits the cell with its own proportions kept.
    const PageShape& shape = pages[static_cast<std::size_t>(page - 1)];
    double ratio = shape.height > 0 && shape.width > 0 ? shape.width / shape.height : 1;
    // e.g. a 297 × 210 page in that cell: 190 high needs 134 wide, more than 70, so the picture
    // becomes 70 × 99.
    double h = std::max(0, dy - 5), w = h * ratio;
    if (w > dx - 5) {
      w = std::max(0, dx - 5);
      h = w / ratio;
    }
    c.height = static_cast<int>(h);
    c.width = static_cast<int>(w);
  }
  return cells;
}

std::vector<PrintRun> printRuns(int pages, int from, int to, int copies, int option) {
  auto select = [&](int parity) {  // 0 every page, 1 odd, 2 even
    std::vector<int> list;
    for (int p = std::max(1, from); p <= std::min(pages, to); ++p)
      if (parity == 0 || (parity == 1) == (p % 2 == 1)) list.push_back(p);
    return list;
  };
  std::vector<PrintRun> runs;
  for (int copy = 0; copy < std::max(1, copies); ++copy) {
    switch (option) {
      case 2:
        runs.push_back({select(1), false});
        break;
      case 3:
        runs.push_back({select(2), false});
        break;
      case 4:
        runs.push_back({select(1), false});
        // e.g. five pages, option 4 and two copies give [1,3,5], then [2,4] with a wait, then both
        // runs again.
        runs.push_back({select(2), true});
        break;
      case 5:
        runs.push_back({select(2), false});
        runs.push_back({select(1), true});
        break;
      // Option 1 and any option outside 2 to 5 print every page in the range.
      default:
        runs.push_back({select(0), false});
        break;
    }
  }
  return runs;
}

}  // namespace rd

#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace rd {

// The print preview's arithmetic, free of any window: page sizes at a zoom, the bounded zoom
// corrections, the thumbnail cells and the order in which the print options print pages.

struct PixelSize {
  int height = 0, width = 0;
};

// Zoomed page size in a pane of paneH × paneW pixels for a page of pageH × pageW millimetres:
// a page at least as high as wide fills the pane's height, a wider one its width, times the
// zoom, less 60 pixels.
PixelSize zoomedPageSize(int paneH, int paneW, double pageH, double pageW, double zoom);

// The zoom at which a page can be shown: a page under 30 pixels high is zoomed in (× 1.25), a
// page the pane cannot render (`renders` false) zoomed out (÷ 1.25). At most a few corrections
// are tried; then the page is shown as it is (a pane of zero height never loops).
struct ZoomFit {
  double zoom = 1;
  PixelSize size;
  bool corrected = false;  // "Zoom Maximo/Minimo" is to be shown
};
ZoomFit fitZoom(int paneH, int paneW, double pageH, double pageW, double zoom,
                const std::function<bool(PixelSize)>& renders);
inline constexpr int kMaxZoomCorrections = 8;

// The zoom buttons: + 0.1 unless above 10, − 0.1 unless below 0.5.
double zoomButtonIn(double zoom);
double zoomButtonOut(double zoom);

// Paging: the page kept within 1 and the page count.
int clampPage(int page, int pages);

// The thumbnail pane: 15 cells in 3 rows of 5; group g shows pages 15 g + 1 to 15 g + 15.
inline constexpr int kThumbnailsPerGroup = 15;
struct ThumbnailCell {
  int top = 0, left = 0;      // cell position in the pane
  int height = 0, width = 0;  // the picture inside, with its own page's proportions
  int page = 0;               // 0: hidden (past the last page)
};
// The paper of one page, in millimetres.
struct PageShape {
  double height = 297, width = 210;
};
int thumbnailGroup(int page);
// The cells of `group` for a job whose page i + 1 has the paper `pages[i]`.
std::array<ThumbnailCell, kThumbnailsPerGroup> thumbnailCells(int paneH, int paneW,
                                                              const std::vector<PageShape>& pages,
                                                              int group);

// One document sent to the printer while printing from the preview; `waitForPaper` asks the
// user to turn the paper over before it ("Esperando cambio de papel...").
struct PrintRun {
  std::vector<int> pages;
  bool waitForPaper = false;
};
// Page selection 1 every page; 2 odd; 3 even; 4 odd, then even; 5 even, then odd; over pages
// max(1, from) to min(pages, to), `copies` times.
std::vector<PrintRun> printRuns(int pages, int from, int to, int copies, int option);

}  // namespace rd

#pragma once

#include <array>
#include <functional>
#include <string>

#include "print/page_printer.h"
#include "print/preview_logic.h"

namespace rd {

// The outer size of the preview window, frame and caption included; 0 for the screen the windows
// are laid out for.
struct PreviewSize {
  int width = 0, height = 0;
};

// The print preview "PAGEPREVIEW": the recorded pages of a printer object shown one at a time
// with zoom, paging, thumbnails, the print options dialog and printing from the preview.
// `EndDoc` opens it for a job in preview mode (see `installPreviewWindow`).
class PreviewWindow {
 public:
  static constexpr const char* kWindow = "PAGEPREVIEW";
  static constexpr const char* kPagePane = "PAGEPREVIEW1";
  static constexpr const char* kThumbPane = "PAGEPREVIEW2";
  static constexpr const char* kOptions = "oFormOpt";

  explicit PreviewWindow(PagePrinter& printer, PreviewSize size = {}) : p_(printer), size_(size) {}

  // Opens the window and returns when it has closed. Nothing is shown outside preview mode or
  // without pages.
  void Preview();

  // The window's actions (bound to its buttons, keys, page list and thumbnails).
  void goTo(int page);
  void keyZoom(bool in);     // keypad + and −: × or ÷ 1.25
  void buttonZoom(bool in);  // "Zoom +" and "Zoom -": ± 0.1
  void PrevPrint(bool currentPageOnly = false);
  void printAndLeave();
  void PrevClose(bool escaped);
  void PrintOption();           // the options dialog (modal)
  void PrintOption_Confirma();  // its confirmation
  void PrevThumb(int cell);     // cell 1 to 15 of the group shown: its page becomes current
  // The cell at a point of the thumbnail pane (0 when none).
  int thumbnailAt(int x, int y) const;

  double zoom() const { return zoom_; }
  int thumbnailGroupShown() const { return group_; }
  const std::array<ThumbnailCell, kThumbnailsPerGroup>& cells() const { return cells_; }

 private:
  void build();
  void PrevShow();
  void updateThumbnails();
  void PosComboPag();
  PixelSize pane(const char* name) const;

  PagePrinter& p_;
  PreviewSize size_;
  double zoom_ = 2.5;
  PixelSize zoomed_;
  int group_ = -1;
  std::array<ThumbnailCell, kThumbnailsPerGroup> cells_{};
  bool multiPage_ = false, thumbs_ = false;
};

// Makes `PagePrinter::EndDoc` open this preview for jobs in preview mode (at start-up), as large
// as `size` says when the preview opens (the clerk's screen may be smaller than the layout's).
void installPreviewWindow(std::function<PreviewSize()> size = {});

}  // namespace rd

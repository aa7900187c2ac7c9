/*
 * Builds and runs the preview window for a printer object's recorded pages, on the kit GUI layer
 * and the window-free arithmetic of preview_logic. Preview reads the page count and print range
 * from the PagePrinter. build defines every control and binds each button, key, page list entry
 * and thumbnail click to one of the action methods. PrevShow redraws the current page after any
 * page or zoom change. The current page lives in the printer's nPagActual, while the zoom, the
 * zoomed size and the thumbnail cells are kept here between redraws.
 */
#include "print/preview/preview_window.h"

#include <algorithm>
#include <cstdio>

#include "kit/gui/gui.h"
#include "kit/printing/page_paint.h"
#include "kit/ui/ui_host.h"

namespace rd {

namespace {

// Height reserved for the tool bar; the page list and the panes start below it.
constexpr int kToolBarHeight = 56;
// Extra vertical space for the page list row, which only multi-page jobs get.
constexpr int kComboRowHeight = 28;

// The page list's entry text, with the page number right-aligned in four places.
std::string pageItem(int page) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Página: %4d", page);
  return buf;
}

// Raised by PrevShow when fitZoom had to correct the zoom.
void zoomLimitMessage() {
  kit::ui().messageBox(kit::MsgKind::Information, "Vista Previa", "Zoom Maximo/Minimo");
}

}  // namespace

// The size function is called each time a preview opens, not at installation. Without one, the
// window takes the layout screen size. Each run builds a fresh PreviewWindow for that printer.
void installPreviewWindow(std::function<PreviewSize()> size) {
  PagePrinter::setPreviewRunner([size = std::move(size)](PagePrinter& p) {
    PreviewWindow(p, size ? size() : PreviewSize{}).Preview();
  });
}

void PreviewWindow::Preview() {
  // The page count is refreshed from the recorded pages first, so nTotPag matches METAFILES for
  // the rest of the preview.
  p_.nTotPag = static_cast<int>(p_.METAFILES.size());
  if (!p_.PREVIEWMODE || p_.nTotPag == 0) return;
  p_.nPagActual = 1;
  p_.nFromPage = std::min(p_.nFromPage, p_.nTotPag);
  // The range is clipped to the recorded pages; an nWhatToPrint below 2 runs it to the last page.
  p_.nToPage = p_.nWhatToPrint < 2 ? p_.nTotPag : std::min(p_.nToPage, p_.nTotPag);
  zoom_ = p_.PREVIEWSCALE;
  multiPage_ = p_.nTotPag > 1;
  // Thumbnails appear only when there is more than one page and the printer's THUMBNAILS asks for
  // them.
  thumbs_ = multiPage_ && p_.THUMBNAILS;
  build();
  PrevShow();
  kit::activate(kWindow);
}

void PreviewWindow::build() {
  using kit::ControlKind;
  // A zero size falls back to the screen size the windows are laid out for.
  const int width = size_.width > 0 ? size_.width : kit::kScreenWidth;
  const int height = size_.height > 0 ? size_.height : kit::kScreenHeight;
  kit::defineWindow({.name = kWindow,
                     .title = "Vista previa. (Atajo: Ctrl + P Imprime y sale de la Vista Previa)",
                     .width = width,
                     .height = height,
                     .icon = "zzz_Printicon"});
  // The client area loses both side frames, the caption and one bottom frame.
  const int clientW = width - 2 * kit::kFrameWidth;
  const int clientH = height - kit::kCaptionHeight - kit::kFrameWidth;

  kit::addControl(
      {.kind = ControlKind::ToolBar, .name = "ToolBar", .rect = {0, 0, clientW, kToolBarHeight}});
  struct Button {
    const char* name;
    const char* caption;
    std::function<void()> action;
  };
  std::vector<Button> buttons = {
      {"BtnSalir", "&Salir(Esc)", [this] { PrevClose(true); }},
      {"BtnImprimir", "&Imprimir (F9)", [this] { PrevPrint(); }},
      {"BtnOpciones", "&Opciones", [this] { PrintOption(); }},
  };
  // Navigation buttons exist only for multi-page jobs, so a single-page tool bar holds just exit,
  // print, options and zoom.
  if (multiPage_) {
    buttons.push_back({"BtnPrimera", "&Primera", [this] { goTo(1); }});
    buttons.push_back({"BtnAnterior", "&Anterior", [this] { goTo(p_.nPagActual - 1); }});
    buttons.push_back({"BtnSiguiente", "&Siguiente", [this] { goTo(p_.nPagActual + 1); }});
    buttons.push_back({"BtnUltima", "&Ultima", [this] { goTo(p_.nTotPag); }});
  }
  buttons.push_back({"BtnZoomMas", "Zoom +", [this] { buttonZoom(true); }});
  buttons.push_back({"BtnZoomMenos", "Zoom -", [this] { buttonZoom(false); }});
  for (const Button& b : buttons) {
    kit::addToolButton(kWindow, "ToolBar",
                       {.name = b.name, .caption = b.caption, .width = 100, .height = 50});
    // The action is copied into the handler because b refers into the local vector, which is gone
    // once build returns.
    auto action = b.action;
    kit::bind(kWindow, b.name, kit::EventKind::Click, [action](kit::Event&) { action(); });
  }

  kit::addControl({.kind = ControlKind::StatusBar, .name = "StatusBar"});
  // Status items are numbered from 1: item 1 holds the page text that PrevShow rewrites, item 2
  // prints the current page when clicked, and item 3 is the progress bar that PrevPrint advances
  // up to nTotPag.
  kit::setStatusItems(kWindow, "StatusBar",
                      {{.width = 200, .text = "Página: 1 de " + std::to_string(p_.nTotPag)},
                       {.width = 250,
                        .text = "Imprimir solo la Página actual",
                        .raised = true,
                        .picture = "zzz_Printicon"},
                       {.width = 0, .progress = true}});
  kit::setProperty(kWindow, "StatusBar", "ProgressMax", p_.nTotPag);
  kit::bind(kWindow, "StatusBar", kit::EventKind::Click, [this](kit::Event& e) {
    // Clicks on the other status items do nothing.
    if (e.index == 2) PrevPrint(true);
  });

  int top = kToolBarHeight;
  if (multiPage_) {
    std::vector<std::string> items;
    for (int i = 1; i <= p_.nTotPag; ++i) items.push_back(pageItem(i));
    kit::addControl({.kind = ControlKind::ComboBox,
                     .name = "combo_1",
                     .rect = {5, top, 150, 22},
                     .items = items});
    kit::setProperty(kWindow, "combo_1", "FontName", "Arial");
    kit::setProperty(kWindow, "combo_1", "FontSize", 8);
    // Entries are 1-based like page numbers, so the list's value is used directly as the page.
    kit::setValue(kWindow, "combo_1", 1);
    kit::bind(kWindow, "combo_1", kit::EventKind::Change, [this](kit::Event&) {
      int chosen = static_cast<int>(kit::getValue(kWindow, "combo_1").number());
      // Choosing the page already shown does nothing, so setting the list to the current page, as
      // PosComboPag does, never redraws it twice.
      if (chosen > 0 && chosen != p_.nPagActual) goTo(chosen);
    });
    top += kComboRowHeight;
  }
  const int paneH = clientH - top - kit::kStatusBarHeight;
  // With thumbnails the page pane takes three fifths of the width and the thumbnail pane the rest,
  // e.g. 600 and 400 of a 1000-pixel client area.
  const int pageW = thumbs_ ? clientW * 3 / 5 : clientW;
  kit::addControl({.kind = ControlKind::Canvas,
                   .name = kPagePane,
                   .rect = {0, top, pageW, paneH},
                   .caption = "Página"});
  // The page is drawn 10 pixels in from the pane's corner, which is why PrevShow makes the
  // scrollable content 20 pixels larger than the zoomed page.
  kit::setPaintHandler(kWindow, kPagePane, [this](kit::Painter& painter, int, int) {
    int i = p_.nPagActual - 1;
    // A repaint while nPagActual is outside the recorded pages draws nothing.
    if (i < 0 || i >= static_cast<int>(p_.METAFILES.size())) return;
    kit::paintRecordedPage(painter, p_.METAFILES[static_cast<std::size_t>(i)], 10, 10,
                           zoomed_.width, zoomed_.height);
  });
  if (thumbs_) {
    kit::addControl({.kind = ControlKind::Canvas,
                     .name = kThumbPane,
                     .rect = {pageW, top, clientW - pageW, paneH},
                     .caption = "Miniaturas"});
    kit::setPaintHandler(kWindow, kThumbPane, [this](kit::Painter& painter, int, int) {
      for (const ThumbnailCell& c : cells_) {
        // Cells past the last page carry page 0 and stay empty.
        if (c.page == 0) continue;
        kit::paintRecordedPage(painter, p_.METAFILES[static_cast<std::size_t>(c.page - 1)], c.left,
                               c.top, c.width, c.height);
        painter.setPen(kit::rgb(0, 0, 0));
        painter.setFont("Arial", 10, true);
        // Each thumbnail is labelled with its page number in bold black over the picture.
        painter.drawTextInRect(c.left, c.top, c.width, c.height, std::to_string(c.page), 1);
      }
    });
    kit::bind(kWindow, kThumbPane, kit::EventKind::Click, [this](kit::Event& e) {
      // thumbnailAt returns 0 off any shown cell, so clicks between thumbnails are ignored.
      if (int cell = thumbnailAt(e.x, e.y)) PrevThumb(cell);
    });
  }

  kit::addHotKey(kWindow, "Esc", [this] { PrevClose(true); });
  kit::addHotKey(kWindow, "Num+", [this] { keyZoom(true); });
  kit::addHotKey(kWindow, "Num-", [this] { keyZoom(false); });
  kit::addHotKey(kWindow, "F9", [this] { PrevPrint(); });
  kit::addHotKey(kWindow, "Ctrl+P", [this] { printAndLeave(); });
  // PgUp and PgDn are bound even for one page; goTo then clamps to the page shown and returns
  // without redrawing.
  kit::addHotKey(kWindow, "PgUp", [this] { goTo(p_.nPagActual - 1); });
  kit::addHotKey(kWindow, "PgDn", [this] { goTo(p_.nPagActual + 1); });
  if (multiPage_) {
    kit::addHotKey(kWindow, "Home", [this] { goTo(1); });
    kit::addHotKey(kWindow, "End", [this] { goTo(p_.nTotPag); });
    for (const char* key : {"Left", "Up"})
      kit::addHotKey(kWindow, key, [this] { goTo(p_.nPagActual - 1); });
    for (const char* key : {"Right", "Down"})
      kit::addHotKey(kWindow, key, [this] { goTo(p_.nPagActual + 1); });
  }
  kit::endDefine();
}

// The pane's current size in pixels, height first as PixelSize orders it.
PixelSize PreviewWindow::pane(const char* name) const {
  return {static_cast<int>(kit::getProperty(kWindow, name, "Height").number()),
          static_cast<int>(kit::getProperty(kWindow, name, "Width").number())};
}

void PreviewWindow::PrevShow() {
  if (thumbs_) updateThumbnails();
  const RecordedPage& page = p_.METAFILES[static_cast<std::size_t>(p_.nPagActual - 1)];
  PixelSize area = pane(kPagePane);
  // The scroll position is kept as a fraction of the previous zoomed size.
  double fx = 0, fy = 0;
  if (zoomed_.width > 0 && zoomed_.height > 0) {
    // e.g. content 820 pixels wide scrolled to 410 gives 0.5; after zooming to 1000 pixels the
    // scroll becomes 0.5 × 1020 = 510, keeping the same part of the page in view. On the first
    // show zoomed_ is zero, so the view starts at the top-left.
    fx = kit::getProperty(kWindow, kPagePane, "ScrollX").number() / (zoomed_.width + 20);
    fy = kit::getProperty(kWindow, kPagePane, "ScrollY").number() / (zoomed_.height + 20);
  }
  // The pane's rendering limit decides when a zoom is too large; the zoom fitZoom returns is
  // stored, so later zoom keys start from the corrected value.
  ZoomFit fit = fitZoom(area.height, area.width, page.heightMm, page.widthMm, zoom_,
                        [](PixelSize s) { return kit::pageImageFits(s.height, s.width); });
  zoom_ = fit.zoom;
  // Negative sizes, which a pane under 60 pixels high or wide can produce, become zero.
  zoomed_ = {std::max(0, fit.size.height), std::max(0, fit.size.width)};
  kit::setProperty(kWindow, "StatusBar", "Item",
                   "Página: " + std::to_string(p_.nPagActual) + " de " + std::to_string(p_.nTotPag),
                   1);
  kit::setProperty(kWindow, kPagePane, "ContentWidth", zoomed_.width + 20);
  kit::setProperty(kWindow, kPagePane, "ContentHeight", zoomed_.height + 20);
  kit::setProperty(kWindow, kPagePane, "ScrollX", static_cast<int>(fx * (zoomed_.width + 20)));
  kit::setProperty(kWindow, kPagePane, "ScrollY", static_cast<int>(fy * (zoomed_.height + 20)));
  kit::doMethod(kWindow, kPagePane, "Refresh");
  // The limit message is raised only after the new size and scroll have been applied.
  if (fit.corrected) zoomLimitMessage();
}

void PreviewWindow::updateThumbnails() {
  // Cells are rebuilt only when the current page moves into another group of 15; group_ starts at
  // -1, so the first call always builds them.
  int group = thumbnailGroup(p_.nPagActual);
  if (group == group_) return;
  group_ = group;
  std::vector<PageShape> shapes;
  // Both bounds are checked so a page count that disagrees with the recorded pages cannot read
  // past METAFILES.
  for (int i = 0; i < p_.nTotPag && i < static_cast<int>(p_.METAFILES.size()); ++i) {
    const RecordedPage& page = p_.METAFILES[static_cast<std::size_t>(i)];
    shapes.push_back({page.heightMm, page.widthMm});
  }
  PixelSize area = pane(kThumbPane);
  cells_ = thumbnailCells(area.height, area.width, shapes, group_);
  kit::doMethod(kWindow, kThumbPane, "Refresh");
}

void PreviewWindow::PosComboPag() {
  // The page list exists only for multi-page jobs, and it is set only when it shows another page.
  if (multiPage_ && static_cast<int>(kit::getValue(kWindow, "combo_1").number()) != p_.nPagActual)
    kit::setValue(kWindow, "combo_1", p_.nPagActual);
}

void PreviewWindow::goTo(int page) {
  // e.g. goTo(0) on page 1, or goTo(nTotPag + 1) on the last page, clamps to the page shown and
  // returns without redrawing.
  int target = clampPage(page, p_.nTotPag);
  if (target == p_.nPagActual) return;
  p_.nPagActual = target;
  PosComboPag();
  PrevShow();
}

void PreviewWindow::keyZoom(bool in) {
  // Unbounded here; PrevShow's fitZoom pulls back a zoom that leaves the page too small or too
  // large to render.
  zoom_ = in ? zoom_ * 1.25 : zoom_ / 1.25;
  PrevShow();
}

void PreviewWindow::buttonZoom(bool in) {
  zoom_ = in ? zoomButtonIn(zoom_) : zoomButtonOut(zoom_);
  PrevShow();
}

void PreviewWindow::PrevPrint(bool currentPageOnly) {
  // Each printed page advances the progress item and lets the window process events, so it
  // repaints while printing.
  auto progress = [](int page) {
    kit::setProperty(kWindow, "StatusBar", "Progress", page);
    kit::ui().processEvents();
  };
  // A current-page print passes only nPagActual; otherwise no page is passed.
  p_.PrevPrint(currentPageOnly ? std::optional(p_.nPagActual) : std::nullopt, progress);
}

void PreviewWindow::printAndLeave() {
  PrevPrint();
  // Ctrl+P closes the preview only when the printer's CLSPREVIEW is set, and then not as an
  // escape.
  if (p_.CLSPREVIEW) PrevClose(false);
}

void PreviewWindow::PrevClose(bool escaped) {
  // True for Esc and the exit button, false after Ctrl+P's print.
  p_.lEscaped = escaped;
  // The options dialog is released first so it does not outlive the preview it prints from.
  if (kit::windowExists(kOptions)) kit::release(kOptions);
  kit::release(kWindow);
}

int PreviewWindow::thumbnailAt(int x, int y) const {
  // Cells are returned 1-based; the edges are half-open, so a point on a cell's right or bottom
  // edge belongs to none.
  for (int i = 0; i < kThumbnailsPerGroup; ++i) {
    const ThumbnailCell& c = cells_[static_cast<std::size_t>(i)];
    if (c.page != 0 && x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height)
      return i + 1;
  }
  return 0;
}

void PreviewWindow::PrevThumb(int cell) {
  // group_ is -1 until the thumbnails are first built. e.g. cell 3 of group 1 is page 18; a cell
  // past the last page is ignored.
  if (cell < 1 || cell > kThumbnailsPerGroup || group_ < 0) return;
  int page = kThumbnailsPerGroup * group_ + cell;
  if (page > p_.nTotPag) return;
  goTo(page);
}

void PreviewWindow::PrintOption() {
  using kit::ControlKind;
  // A second request while the dialog is open does nothing.
  if (kit::windowExists(kOptions)) return;
  kit::defineWindow(
      {.name = kOptions, .title = "Opciones de Impresión", .width = 380, .height = 240});
  int row = 10;
  // Each call adds a label and a four-digit number box on one row and moves row down 22 pixels, so
  // the rows sit at 10, 32 and 54 and the range group at 76.
  auto numberRow = [&](const char* name, const std::string& caption, int value) {
    kit::addControl({.kind = ControlKind::Label,
                     .name = std::string("L_") + name,
                     .rect = {10, row, 180, 20},
                     .caption = caption});
    kit::addControl(
        {.kind = ControlKind::NumberBox, .name = name, .rect = {195, row, 60, 20}, .mask = "9999"});
    kit::setValue(kOptions, name, value);
    row += 22;
  };
  numberRow("nDesde", "Imprimir Desde Hoja Nº", std::max(1, p_.nFromPage));
  // The upper bound shows the whole job unless nWhatToPrint is 2 or more.
  numberRow("nHasta", "Hasta", p_.nWhatToPrint < 2 ? p_.nTotPag : p_.nToPage);
  numberRow("nCopias", "Cantidad de Copias", std::max(1, p_.nCopies));
  kit::addControl({.kind = ControlKind::Label,
                   .name = "L_nRango",
                   .rect = {10, row, 180, 20},
                   .caption = "Rango a Imprimir"});
  kit::addControl({.kind = ControlKind::RadioGroup,
                   .name = "nRango",
                   .rect = {195, row, 170, 100},
                   .items = {"Todo a partir de desde", "Solo impares", "Solo pares",
                             "Todo (impares primero)", "Todo (pares primero)"}});
  // The range always opens at option 1, whatever PrintOpt was set to before.
  kit::setValue(kOptions, "nRango", 1);
  kit::addControl({.kind = ControlKind::Button,
                   .name = "BtnConfirma",
                   .rect = {60, 180, 120, 26},
                   .caption = "&Confirma(F10)"});
  kit::addControl({.kind = ControlKind::Button,
                   .name = "BtnCancela",
                   .rect = {200, 180, 120, 26},
                   .caption = "Ca&ncela(Esc)"});
  kit::bind(kOptions, "BtnConfirma", kit::EventKind::Click,
            [this](kit::Event&) { PrintOption_Confirma(); });
  kit::bind(kOptions, "BtnCancela", kit::EventKind::Click,
            [](kit::Event&) { kit::release(kOptions); });
  kit::addHotKey(kOptions, "F10", [this] { PrintOption_Confirma(); });
  kit::addHotKey(kOptions, "Esc", [] { kit::release(kOptions); });
  kit::endDefine();
  kit::activate(kOptions);
}

void PreviewWindow::PrintOption_Confirma() {
  p_.nFromPage = static_cast<int>(kit::getValue(kOptions, "nDesde").number());
  p_.nToPage = static_cast<int>(kit::getValue(kOptions, "nHasta").number());
  p_.nCopies = std::max(1, static_cast<int>(kit::getValue(kOptions, "nCopias").number()));
  // The radio value maps onto printRuns's options 1 to 5 and is clamped into them. Copies below 1
  // become 1, while from and to are stored as entered.
  p_.PrintOpt = std::clamp(static_cast<int>(kit::getValue(kOptions, "nRango").number()), 1, 5);
  PrevPrint();
  // The dialog is released only after printing, so it stays up while the job runs.
  kit::release(kOptions);
}

}  // namespace rd

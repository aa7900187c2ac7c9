/*
 * Drives PreviewWindow through kit's scripted GUI against a fake print system with one printer,
 * "Laser". record fills a PagePrinter with pages for preview, each drawing "Hoja n". run queues
 * the test's steps and then Esc into the window's own loop, because Preview blocks until the
 * window is gone. A release queued 30 seconds later keeps a stuck test from hanging. Results are
 * read from the window's controls and accessors, from the printer's fields, from the messages
 * ScriptedUi collects and from the documents the fake printer receives.
 */
#include "print/preview/preview_window.h"

#include <gtest/gtest.h>

#include "kit/gui/gui.h"
#include "kit/ui/scripted_ui.h"
#include "print/fake_print_system.h"
#include "support/window_fit.h"

namespace {

using rd::PreviewWindow;
constexpr const char* kWin = PreviewWindow::kWindow;

class PreviewWindowTest : public ::testing::Test {
 protected:
  // The GUI starts before any window. Each test gets a fresh printer and a "Laser" printer in the
  // fake system.
  void SetUp() override {
    kit::startGui();
    laser_ = &system_.addPrinter("Laser");
    printer_ = std::make_unique<rd::PagePrinter>();
  }
  void TearDown() override {
    // Releases windows left open by a failed step, then runs events so the release takes effect
    // before the next test.
    for (auto& w : kit::windowNames()) kit::release(w);
    kit::processEventsTakingInput();
  }

  // A job of `pages` recorded pages in preview mode, page n showing the text "n".
  void record(int pages, bool thumbnails) {
    printer_->SelectPrinter(std::nullopt, true);
    printer_->SetUnits(1);
    printer_->THUMBNAILS = thumbnails;
    printer_->Startdoc("Vista");
    for (int i = 1; i <= pages; ++i) {
      printer_->StartPage();
      // The text is "Hoja " plus the page number; PrintOptionsPrintOddPagesFirst reads it back
      // from the printed pages.
      printer_->Say(20, 20, rd::Value("Hoja " + std::to_string(i)));
      printer_->EndPage();
    }
  }

  // Runs the preview; `steps` run inside its loop, then the window is closed with Esc.
  void run(PreviewWindow& window, std::function<void()> steps) {
    kit::post([steps] {
      steps();
      // Esc is sent only if a step has not already closed the window.
      if (kit::windowExists(kWin)) kit::sendKey(kWin, "", "Esc");
    });
    kit::post([] { kit::release(kWin); }, 30000);  // never left hanging
    window.Preview();
  }

  // The status bar's first item holds "Página: n de m".
  std::string status() { return kit::getProperty(kWin, "StatusBar", "Item", 1).text(); }

  rdtest::FakePrintSystem system_;
  rdtest::FakePrintSystem::Printer* laser_ = nullptr;
  // Collects the messages the code shows, checked through ui_.messages.
  kit::ScriptedUi ui_;
  std::unique_ptr<rd::PagePrinter> printer_;
};

TEST_F(PreviewWindowTest, OnePageHasNoPagingNorThumbnails) {
  record(1, true);
  PreviewWindow window(*printer_);
  bool checked = false;
  run(window, [&] {
    checked = true;
    EXPECT_TRUE(kit::controlExists(kWin, PreviewWindow::kPagePane));
    EXPECT_TRUE(kit::controlExists(kWin, "BtnImprimir"));
    EXPECT_TRUE(kit::controlExists(kWin, "BtnZoomMas"));
    // A single page gets no page list, no paging buttons and no thumbnail pane, even with
    // thumbnails on.
    for (const char* absent : {"combo_1", "BtnSiguiente", "BtnPrimera", PreviewWindow::kThumbPane})
      EXPECT_FALSE(kit::controlExists(kWin, absent)) << absent;
    EXPECT_EQ(status(), "Página: 1 de 1");
  });
  // checked proves the steps ran inside the preview. Esc sets lEscaped and leaves no window
  // behind.
  EXPECT_TRUE(checked);
  EXPECT_TRUE(printer_->lEscaped);
  EXPECT_FALSE(kit::windowExists(kWin));
}

// On a screen smaller than the layout's, the preview takes the size it is given and keeps its
// buttons, page list, page and thumbnails inside.
TEST_F(PreviewWindowTest, TakesTheSizeOfASmallerScreen) {
  record(14, true);
  PreviewWindow window(*printer_, {1024, 728});
  // faults starts non-empty, so the test fails if the steps never ran.
  std::vector<std::string> faults{"the preview did not open"};
  // The window is given 1024 × 728 and checked against a 1024 × 768 screen.
  run(window, [&] { faults = rdtest::fitFaults(kWin, {1024, 768}); });
  EXPECT_TRUE(faults.empty()) << rdtest::listed(faults);
}

TEST_F(PreviewWindowTest, PagingMovesThePageListAndTheThumbnails) {
  record(20, true);
  PreviewWindow window(*printer_);
  run(window, [&] {
    ASSERT_TRUE(kit::controlExists(kWin, PreviewWindow::kThumbPane));
    EXPECT_EQ(window.thumbnailGroupShown(), 0);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(window.cells()[i].page, i + 1);
    kit::sendKey(kWin, "", "End");
    // End jumps to page 20, which also moves the thumbnails to the second group: pages 16 to 20,
    // with the rest empty.
    EXPECT_EQ(printer_->nPagActual, 20);
    EXPECT_EQ(kit::getValue(kWin, "combo_1").number(), 20);
    EXPECT_EQ(status(), "Página: 20 de 20");
    EXPECT_EQ(window.thumbnailGroupShown(), 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(window.cells()[i].page, 16 + i);
    for (int i = 5; i < 15; ++i) EXPECT_EQ(window.cells()[i].page, 0);
    kit::sendKey(kWin, "", "PgDn");  // never past the last page
    EXPECT_EQ(printer_->nPagActual, 20);
    kit::sendKey(kWin, "", "PgUp");
    EXPECT_EQ(printer_->nPagActual, 19);
    kit::setValue(kWin, "combo_1", 3);  // choosing in the page list
    EXPECT_EQ(printer_->nPagActual, 3);
    EXPECT_EQ(status(), "Página: 3 de 20");
    EXPECT_EQ(window.thumbnailGroupShown(), 0);
    const rd::ThumbnailCell& cell = window.cells()[6];
    // One pixel inside the seventh cell's corner selects page 7 through thumbnailAt and PrevThumb.
    window.PrevThumb(window.thumbnailAt(cell.left + 1, cell.top + 1));
    EXPECT_EQ(printer_->nPagActual, 7);
    kit::sendKey(kWin, "", "Home");
    EXPECT_EQ(printer_->nPagActual, 1);
    EXPECT_EQ(kit::getValue(kWin, "combo_1").number(), 1);
  });
}

TEST_F(PreviewWindowTest, ZoomingPastWhatCanBeRenderedStepsBack) {
  record(2, false);
  PreviewWindow window(*printer_);
  run(window, [&] {
    // Zooms in until the limit message appears, giving up after 30 presses.
    for (int i = 0; i < 30 && ui_.messages.empty(); ++i) kit::sendKey(kWin, "", "Num+");
    ASSERT_FALSE(ui_.messages.empty());
    EXPECT_EQ(ui_.messages[0].text, "Zoom Maximo/Minimo");
    EXPECT_LT(window.zoom(), 60);
    double before = window.zoom();
    kit::sendKey(kWin, "", "Num-");
    // Each Num- divides the zoom by 1.25.
    EXPECT_NEAR(window.zoom(), before / 1.25, 1e-9);
    window.buttonZoom(true);  // the button adds nothing above 10
    EXPECT_NEAR(window.zoom(), before / 1.25, 1e-9);
    // Zooms out to 2 or below, where the button may add its 0.1 again.
    for (int i = 0; i < 20 && window.zoom() > 2; ++i) kit::sendKey(kWin, "", "Num-");
    before = window.zoom();
    window.buttonZoom(true);
    EXPECT_NEAR(window.zoom(), before + 0.1, 1e-9);
  });
}

TEST_F(PreviewWindowTest, PrintOptionsPrintOddPagesFirst) {
  record(5, false);
  PreviewWindow window(*printer_);
  run(window, [&] {
    // PrintOption opens the options dialog and waits, so its checks and choices are queued first.
    // F10 confirms the dialog.
    kit::post([] {
      ASSERT_TRUE(kit::windowExists(PreviewWindow::kOptions));
      EXPECT_EQ(kit::getValue(PreviewWindow::kOptions, "nDesde").number(), 1);
      EXPECT_EQ(kit::getValue(PreviewWindow::kOptions, "nHasta").number(), 5);
      EXPECT_EQ(kit::getValue(PreviewWindow::kOptions, "nRango").number(), 1);
      kit::setValue(PreviewWindow::kOptions, "nRango", 4);  // "Todo (impares primero)"
      kit::sendKey(PreviewWindow::kOptions, "", "F10");
    });
    window.PrintOption();
    EXPECT_FALSE(kit::windowExists(PreviewWindow::kOptions));
  });
  // Option 4 splits the job into two documents, odd pages then even, with one paper-change message
  // between them.
  ASSERT_EQ(laser_->documents.size(), 2u);
  auto texts = [](const rdtest::FakePrintSystem::Document& d) {
    std::vector<std::string> t;
    for (const auto& page : d.pages)
      t.push_back(std::get<rd::TextCommand>(page.commands[0]).lines[0]);
    return t;
  };
  EXPECT_EQ(texts(laser_->documents[0]), (std::vector<std::string>{"Hoja 1", "Hoja 3", "Hoja 5"}));
  EXPECT_EQ(texts(laser_->documents[1]), (std::vector<std::string>{"Hoja 2", "Hoja 4"}));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, "Esperando cambio de papel...");
}

TEST_F(PreviewWindowTest, PrintAndLeaveClosesWithoutEscape) {
  record(3, false);
  PreviewWindow window(*printer_);
  // Ctrl+P prints and closes the preview without Esc, so lEscaped stays false and all three pages
  // go out in one document.
  kit::post([] { kit::sendKey(kWin, "", "Ctrl+P"); });
  kit::post([] { kit::release(kWin); }, 30000);
  window.Preview();
  EXPECT_FALSE(printer_->lEscaped);
  ASSERT_EQ(laser_->documents.size(), 1u);
  EXPECT_EQ(laser_->documents[0].pages.size(), 3u);
}

}  // namespace

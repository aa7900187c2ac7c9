/*
 * Tests the preview's window-free arithmetic: the zoomed page size, how fitZoom corrects a zoom
 * that does not show or cannot be rendered, the zoom buttons' bounded steps, page clamping,
 * thumbnail groups of fifteen and their cells, and the page runs each print option produces. Every
 * function is called directly with pixel sizes and page shapes, so no window or printer is
 * involved.
 */
#include "print/preview_logic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace rd;

TEST(PreviewLogicTest, ZoomedSizeFollowsThePagesShape) {
  // The pane is 600 × 800 and the page 297 tall, 210 wide. Height is 600 − 60 = 540; width is 600
  // × 210 / 297 − 60 ≈ 364.
  EXPECT_EQ(zoomedPageSize(600, 800, 297, 210, 1.0).height, 540);
  EXPECT_EQ(zoomedPageSize(600, 800, 297, 210, 1.0).width, 364);  // 600 × 210 / 297 − 60
  // Landscape page: width is 800 − 60 = 740, height 800 × 210 / 297 − 60 ≈ 506.
  EXPECT_EQ(zoomedPageSize(600, 800, 210, 297, 1.0).width, 740);
  EXPECT_EQ(zoomedPageSize(600, 800, 210, 297, 1.0).height, 506);
}

TEST(PreviewLogicTest, ZoomCorrectionsAreBounded) {
  auto always = [](PixelSize) { return true; };
  auto never = [](PixelSize) { return false; };
  // These predicates tell fitZoom whether a page of a given size can be rendered. upTo accepts
  // heights up to a limit.
  auto upTo = [](int limit) { return [limit](PixelSize s) { return s.height <= limit; }; };
  // A page too small is zoomed in until it shows.
  ZoomFit small = fitZoom(100, 100, 297, 210, 0.5, always);
  EXPECT_TRUE(small.corrected);
  EXPECT_GE(small.size.height, 30);
  // A page the pane cannot render falls back one step.
  ZoomFit large = fitZoom(600, 800, 297, 210, 2.5, upTo(1400));
  EXPECT_TRUE(large.corrected);
  // At 2.5 the page is too tall for the 1400 limit, so fitZoom steps once to 2.5 / 1.25 = 2.0.
  EXPECT_DOUBLE_EQ(large.zoom, 2.0);
  // A pane of zero height or a page that never renders ends after a few tries.
  ZoomFit zero = fitZoom(0, 0, 297, 210, 2.5, always);
  EXPECT_TRUE(zero.corrected);
  // Each correction multiplies or divides by 1.25 and stops after kMaxZoomCorrections tries. An
  // empty pane keeps growing the zoom; a page that never renders keeps shrinking it.
  EXPECT_NEAR(zero.zoom, 2.5 * std::pow(1.25, kMaxZoomCorrections), 1e-9);
  ZoomFit broken = fitZoom(600, 800, 297, 210, 2.5, never);
  EXPECT_NEAR(broken.zoom, 2.5 / std::pow(1.25, kMaxZoomCorrections), 1e-9);
  EXPECT_FALSE(fitZoom(600, 800, 297, 210, 1, always).corrected);

  // The buttons step by 0.1, but never above 10 or below 0.5.
  EXPECT_DOUBLE_EQ(zoomButtonIn(2.5), 2.6);
  EXPECT_DOUBLE_EQ(zoomButtonIn(10.05), 10.05);
  EXPECT_DOUBLE_EQ(zoomButtonOut(0.45), 0.45);
  EXPECT_DOUBLE_EQ(zoomButtonOut(0.6), 0.5);
}

TEST(PreviewLogicTest, PagingStaysInsideTheJob) {
  // Each tuple is (page, pages, expected): 0 → 1, 6 of 5 → 5, 3 stays, and a job of 0 pages still
  // gives 1.
  const std::tuple<int, int, int> cases[] = {{0, 5, 1}, {6, 5, 5}, {3, 5, 3}, {1, 0, 1}};
  for (auto [page, pages, expected] : cases) EXPECT_EQ(clampPage(page, pages), expected);
}

TEST(PreviewLogicTest, ThumbnailGroupsOfFifteen) {
  EXPECT_EQ(thumbnailGroup(1), 0);
  EXPECT_EQ(thumbnailGroup(15), 0);
  EXPECT_EQ(thumbnailGroup(16), 1);
  const std::vector<PageShape> twenty(20, PageShape{297, 210});
  auto first = thumbnailCells(300, 520, twenty, 0);
  auto second = thumbnailCells(300, 520, twenty, 1);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(first[i].page, i + 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(second[i].page, 16 + i);
  for (int i = 5; i < 15; ++i) EXPECT_EQ(second[i].page, 0) << "cell " << i + 1 << " hidden";
  // Cells of 3 rows by 5: dx = (520 − 20) / 5 − 5 = 95, dy = 300 / 3 − 5 = 95.
  EXPECT_EQ(first[6].top, 100);
  EXPECT_EQ(first[6].left, 100);
  // The picture keeps the page's proportions and fits its cell.
  EXPECT_EQ(first[0].height, 90);
  EXPECT_EQ(first[0].width, 63);
  auto wide = thumbnailCells(300, 520, {PageShape{210, 297}}, 0);
  EXPECT_LE(wide[0].width, 90);
  EXPECT_NEAR(double(wide[0].height) / wide[0].width, 210.0 / 297, 0.02);
}

TEST(PreviewLogicTest, PrintOptionsPageOrder) {
  using P = std::vector<int>;
  struct Case {
    int from, to, copies, option;
    std::vector<std::pair<P, bool>> runs;
  };
  // Options: 1 all pages, 2 odd, 3 even, 4 odd then even after a paper change, 5 even then odd.
  // From 0 clamps to 1 and to 9 clamps to 5, and copies repeat the whole sequence.
  const Case cases[] = {
      {1, 5, 1, 1, {{{1, 2, 3, 4, 5}, false}}},
      {2, 9, 1, 1, {{{2, 3, 4, 5}, false}}},
      {0, 5, 1, 2, {{{1, 3, 5}, false}}},
      {1, 5, 1, 3, {{{2, 4}, false}}},
      {1, 5, 1, 4, {{{1, 3, 5}, false}, {{2, 4}, true}}},
      {1, 5, 1, 5, {{{2, 4}, false}, {{1, 3, 5}, true}}},
      {1, 5, 2, 4, {{{1, 3, 5}, false}, {{2, 4}, true}, {{1, 3, 5}, false}, {{2, 4}, true}}},
  };
  for (const Case& c : cases) {
    auto runs = printRuns(5, c.from, c.to, c.copies, c.option);
    ASSERT_EQ(runs.size(), c.runs.size()) << "option " << c.option;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].pages, c.runs[i].first) << "option " << c.option << " run " << i;
      EXPECT_EQ(runs[i].waitForPaper, c.runs[i].second);
    }
  }
}

}  // namespace

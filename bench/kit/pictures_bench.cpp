// Painting a grid whose cells show pictures, as the main window's menu groups do: every paint asks
// each visible cell for its picture. Run offscreen: QT_QPA_PLATFORM=offscreen rd_bench_kit

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <string>

#include "kit/gui/gui.h"

namespace {

constexpr const char* kWindow = "oFormGrupos";

// Returns the first top-level widget with that title, or nullptr when none has it.
QWidget* shownWindow(const std::string& title) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowTitle() == QString::fromStdString(title)) return top;
  return nullptr;
}

void BM_PaintGridOfPictures(benchmark::State& state) {
  kit::startGui();
  kit::defineWindow({.name = kWindow, .title = "Grupos", .width = 400, .height = 600});
  kit::addControl({.kind = kit::ControlKind::Grid, .name = "Grid_0", .rect = {5, 5, 380, 560}});
  kit::endDefine();
  kit::setGridColumns(kWindow, "Grid_0", {{"", 40}, {"", 300}});
  // Column 1 cycles through the seven pictures by row % 7, so row 9 shows Excel; any other column
  // gets text.
  kit::setGridSource(kWindow, "Grid_0", [](int row, int column) {
    static const char* const kPictures[] = {"Sql",  "Importar", "Excel",   "Herramientas",
                                            "Help", "Print",    "SelecEmp"};
    kit::GridCell cell;
    if (column == 1)
      cell.picture = kPictures[row % 7];
    else
      cell.text = "Grupo " + std::to_string(row);
    return cell;
  });
  kit::gridRefresh(kWindow, "Grid_0", 20, 1, false);
  kit::setWindowProperty(kWindow, "Visible", true);
  // Events are handled here so the window is on screen before the timed loop starts.
  kit::processEventsTakingInput();
  QWidget* window = shownWindow("Grupos");
  // Each grab paints the window anew, asking every visible cell for its content.
  for (auto _ : state) benchmark::DoNotOptimize(window->grab());
  // The window is released and its events handled after the loop, outside the timed part.
  kit::release(kWindow);
  kit::processEventsTakingInput();
}
BENCHMARK(BM_PaintGridOfPictures)->Unit(benchmark::kMillisecond);

}  // namespace

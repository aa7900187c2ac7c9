// Building, showing and closing a modal window of 40 controls, as the table screens do all day.
// Run offscreen: QT_QPA_PLATFORM=offscreen rd_bench_kit

#include <benchmark/benchmark.h>

#include <string>

#include "kit/gui/gui.h"

namespace {

void buildDataWindow(const std::string& name) {
  using kit::ControlKind;
  // Every addControl up to endDefine belongs to this window, so these calls must keep this order.
  kit::defineWindow({.name = name, .title = "Empleados", .width = 800, .height = 600});
  int top = 65;
  // 18 caption labels with their boxes, a status bar and two buttons: 40 controls.
  for (int i = 0; i < 18; ++i, top += 20) {
    std::string field = "Campo" + std::to_string(i);
    kit::addControl({.kind = ControlKind::Label,
                     .name = "L_" + field,
                     .rect = {5, top, 180, 20},
                     .caption = "&Campo " + std::to_string(i)});
    // The kind cycles on i % 6: 1, 2 and 3 give date, number and combo boxes and the rest text
    // boxes, so the 18 boxes are 3, 3, 3 and 9.
    ControlKind kind = i % 6 == 1   ? ControlKind::DateBox
                       : i % 6 == 2 ? ControlKind::NumberBox
                       : i % 6 == 3 ? ControlKind::ComboBox
                                    : ControlKind::TextBox;
    // Every box gets the same mask, length and items whatever its kind.
    kit::addControl({.kind = kind,
                     .name = field,
                     .rect = {185, top, 200, 20},
                     .mask = "999,999.99",
                     .maxLength = 30,
                     .items = {"Uno", "Dos", "Tres"}});
    kit::bind(name, field, kit::EventKind::LostFocus, [](kit::Event&) {});
  }
  kit::addControl({.kind = ControlKind::StatusBar, .name = "StatusBar"});
  kit::addControl({.kind = ControlKind::Button,
                   .name = "Confirma",
                   .rect = {5, 500, 120, 35},
                   .caption = "&Confirma(F10)"});
  kit::addControl({.kind = ControlKind::Button,
                   .name = "Salir",
                   .rect = {130, 500, 120, 35},
                   .caption = "Ca&ncela(Esc)"});
  kit::addHotKey(name, "Esc", [name] { kit::release(name); });
  kit::addHotKey(name, "F10", [] {});
  kit::endDefine();
}

void BM_BuildShowCloseModalWindow40Controls(benchmark::State& state) {
  kit::startGui();
  for (auto _ : state) {
    buildDataWindow("oFormDatos");
    // Esc is sent on the first show, and the Esc hot key releases the window, so each iteration
    // builds, shows and closes it.
    kit::bind("oFormDatos", "", kit::EventKind::FirstShow,
              [](kit::Event&) { kit::sendKey("oFormDatos", "", "Esc"); });
    kit::activate("oFormDatos");
  }
  // Events still pending are handled after the loop, outside the timed part.
  kit::processEventsTakingInput();
}
BENCHMARK(BM_BuildShowCloseModalWindow40Controls)->Unit(benchmark::kMillisecond);

}  // namespace

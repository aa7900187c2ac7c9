#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/gui/gui.h"
#include "kit/ui/scripted_ui.h"
#include "value_print.h"

// Starts the kit offscreen and closes every window a test left open.
class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::startGui();
    kit::setFocusColour(true);
    kit::setEnterMovesFocus(true);
  }
  void TearDown() override {
    for (auto& w : kit::windowNames()) kit::release(w);
    kit::processEventsTakingInput();
  }

  // A window shown without a loop of its own, for tests that drive it step by step.
  static void showWindow(const std::string& name) {
    kit::setWindowProperty(name, "Visible", true);
    kit::setFocus(name);
    kit::processEventsTakingInput();
  }

  kit::ScriptedUi ui;
};

// DisplayTest: the base of a test suite that opens windows. The suite shares one virtual display
// (started once, stopped after its last test); each test skips when none can be had.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/render/gl/window.h"
#include "engine/render/render.h"
#include "tests/engine/render/gl/virtual_display.h"

namespace wildscope::testing {

class DisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { display_ = new VirtualDisplay(); }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }
  void SetUp() override {
    if (!display_->available()) GTEST_SKIP() << display_->problem();
  }

  static inline VirtualDisplay* display_ = nullptr;
};

// A window of `width` x `height` on the display with the render services and the device a
// renderer draws with; null when none opens.
inline std::unique_ptr<engine::Window> openRenderWindow(engine::Engine& engine, int width,
                                                        int height) {
  auto window = engine::Window::open(engine, {.width = width, .height = height});
  if (!window) return nullptr;
  engine::provideRenderServices(engine, window->width(), window->height());
  engine.provide(std::make_unique<engine::Device>(engine.log(), true));
  return window;
}

}  // namespace wildscope::testing

// An engine with the render services on an 800 x 600 screen, stepped at 60 frames per second.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace engine::testing {

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    engine.log().setEcho(false);
    provideRenderServices(engine, 800, 600);
  }
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }

  Engine engine;
};

}  // namespace engine::testing

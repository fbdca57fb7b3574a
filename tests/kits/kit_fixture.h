// A quiet engine stepped at a fixed frame duration, for the kits' tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace kit::testing {

class KitTest : public ::testing::Test {
 protected:
  KitTest() { engine.log().setEcho(false); }

  void stepFrames(int frames, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }

  engine::Engine engine;
};

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace kit::testing

// An engine with a quiet log and one animated object, stepped at 60 frames per second.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine::testing {

class AnimTest : public ::testing::Test {
 protected:
  AnimTest() { engine.log().setEcho(false); }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }

  Engine engine;
  GameObject& deer = engine.createObject("deer");
};

}  // namespace engine::testing

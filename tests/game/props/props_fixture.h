// A headless engine with every platform service, stepped at 60 frames per second.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/state/constants.h"

namespace props::testing {

// Shared base for the props tests: an engine whose platform runs without a window and keeps
// preferences in memory, plus short helpers for making objects and stepping.
class PropsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  PropsTest() {
    engine.log().setEcho(false);
    engine::providePlatform(engine, engine::Prefs::inMemory(), {.headless = true});
    engine::resetClassWideState();
  }
  ~PropsTest() override { engine::resetClassWideState(); }

  engine::Prefs& prefs() { return engine.service<engine::Prefs>(); }
  // The engine owns the object. The reference holds until the object is destroyed.
  engine::GameObject& object(const std::string& name, engine::Vec3 at = engine::Vec3(0.0f)) {
    engine::GameObject& o = engine.createObject(name);
    o.transform().setPosition(at);
    return o;
  }
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  // Looks through the whole log, so an earlier error still counts until the log is cleared.
  bool loggedError() {
    for (const auto& line : engine.log().lines()) {
      if (line.kind == engine::LogKind::Error) return true;
    }
    return false;
  }

  engine::Engine engine;
};

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The angle between two rotations, in degrees.
inline float degreesBetween(engine::Quat a, engine::Quat b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
  // push the product slightly above 1, where acos gives NaN, hence the limit. Rotations 30 degrees
  // apart give cos(15) = 0.966, and doubling the angle brings back 30.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

}  // namespace props::testing

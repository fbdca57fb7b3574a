// A quiet engine with the services a mission scene's surroundings use: physics, a navigation
// surface baked from flat 40 x 40 m ground (y = 0, centred on the origin), the render services,
// an audio mixer and an in-memory preference store. Stepped at 1/60 s; the class-wide records the
// hit reactions and the environment touch are reset before and after.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "game/classic/mission_tallies.h"
#include "game/mission/hit_reactions.h"
#include "game/state/constants.h"
#include "kits/assault/assault.h"

namespace game::mission::testing {

class SceneServicesTest : public ::testing::Test {
 protected:
  SceneServicesTest() {
    engine.log().setEcho(false);
    engine::resetClassWideState();
    physics = &engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
    nav = &engine.provide(std::make_unique<engine::NavWorld>(engine.log()));
    engine::provideRenderServices(engine, 1280, 720);
    engine.provide(std::make_unique<engine::AudioMixer>());
    prefs = &engine.provide(engine::Prefs::inMemory());
    engine::HeightField floor;
    floor.columns = floor.rows = 41;
    floor.origin = engine::Vec3(-20.0f, 0.0f, -20.0f);
    floor.heights.assign(41 * 41, 0.0f);
    EXPECT_TRUE(nav->bake(floor.toMesh()));
  }
  ~SceneServicesTest() override { engine::resetClassWideState(); }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }

  engine::Engine engine;
  engine::PhysicsWorld* physics = nullptr;
  engine::NavWorld* nav = nullptr;
  engine::Prefs* prefs = nullptr;
};

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace game::mission::testing

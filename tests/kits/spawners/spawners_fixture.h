// Flat 160 x 160 m ground (y = 0, centred on the origin) baked into the navigation surface, a
// player with hit points at the origin, and a zombie template: an agent, hit points and the chase.
#pragma once

#include <memory>

#include "engine/anim/clip_player.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/geometry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "kits/assault/assault.h"
#include "kits/spawners/chasing_creature.h"
#include "kits/spawners/spawner.h"
#include "tests/kits/kit_fixture.h"

namespace kit::testing {

inline constexpr const char* kWalker = "Zombies/Walker";

class SpawnersTest : public KitTest {
 protected:
  SpawnersTest() {
    engine::resetClassWideState();
    nav = &engine.provide(std::make_unique<engine::NavWorld>(engine.log()));
    engine::HeightField ground;
    ground.columns = ground.rows = 161;
    ground.origin = engine::Vec3(-80.0f, 0.0f, -80.0f);
    ground.heights.assign(161 * 161, 0.0f);
    EXPECT_TRUE(nav->bake(ground.toMesh()));
    player = &engine.createObject("FpsPlayer").addComponent<AssaultPlayer>();
    engine.templates().add(kWalker, [this](engine::GameObject& root) {
      root.addComponent<engine::NavAgent>().speed = 3.0f;
      root.addComponent<CreatureHealth>().removeAfter = removeAfter;
      if (withClips) {
        auto& clips = root.addComponent<engine::ClipPlayer>();
        clips.addClip("Walk", 1.0, engine::WrapMode::Loop);
        clips.addClip("Idle", 2.0, engine::WrapMode::Loop);
        clips.addClip("Attack", 0.5, engine::WrapMode::Once);
        clips.addClip("Death", 1.0, engine::WrapMode::Once);
      }
      auto& chase = root.addComponent<ChasingCreature>();
      chase.clips = {.chase = "Walk", .stand = "Idle", .attack = "Attack", .death = "Death"};
      chase.sightRange = sightRange;
      chase.attackDamage = 10.0f;
      chase.attackInterval = 1.0;
    });
  }
  ~SpawnersTest() override { engine::resetClassWideState(); }

  void stepSeconds(double seconds) { stepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

  engine::NavWorld* nav = nullptr;
  AssaultPlayer* player = nullptr;
  float sightRange = 0.0f;  // read when a walker is built
  double removeAfter = 0.0;
  bool withClips = false;  // read when a walker is built: a ClipPlayer with its four clips
};

}  // namespace kit::testing

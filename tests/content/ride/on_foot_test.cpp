// The endless and zombie on-foot modes end to end, from the template main menu: the mode starts
// on the assault rifles with its spawner, a wave grants ammunition and hit points, a creature
// is shot dead, and once the player stops shooting the creatures wear it down to the fail
// overlay. The player aims at the nearest creature each frame as a player would.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/state/saved_keys.h"
#include "kits/spawners/chasing_creature.h"
#include "kits/weapons/first_person_controller.h"
#include "ride_fixture.h"

namespace content::ride::testing {
namespace {

struct OnFootCase {
  const char* name;
  const char* button;  // on the main panel
  const char* mode;    // the mode object it shows
  const char* other;   // the mode object it leaves hidden
};

class OnFootTest : public RideFixture, public ::testing::WithParamInterface<OnFootCase> {
 protected:
  engine::GameObject& player() { return *engine.objectAtPath("FootPlayer"); }
  kit::AssaultPlayer& health() { return player().requireComponent<kit::AssaultPlayer>(); }
  kit::AssaultRifle& rifle(std::size_t i) {
    return engine.objectAtPath("FootPlayer/Eye/Weapons")
        ->child(i)
        .requireComponent<kit::AssaultRifle>();
  }

  // The centre of the nearest living creature's hit box, if there is one.
  std::optional<engine::Vec3> nearestCreature() {
    const engine::Vec3 from = player().transform().position();
    std::optional<engine::Vec3> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    engine.forEachObject([&](engine::GameObject& object) {
      const auto* health = object.getComponent<kit::CreatureHealth>();
      engine::GameObject* body = object.findChild("Body");
      if (!health || health->isDead() || !body) return;
      const engine::Vec3 centre =
          body->transform().position() + body->requireComponent<engine::BoxCollider>().center();
      const float distance = glm::length(centre - from);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = centre;
      }
    });
    return best;
  }
  // Turns the look so the eye's centre ray meets `target`.
  void aimAt(engine::Vec3 target) {
    auto& fps = player().requireComponent<kit::FirstPersonController>();
    const engine::Transform& eye = engine.objectAtPath("FootPlayer/Eye")->transform();
    const engine::Vec3 to = glm::normalize(target - eye.position());
    const engine::Vec3 forward = eye.forward();
    const auto yaw = [](engine::Vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); };
    const auto pitch = [](engine::Vec3 v) {
      return glm::degrees(std::asin(glm::clamp(v.y, -1.0f, 1.0f)));
    };
    float turn = yaw(to) - yaw(forward);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    fps.look(engine::Vec2(turn, pitch(to) - pitch(forward)) / fps.lookSensitivity);
  }
  // One frame of holding the nearest creature in the crosshair and pulling the trigger.
  void fightOneFrame() {
    if (const auto target = nearestCreature()) {
      aimAt(*target);
      click("Fire");
    }
    stepFrames(1);
  }
  bool failOverlayShown() { return engine.objectAtPath("LevelFailMenu(Clone)") != nullptr; }
};

TEST_P(OnFootTest, StartsFromTheMenuGrantsWaveSuppliesKillsAndEndsOnTheFailOverlay) {
  const OnFootCase& c = GetParam();
  prefs->setInt(game::keys::kUnlockLevels1, 11);  // past every level: both modes open
  reachMainMenu();
  ASSERT_TRUE(click(c.button));
  ASSERT_TRUE(stepUntilScene("GamePlay", 2.0));
  EXPECT_TRUE(engine.objectAtPath(c.mode)->activeInHierarchy());
  EXPECT_FALSE(engine.objectAtPath(c.other)->activeInHierarchy());
  EXPECT_FALSE(engine.objectAtPath("SceneData")->activeInHierarchy()) << "no ride HUD on foot";
  ASSERT_TRUE(rifle(0).haveWeapon) << "bike 0 is owned on a fresh store, and so rifle 0";
  EXPECT_EQ(text("FootPlayer/FootHUD/Wave"), "WAVE 1");
  EXPECT_EQ(text("FootPlayer/FootHUD/EnemyLeft"), "Kills : 0");
  EXPECT_TRUE(engine.service<engine::Input>().pointerCaptureRequested()) << "the mouse aims";

  // Fight through the first wave; stop half a second before the second to count its supplies.
  const int waveFrames = static_cast<int>(std::lround(30.0 / kFrame));
  for (int frame = 0; frame < waveFrames - 40; ++frame) fightOneFrame();
  ASSERT_FALSE(failOverlayShown()) << "a player who shoots back lives through a wave\n" << errors();
  EXPECT_GE(Constants::TotalKills, 1);
  EXPECT_EQ(text("FootPlayer/FootHUD/EnemyLeft"),
            "Kills : " + std::to_string(Constants::TotalKills));
  EXPECT_LT(rifle(0).ammo, 150) << "rounds were fired";
  const int ammoBefore = rifle(0).ammo;
  const int lastAmmoBefore = rifle(3).ammo;
  float hitPointsBefore = health().hitPoints;
  float gained = 0.0f;
  for (int frame = 0; frame < 80 && text("FootPlayer/FootHUD/Wave") != "WAVE 2"; ++frame) {
    hitPointsBefore = health().hitPoints;
    stepFrames(1);
    gained = health().hitPoints - hitPointsBefore;
  }
  ASSERT_EQ(text("FootPlayer/FootHUD/Wave"), "WAVE 2");
  EXPECT_EQ(rifle(0).ammo, ammoBefore + 20) << "wave 2: 2 x 10 rounds for every owned rifle";
  EXPECT_EQ(rifle(3).ammo, lastAmmoBefore) << "the last rifle never gains";
  EXPECT_FLOAT_EQ(gained, 10.0f) << "wave 2: 2 x 5 hit points";

  // Stop shooting and walk up to them: the creatures wear the player down.
  engine.service<engine::Input>().setAxis("Vertical", 1.0f);
  for (int frame = 0; frame < 60 * 180 && !failOverlayShown(); ++frame) {
    if (const auto target = nearestCreature()) aimAt(*target);
    stepFrames(1);
  }
  ASSERT_TRUE(failOverlayShown()) << errors();
  stepFrames(1);  // the overlay starts
  EXPECT_TRUE(health().isDead());
  EXPECT_EQ(engine.timeScale(), 0.0);
  EXPECT_FALSE(engine.service<engine::Input>().pointerCaptureRequested()) << "the pointer is free";
  EXPECT_EQ(text("FootPlayer/FootHUD/Health"), "HP 0");
  EXPECT_FALSE(engine.objectAtPath("LevelFailMenu(Clone)/Window/Respawn")->activeSelf())
      << "no bike to put back on foot";
  EXPECT_EQ(text("LevelFailMenu(Clone)/Window/Kills"),
            "Kills : " + std::to_string(Constants::TotalKills));
  EXPECT_TRUE(click("Restart"));
  EXPECT_EQ(errors(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OnFootTest,
    ::testing::Values(OnFootCase{"Endless", "PlayEndlessMode", "EndlessMode", "ZombieMode"},
                      OnFootCase{"Zombie", "PlayEndlessZombieMode", "ZombieMode", "EndlessMode"}),
    [](const ::testing::TestParamInfo<OnFootCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace content::ride::testing

// Every ride level as the play scene builds it: each of the ten starts in both ride modes and
// runs five seconds without an error, the bike put down on its wheels at the start point; and
// the bike's tyres are drawn on the ground and turn as it rides.
#include "content/ride/ride_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/ride/ride_scenes.h"
#include "engine/input/input.h"
#include "engine/model/mesh_model.h"
#include "engine/physics/vehicle.h"
#include "game/state/saved_keys.h"
#include "ride_fixture.h"

namespace content::ride::testing {
namespace {

class RideLevelsTest : public RideFixture {
 protected:
  // Level `level` of ride mode `mode`, as the level lists start it.
  void startLevel(int level, int mode) {
    prefs->setInt(game::keys::kMode, mode);
    Constants::CurrentSelectedMode = GamePlayMode::Story;
    Constants::currentlevel = level;
    engine.loadSceneNow(2);
  }
  engine::GameObject& bike() {
    engine::GameObject* found = engine.find("bike1(Clone)");
    if (!found) throw std::runtime_error("no bike\n" + errors());
    return *found;
  }
};

TEST_F(RideLevelsTest, EveryLevelStartsInBothModesAndRunsWithoutAnError) {
  for (int mode : {1, 2}) {
    for (int level = 1; level <= 10; ++level) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", level " + std::to_string(level));
      engine.log().clear();
      startLevel(level, mode);
      stepFrames(300);
      EXPECT_EQ(errors(), "");
      ASSERT_TRUE(engine.objectAtPath("StoryMode/Level" + std::to_string(level))->activeSelf());
      EXPECT_EQ(engine.find("Level0" + std::to_string(level) + "(Clone)") != nullptr, mode == 2);
      // Resting on its wheels where the level starts, not fallen over or through the road.
      const engine::Vec3 start = layoutOf(level).start;
      const engine::Vec3 at = bike().transform().position();
      EXPECT_NEAR(at.x, start.x, 0.3f);
      EXPECT_NEAR(at.z, start.z, 0.5f);
      EXPECT_GT(bike().transform().up().y, 0.95f);
      const auto& vehicle = bike().requireComponent<engine::Vehicle>();
      ASSERT_EQ(vehicle.wheelCount(), 2u);
      for (std::size_t i = 0; i < vehicle.wheelCount(); ++i) {
        const engine::Wheel& wheel = *vehicle.wheel(i);
        EXPECT_TRUE(wheel.isGrounded());
        // Held up by the suspension: a body the vehicle does not carry sinks its tyres.
        EXPECT_NEAR(wheel.gameObject().findChild("Tyre")->transform().position().y, wheel.radius,
                    0.05f);
      }
      EXPECT_EQ(bike().findChild("Arrow")->activeSelf(), mode == 2)
          << "the arrow points at checkpoints";
    }
  }
}

TEST_F(RideLevelsTest, TheTyresStandOnTheRoadAndTurnAsTheBikeRides) {
  startLevel(1, 1);
  stepFrames(120);
  const float radius = bike().findChild("rl")->requireComponent<engine::Wheel>().radius;
  const auto& model = bike().requireComponent<engine::MeshModel>();
  EXPECT_EQ(model.asset->name, "bike_dirt_scout");
  engine::GameObject* body = bike().findChild("Bike");
  ASSERT_NE(body, nullptr);
  for (const char* wheel : {"fl", "rl"}) {
    SCOPED_TRACE(wheel);
    engine::GameObject* tyre = bike().findChild(wheel)->findChild("Tyre");
    ASSERT_NE(tyre, nullptr);
    EXPECT_NEAR(tyre->transform().position().y - radius, 0.0f, 0.05f) << "on the road top";
    engine::GameObject* drawn = body->findChild(wheel);
    ASSERT_NE(drawn, nullptr);
    EXPECT_LT(glm::distance(drawn->transform().position(), tyre->transform().position()), 0.01f)
        << "the model's tyre is drawn where the wheel's tyre is";
  }
  EXPECT_NE(bike().findChild("Rider")->getComponent<engine::MeshModel>(), nullptr);

  engine::Transform& rear = body->findChild("rl")->transform();
  const engine::Quat before = rear.localRotation;
  const float startZ = bike().transform().position().z;
  const auto& riderClips = bike().findChild("Rider")->requireComponent<engine::ClipPlayer>();
  EXPECT_TRUE(riderClips.isPlaying("Idle")) << "standing at the start";
  engine.service<engine::Input>().setButton("Accelerate", true);
  stepFrames(60);
  EXPECT_TRUE(riderClips.isPlaying("Ride"));
  engine.service<engine::Input>().setButton("Accelerate", false);
  const float ridden = bike().transform().position().z - startZ;
  EXPECT_GT(ridden, 1.0f);
  // The tyre turned about its axle by about the distance over its radius (modulo a full turn).
  const auto& vehicle = bike().requireComponent<engine::Vehicle>();
  EXPECT_GT(std::abs(vehicle.wheelSpin(1)), 30.0f);
  EXPECT_LT(std::abs(glm::dot(before, rear.localRotation)), 0.9999f) << "the drawn tyre turned";
  const engine::Vec3 spoke = rear.localRotation * engine::Vec3(0, 1, 0);
  const float drawn = glm::degrees(std::atan2(spoke.z, spoke.y));
  const float spin = std::remainder(vehicle.wheelSpin(1), 360.0f);
  EXPECT_NEAR(std::remainder(drawn - spin, 360.0f), 0.0f, 1.0f) << "drawn as the vehicle rolls it";
  EXPECT_EQ(errors(), "");
}

}  // namespace
}  // namespace content::ride::testing

#include "kits/bike/follow_camera.h"

#include <gtest/gtest.h>

#include "tests/kits/kit_fixture.h"

namespace kit::testing {
namespace {

// A bike stand-in moved along +Z at 10 m/s of game time, and the chase camera on it.
class FollowCameraTest : public KitTest {
 protected:
  FollowCameraTest() {
    bike = &engine.createObject("Bike");
    camera = &engine.createObject("Camera").addComponent<FollowCamera>();
    camera->target = bike;
    camera->crashed = [this] { return crashed; };
  }

  void ride(int frames) {
    for (int i = 0; i < frames; ++i) {
      const auto dt = static_cast<float>(engine.time().deltaTime);
      bike->transform().setPosition(bike->transform().position() + engine::Vec3(0, 0, 10 * dt));
      stepFrames(1);
    }
  }
  engine::Vec3 cameraAt() { return camera->transform().position(); }
  // 1 when the camera looks straight at the bike's look point.
  float aim() {
    const engine::Vec3 look = bike->transform().position() + engine::Vec3(0, camera->lookHeight, 0);
    return glm::dot(camera->transform().forward(), glm::normalize(look - cameraAt()));
  }

  engine::GameObject* bike = nullptr;
  FollowCamera* camera = nullptr;
  bool crashed = false;
};

TEST_F(FollowCameraTest, TrailsBehindAndAboveLookingAtTheBike) {
  stepFrames(1);
  expectNear(cameraAt(), {0, camera->height, -camera->distance});  // snapped at the start
  ride(180);
  const engine::Vec3 bikeAt = bike->transform().position();
  EXPECT_NEAR(cameraAt().x, 0.0f, 1e-3f);
  EXPECT_NEAR(cameraAt().y, camera->height, 1e-3f);
  // Eased: it lags the place behind by speed / rate (10 / 5 = 2 m) at a steady speed.
  EXPECT_NEAR(bikeAt.z - cameraAt().z, camera->distance + 10.0f / camera->followRate, 0.3f);
  EXPECT_NEAR(aim(), 1.0f, 1e-4f);
}

TEST_F(FollowCameraTest, CrashStopsFollowingShakesThenWatches) {
  ride(60);
  const engine::Vec3 stoppedAt = cameraAt();
  crashed = true;
  ride(1);
  EXPECT_FALSE(camera->following());
  EXPECT_TRUE(camera->shaking());
  float farthest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    ride(1);
    farthest = std::max(farthest, glm::length(cameraAt() - stoppedAt));
    EXPECT_NEAR(aim(), 1.0f, 1e-3f);
  }
  EXPECT_GT(farthest, 0.01f);                          // it shook
  EXPECT_LT(farthest, camera->shakeAmplitude * 1.8f);  // about where it stopped
  EXPECT_FALSE(camera->shaking());                     // over after shakeSeconds
  ride(60);  // the bike rides on 10 m: the camera stays and watches
  expectNear(cameraAt(), stoppedAt);
  EXPECT_NEAR(aim(), 1.0f, 1e-3f);

  camera->call("Resume");
  ride(120);
  EXPECT_TRUE(camera->following());
  EXPECT_LT(bike->transform().position().z - cameraAt().z, camera->distance + 3.0f);
}

TEST_F(FollowCameraTest, AFlagAlreadySetAtTheStartIsNoCrash) {
  crashed = true;
  ride(60);
  EXPECT_TRUE(camera->following());
  crashed = false;
  ride(1);
  crashed = true;
  ride(1);
  EXPECT_FALSE(camera->following());
}

// The bike and its hook arrive after the camera's first frame, with the flag still set by an
// earlier ride: that is the baseline, not a crash.
TEST_F(FollowCameraTest, AHookGivenLaterStartsFromTheFlagAsItStands) {
  camera->crashed = nullptr;
  stepFrames(1);
  crashed = true;
  camera->crashed = [this] { return crashed; };
  ride(120);
  EXPECT_TRUE(camera->following());
  EXPECT_LT(glm::length(bike->transform().position() - cameraAt()), camera->distance + 3.0f);
  crashed = false;
  ride(1);
  crashed = true;
  ride(1);
  EXPECT_FALSE(camera->following()) << "a change after the baseline is a crash";
}

// A respawn puts the bike back far from the crash; SnapToTarget follows it from there, and the
// flag that stays set is no new crash.
TEST_F(FollowCameraTest, SnapToTargetFollowsAgainAfterACrash) {
  ride(30);
  crashed = true;
  ride(30);
  ASSERT_FALSE(camera->following());
  bike->transform().setPosition(bike->transform().position() + engine::Vec3(0, 0, -80));
  camera->call("SnapToTarget");
  EXPECT_TRUE(camera->following());
  EXPECT_FALSE(camera->shaking());
  float farthest = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    ride(1);
    farthest = std::max(farthest, glm::length(bike->transform().position() - cameraAt()));
  }
  EXPECT_TRUE(camera->following());
  EXPECT_LT(farthest, camera->distance + 3.0f);
}

TEST_F(FollowCameraTest, StandsStillAtTimeScaleZero) {
  ride(30);
  engine.setTimeScale(0.0);
  const engine::Vec3 at = cameraAt();
  bike->transform().setPosition(bike->transform().position() + engine::Vec3(0, 0, 5));
  stepFrames(30);
  expectNear(cameraAt(), at);
}

TEST_F(FollowCameraTest, ANewTargetPutsTheCameraRightBehindIt) {
  ride(30);
  engine::GameObject& next = engine.createObject("NextBike");
  next.transform().setPosition({50, 0, 50});
  next.transform().setRotation(engine::angleAxis(90.0f, engine::kUp));  // heading +X
  camera->target = next;
  stepFrames(1);
  expectNear(cameraAt(), {50 - camera->distance, camera->height, 50});
}

}  // namespace
}  // namespace kit::testing

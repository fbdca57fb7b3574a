#include "kits/weapons/first_person_controller.h"

#include <algorithm>

#include "weapons_fixture.h"

namespace kit::testing {
namespace {

using engine::Vec3;

// A walker: a 1.8 m capsule dropped from 3 m onto the ground, its eye carrying a camera.
class FirstPersonTest : public WeaponsTest {
 protected:
  void SetUp() override {
    engine.templates().add("Walker", [this](engine::GameObject& root) {
      root.addComponent<engine::CharacterMover>(0.4f, 1.8f);
      engine::GameObject& eyeObject = engine.createObject("Eye", &root);
      eyeObject.transform().localPosition = Vec3(0, 0.7f, 0);
      eyeObject.addComponent<engine::Camera>();
      root.addComponent<FirstPersonController>();
    });
    walker = &engine.instantiate("Walker", at(Vec3(0, 3, 0)));
    fps = &walker->requireComponent<FirstPersonController>();
  }
  Vec3 position() const { return walker->transform().position(); }
  Vec3 eyeForward() const { return fps->eye->transform().forward(); }
  // The largest sway, in degrees, seen over `seconds`.
  float largestSway(double seconds) {
    float largest = 0.0f;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      stepFrames(1);
      largest = std::max(largest, glm::length(fps->sway()));
    }
    return largest;
  }

  engine::GameObject* walker = nullptr;
  FirstPersonController* fps = nullptr;
};

TEST_F(FirstPersonTest, FallsLandsAndWalksAlongItsYawAtTheSpeedMultiplier) {
  stepSeconds(1.5);
  EXPECT_TRUE(fps->isGrounded());
  EXPECT_NEAR(position().y, 0.9f, 0.05f);

  fps->look({45.0f, 0.0f});  // 2 degrees a unit: a quarter turn to the right, onto +X
  fps->motor.speedMultiplier = 1.7f;
  fps->move({0, 0, 1});
  stepSeconds(1.0);
  EXPECT_NEAR(position().x, fps->walkSpeed * 1.7f, 0.15f);
  EXPECT_NEAR(position().z, 0.0f, 0.05f);
  EXPECT_TRUE(fps->isGrounded());
}

TEST_F(FirstPersonTest, JumpsWhileTheFlagIsSetAndComesBackDown) {
  stepSeconds(1.5);
  fps->motor.jump = true;
  stepFrames(3);
  fps->motor.jump = false;
  float highest = 0.0f;
  for (int i = 0; i < 90; ++i) {
    stepFrames(1);
    highest = std::max(highest, position().y);
  }
  EXPECT_GT(highest, 0.9f + 0.8f);  // 4.5 m/s up: about a metre
  EXPECT_TRUE(fps->isGrounded());
  EXPECT_NEAR(position().y, 0.9f, 0.05f);
}

TEST_F(FirstPersonTest, LookTurnsTheBodyAndPitchesTheEyeWithinItsLimit) {
  fps->look({10.0f, 100.0f});
  EXPECT_FLOAT_EQ(fps->yaw(), 20.0f);
  EXPECT_FLOAT_EQ(fps->pitch(), fps->pitchLimit);
  EXPECT_GT(eyeForward().y, 0.95f);  // up
  EXPECT_EQ(fps->lookDirection(), engine::Vec2(10.0f, 100.0f));
}

TEST_F(FirstPersonTest, BreathSwaysTheAimAndHoldingItSteadies) {
  const float breathing = largestSway(3.0);
  EXPECT_GT(breathing, 0.3f * fps->swayAmplitude);

  fps->breathTarget = 0.0f;
  stepSeconds(1.0);  // 2 a second: settled after half a second
  EXPECT_FLOAT_EQ(fps->breath(), 0.0f);
  EXPECT_FLOAT_EQ(largestSway(1.0), 0.0f);
  EXPECT_GT(eyeForward().z, 0.9999f);  // straight ahead again
}

TEST_F(FirstPersonTest, TheWeaponsSwayScaleSizesTheSway) {
  const float usual = largestSway(3.0);
  fps->swayScale = 0.5f;
  const float half = largestSway(3.0);  // another stretch of the same swing: about half
  EXPECT_LT(half, 0.55f * usual);
  EXPECT_GT(half, 0.35f * usual);
  fps->swayScale = 0.0f;
  EXPECT_FLOAT_EQ(largestSway(1.0), 0.0f) << "breathing, yet steady";
}

// A spawn point turns the player after it was built (and before the first frame, or later, as
// a respawn does): the controller takes that heading as its yaw, keeps the body level, and the
// next look turns on from there instead of snapping back.
struct Heading {
  const char* name;
  Vec3 facing;
  float yaw;  // degrees, clockwise from +Z seen from above
};

class TurnedFromOutsideTest : public FirstPersonTest,
                              public ::testing::WithParamInterface<Heading> {};

TEST_P(TurnedFromOutsideTest, TheHeadingBecomesTheYawWithTheHorizonLevel) {
  const Heading& c = GetParam();
  fps->swayAmplitude = 0.0f;
  for (const bool afterAFrame : {false, true}) {
    SCOPED_TRACE(afterAFrame ? "later" : "before the first frame");
    if (afterAFrame) fps->look({10.0f, 5.0f});
    walker->transform().setRotation(engine::lookRotation(c.facing));
    stepFrames(2);
    EXPECT_NEAR(std::remainder(fps->yaw() - c.yaw, 360.0f), 0.0f, 0.01f);
    const Vec3 level = glm::normalize(Vec3(c.facing.x, 0.0f, c.facing.z));
    EXPECT_NEAR(glm::dot(walker->transform().forward(), level), 1.0f, 1e-4f);
    EXPECT_NEAR(walker->transform().up().y, 1.0f, 1e-4f);
  }
  fps->look({45.0f, 0.0f});  // a quarter turn right of the heading
  EXPECT_NEAR(std::remainder(fps->yaw() - c.yaw - 90.0f, 360.0f), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Headings, TurnedFromOutsideTest,
    ::testing::Values(Heading{"Ahead", {0, 0, 1}, 0}, Heading{"Right", {1, 0, 0}, 90},
                      Heading{"Behind", {0, 0, -1}, 180}, Heading{"Left", {-1, 0, 0}, -90},
                      Heading{"BehindRight", {1, 0, -1}, 135},
                      Heading{"TiltedDown", {0, -1, 1}, 0}),  // a point looking down: level
    [](const ::testing::TestParamInfo<Heading>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace kit::testing

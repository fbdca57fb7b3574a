/*
 * Compares what small moving components do to an object's transform with a pose computed
 * separately in the test. The usual course is to set the time scale, create the object, add the
 * component, step whole frames and compare. Running at time scales 1 and 0 separates motion that
 * follows game time, and so stops, from the orbiting camera, which advances per frame and goes on.
 * Rows destroy their object at the end, while the engine and its clock carry on into the next row.
 */
#include "game/props/motion_props.h"

#include <functional>

#include "engine/physics/physics.h"
#include "props_fixture.h"

namespace props::testing {
namespace {

using engine::Vec3;

// Adds nothing to the base and only gives these tests a suite name of their own.
class MotionPropsTest : public PropsTest {};

// Every per-second rotator, at time scale 1 and 0, from a tilted start so own and world axes
// differ: after 60 frames (1 s of game time at scale 1) it has turned its rate about its axis.
TEST_F(MotionPropsTest, RotatorsTurnAboutTheirAxisAtTheirRateAndStopAtTimeScaleZero) {
  // The add function hides the differing component types behind one call. Rows that set no speed
  // in it pin the rate the component is constructed with, such as 5 degrees a second for
  // GroundRotate.
  struct Row {
    const char* name;
    std::function<void(engine::GameObject&)> add;
    Vec3 axis;
    engine::Space space;
    float degreesPerSecond;
  };
  const Row rows[] = {
      {"RotateanyObject",
       [](engine::GameObject& o) { o.addComponent<RotateanyObject>().speed = 40; },
       engine::kForward, engine::Space::Self, 40.0f},
      {"SniperMode.RotateanyObject",
       [](engine::GameObject& o) { o.addComponent<SniperMode::RotateanyObject>().speed = -25; },
       engine::kForward, engine::Space::Self, -25.0f},
      {"GroundRotate", [](engine::GameObject& o) { o.addComponent<GroundRotate>(); }, engine::kUp,
       engine::Space::World, 5.0f},
      {"Weapon_Rotation", [](engine::GameObject& o) { o.addComponent<Weapon_Rotation>(); },
       engine::kUp, engine::Space::World, 100.0f},
      {"Dishrole", [](engine::GameObject& o) { o.addComponent<Dishrole>(); }, engine::kRight,
       engine::Space::Self, 5.0f},
  };
  const engine::Quat start = engine::fromEuler(Vec3(30.0f, 45.0f, 10.0f));
  for (double scale : {1.0, 0.0}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + " at time scale " + std::to_string(scale));
      engine.setTimeScale(scale);
      engine::GameObject& o = object(row.name);
      o.transform().setRotation(start);
      row.add(o);
      stepFrames(60);
      // Sixty frames make one second, so a rate of 40 gives 40 degrees at scale 1. At scale 0 the
      // turn is 0 and the expected rotation is simply the start.
      const float turned =
          row.degreesPerSecond * static_cast<float>(scale) * static_cast<float>(60 * kFrame);
      const engine::Quat step = engine::angleAxis(turned, row.axis);
      // The side of the product picks the axes: a turn on the right is about the object's own
      // axis, one on the left about the world's. With the tilted start the two results differ, so
      // a component using the wrong space fails.
      const engine::Quat expected = row.space == engine::Space::Self ? start * step : step * start;
      EXPECT_LT(degreesBetween(o.transform().rotation(), expected), 0.05f);
      engine.destroyNow(o);
    }
  }
}

TEST_F(MotionPropsTest, OscillateBobsAboutItsStartHeightOnGameTime) {
  struct Row {
    float height;
    float speed;
  };
  // Either factor being zero must leave the object at its start height of 2.
  const Row rows[] = {{0.5f, 2.0f}, {0.5f, 0.0f}, {0.0f, 3.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.height) + " / " + std::to_string(row.speed));
    engine::GameObject& o = object("Buoy", Vec3(1, 2, 3));
    auto& bob = o.addComponent<Oscillate>();
    bob.height = row.height;
    bob.speed = row.speed;
    // The first frame records the start position. Moving the object before it would make (9, 9, 9)
    // the centre of the motion.
    stepFrames(1);
    o.transform().setPosition(Vec3(9, 9, 9));  // overwritten: the motion is absolute
    stepFrames(20);
    // Time since the engine began, not since the object was made, so later rows start partway
    // through the wave. With height 0.5, speed 2 and t = 0.35, the offset is sin(0.7) x 0.5 =
    // 0.322 and y is 2.322.
    const float t = static_cast<float>(engine.time().time);
    EXPECT_EQ(bob._initPos, Vec3(1, 2, 3));
    expectNear(o.transform().position(), Vec3(1, 2 + std::sin(row.speed * t) * row.height, 3));
    engine.destroyNow(o);
  }
}

TEST_F(MotionPropsTest, OscillateStandsStillAtTimeScaleZero) {
  engine::GameObject& o = object("Buoy", Vec3(0, 1, 0));
  auto& bob = o.addComponent<Oscillate>();
  bob.height = 1.0f;
  bob.speed = 1.0f;
  // Lets the object move away from its start first, so holding still differs from returning to the
  // start height.
  stepFrames(30);
  const Vec3 at = o.transform().position();
  engine.setTimeScale(0.0);
  stepFrames(30);
  expectNear(o.transform().position(), at);
}

TEST_F(MotionPropsTest, RotateRigidbodySpinsFromYawZeroThroughItsKinematicBody) {
  for (double scale : {1.0, 0.0}) {
    SCOPED_TRACE(scale);
    engine.setTimeScale(scale);
    engine::GameObject& o = object("Fan");
    o.transform().setRotation(engine::fromEuler(Vec3(20, 90, 0)));  // replaced, not added to
    o.addComponent<engine::BoxCollider>();
    o.addComponent<engine::RigidBody>().setKinematic(true);
    auto& spin = o.addComponent<RotateRigidbody>();
    spin.speed = 30.0f;
    stepFrames(60);
    // At scale 0 the angle stays 0, yet the rotation must still become yaw 0 in place of the (20,
    // 90, 0) it began with.
    const float yaw = 30.0f * static_cast<float>(scale);
    EXPECT_NEAR(spin._angle, yaw, 1e-3f);
    EXPECT_LT(degreesBetween(o.transform().rotation(), engine::fromEuler(Vec3(0, yaw, 0))), 0.05f);
    engine.destroyNow(o);
  }
  EXPECT_FALSE(loggedError());
}

TEST_F(MotionPropsTest, RotateRigidbodyWithoutABodyEndsWithAnError) {
  engine::GameObject& o = object("Fan");
  o.addComponent<RotateRigidbody>().speed = 30.0f;
  stepFrames(2);
  EXPECT_TRUE(loggedError());
  EXPECT_EQ(o.transform().rotation(), engine::kIdentity);
}

TEST_F(MotionPropsTest, CameramoveCirclesTheTaggedTargetPerFrameEvenAtTimeScaleZero) {
  engine::GameObject& centre = object("Centre", Vec3(10, 0, 5));
  // The orbit finds its centre by this tag, so the object must carry it before the camera's first
  // frame.
  centre.setTag("0");
  for (double scale : {1.0, 0.0}) {
    SCOPED_TRACE(scale);
    engine.setTimeScale(scale);
    engine::GameObject& cam = object("Cam");
    auto& orbit = cam.addComponent<Cameramove_New>();
    stepFrames(100);
    // The target is shared by the whole class, while the angle x belongs to one camera. The second
    // camera therefore starts again from 0.
    EXPECT_EQ(Cameramove_New::target.get(), &centre);
    // 100 frames for 30 degrees is 0.3 degrees a frame, whatever the time scale.
    EXPECT_NEAR(orbit.x, 30.0f, 1e-3f);
    const engine::Quat r = engine::fromEuler(Vec3(42, 30, 0));
    EXPECT_LT(degreesBetween(cam.transform().rotation(), r), 0.01f);
    // The camera sits 6 units behind the target along its own view. Pitched down by 42 degrees,
    // that puts it 6 x sin(42) = 4.01 above the target, just over the limit checked below.
    expectNear(cam.transform().position(), Vec3(10, 0, 5) + r * Vec3(0, 0, -6));
    // It looks down at the target from above.
    EXPECT_GT(cam.transform().position().y, 3.9f);
    EXPECT_GT(glm::dot(cam.transform().forward(),
                       glm::normalize(Vec3(10, 0, 5) - cam.transform().position())),
              0.999f);
    stepFrames(1100);  // a full circle after 1200 frames
    // The angle has gone through 360 degrees, so yaw 0 describes the same place. The wider
    // tolerance allows for the rounding of 1200 small additions.
    expectNear(cam.transform().position(),
               Vec3(10, 0, 5) + engine::fromEuler(Vec3(42, 0, 0)) * Vec3(0, 0, -6), 2e-3f);
    engine.destroyNow(cam);
  }
}

TEST_F(MotionPropsTest, CameramoveWithoutATaggedTargetEndsWithAnError) {
  auto& orbit = object("Cam").addComponent<Cameramove_New>();
  stepFrames(2);
  EXPECT_TRUE(loggedError());
  // Still 0, so the camera did not take even one step of its orbit.
  EXPECT_EQ(orbit.x, 0.0f);
}

TEST_F(MotionPropsTest, CameraBillBoardKeepsItsStartAndTakesTheMainCameraAgainWhenItGoes) {
  engine::GameObject& parent = object("Sign", Vec3(5, 0, 0));
  engine::GameObject& board = engine.createObject("Board", &parent);
  board.transform().localPosition = Vec3(0, 2, 0);
  engine::GameObject& first = object("Camera1");
  first.setTag("MainCamera");
  first.addComponent<engine::Camera>();
  auto& billboard = board.addComponent<CameraBillBoard>();
  stepFrames(1);
  EXPECT_EQ(billboard.localStartPosition, Vec3(0, 2, 0));
  EXPECT_EQ(billboard.cam.get(), first.getComponent<engine::Camera>());
  // Once the only main camera is destroyed, the billboard's handle must read as empty and not keep
  // pointing at it. The camera made afterwards is then picked up within one frame.
  engine.destroyNow(first);
  stepFrames(1);
  EXPECT_FALSE(billboard.cam);
  engine::GameObject& second = object("Camera2");
  second.setTag("MainCamera");
  second.addComponent<engine::Camera>();
  stepFrames(1);
  EXPECT_EQ(billboard.cam.get(), second.getComponent<engine::Camera>());
  EXPECT_EQ(board.transform().localPosition, Vec3(0, 2, 0));  // it turns and moves nothing
  EXPECT_EQ(board.transform().rotation(), engine::kIdentity);
}

}  // namespace
}  // namespace props::testing

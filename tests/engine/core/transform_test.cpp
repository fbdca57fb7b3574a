/*
 * Checks rotations, and world poses that are worked out from local position, rotation and scale
 * through the parent. Expected vectors are compared within a small tolerance, because the results
 * pass through quaternions. Each pose test continues from the pose left by its previous step, so
 * the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace engine::testing {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Euler, RoundTripsThroughQuaternions) {
  for (Vec3 angles :
       {Vec3(0, 0, 0), Vec3(30, 45, 60), Vec3(350, 10, 200), Vec3(0, 270, 0), Vec3(80, 0, 15)}) {
    SCOPED_TRACE(::testing::Message() << angles.x << "," << angles.y << "," << angles.z);
    const Quat q = fromEuler(angles);
    const Quat back = fromEuler(toEuler(q));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    // Angles are not compared, since different ones can describe the same turn.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
  }
  expectNear(fromEuler({0, 90, 0}) * kForward, kRight);  // yaw turns forward to the right
  expectNear(fromEuler({90, 0, 0}) * kForward, -kUp);    // pitch down
}

TEST_F(EngineTest, ChildWorldPoseComposesWithItsParent) {
  GameObject& parent = engine.createObject("P");
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().setEulerAngles({0, 90, 0});
  parent.transform().localScale = Vec3(2.0f);
  GameObject& child = engine.createObject("C", &parent);
  child.transform().localPosition = {0, 0, 1};
  // The offset (0, 0, 1) is doubled by the scale, turned to (2, 0, 0) by the yaw and added to (10,
  // 0, 0).
  expectNear(child.transform().position(), {12, 0, 0});
  expectNear(child.transform().forward(), kRight);

  child.transform().setPosition({10, 5, 0});
  // The world offset from the parent is (0, 5, 0), and dividing by the scale of 2 gives 2.5.
  expectNear(child.transform().localPosition, {0, 2.5f, 0});

  // Detaching keeps the world pose, so the parent's scale of 2 passes into the child's own scale.
  child.setParent(nullptr);
  expectNear(child.transform().position(), {10, 5, 0});
  expectNear(child.transform().localScale, Vec3(2.0f));
  EXPECT_THROW(parent.setParent(&parent), EngineError);
}

TEST_F(EngineTest, LookAtAndRotations) {
  Transform& t = engine.createObject("T").transform();
  t.lookAt({0, 0, -5});
  expectNear(t.forward(), {0, 0, -1});
  t.setRotation(kIdentity);
  t.rotate(Vec3(0, 90, 0));
  expectNear(t.forward(), kRight);
  t.rotate(kUp, -90.0f, Space::World);
  expectNear(t.forward(), kForward);
  t.localPosition = {1, 0, 0};
  // A quarter turn about the up axis takes (1, 0, 0) to (0, 0, -1), the same sense in which yaw
  // turns forward to the right.
  t.rotateAround(Vec3(0), kUp, 90.0f);
  expectNear(t.position(), {0, 0, -1});
  // With no rotation, local and world axes agree, so the move adds 2 to z: from -1 to 1.
  t.setRotation(kIdentity);
  t.translate({0, 0, 2});
  expectNear(t.position(), {0, 0, 1});
}

}  // namespace
}  // namespace engine::testing

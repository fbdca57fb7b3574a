/*
 * Drops, slides and turns rigid bodies in a stepped world and compares the outcome with motion
 * worked out by hand. Each test builds its objects, advances frames, then reads a transform, a
 * velocity or a raycast. Frames last 1/60 s but physics advances in 0.02 s steps, so 60 frames
 * make 50 steps.
 */
#include "engine/physics/rigid_body.h"

#include "physics_fixture.h"

namespace engine::test {
namespace {

// A 1 m tile hanging 5 m up.
class Tile : public PhysicsTest {
 protected:
  RigidBody& tile(bool kinematic, bool gravity) {
    GameObject& o = object("Tile", Vec3(0, 5, 0));
    o.addComponent<BoxCollider>();
    RigidBody& body = o.addComponent<RigidBody>(2.0f);
    body.setKinematic(kinematic);
    body.setUseGravity(gravity);
    return body;
  }
  float height() { return engine.require("Tile").transform().position().y; }
};

TEST_F(Tile, FallsOnlyWhenDynamicAndUnderGravity) {
  struct Case {
    bool kinematic;
    bool gravity;
    bool falls;
  };
  for (const Case c :
       {Case{true, true, false}, Case{false, true, true}, Case{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "kinematic " << c.kinematic << ", gravity " << c.gravity);
    tile(c.kinematic, c.gravity);
    stepFrames(30);  // half a second: a free fall of about 1.2 m
    // Falling 1.2 m from 5 leaves the tile near 3.8, so 4.0 separates a fall from a tile still at
    // 5.
    EXPECT_EQ(height() < 4.0f, c.falls);
    // The next case reuses the name that height() looks up, so the old tile must go first.
    engine.destroyNow(engine.require("Tile"));
  }
}

TEST_F(Tile, KinematicTileMadeDynamicFalls) {
  ground();
  RigidBody& body = tile(true, true);
  stepFrames(30);
  EXPECT_FLOAT_EQ(height(), 5.0f);
  body.setKinematic(false);
  stepFrames(10);
  EXPECT_LT(height(), 5.0f);
  EXPECT_LT(body.velocity().y, -1.0f);
  stepFrames(120);
  EXPECT_NEAR(height(), 0.5f, 0.02f);  // landed on the ground
}

TEST_F(Tile, VelocitySetBeforeJoiningIsKept) {
  GameObject& o = object("Tile", Vec3(0, 5, 0));
  RigidBody& body = o.addComponent<RigidBody>();  // no collider yet: nothing to move
  body.setUseGravity(false);
  body.setVelocity(Vec3(3, 0, 0));
  o.addComponent<BoxCollider>();
  stepFrames(60);  // 50 steps of 0.02 s
  EXPECT_NEAR(o.transform().position().x, 3.0f, 0.01f);
  EXPECT_EQ(body.collider(), o.getComponent<BoxCollider>());
}

TEST_F(PhysicsTest, MoveRotationTurnsAKinematicBody) {
  GameObject& plank = object("Plank", Vec3(0.0f));
  plank.addComponent<BoxCollider>(Vec3(4, 1, 1));  // 4 m along X
  RigidBody& body = plank.addComponent<RigidBody>();
  body.setKinematic(true);
  body.moveRotation(angleAxis(90.0f, kUp));  // now 4 m along Z
  stepFrames(2);
  // Turned, the plank reaches z -2 and the ray from z -5 travels 3 m; unturned it would reach only
  // z -0.5, giving 4.5.
  const auto hit = physics->raycast(Vec3(0, 0, -5), kForward, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::test

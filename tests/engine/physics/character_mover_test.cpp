#include "engine/physics/character_mover.h"

#include "physics_fixture.h"

namespace engine::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGravity = -9.81f;

// A 0.4 m x 1.8 m capsule whose object sits at its centre.
class Walker : public PhysicsTest {
 protected:
  CharacterMover& walker(Vec3 at) {
    mover = &object("Player", at).addComponent<CharacterMover>(0.4f, 1.8f);
    return *mover;
  }
  // Moves as a game would: `across` metres per second plus gravity.
  void walk(Vec3 across, int frames) {
    for (int i = 0; i < frames; ++i) {
      fallSpeed += kGravity * kFrame;
      mover->move((across + Vec3(0, fallSpeed, 0)) * kFrame);
      if (mover->isGrounded()) fallSpeed = 0.0f;
      stepFrames(1);
    }
  }
  Vec3 position() const { return mover->transform().position(); }

  CharacterMover* mover = nullptr;
  float fallSpeed = 0.0f;
};

HeightField gentleHill() {  // 41 x 41 m, rising 0.2 m per metre along X from y 0 at x -20
  HeightField field;
  field.columns = field.rows = 41;
  field.origin = Vec3(-20, 0, -20);
  for (int z = 0; z < field.rows; ++z) {
    for (int x = 0; x < field.columns; ++x) field.heights.push_back(0.2f * static_cast<float>(x));
  }
  return field;
}

TEST_F(Walker, LandsOnTerrainAndReportsGrounded) {
  object("Terrain", Vec3(0.0f)).addComponent<TerrainCollider>(gentleHill());
  walker(Vec3(0, 10, 0));
  walk(Vec3(0.0f), 120);
  const float groundY = 4.0f;  // at x 0
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_NEAR(position().y, groundY + 0.9f, 0.05f);
  EXPECT_GT(mover->groundNormal().y, 0.95f);

  walk(Vec3(2, 0, 0), 60);  // two metres uphill: 0.4 m higher, still on the ground
  EXPECT_NEAR(position().x, 2.0f, 0.05f);
  EXPECT_NEAR(position().y, groundY + 0.4f + 0.9f, 0.06f);
  EXPECT_TRUE(mover->isGrounded());

  mover->move(Vec3(0, -50, 0));  // one huge fall does not go through
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_GT(position().y, groundY + 0.4f);
}

TEST_F(Walker, SlidesAlongAWall) {
  ground();
  box("Wall", Vec3(1.5f, 1, 0), Vec3(1, 2, 40));  // its face at x 1
  walker(Vec3(0, 0.92f, 0));
  walk(Vec3(3, 0, 3), 60);  // one second, diagonally into the wall
  EXPECT_NEAR(position().x, 1.0f - 0.4f, 0.03f);
  EXPECT_GT(position().z, 2.7f);
  EXPECT_TRUE(mover->isGrounded());
}

TEST_F(Walker, StepsOntoLowLedgesOnly) {
  struct Case {
    float ledge;
    bool climbs;
  };
  for (const Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
    SCOPED_TRACE(c.ledge);
    ground();
    box("Ledge", Vec3(3, c.ledge * 0.5f, 0), Vec3(2, c.ledge, 4));  // from x 2 to 4
    walker(Vec3(0, 0.92f, 0));
    walk(Vec3(2, 0, 0), 90);
    EXPECT_EQ(position().x > 2.5f, c.climbs);
    EXPECT_EQ(position().y > 0.9f + c.ledge * 0.5f, c.climbs);
    for (const char* name : {"Ground", "Ledge", "Player"}) engine.destroyNow(engine.require(name));
    fallSpeed = 0.0f;
  }
}

TEST_F(Walker, CapsuleStartingInsideTheGroundIsPushedOut) {
  ground();
  walker(Vec3(0, 0.6f, 0));  // 0.3 m deep
  walk(Vec3(0.0f), 2);
  EXPECT_NEAR(position().y, 0.9f, 0.03f);
  EXPECT_TRUE(mover->isGrounded());
}

}  // namespace
}  // namespace engine::test

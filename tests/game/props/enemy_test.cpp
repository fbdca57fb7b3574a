/*
 * Puts a wandering creature into a small engine and checks when it decides, where it may go, and
 * how it turns, moves, falls and lands. One helper builds the creature and another pins its state,
 * target and timer, so random choices cannot disturb a measurement. The pin is set after a first
 * stepped frame, because the creature decides in that frame and would overwrite an earlier one.
 * Results are read from the creature's own fields and its transform.
 */
#include "game/props/enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The creature counts in float, so expected values use the float frame time while the engine is
// stepped with the double.
constexpr float kDt = static_cast<float>(kFrame);

// A creature: a 0.5 x 2 m capsule mover (its object at the capsule's centre), with Run and
// Idle clips unless told otherwise. No physics world unless a test provides one, so the mover
// just translates and the creature never touches ground.
class EnemyTest : public ::testing::Test {
 protected:
  EnemyTest() { engine.log().setEcho(false); }

  // Enemy goes on last, so the mover and the clip player are already there when it looks for them.
  // The clip names must match the ones it plays, Run and Idle.
  Enemy& creature(engine::Vec3 at, bool withClips = true) {
    engine::GameObject& object = engine.createObject("Creature");
    object.transform().setPosition(at);
    object.addComponent<engine::CharacterMover>(0.5f, 2.0f);
    if (withClips) {
      auto& clips = object.addComponent<engine::ClipPlayer>();
      clips.addClip("Run", 0.8, engine::WrapMode::Loop);
      clips.addClip("Idle", 2.0, engine::WrapMode::Loop);
    }
    return object.addComponent<Enemy>();
  }
  // Holds the creature in one state towards one target, with no decision due for a while.
  static void hold(Enemy& enemy, int state, engine::Vec3 target) {
    enemy.state = state;
    enemy.targetPosition = target;
    enemy.timethink = 1000.0f;
  }
  // The physics world comes first so that the box has one to join. The box sizes are full extents:
  // 1 m thick and centred at -0.5 puts the top at 0.
  void provideGround() {
    engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
    engine.createObject("Ground").addComponent<engine::BoxCollider>(engine::Vec3(400, 1, 400));
    engine.require("Ground").transform().setPosition({0.0f, -0.5f, 0.0f});  // top at y 0
  }
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  // Drops the height. The y of the result is the world's z, which is what low.y and high.y mean
  // further down.
  static engine::Vec2 flat(engine::Vec3 v) { return {v.x, v.z}; }

  engine::Engine engine;
};

TEST_F(EnemyTest, DecidesAtOnceThenCountsTheTimerDownBeforeTheNextDecision) {
  Enemy& enemy = creature({0.0f, 5.0f, 0.0f});
  enemy.AiDelayMin = 2.0f;
  enemy.AiDelayMax = 3.0f;
  stepFrames(1);
  const engine::Vec3 first = enemy.targetPosition;
  const float delay = enemy.timethink;
  EXPECT_GE(delay, 2.0f);
  EXPECT_LE(delay, 3.0f);
  EXPECT_TRUE(enemy.state == Enemy::Run || enemy.state == Enemy::Idle);
  EXPECT_FLOAT_EQ(first.y, enemy.transform().position().y) << "level with the creature";

  stepFrames(60);
  EXPECT_EQ(flat(enemy.targetPosition), flat(first));
  EXPECT_NEAR(enemy.timethink, delay - 60.0f * kDt, 1e-4f);

  // Rounded up to whole frames: with 1.5 s left, 90 frames bring the timer to zero or just below.
  // The creature acts on a spent timer in the following frame, hence the separate single step
  // after this.
  const int framesLeft = static_cast<int>(std::ceil(enemy.timethink / kDt));
  stepFrames(framesLeft);
  EXPECT_LE(enemy.timethink, 0.0f);
  EXPECT_EQ(flat(enemy.targetPosition), flat(first)) << "the timer ran out in this frame";
  stepFrames(1);
  EXPECT_NE(flat(enemy.targetPosition), flat(first));
  EXPECT_GE(enemy.timethink, 2.0f);
}

TEST_F(EnemyTest, TargetsFillTheSquareAroundTheWorldOriginWhereverTheCreatureStands) {
  struct Case {
    float patrol;
    engine::Vec3 at;
  };
  // The first creature stands far outside its square. Targets taken around the creature would have
  // x from 800 to 1200 and fail the limits of -200 to 200.
  for (const Case c : {Case{200.0f, {1000.0f, 0.0f, -1000.0f}}, Case{5.0f, {0.0f, 0.0f, 0.0f}}}) {
    Enemy& enemy = creature(c.at);
    enemy.PatolDistance = c.patrol;
    enemy.AiDelayMin = enemy.AiDelayMax = 0.0f;  // a decision every frame
    // Starts the extremes inside out, so the first target sets both of them.
    engine::Vec2 low(1e9f), high(-1e9f);
    for (int i = 0; i < 300; ++i) {
      stepFrames(1);
      low = glm::min(low, flat(enemy.targetPosition));
      high = glm::max(high, flat(enemy.targetPosition));
    }
    EXPECT_GE(low.x, -c.patrol);
    EXPECT_GE(low.y, -c.patrol);
    EXPECT_LE(high.x, c.patrol);
    EXPECT_LE(high.y, c.patrol);
    // With evenly spread draws, the chance that 300 of them all miss the outermost tenth of the
    // range is 0.9 to the power 300, practically nil.
    EXPECT_LT(low.x, -0.8f * c.patrol) << "spread over the whole square";
    EXPECT_GT(high.y, 0.8f * c.patrol);
    // Removes the creature so that the next row is stepped alone.
    engine.destroyNow(enemy.gameObject());
  }
}

TEST_F(EnemyTest, RunsTowardsItsTargetOrStandsIdleTurningTowardsItInBoth) {
  struct Case {
    int state;
    bool withClips;
    bool moves;
    const char* clip;
  };
  const Case cases[] = {
      {Enemy::Run, true, true, "Run"},
      {Enemy::Idle, true, false, "Idle"},
      {Enemy::Run, false, true, nullptr},  // no clip player: still wanders
  };
  for (const Case& c : cases) {
    Enemy& enemy = creature({0.0f, 0.0f, 0.0f}, c.withClips);
    stepFrames(1);
    hold(enemy, c.state, {50.0f, 0.0f, 0.0f});  // along +X; the creature faces +Z
    // The first frame was driven by a random decision and may have left some motion behind.
    // Clearing it makes both states start from rest.
    enemy.moveDirection = engine::Vec3(0.0f);
    const engine::Vec3 start = enemy.transform().position();  // after the first decision's frame
    stepFrames(120);

    const std::string label = std::to_string(c.state) + (c.withClips ? " clips" : " no clips");
    const engine::Vec3 at = enemy.transform().position() - start;
    const engine::Vec3 facing = enemy.transform().forward();
    // A forward x of 0.99 means within about 8 degrees of the target, starting from a right angle
    // away.
    EXPECT_GT(facing.x, 0.99f) << label;
    if (c.moves) {
      // The tolerance leaves room for the start, when the creature still faces +Z and has no move
      // direction yet.
      EXPECT_NEAR(at.x, 2.0f * enemy.Speed, 0.5f) << label;  // two seconds at Speed
      EXPECT_NEAR(at.z, 0.0f, 0.2f) << label;
      EXPECT_NEAR(enemy.moveDirection.x, 1.0f, 1e-3f) << label;
    } else {
      EXPECT_EQ(flat(at), engine::Vec2(0.0f)) << label;
      EXPECT_EQ(flat(enemy.moveDirection), engine::Vec2(0.0f)) << label;
    }
    if (c.clip) {
      EXPECT_EQ(enemy.animation->currentClip(), c.clip) << label;
    } else {
      EXPECT_FALSE(enemy.animation) << label;
    }
    engine.destroyNow(enemy.gameObject());
  }
}

TEST_F(EnemyTest, StandingOnItsTargetItNeitherTurnsNorMovesAwayWithBrokenNumbers) {
  Enemy& enemy = creature({3.0f, 0.0f, 4.0f});
  stepFrames(1);
  const engine::Vec3 start = enemy.transform().position();
  const engine::Quat facing = enemy.transform().rotation();
  // The target is the creature's own position, so the direction to it has zero length. Normalising
  // that would give NaN, which would then spread into the position and rotation.
  hold(enemy, Enemy::Run, start);
  enemy.moveDirection = engine::Vec3(0.0f);
  stepFrames(10);
  const engine::Vec3 at = enemy.transform().position();
  EXPECT_FALSE(std::isnan(at.x) || std::isnan(enemy.moveDirection.x));
  EXPECT_EQ(flat(at), flat(start));
  EXPECT_EQ(enemy.transform().rotation(), facing);
}

TEST_F(EnemyTest, TheFallGrowsWithGravityMultAndMovesWithSpeed) {
  struct Case {
    float gravityMult;
    float speed;
  };
  // The second and third rows each double one factor of the first, so the two effects can be told
  // apart.
  for (const Case c : {Case{1.0f, 3.0f}, Case{2.0f, 3.0f}, Case{1.0f, 6.0f}}) {
    Enemy& enemy = creature({0.0f, 100.0f, 0.0f});
    enemy.GravityMult = c.gravityMult;
    enemy.Speed = c.speed;
    enemy.AiDelayMin = enemy.AiDelayMax = 1000.0f;
    enemy.state = Enemy::Idle;
    stepFrames(1);  // airborne: no fall yet in the first move
    hold(enemy, Enemy::Idle, enemy.targetPosition);
    stepFrames(1);

    const std::string label = std::to_string(c.gravityMult) + " x " + std::to_string(c.speed);
    // Two frames of gravity have been added by now: for the first row, 2 x 90 / 60 = 3 units
    // downwards.
    EXPECT_NEAR(enemy.fallvelocity, -2.0f * 90.0f * c.gravityMult * kDt, 1e-3f) << label;
    // The move uses the fall speed from before this frame's gravity, so only one frame's worth
    // counts. For the first row, 1.5 x 3 / 60 = 0.075, which leaves the creature at y = 99.925.
    // Adding gravity before moving would double the drop.
    const float fallen = 90.0f * c.gravityMult * kDt * c.speed * kDt;
    EXPECT_NEAR(enemy.transform().position().y, 100.0f - fallen, 1e-4f) << label;
    EXPECT_FALSE(enemy.isGrounded) << label;
    engine.destroyNow(enemy.gameObject());
  }
}

TEST_F(EnemyTest, LandsOnTheGroundAndKeepsItsLandingFallSpeed) {
  provideGround();
  Enemy& enemy = creature({0.0f, 4.0f, 0.0f});
  stepFrames(1);
  hold(enemy, Enemy::Idle, {0.0f, 0.0f, 50.0f});
  int frames = 0;
  // The limit of ten seconds turns a creature that never lands into a failed test instead of an
  // endless loop.
  while (!enemy.isGrounded && frames < 600) {
    stepFrames(1);
    ++frames;
  }
  ASSERT_TRUE(enemy.isGrounded);
  const float landing = enemy.fallvelocity;
  EXPECT_LT(landing, -5.0f);

  stepFrames(60);
  EXPECT_TRUE(enemy.isGrounded);
  EXPECT_EQ(enemy.fallvelocity, landing) << "not reset while grounded";
  // The object sits at the centre of the 2 m capsule, so standing on ground at 0 puts it at 1.
  EXPECT_NEAR(enemy.transform().position().y, 1.0f, 0.05f) << "standing on the ground";
}

TEST_F(EnemyTest, WithoutAMoverItStopsOnceWithOneError) {
  engine::GameObject& object = engine.createObject("Creature");
  // Built by hand because the helper would add the mover. Half a second of frames then gives a
  // creature that kept running time to stray from the origin.
  Enemy& enemy = object.addComponent<Enemy>();
  stepFrames(30);
  EXPECT_FALSE(enemy.enabled());
  EXPECT_TRUE(engine.log().contains("missing component: CharacterMover", engine::LogKind::Error));
  EXPECT_EQ(object.transform().position(), engine::Vec3(0.0f));
}

}  // namespace

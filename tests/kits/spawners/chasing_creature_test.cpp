/*
 * Drives a walker built from the shared template against a player at the origin and checks its
 * chase, its blows, the clips it plays and the conditions that keep it still. The template copies
 * sightRange, removeAfter and withClips from the fixture when a walker is built, so each test sets
 * them before calling walkerAt. Time passes only through stepped frames, 60 to the second.
 */
#include "kits/spawners/chasing_creature.h"

#include <string>

#include "spawners_fixture.h"

namespace kit::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

class ChasingCreatureTest : public SpawnersTest {
 protected:
  // A walker put down by hand, `distance` metres ahead of the player; it finds the player itself.
  GameObject& walkerAt(float distance) {
    GameObject& walker =
        engine.instantiate(kWalker, {.position = Vec3(0.0f, 0.0f, distance), .rotation = {}});
    walker.requireComponent<engine::NavAgent>().warp(Vec3(0.0f, 0.0f, distance));
    return walker;
  }
};

TEST_F(ChasingCreatureTest, RunsToThePlayerAndHitsOncePerInterval) {
  sightRange = 50.0f;
  GameObject& walker = walkerAt(15.0f);
  int frame = 0;
  // Stops on the first frame that costs hit points, so the checks below start from the moment of
  // the blow. The 600 frame limit ends the loop if the walker never arrives.
  for (; frame < 10 * 60 && player->hitPoints == 100.0f; ++frame) stepFrames(1);
  ASSERT_LT(player->hitPoints, 100.0f) << "it got there within 10 s";
  EXPECT_FLOAT_EQ(player->hitPoints, 90.0f);
  // Stopping 1.8 m short leaves 13.2 m, about 4.4 s or 264 frames at 3 m/s, so 180 is a loose
  // lower bound.
  EXPECT_GT(frame, 3 * 60) << "15 m at 3 m/s, less the reach, takes a while";
  EXPECT_LE(groundDistance(walker.transform().position(), Vec3(0.0f)), 1.8f);

  stepFrames(59);
  EXPECT_FLOAT_EQ(player->hitPoints, 90.0f);
  // 59 + 2 = 61 frames after the first blow, just past the 1.0 s interval; one frame either side
  // absorbs rounding.
  stepFrames(2);
  EXPECT_FLOAT_EQ(player->hitPoints, 80.0f) << "the next blow a second later";
}

TEST_F(ChasingCreatureTest, ShowsWhatItDoesThroughItsClips) {
  sightRange = 50.0f;
  removeAfter = 60.0;
  withClips = true;
  GameObject& walker = walkerAt(15.0f);
  const auto& clips = walker.requireComponent<engine::ClipPlayer>();
  stepFrames(2);
  EXPECT_EQ(clips.currentClip(), "Walk") << "chasing";
  for (int frame = 0; frame < 10 * 60 && player->hitPoints == 100.0f; ++frame) stepFrames(1);
  ASSERT_LT(player->hitPoints, 100.0f);
  EXPECT_EQ(clips.currentClip(), "Attack") << "the blow";
  stepFrames(45);  // the 0.5 s blow is over, the next one not due
  EXPECT_EQ(clips.currentClip(), "Idle") << "standing in reach";
  // 45 + 20 = 65 frames, so the second blow fell about 5 frames ago and its 0.5 s clip is still
  // running.
  stepFrames(20);
  EXPECT_EQ(clips.currentClip(), "Attack") << "each blow from the start";

  walker.requireComponent<CreatureHealth>().ApplyDamage(1000.0f);
  stepFrames(2);
  EXPECT_EQ(clips.currentClip(), "Death");
  const double fell = clips.normalizedTime();
  // 1.5 s outlasts the 1.0 s death clip, so a clip started again each frame would show up as a
  // time that never grows.
  stepFrames(90);
  EXPECT_EQ(clips.currentClip(), "Death") << "once, not restarted";
  EXPECT_GT(clips.normalizedTime(), fell);
}

struct StillCase {
  const char* name;
  float distance;
  float sightRange;
  bool creatureDead;
  float playerHitPoints;
  bool held = false;
};

class ChasingCreatureStillTest : public ChasingCreatureTest,
                                 public ::testing::WithParamInterface<StillCase> {};

// Each case has one reason to stay still. At 1 m the walker is already within striking distance,
// so in 3 s at one blow a second a missing check would cost hit points; in the 10 m case it would
// have walked up to 9 m.
TEST_P(ChasingCreatureStillTest, NeitherMovesNorHits) {
  const StillCase& c = GetParam();
  sightRange = c.sightRange;
  removeAfter = 60.0;  // a killed walker stays in view
  player->hitPoints = c.playerHitPoints;
  GameObject& walker = walkerAt(c.distance);
  if (c.creatureDead) walker.requireComponent<CreatureHealth>().ApplyDamage(1000.0f);
  if (c.held) walker.requireComponent<ChasingCreature>().holdWhile = [] { return true; };
  stepFrames(3 * 60);
  EXPECT_NEAR(walker.transform().position().z, c.distance, 0.05f);
  EXPECT_FLOAT_EQ(player->hitPoints, c.playerHitPoints);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChasingCreatureStillTest,
                         ::testing::Values(StillCase{"BeyondSight", 10.0f, 5.0f, false, 100.0f},
                                           StillCase{"DeadCreature", 1.0f, 50.0f, true, 100.0f},
                                           StillCase{"DeadPlayer", 1.0f, 50.0f, false, 0.0f},
                                           StillCase{"Held", 1.0f, 50.0f, false, 100.0f, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kit::testing

/*
 * Runs a zombie spawner around the player and checks where creatures appear, how many live at
 * once, and when they are removed or replaced. A shared helper steps the engine frame by frame and
 * inspects each creature the first time the spawner lists it. The fixture's sightRange of 0 keeps
 * creatures where they spawned unless a test raises it before they are built.
 */
#include "kits/spawners/spawner.h"

#include <set>
#include <vector>

#include "spawners_fixture.h"

namespace kit::testing {
namespace {

using engine::GameObject;
using engine::Vec3;

class SpawnerTest : public SpawnersTest {
 protected:
  // The base constructor has already registered the kWalker template named here. The despawn
  // radius lies well outside the ring, 40 m against 20 m, so a newcomer is not removed at once.
  SpawnerTest() {
    spawner = &engine.createObject("Zombies").addComponent<ZombieSpawner>();
    spawner->templates = {kWalker};
    spawner->maxCount = 5;
    spawner->spawnRadiusMin = 10.0f;
    spawner->spawnRadiusMax = 20.0f;
    spawner->despawnRadius = 40.0f;
    spawner->spawnInterval = 0.2;
  }

  // Steps and checks every creature when it first shows up: inside the ring around the player,
  // on the surface, chasing the player. Returns the creatures seen.
  std::set<GameObject*> stepAndCheckNewcomers(double seconds) {
    std::set<GameObject*> seen;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      stepFrames(1);
      EXPECT_LE(spawner->population(), spawner->maxCount);
      for (GameObject* creature : spawner->creatures()) {
        // Only the first sighting is checked, since a creature that chases may leave the ring
        // later. The set starts empty on each call, so creatures from an earlier call are checked
        // again.
        if (!seen.insert(creature).second) continue;
        const Vec3 at = creature->transform().position();
        const float distance = groundDistance(at, player->transform().position());
        EXPECT_GE(distance, spawner->spawnRadiusMin);
        EXPECT_LE(distance, spawner->spawnRadiusMax);
        EXPECT_TRUE(nav->isOnSurface(at));
        EXPECT_EQ(creature->requireComponent<ChasingCreature>().target.get(), player);
      }
    }
    return seen;
  }

  ZombieSpawner* spawner = nullptr;
};

TEST_F(SpawnerTest, FillsToItsMaximumInsideTheRingAndStaysThere) {
  const auto seen = stepAndCheckNewcomers(3.0);
  EXPECT_EQ(spawner->population(), 5);
  EXPECT_EQ(seen.size(), 5u) << "no creature beyond the maximum, ever";
  EXPECT_EQ(engine.findObjectsOfType<ChasingCreature>().size(), 5u);
}

TEST_F(SpawnerTest, CreaturesLeftFarBehindGoAndNewOnesComeAroundThePlayer) {
  stepAndCheckNewcomers(2.0);
  // Refs turn false once their object is destroyed, which raw pointers could not show.
  std::vector<engine::Ref<GameObject>> first;
  for (GameObject* creature : spawner->creatures()) first.emplace_back(creature);
  ASSERT_EQ(first.size(), 5u);

  // The old creatures stand within 20 m of the origin, so they are now at least 60 - 20 = 40 m
  // away. The new ring reaches x = 80, the edge of the ground. An old creature still listed after
  // the next step would fail the ring check.
  player->transform().setPosition(Vec3(60.0f, 0.0f, 0.0f));
  const auto seen = stepAndCheckNewcomers(2.0);
  for (const auto& creature : first) EXPECT_FALSE(creature) << "more than 40 m away";
  EXPECT_EQ(spawner->population(), 5);
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(SpawnerTest, AKilledCreatureIsReplaced) {
  stepAndCheckNewcomers(2.0);
  engine::Ref<GameObject> victim(spawner->creatures().front());
  victim->requireComponent<CreatureHealth>().ApplyDamage(1000.0f);
  // Read before any step: the count must drop at the moment of death, not when the body is
  // removed.
  EXPECT_EQ(spawner->population(), 4) << "a dead creature no longer counts";
  stepAndCheckNewcomers(0.5);
  EXPECT_FALSE(victim);
  EXPECT_EQ(spawner->population(), 5);
}

TEST_F(SpawnerTest, ItsCreaturesWaitWhileHeldAndComeOnceReleased) {
  sightRange = 100.0f;
  bool held = true;
  // Captures the local flag by reference, so changing it later releases creatures that already
  // exist.
  spawner->holdWhile = [&held] { return held; };
  stepAndCheckNewcomers(3.0);
  ASSERT_EQ(spawner->population(), 5) << "spawning goes on while held";
  for (GameObject* creature : spawner->creatures()) {
    EXPECT_GE(groundDistance(creature->transform().position(), Vec3(0.0f)),
              spawner->spawnRadiusMin);
  }
  EXPECT_FLOAT_EQ(player->hitPoints, 100.0f);
  held = false;
  // From 20 m out at 3 m/s the walk takes under 7 s, which leaves time for a blow.
  stepSeconds(10.0);
  EXPECT_LT(player->hitPoints, 100.0f);
}

TEST_F(SpawnerTest, WithoutASurfaceNothingSpawnsAndOneWarningSaysWhy) {
  nav->clear();
  // 2 s spans ten spawn intervals, so a warning for each failed attempt would be counted more than
  // once.
  stepFrames(120);
  EXPECT_EQ(spawner->population(), 0);
  EXPECT_EQ(engine.log().count(engine::LogKind::Warning), 1u);
  EXPECT_TRUE(engine.log().contains("no navigation surface", engine::LogKind::Warning));
}

}  // namespace
}  // namespace kit::testing

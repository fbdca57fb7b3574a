/*
 * Checks the assault kit's damage: a rifle's rounds travel through the physics world to a
 * creature, and a player takes damage directly. Both targets start at 100 hit points and report a
 * death once per fall to zero. The rifle tests share one scene, while the player test needs only
 * the plain kit engine.
 */
#include "kits/assault/assault.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/class_wide_state.h"
#include "engine/physics/physics.h"
#include "tests/kits/kit_fixture.h"

namespace kit::testing {
namespace {

using engine::Vec3;

// A rifle at the origin aiming down +Z at a creature 10 m away.
class AssaultRifleTest : public KitTest {
 protected:
  AssaultRifleTest() {
    engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
    engine::resetClassWideState();
    rifle = &engine.createObject("Rifle").addComponent<AssaultRifle>();
    rifle->haveWeapon = true;
    rifle->ammo = 3;
    rifle->damage = 40.0f;
    engine::GameObject& zombie = engine.createObject("Zombie");
    zombie.transform().setPosition(Vec3(0.0f, 0.0f, 10.0f));
    creature = &zombie.addComponent<CreatureHealth>();
    // The collider sits on a child, as on a rigged model.
    engine.createObject("Body", &zombie).addComponent<engine::CapsuleCollider>(0.4f, 1.8f);
    stepFrames(1);
  }
  // Static members such as CreatureHealth::onAnyKilled outlive a test's engine, and the kill
  // test's handler refers to its own locals, so class-wide state is reset before and after each
  // test.
  ~AssaultRifleTest() override { engine::resetClassWideState(); }

  AssaultRifle* rifle = nullptr;
  CreatureHealth* creature = nullptr;
};

TEST_F(AssaultRifleTest, EachRoundCostsAmmoAndHitsTheCreatureAlongTheMuzzle) {
  EXPECT_TRUE(rifle->Fire());
  EXPECT_EQ(rifle->ammo, 2);
  // One round of 40 off the starting 100.
  EXPECT_FLOAT_EQ(creature->hitPoints, 60.0f);
  EXPECT_FALSE(rifle->Fire()) << "within the fire interval";
  EXPECT_EQ(rifle->ammo, 2);

  rifle->transform().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));  // aims past the creature
  // 7 frames are about 0.117 s; 6 would land right on the interval.
  stepFrames(7);                                               // past the 0.1 s interval
  EXPECT_TRUE(rifle->Fire());
  // A round that misses is spent all the same.
  EXPECT_EQ(rifle->ammo, 1);
  EXPECT_FLOAT_EQ(creature->hitPoints, 60.0f);
}

TEST_F(AssaultRifleTest, FiresNothingWhenNotOwnedOrEmpty) {
  const struct {
    const char* name;
    bool owned;
    int ammo;
  } cases[] = {{"not owned", false, 3}, {"empty", true, 0}};
  // Each case breaks one condition only. No round leaves the rifle in either, so the fire interval
  // cannot be what refuses the second.
  for (const auto& c : cases) {
    rifle->haveWeapon = c.owned;
    rifle->ammo = c.ammo;
    EXPECT_FALSE(rifle->Fire()) << c.name;
    EXPECT_EQ(rifle->ammo, c.ammo) << c.name;
  }
  EXPECT_FLOAT_EQ(creature->hitPoints, 100.0f);
}

TEST_F(AssaultRifleTest, AKillIsReportedOnceAndTheCreatureIsRemoved) {
  int kills = 0;
  CreatureHealth::onAnyKilled = [&](CreatureHealth& killed) {
    EXPECT_EQ(&killed, creature);
    ++kills;
  };
  // Watches the object itself, because creature must not be used once the step below has removed
  // it.
  engine::Ref<engine::GameObject> zombie(creature->gameObject());
  creature->ApplyDamage(100.0f);
  creature->ApplyDamage(50.0f);  // a second round in the same frame
  EXPECT_EQ(kills, 1);
  EXPECT_TRUE(creature->isDead());
  stepFrames(1);
  EXPECT_FALSE(zombie);
}

using AssaultPlayerTest = KitTest;

TEST_F(AssaultPlayerTest, DamageLowersHitPointsAndEachFallToZeroIsReported) {
  auto& player = engine.createObject("FpsPlayer").addComponent<AssaultPlayer>();
  int deaths = 0;
  player.onDied = [&] { ++deaths; };
  player.ApplyDamage(30.0f);
  player.ApplyDamage(-5.0f);
  // Negative and NaN damage change nothing, so only the first 30 counts: 100 - 30 = 70.
  player.ApplyDamage(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(player.hitPoints, 70.0f);
  // 70 - 80 = -10 is the first death; the next 10 lower the points to -20 without a clamp or a
  // second report.
  player.ApplyDamage(80.0f);
  player.ApplyDamage(10.0f);
  EXPECT_FLOAT_EQ(player.hitPoints, -20.0f);
  EXPECT_EQ(deaths, 1);
  player.hitPoints += 50.0f;  // healed by the scene
  EXPECT_FALSE(player.isDead());
  // Healing to 30 makes a new death possible, and landing exactly on 0 counts as one.
  player.ApplyDamage(30.0f);
  EXPECT_EQ(deaths, 2);
}

}  // namespace
}  // namespace kit::testing

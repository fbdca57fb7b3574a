/*
 * Checks how hits wear an animal down until a dead body takes its place, and what becomes of
 * objects that fall onto a wall. The first fixture registers a body template and builds a living
 * deer in another pose, so a pose copied from the deer can be told from the template's own. Tests
 * damage the deer through ApplyDamage, then look for the body by its instance name and read the
 * score. The bullet tests leave the work to physics: a small sphere is thrown down on a wall
 * carrying one of two components, and after thirty frames its survival and a shared flag are
 * checked.
 */
#include "game/mission/hit_reactions.h"

#include <string>
#include <vector>

#include "scene_services_fixture.h"

namespace game::mission::testing {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

constexpr const char* kDeerBody = "Bodies/Deer";
// An instance is named after the last part of the template path with "(Clone)" added, so finding
// this name means that a body was spawned.
constexpr const char* kDeerBodyClone = "Deer(Clone)";

class StatusTest : public SceneServicesTest {
 protected:
  StatusTest() {
    // The dead body: hips with a spine below, and a cape the living model does not have.
    engine.templates().add(kDeerBody, [](GameObject& root) {
      GameObject& hips = root.engine().createObject("Hips", &root);
      // The living hips sit at (0.2, 0.8, 0.1) instead, so a body left in its template pose fails
      // the pose comparison.
      hips.transform().localPosition = Vec3(0.0f, 1.0f, 0.0f);
      hips.addComponent<engine::SphereCollider>(0.2f);
      hips.addComponent<engine::RigidBody>(5.0f).setUseGravity(false);
      root.engine().createObject("Spine", &hips).transform().localPosition = Vec3(0.0f, 0.3f, 0.0f);
      root.engine().createObject("Cape", &root).transform().localPosition = kCapeLocal;
    });
  }

  // The living model, posed differently from the dead body.
  Status& deer(std::vector<std::string> variants = {kDeerBody}) {
    GameObject& deer = engine.createObject("Deer");
    // Away from the origin and turned by 90 degrees, so that local and world poses differ and a
    // copy that mixed them up would show.
    deer.transform().setPosition(Vec3(3.0f, 0.0f, 4.0f));
    deer.transform().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    GameObject& hips = engine.createObject("Hips", &deer);
    hips.transform().localPosition = Vec3(0.2f, 0.8f, 0.1f);
    hips.transform().setLocalEulerAngles(Vec3(10.0f, 0.0f, 20.0f));
    hips.addComponent<engine::SphereCollider>(0.2f);
    auto& body = hips.addComponent<engine::RigidBody>(5.0f);
    body.setUseGravity(false);
    body.setVelocity(kHipsVelocity);
    GameObject& spine = engine.createObject("Spine", &hips);
    spine.transform().localPosition = Vec3(0.0f, 0.4f, 0.1f);
    spine.transform().setLocalEulerAngles(Vec3(0.0f, 30.0f, 0.0f));
    engine.createObject("Ear", &deer);  // no namesake in the body: nothing to copy onto
    auto& status = deer.addComponent<Status>();
    // The templates a body may be taken from. With an empty list there is nothing to put in the
    // deer's place.
    status.deadbody = std::move(variants);
    return status;
  }

  static void expectSamePose(const GameObject& actual, const GameObject& expected) {
    expectNear(actual.transform().position(), expected.transform().position());
    // A quaternion and its negative are the same rotation, so the absolute dot product is held
    // against 1 instead of comparing components.
    EXPECT_NEAR(std::abs(glm::dot(actual.transform().rotation(), expected.transform().rotation())),
                1.0f, 1e-4f)
        << actual.path();
  }

  static constexpr Vec3 kCapeLocal{0.0f, 2.0f, -1.0f};
  static constexpr Vec3 kHipsVelocity{1.0f, 2.0f, 3.0f};
};

TEST_F(StatusTest, ThreeHitsOfFortyKillOnTheThirdAndTheBodyTakesOver) {
  Status& status = deer();
  // The Ref turns false once the deer is destroyed. `status` is part of the deer, so it must not
  // be touched after the fatal hit.
  Ref<GameObject> living(status.gameObject());
  const Vec3 shot(0.0f, 0.0f, 80.0f);

  // The hit points run from 100 to 60, then 20, then -20: only the third hit brings them to zero
  // or below.
  status.ApplyDamage(40, shot);
  EXPECT_EQ(status.hp, 60);
  status.ApplyDamage(40, shot);
  EXPECT_EQ(status.hp, 20);
  EXPECT_EQ(engine.find(kDeerBodyClone), nullptr);
  EXPECT_EQ(GUI_Score::score, 0);

  status.ApplyDamage(40, shot);
  EXPECT_FALSE(living) << "gone at once, so no later hit can reach it";
  GameObject* body = engine.find(kDeerBodyClone);
  ASSERT_NE(body, nullptr);
  expectNear(body->transform().position(), Vec3(3.0f, 0.0f, 4.0f));
  EXPECT_EQ(GUI_Score::score, 1);

  Ref<GameObject> dead(body);
  // At 60 frames a second, 5 s are 300 frames. After 298 the body must still be there, and after 3
  // more, 301 in all, it must be gone, so the test does not hang on one exact frame.
  stepFrames(60 * 5 - 2);
  EXPECT_TRUE(dead);
  stepFrames(3);
  EXPECT_FALSE(dead) << "removed 5 s after the death";
}

TEST_F(StatusTest, BonesFollowTheLivingModelByNameAndTheRestKeepTheirTemplatePose) {
  Status& status = deer();
  const GameObject& living = status.gameObject();
  // The poses the body must take over, before the model is gone.
  GameObject& expectedHips = engine.createObject("ExpectedHips");
  // The world poses are stored on objects outside the deer, which outlive it and can be handed to
  // expectSamePose later.
  expectedHips.transform().setPosition(living.findChild("Hips")->transform().position());
  expectedHips.transform().setRotation(living.findChild("Hips")->transform().rotation());
  GameObject& expectedSpine = engine.createObject("ExpectedSpine");
  expectedSpine.transform().setPosition(living.findChild("Hips/Spine")->transform().position());
  expectedSpine.transform().setRotation(living.findChild("Hips/Spine")->transform().rotation());

  // Exactly 100 points leave 0, which already counts as a kill. Index 0 picks the only variant
  // without a random draw, and with a zero hit vector the velocity checked at the end has to come
  // from the living hips.
  status.ApplyDamage(100, Vec3(0.0f), 0);

  GameObject& body = engine.require(kDeerBodyClone);
  EXPECT_NEAR(body.transform().eulerAngles().y, 90.0f, 1e-3f);
  expectSamePose(*body.findChild("Hips"), expectedHips);
  expectSamePose(*body.findChild("Hips/Spine"), expectedSpine);
  // The deer has no Cape to copy from. Local values are compared because the body's root has moved
  // to where the deer stood, which changes the cape's world pose.
  expectNear(body.findChild("Cape")->transform().localPosition, kCapeLocal);
  EXPECT_NEAR(
      std::abs(glm::dot(body.findChild("Cape")->transform().localRotation, engine::kIdentity)),
      1.0f, 1e-5f);
  expectNear(body.findChild("Hips")->requireComponent<engine::RigidBody>().velocity(),
             kHipsVelocity);
}

// A choice of body that leads to none: either the list is empty or the index lies outside it.
struct NoDeathCase {
  const char* name;
  std::vector<std::string> variants;
  int deadIndex;  // -2: the two-argument form (a random variant)
};

class StatusNoDeathTest : public StatusTest, public ::testing::WithParamInterface<NoDeathCase> {};

// The same three hits that kill the deer elsewhere bring it to -20 here, but with no body to put
// in its place it stays, scores nothing and logs no error.
TEST_P(StatusNoDeathTest, LosesHitPointsButStays) {
  Status& status = deer(GetParam().variants);
  Ref<GameObject> living(status.gameObject());
  for (int hit = 0; hit < 3; ++hit) {
    if (GetParam().deadIndex == -2) {
      status.ApplyDamage(40, Vec3(0.0f));
    } else {
      status.ApplyDamage(40, Vec3(0.0f), GetParam().deadIndex);
    }
  }
  // A destruction put off to the end of the frame would show only after this step.
  stepFrames(1);
  ASSERT_TRUE(living);
  EXPECT_EQ(status.hp, -20);
  EXPECT_EQ(engine.find(kDeerBodyClone), nullptr);
  EXPECT_EQ(GUI_Score::score, 0);
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

// With one variant, 0 is the only valid index, so -1 and 1 are the nearest misses on either side.
INSTANTIATE_TEST_SUITE_P(Cases, StatusNoDeathTest,
                         ::testing::Values(NoDeathCase{"NoVariantsRandom", {}, -2},
                                           NoDeathCase{"NoVariantsChosen", {}, 0},
                                           NoDeathCase{"NegativeIndex", {kDeerBody}, -1},
                                           NoDeathCase{"IndexPastTheLast", {kDeerBody}, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- Bullet removal -------------------------------------------------------------------------

struct BulletCase {
  const char* name;
  bool bulletHit;  // BulletHit on the wall; otherwise Bulletdestroy
  const char* tag;
  bool removed;
  // The shared flag expected at the end of the run. Only a bullet that meets BulletHit raises it.
  bool hitbullet;
};

class BulletRemovalTest : public SceneServicesTest,
                          public ::testing::WithParamInterface<BulletCase> {};

TEST_P(BulletRemovalTest, WhatFallsOntoTheWall) {
  const BulletCase& c = GetParam();
  GameObject& wall = engine.createObject("Wall");
  wall.addComponent<engine::BoxCollider>(Vec3(4.0f, 1.0f, 4.0f));
  // Left over from an earlier scene: every BulletHit clears it before its first frame.
  BulletHit::hitbullet = c.bulletHit;
  if (c.bulletHit) {
    wall.addComponent<BulletHit>();
  } else {
    wall.addComponent<Bulletdestroy>();
  }
  GameObject& thing = engine.createObject("Round");
  thing.setTag(c.tag);
  thing.transform().setPosition(Vec3(0.0f, 1.0f, 0.0f));
  thing.addComponent<engine::SphereCollider>(0.05f);
  // At 20 units a second, the one unit between the two centres takes 0.05 s, about 3 frames, so
  // the 30 frames below leave ample time for the contact.
  thing.addComponent<engine::RigidBody>(0.01f).setVelocity(Vec3(0.0f, -20.0f, 0.0f));
  Ref<GameObject> round(thing);

  stepFrames(30);
  EXPECT_EQ(!round, c.removed);
  // In the BulletHit cases the flag was preset to true, so reading false for the untagged object
  // shows that the component cleared it.
  EXPECT_EQ(BulletHit::hitbullet, c.hitbullet);
  EXPECT_TRUE(wall.alive());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BulletRemovalTest,
    ::testing::Values(BulletCase{"BulletHitRemovesBullets", true, "Bullet", true, true},
                      BulletCase{"BulletHitKeepsOtherThings", true, "Untagged", false, false},
                      BulletCase{"BulletdestroyRemovesBullets", false, "Bullet", true, false},
                      BulletCase{"BulletdestroyKeepsOtherThings", false, "Untagged", false, false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace game::mission::testing

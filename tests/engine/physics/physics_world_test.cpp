#include "engine/physics/physics_world.h"

#include <cmath>
#include <limits>
#include <optional>

#include "physics_fixture.h"

namespace engine::test {
namespace {

constexpr int kNearLayer = 3;
constexpr int kFarLayer = 4;
constexpr int kZoneLayer = 5;

// Along +Z from the origin: a trigger at z 3, a box face at z 4.5 and another at z 9.5.
class RayScene : public PhysicsTest {
 protected:
  RayScene() {
    box("Zone", Vec3(0, 0, 3), Vec3(1.0f), kZoneLayer).setTrigger(true);
    box("Near", Vec3(0, 0, 5), Vec3(1.0f), kNearLayer);
    box("Far", Vec3(0, 0, 10), Vec3(1.0f), kFarLayer);
  }
};

TEST_F(RayScene, HitsTheNearestColliderItMaySee) {
  struct Case {
    LayerMask mask;
    bool hitTriggers;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {kAllLayers, false, "Near", 4.5f},
      {layerMask({kFarLayer}), false, "Far", 9.5f},
      {kAllLayers, true, "Zone", 2.5f},
      {layerMask({kNearLayer, kFarLayer}), true, "Near", 4.5f},
      {layerMask({}), true, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected ? c.expected : "none");
    const auto hit = physics->raycast(Vec3(0.0f), Vec3(0, 0, 2), 100.0f, c.mask, c.hitTriggers);
    if (!c.expected) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), c.expected);
    EXPECT_EQ(&hit->collider->gameObject(), hit->object.get());
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  }
}

TEST_F(RayScene, ReachesAsFarAsItsMaximumDistance) {
  EXPECT_FALSE(physics->raycast(Vec3(0.0f), kForward, 4.4f));
  EXPECT_TRUE(physics->raycast(Vec3(0.0f), kForward, 4.6f));
  // Long rays go out in stretches of 50, 200, 800 m...: faces on and past those seams.
  for (const float face : {49.9995f, 50.0f, 50.0005f, 199.9995f, 600.0f, 5000.0f}) {
    SCOPED_TRACE(face);
    GameObject& far = object("Distant", Vec3(0, 0, face + 0.5f), 7);
    far.addComponent<BoxCollider>();
    const auto hit = physics->raycast(Vec3(0.0f), kForward, 10000.0f, layerMask({7}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, face, face * 1e-6f + 1e-4f);
    EXPECT_FALSE(physics->raycast(Vec3(0.0f), kForward, face - 0.01f, layerMask({7})));
    engine.destroyNow(far);
  }
}

TEST_F(RayScene, RayWithoutDirectionOrLengthHitsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(physics->raycast(Vec3(0.0f), Vec3(0.0f), 100.0f));
  EXPECT_FALSE(physics->raycast(Vec3(0.0f), kForward, 0.0f));
  EXPECT_FALSE(physics->raycast(Vec3(0.0f), kForward, nan));
  EXPECT_FALSE(physics->raycast(Vec3(nan), kForward, 100.0f));
  EXPECT_TRUE(physics->raycast(Vec3(0.0f), kForward, std::numeric_limits<float>::infinity()));
}

TEST_F(RayScene, RaycastAllListsEachColliderNearestFirst) {
  const auto hits = physics->raycastAll(Vec3(0.0f), kForward, 100.0f, kAllLayers, true);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object->name(), "Zone");
  EXPECT_EQ(hits[1].object->name(), "Near");
  EXPECT_EQ(hits[2].object->name(), "Far");
}

TEST_F(RayScene, CollidersFollowTheirObjectsLifecycle) {
  GameObject& near = engine.require("Near");
  auto hitName = [this] {
    const auto hit = physics->raycast(Vec3(0.0f), kForward, 100.0f);
    return hit ? hit->object->name() : std::string("none");
  };
  near.setActive(false);
  EXPECT_EQ(hitName(), "Far");
  near.setActive(true);
  EXPECT_EQ(hitName(), "Near");
  near.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_EQ(hitName(), "Far");
  near.getComponent<BoxCollider>()->setEnabled(true);
  engine.destroy(near);
  stepFrames(1);
  EXPECT_EQ(hitName(), "Far");
}

TEST_F(RayScene, TransformEditsReachTheWorldAtTheNextStep) {
  GameObject& near = engine.require("Near");
  near.transform().setPosition(Vec3(0, 0, 7));
  EXPECT_NEAR(physics->raycast(Vec3(0.0f), kForward, 100.0f)->distance, 4.5f, 1e-3f);  // not yet
  stepFrames(2);
  EXPECT_NEAR(physics->raycast(Vec3(0.0f), kForward, 100.0f)->distance, 6.5f, 1e-3f);

  near.transform().localScale = Vec3(3.0f);  // now 3 m across: front face at z 5.5
  physics->syncTransforms();
  EXPECT_NEAR(physics->raycast(Vec3(0.0f), kForward, 100.0f)->distance, 5.5f, 1e-3f);

  near.getComponent<BoxCollider>()->setCenter(Vec3(0, 0, -0.5f));  // scaled: 1.5 m nearer
  EXPECT_NEAR(physics->raycast(Vec3(0.0f), kForward, 100.0f)->distance, 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, PrimitivesAreHitExactlyOnTheirSurface) {
  GameObject& turned = box("Box", Vec3(0, 0, 0), Vec3(1, 2, 4)).gameObject();
  turned.transform().setRotation(angleAxis(90.0f, kUp));  // 4 m along X now
  physics->syncTransforms();
  object("Ball", Vec3(20, 0, 0)).addComponent<SphereCollider>(1.0f);
  object("Pill", Vec3(40, 0, 0)).addComponent<CapsuleCollider>(0.5f, 3.0f);
  struct Case {
    const char* name;
    Vec3 surface;  // where the ray must land
    Vec3 normal;
  };
  const Case cases[] = {
      {"Box", {-2, 0, 0}, {-1, 0, 0}},        {"Box", {0, 1, 0}, {0, 1, 0}},
      {"Box", {1, 0.5f, 0.5f}, {0, 0, 1}},    {"Ball", {20, 1, 0}, {0, 1, 0}},
      {"Ball", {19, 0, 0}, {-1, 0, 0}},       {"Pill", {40, 1.5f, 0}, {0, 1, 0}},
      {"Pill", {39.5f, 0.7f, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    for (const float start : {5.0f, 0.001f}) {  // from afar, and from a millimetre off
      SCOPED_TRACE(testing::Message() << c.name << " at " << c.surface.x << "," << c.surface.y
                                      << "," << c.surface.z << " from " << start);
      const auto hit = physics->raycast(c.surface + c.normal * start, -c.normal, 10.0f);
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit->object->name(), c.name);
      EXPECT_NEAR(glm::length(hit->point - c.surface), 0.0f, 1e-4f);
      EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f);
      EXPECT_NEAR(hit->distance, start, 1e-4f);
    }
  }
  EXPECT_FALSE(physics->raycast(Vec3(20, 0, 0), kUp, 10.0f));  // from inside: no hit
}

TEST_F(PhysicsTest, TerrainAndMeshAreHitWhereTheirGeometryIs) {
  // A plane rising 0.5 m per metre along X, from a corner at (-10, 1, -10), 21 x 21 samples.
  HeightField field;
  field.columns = field.rows = 21;
  field.origin = Vec3(-10.0f, 1.0f, -10.0f);
  for (int z = 0; z < field.rows; ++z) {
    for (int x = 0; x < field.columns; ++x) field.heights.push_back(0.5f * static_cast<float>(x));
  }
  object("Terrain", Vec3(100, 0, 0)).addComponent<TerrainCollider>(field);
  TriangleMesh roof;
  roof.vertices = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
  roof.indices = {0, 1, 2, 0, 2, 3};
  object("Roof", Vec3(-100, 4, 0)).addComponent<MeshCollider>(roof);

  for (const float x : {-9.5f, -3.0f, 0.0f, 4.25f, 9.0f}) {
    SCOPED_TRACE(x);
    const auto hit = physics->raycast(Vec3(100.0f + x, 50.0f, 2.5f), -kUp, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Terrain");
    EXPECT_NEAR(hit->point.y, 1.0f + 0.5f * (x + 10.0f), 1e-3f);
    EXPECT_NEAR(hit->normal.x, -0.5f / std::sqrt(1.25f), 1e-3f);
  }
  EXPECT_FALSE(physics->raycast(Vec3(111.0f, 50.0f, 0.0f), -kUp, 100.0f));  // past its edge

  const auto roofHit = physics->raycast(Vec3(-100.5f, 10.0f, 1.0f), -kUp, 100.0f);
  ASSERT_TRUE(roofHit);
  EXPECT_NEAR(roofHit->point.y, 4.0f, 1e-3f);
  EXPECT_NEAR(physics->raycast(Vec3(-100.5f, 0.0f, 1.0f), kUp, 100.0f)->normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, MalformedTerrainAndMeshWarnAndCollideNowhere) {
  HeightField wrongCount;
  wrongCount.columns = wrongCount.rows = 4;
  wrongCount.heights.assign(15, 0.0f);
  TriangleMesh pastTheEnd;
  pastTheEnd.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  pastTheEnd.indices = {0, 1, 3};
  object("Field", Vec3(0.0f)).addComponent<TerrainCollider>(wrongCount);
  auto& mesh = object("Mesh", Vec3(0.0f)).addComponent<MeshCollider>(pastTheEnd);

  EXPECT_EQ(engine.log().count(LogKind::Warning), 2u);
  EXPECT_EQ(physics->colliderCount(), 0u);
  stepFrames(3);
  pastTheEnd.indices = {0, 1, 2};
  mesh.setMesh(pastTheEnd);  // fixed: it joins
  EXPECT_EQ(physics->colliderCount(), 1u);
}

TEST_F(PhysicsTest, TriggerEnterAndExitReachBothSidesOncePerVisit) {
  auto& zone = box("Zone", Vec3(0.0f), Vec3(2.0f));
  zone.setTrigger(true);
  auto& zoneEars = zone.gameObject().addComponent<Recorder>();
  GameObject& walker = object("Walker", Vec3(-5, 0, 0));
  auto& walkerCollider = walker.addComponent<SphereCollider>(0.5f);
  walker.addComponent<RigidBody>().setKinematic(true);
  auto& walkerEars = walker.addComponent<Recorder>();

  auto walkTo = [&](float x) {
    walker.transform().setPosition(Vec3(x, 0, 0));
    stepFrames(3);
  };
  for (const float x : {-3.0f, -1.2f, -0.5f, 0.0f, 0.5f}) walkTo(x);  // in, and about inside
  ASSERT_EQ(zoneEars.entered.size(), 1u);
  ASSERT_EQ(walkerEars.entered.size(), 1u);
  EXPECT_EQ(zoneEars.entered[0], &walkerCollider);
  EXPECT_EQ(walkerEars.entered[0], &zone);
  EXPECT_TRUE(zoneEars.exited.empty());
  EXPECT_TRUE(zoneEars.contacts.empty());

  walkTo(3.0f);
  EXPECT_EQ(zoneEars.exited.size(), 1u);
  EXPECT_EQ(walkerEars.exited.size(), 1u);
  walkTo(0.0f);  // a second visit is a second enter
  EXPECT_EQ(zoneEars.entered.size(), 2u);
  EXPECT_EQ(walkerEars.entered.size(), 2u);
}

TEST_F(PhysicsTest, StaticCollidersDoNotTriggerEachOther) {
  box("Zone", Vec3(0.0f), Vec3(2.0f)).setTrigger(true);
  auto& ears = box("Rock", Vec3(0.0f), Vec3(1.0f)).gameObject().addComponent<Recorder>();
  stepFrames(10);
  EXPECT_TRUE(ears.entered.empty());
}

// A 1 m crate dropped from 1 m above the ground.
class DroppedCrate : public PhysicsTest {
 protected:
  DroppedCrate() : groundEars(ground().gameObject().addComponent<Recorder>()) {
    GameObject& o = object("Crate", Vec3(0, 1.5f, 0));
    o.addComponent<BoxCollider>();
    body = &o.addComponent<RigidBody>(10.0f);
    crateEars = &o.addComponent<Recorder>();
    crate = &o;
  }
  Recorder& groundEars;
  Recorder* crateEars = nullptr;
  RigidBody* body = nullptr;
  GameObject* crate = nullptr;
};

TEST_F(DroppedCrate, ContactBeginsOncePerLandingOnBothSides) {
  stepFrames(120);
  ASSERT_EQ(crateEars->contacts.size(), 1u);
  ASSERT_EQ(groundEars.contacts.size(), 1u);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);  // resting on the top

  const Contact& onCrate = crateEars->contacts[0];
  EXPECT_EQ(onCrate.other.get(), &engine.require("Ground"));
  EXPECT_EQ(onCrate.otherCollider.get(), engine.require("Ground").getComponent<BoxCollider>());
  EXPECT_NEAR(onCrate.normal.y, 1.0f, 1e-3f);  // from the ground towards the crate
  EXPECT_NEAR(onCrate.point.y, 0.0f, 0.05f);
  EXPECT_LT(onCrate.relativeVelocity.y, -3.0f);  // it fell about 1 m: some 4.4 m/s
  EXPECT_NEAR(groundEars.contacts[0].normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(groundEars.contacts[0].relativeVelocity.y, -onCrate.relativeVelocity.y, 1e-3f);

  crate->transform().setPosition(Vec3(0, 1.5f, 0));  // lifted: it leaves and lands again
  stepFrames(120);
  EXPECT_EQ(crateEars->contacts.size(), 2u);
  EXPECT_EQ(groundEars.contacts.size(), 2u);
}

struct Thrower : Behaviour {
  void contactBegin(const Contact&) override { throw EngineError("missing object: Lid"); }
};

TEST_F(DroppedCrate, AFailingHandlerIsLoggedAndTheOtherSideStillHears) {
  crate->addComponent<Thrower>();
  stepFrames(120);
  EXPECT_TRUE(engine.log().contains("Thrower.contactBegin: missing object: Lid", LogKind::Error));
  EXPECT_EQ(engine.log().count(LogKind::Error), 1u);
  EXPECT_EQ(crateEars->contacts.size(), 1u);
  EXPECT_EQ(groundEars.contacts.size(), 1u);
}

TEST_F(DroppedCrate, TimeScaleZeroStandsStill) {
  stepFrames(5);
  const Vec3 before = crate->transform().position();
  engine.setTimeScale(0.0);
  stepFrames(60);
  EXPECT_EQ(crate->transform().position(), before);
  engine.setTimeScale(1.0);
  stepFrames(5);
  EXPECT_LT(crate->transform().position().y, before.y);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST(PhysicsWorldService, TakesInCollidersMadeBeforeItAndHandsThemOn) {
  Engine engine;
  engine.log().setEcho(false);
  engine.createObject("Rock").addComponent<BoxCollider>();
  engine.createObject("Wheel").transform().setPosition(Vec3(0, 1.5f, 0));
  Wheel& wheel = engine.require("Wheel").addComponent<Wheel>(0.5f, 1.0f);

  auto& first = engine.provide(std::make_unique<PhysicsWorld>(engine));
  EXPECT_EQ(first.colliderCount(), 1u);
  auto& second = engine.provide(std::make_unique<PhysicsWorld>(engine));  // replaces the first
  EXPECT_EQ(second.colliderCount(), 1u);
  EXPECT_TRUE(second.raycast(Vec3(0, 5, 0), -kUp, 10.0f));
  for (int frame = 0; frame < 2; ++frame) engine.step(1.0 / 60.0);  // one physics step
  EXPECT_TRUE(wheel.isGrounded());
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Walkers along +X, each with a ray-only box "Body" and sphere "Head" as children, overlapping
// their neighbours' zones, over the ground. Rays come down from above onto x = 0.
class RayOnlyHerd : public PhysicsTest {
 protected:
  static constexpr int kWalkers = 20;
  static constexpr int kHerdLayer = 6;

  RayOnlyHerd() {
    ground();
    for (int i = 0; i < kWalkers; ++i) {
      GameObject& walker = object("Walker" + std::to_string(i), Vec3(0.3f * i, 0, 0), kHerdLayer);
      GameObject& body = engine.createObject("Body", &walker);
      body.setLayer(kHerdLayer);
      body.addComponent<BoxCollider>(Vec3(1.0f, 1.0f, 2.0f), Vec3(0, 1, 0)).setRayOnly(true);
      GameObject& head = engine.createObject("Head", &walker);
      head.setLayer(kHerdLayer);
      head.addComponent<SphereCollider>(0.3f, Vec3(0, 1.6f, 1.0f)).setRayOnly(true);
      walkers.push_back(&walker);
    }
  }

  // Every walker a little further along +X.
  void walk(float metres) {
    for (GameObject* walker : walkers)
      walker->transform().setPosition(walker->transform().position() + Vec3(metres, 0, 0));
  }

  std::optional<RayHit> downAt(float x, float z, LayerMask mask = kAllLayers) {
    return physics->raycast(Vec3(x, 10, z), -kUp, 20.0f, mask);
  }

  std::vector<GameObject*> walkers;
};

TEST_F(RayOnlyHerd, RaysHitTheZonesWhereTheirAnimalWalkedAtTheNextStep) {
  // Walker 0 alone covers x below -1.2 once the herd walks 1 m back.
  walk(-1.0f);
  EXPECT_EQ(downAt(-1.3f, 0.0f)->object->name(), "Ground");  // moved, not yet stepped
  stepFrames(2);
  const auto body = downAt(-1.3f, 0.0f);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->object->name(), "Body");
  EXPECT_EQ(body->object->parent(), walkers[0]);
  EXPECT_NEAR(body->distance, 8.5f, 1e-3f);
  const auto head = downAt(-1.25f, 1.0f);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->object->name(), "Head");
  EXPECT_NEAR(head->distance, 10.0f - (1.6f + std::sqrt(0.09f - 0.0625f)), 1e-3f);

  walk(-5.0f);                // the herd now spans x -6.5 to -0.8
  physics->syncTransforms();  // at once, without a step
  EXPECT_EQ(downAt(0.5f, 0.0f)->object->name(), "Ground");
  EXPECT_EQ(downAt(-6.3f, 0.0f)->object->parent(), walkers[0]);

  // Layers, nearest-of-all and every hit along the ray see them as any collider.
  EXPECT_EQ(downAt(-6.3f, 0.0f, layerMask({0}))->object->name(), "Ground");
  box("Roof", Vec3(-6.3f, 5, 0), Vec3(1.0f));
  EXPECT_EQ(downAt(-6.3f, 0.0f)->object->name(), "Roof");
  const auto all = physics->raycastAll(Vec3(-6.3f, 10, 0), -kUp, 20.0f);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].object->name(), "Body");
  EXPECT_EQ(all[2].object->name(), "Ground");
}

// Nothing but rays looks at the zones, so they follow their walkers at the first ray after a
// step: a walk between the step and the ray is seen, a walk after that ray waits for a step.
TEST_F(RayOnlyHerd, ZonesTakeTheirPoseAtTheFirstRayAfterAStep) {
  stepFrames(2);
  walk(-1.0f);  // after the step, before any ray
  EXPECT_EQ(downAt(-1.3f, 0.0f)->object->parent(), walkers[0]);
  walk(-5.0f);  // from x -1.5 to 5.2 to x -6.5 to 0.2
  EXPECT_EQ(downAt(-6.3f, 0.0f)->object->name(), "Ground");
  EXPECT_EQ(downAt(1.0f, 0.0f)->object->name(), "Body");
  physics->fixedStep(0.02);
  EXPECT_EQ(downAt(-6.3f, 0.0f)->object->parent(), walkers[0]);
  EXPECT_EQ(downAt(1.0f, 0.0f)->object->name(), "Ground");
}

// A zone stays filed where it was while it moves a little, and is filed again once it leaves
// that room; either way rays land on its surface exactly, never on the room around it.
TEST_F(RayOnlyHerd, RaysLandOnZonesExactlyWhileTheyWalkAndTurn) {
  GameObject& lead = *walkers[0];
  for (int step = 0; step < 60; ++step) {
    SCOPED_TRACE(step);
    walk(-0.05f);                                                         // 3 m in all
    if (step == 30) lead.transform().setRotation(angleAxis(90.0f, kUp));  // body 2 m along X
    physics->fixedStep(0.02);
    const float half = step >= 30 ? 1.0f : 0.5f;
    const float edge = lead.transform().position().x - half;
    EXPECT_EQ(downAt(edge - 0.01f, 0.0f)->object->name(), "Ground");
    const auto body = downAt(edge + 0.01f, 0.0f);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->object->parent(), &lead);
    EXPECT_NEAR(body->distance, 8.5f, 1e-3f);
  }
}

// A walker sent to a non-finite place (a bad computation upstream) is hit nowhere, spoils no
// ray at the rest of the herd, and is hit again once it is back.
TEST_F(RayOnlyHerd, AZoneAtANonFinitePlaceSpoilsNoRay) {
  GameObject& lead = *walkers[0];
  lead.transform().setPosition(Vec3(std::numeric_limits<float>::quiet_NaN()));
  physics->fixedStep(0.02);
  EXPECT_EQ(downAt(-0.4f, 0.0f)->object->name(), "Ground");  // walker 0 alone stood here
  EXPECT_EQ(downAt(3.0f, 0.0f)->object->name(), "Body");
  lead.transform().setPosition(Vec3(-3.0f, 0.0f, 0.0f));
  physics->fixedStep(0.02);
  EXPECT_EQ(downAt(-3.0f, 0.0f)->object->parent(), &lead);
}

TEST_F(RayOnlyHerd, ZonesNeitherPairNorTouchNorWakeAnything) {
  auto& ears = walkers[0]->addComponent<Recorder>();
  // A kinematic trigger over the herd, a crate dropped through it, a crate asleep in its way.
  GameObject& sensor = object("Sensor", Vec3(3, 1, 0));
  sensor.addComponent<BoxCollider>(Vec3(8.0f, 3.0f, 4.0f)).setTrigger(true);
  sensor.addComponent<RigidBody>().setKinematic(true);
  auto& sensorEars = sensor.addComponent<Recorder>();
  GameObject& dropped = object("Dropped", Vec3(2, 4, 0));
  dropped.addComponent<SphereCollider>(0.2f);
  dropped.addComponent<RigidBody>();
  auto& droppedEars = dropped.addComponent<Recorder>();
  GameObject& sleeper = object("Sleeper", Vec3(12, 0.25f, 0));
  sleeper.addComponent<BoxCollider>(Vec3(0.5f));
  RigidBody& sleeping = sleeper.addComponent<RigidBody>();
  stepFrames(180);
  ASSERT_TRUE(sleeping.isSleeping());
  const std::size_t pairsBefore = physics->pairCount();  // the sensor and crates, not the zones

  for (int frame = 0; frame < 120; ++frame) {
    walk(0.05f);  // 6 m: through the sleeper
    stepFrames(1);
    ASSERT_EQ(physics->pairCount(), pairsBefore);
  }
  EXPECT_TRUE(sleeping.isSleeping());
  EXPECT_TRUE(ears.entered.empty());
  EXPECT_TRUE(ears.contacts.empty());
  for (Component* other : sensorEars.entered) EXPECT_NE(other->gameObject().layer(), kHerdLayer);
  ASSERT_EQ(droppedEars.contacts.size(), 1u);  // fell through the zones onto the ground
  EXPECT_EQ(droppedEars.contacts[0].other.get(), &engine.require("Ground"));
}

TEST_F(RayOnlyHerd, TheOldPathTreatsThemAsOrdinaryColliders) {
  GameObject& crate = object("Crate", Vec3(0, 4, 0));
  crate.addComponent<BoxCollider>(Vec3(0.2f));
  crate.addComponent<RigidBody>();
  auto& crateEars = crate.addComponent<Recorder>();
  physics->setRayOnlyApart(false);
  stepFrames(120);
  ASSERT_FALSE(crateEars.contacts.empty());
  EXPECT_EQ(crateEars.contacts[0].other->name(), "Body");  // landed on the zones
  EXPECT_GT(crate.transform().position().y, 1.5f);

  physics->setRayOnlyApart(true);
  stepFrames(120);
  EXPECT_NEAR(crate.transform().position().y, 0.1f, 0.02f);  // fell through onto the ground
  EXPECT_EQ(downAt(0.0f, 0.0f)->object->name(), "Body");
  EXPECT_EQ(physics->colliderCount(), 2u * kWalkers + 2u);
}

TEST_F(PhysicsTest, ARigidBodyMovesItsFirstColliderThatIsNotRayOnly) {
  GameObject& crate = object("Crate", Vec3(0, 2, 0));
  auto& zone = crate.addComponent<SphereCollider>(0.5f);
  auto& solid = crate.addComponent<BoxCollider>();
  auto& body = crate.addComponent<RigidBody>();
  EXPECT_EQ(body.collider(), &zone);
  zone.setRayOnly(true);
  EXPECT_EQ(body.collider(), &solid);
  EXPECT_EQ(solid.attachedRigidBody(), &body);
  EXPECT_EQ(zone.attachedRigidBody(), nullptr);
  zone.setRayOnly(false);
  EXPECT_EQ(body.collider(), &zone);
}

}  // namespace
}  // namespace engine::test

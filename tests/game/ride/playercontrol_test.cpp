#include "game/ride/playercontrol.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/widgets.h"
#include "game/state/saved_keys.h"

namespace {

using engine::Vec3;

// Each twin of the rider with its own shared state.
struct LegacyRider {
  using Control = ::playercontrol;
  using State = ::Constants;
  using Overlays = ::UIManager;
};
struct CurrentRider {
  using Control = ::SniperMode::playercontrol;
  using State = ::SniperMode::Constants;
  using Overlays = ::SniperMode::UIManager;
};

// A ride on flat ground at y = 0: the rider hovers at y = 1 (its body clear of the ground, its
// front wheel's ray reaching it), the riding sounds, the bird source, the flip button, the
// checkpoint text, and the templates of the two result overlays and of the fire effect. The
// rider is kinematic and moved by teleporting; dynamic riders fall onto what lies below.
template <class Twin>
class RiderFixture : public ::testing::Test {
 protected:
  using Control = typename Twin::Control;
  using State = typename Twin::State;

  RiderFixture() {
    engine::resetClassWideState();
    engine.log().setEcho(false);
    prefs = &engine.provide(engine::Prefs::inMemory());
    engine.provide(std::make_unique<engine::AudioMixer>());
    engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
    engine.templates().add("Menus/LevelClearMenu", [](engine::GameObject&) {});
    engine.templates().add("Menus/LevelFailMenu", [](engine::GameObject&) {});
    engine.templates().add(kFire, [](engine::GameObject&) {});
  }
  ~RiderFixture() override { engine::resetClassWideState(); }

  engine::AudioSource& addSound(const char* tag) {
    engine::GameObject& object = engine.createObject(tag);
    object.setTag(tag);
    auto& source = object.addComponent<engine::AudioSource>();
    source.setClip(engine::makeTone(tag, 220.0f, 1.0));
    source.setLoop(true);
    return source;
  }

  engine::GameObject& addBox(const std::string& name, const std::string& tag, Vec3 position,
                             Vec3 size, bool trigger) {
    engine::GameObject& box = engine.createObject(name);
    box.setTag(tag);
    box.transform().setPosition(position);
    box.addComponent<engine::BoxCollider>(size).setTrigger(trigger);
    return box;
  }
  // A flat surface whose top is at y = 0 under x = `x`.
  engine::GameObject& addSurface(const std::string& tag, float x = 0.0f) {
    return addBox(tag + "Surface", tag, {x, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f}, false);
  }
  engine::GameObject& addZone(const std::string& tag, float x) {
    return addBox(tag + "Zone", tag, {x, 1.0f, 20.0f}, {2.0f, 2.0f, 2.0f}, true);
  }

  Control& addRider(bool dynamic = false, Vec3 at = {0.0f, 1.0f, 0.0f}) {
    tyre = &addSound("cycletyre");
    neutral = &addSound("cycleneutral");
    birds = &engine.createObject("Birds").addComponent<engine::AudioSource>();
    flipButton = &engine.createObject("FlipButton");
    flipButton->setActive(false);
    auto& text = engine.createObject("CheckpointText").addComponent<engine::Text>();

    rider = &engine.createObject("Rider");
    rider->setTag("Player");
    rider->transform().setPosition(at);
    rider->addComponent<engine::BoxCollider>(Vec3(1.0f, 1.0f, 1.0f));
    rider->addComponent<engine::RigidBody>(80.0f).setKinematic(!dynamic);
    auto& control = rider->addComponent<Control>();
    engine::GameObject& wheel = engine.createObject("FrontWheel", rider);
    wheel.transform().localPosition = {0.0f, -0.5f, 0.0f};
    control.fl = &wheel.addComponent<engine::Wheel>(0.35f, 0.3f);
    control.firePrefacb = kFire;
    control.birdssounds = {engine::makeTone("a", 900.0f, 0.2), engine::makeTone("b", 1000.0f, 0.2),
                           engine::makeTone("c", 1100.0f, 0.2)};
    control.audio = birds;
    control.flipbutton = flipButton;
    control.checkpointtext = &text;
    return control;
  }

  // Ride mode 2's level copy: `count` checkpoints (triggers at x = 10, 20, ...) as its first
  // children, then a piece of scenery.
  engine::GameObject& addCheckpointLevel(int count) {
    prefs->setInt(game::keys::kMode, 2);
    engine::GameObject& level = engine.createObject("Level01(Clone)");
    for (int k = 0; k < count; ++k) {
      engine::GameObject& checkpoint =
          engine.createObject("Checkpoint" + std::to_string(k), &level);
      checkpoint.setTag("checkpoint");
      checkpoint.transform().setPosition({10.0f * static_cast<float>(k + 1), 1.0f, 20.0f});
      checkpoint.addComponent<engine::BoxCollider>(Vec3(2.0f)).setTrigger(true);
    }
    engine.createObject("Scenery", &level);
    return level;
  }

  void moveRiderTo(float x) { rider->transform().setPosition({x, 1.0f, 20.0f}); }
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  int countNamed(const std::string& name) const {
    int count = 0;
    engine.forEachObject([&](engine::GameObject& object) { count += object.name() == name; });
    return count;
  }
  int clearOverlays() const { return countNamed("LevelClearMenu(Clone)"); }
  int failOverlays() const { return countNamed("LevelFailMenu(Clone)"); }
  std::size_t errors() { return engine.log().count(engine::LogKind::Error); }

  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr const char* kFire = "Effects/fire";

  engine::Engine engine;
  engine::Prefs* prefs = nullptr;
  engine::GameObject* rider = nullptr;
  engine::AudioSource* tyre = nullptr;
  engine::AudioSource* neutral = nullptr;
  engine::AudioSource* birds = nullptr;
  engine::GameObject* flipButton = nullptr;
};

using RiderTest = RiderFixture<LegacyRider>;

// --- Level outcome ---------------------------------------------------------------------------

TEST_F(RiderTest, ModeOneClearsAtTheParkingOneSecondLater) {
  prefs->setInt(game::keys::kMode, 1);
  Control& control = addRider();
  addZone("parking", 50.0f);
  stepFrames(2);
  EXPECT_EQ(control.totalcheckpoint, 0);

  moveRiderTo(50.0f);
  stepFrames(50);  // 0.83 s
  EXPECT_EQ(clearOverlays(), 0);
  stepFrames(20);
  EXPECT_EQ(clearOverlays(), 1);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 0.0);
  EXPECT_EQ(errors(), 0u);
}

// The rider as the bike templates build it: a body and, around it, a wider trigger volume, so
// both meet every zone. Each zone still opens its overlay once (one reward paid).
struct OutcomeZoneCase {
  const char* zone;
  int clears;
  int fails;
};

void PrintTo(const OutcomeZoneCase& c, std::ostream* out) { *out << c.zone; }

class OutcomeZoneTest : public RiderFixture<LegacyRider>,
                        public ::testing::WithParamInterface<OutcomeZoneCase> {};

TEST_P(OutcomeZoneTest, ARiderWithItsOwnTriggerVolumeOpensTheOutcomeOnce) {
  const OutcomeZoneCase& c = GetParam();
  prefs->setInt(game::keys::kMode, 1);
  addRider();
  rider->addComponent<engine::BoxCollider>(Vec3(1.4f)).setTrigger(true);
  addZone(c.zone, 50.0f);
  stepFrames(2);
  moveRiderTo(50.0f);
  stepFrames(200);
  EXPECT_EQ(clearOverlays(), c.clears);
  EXPECT_EQ(failOverlays(), c.fails);
}

INSTANTIATE_TEST_SUITE_P(Rider, OutcomeZoneTest,
                         ::testing::Values(OutcomeZoneCase{"parking", 1, 0},
                                           OutcomeZoneCase{"hurdle", 0, 1}));

template <class Twin>
using CheckpointTest = RiderFixture<Twin>;
using RiderTwins = ::testing::Types<LegacyRider, CurrentRider>;
TYPED_TEST_SUITE(CheckpointTest, RiderTwins);

// Four checkpoints: after the first the parking compares 1 with 3 remaining, after the second
// 2 with 2, and clears.
TYPED_TEST(CheckpointTest, ParkingClearsOnceThePassedCountReachesTheRemainingOne) {
  using Shared = typename TypeParam::State;
  engine::GameObject& level = this->addCheckpointLevel(4);
  this->engine.createObject("Item0").setTag("item");
  this->engine.createObject("Item1").setTag("item");
  Shared::checkpointcounter = 7;  // left over from an earlier ride
  auto& control = this->addRider(false, {0.0f, 1.0f, 20.0f});
  this->addZone("parking", 100.0f);
  this->stepFrames(2);

  EXPECT_EQ(Shared::checkpointcounter, 0);
  EXPECT_EQ(control.totalcheckpoint, 4);
  ASSERT_EQ(control.checkpoints.size(), 4u);
  EXPECT_EQ(control.level.get(), &level);
  EXPECT_TRUE(control.checkpoints[0]->activeSelf());
  for (std::size_t k = 1; k < 4; ++k) EXPECT_FALSE(control.checkpoints[k]->activeSelf()) << k;

  this->moveRiderTo(10.0f);
  this->stepFrames(3);
  EXPECT_EQ(Shared::checkpointcounter, 1);
  EXPECT_EQ(control.totalcheckpoint, 3);
  EXPECT_EQ(control.checkpointtext->text, "3");
  EXPECT_FALSE(control.checkpoints[0]);  // destroyed
  EXPECT_TRUE(control.checkpoints[1]->activeSelf());
  EXPECT_EQ(this->countNamed("Item0") + this->countNamed("Item1"), 1);

  this->moveRiderTo(100.0f);
  this->stepFrames(90);
  EXPECT_EQ(this->clearOverlays(), 0);

  this->moveRiderTo(20.0f);
  this->stepFrames(3);
  EXPECT_EQ(Shared::checkpointcounter, 2);
  EXPECT_EQ(control.totalcheckpoint, 2);
  this->moveRiderTo(100.0f);
  this->stepFrames(70);
  EXPECT_EQ(this->clearOverlays(), 1);
  EXPECT_EQ(this->errors(), 0u);
}

TEST_F(RiderTest, ACheckpointWithinASecondOfTheLastIsNeitherCountedNorRemoved) {
  addCheckpointLevel(2);
  Control& control = addRider(false, {0.0f, 1.0f, 20.0f});
  stepFrames(2);
  moveRiderTo(10.0f);
  stepFrames(3);
  ASSERT_EQ(Constants::checkpointcounter, 1);

  moveRiderTo(20.0f);
  stepFrames(20);  // well within the second
  EXPECT_EQ(Constants::checkpointcounter, 1);
  EXPECT_TRUE(control.checkpoints[1]);

  moveRiderTo(0.0f);
  stepFrames(60);
  moveRiderTo(20.0f);
  stepFrames(3);
  EXPECT_EQ(Constants::checkpointcounter, 2);
  EXPECT_EQ(control.checkpointtext->text, "0");  // the last one shows no further checkpoint
  EXPECT_EQ(errors(), 0u);
}

TEST_F(RiderTest, ModeTwoWithoutItsLevelObjectEndsTheSetUpWithAnError) {
  prefs->setInt(game::keys::kMode, 2);
  Control& control = addRider();
  stepFrames(1);
  EXPECT_TRUE(engine.log().contains("Level01(Clone)", engine::LogKind::Error));
  EXPECT_FALSE(control.cycletyre);  // the rest of the set-up did not run
}

// --- Obstacles ------------------------------------------------------------------------------

struct HurdleCase {
  const char* name;
  bool dynamicRider;
  bool asTrigger;  // a "hurdle" trigger zone rather than a solid obstacle below
  bool wheelOnly;  // the obstacle is reached by the front wheel's ray alone
  bool fails;
};

void PrintTo(const HurdleCase& c, std::ostream* out) { *out << c.name; }

class HurdleTest : public RiderFixture<LegacyRider>,
                   public ::testing::WithParamInterface<HurdleCase> {};

TEST_P(HurdleTest, OnlyTheRidersBodyOrTriggerFailsTheLevelHalfAGameSecondLater) {
  const HurdleCase& c = GetParam();
  prefs->setInt(game::keys::kMode, 1);
  engine::GameObject* obstacle = nullptr;
  if (c.asTrigger) {
    addZone("hurdle", 30.0f);
    addRider();
    stepFrames(2);
    moveRiderTo(30.0f);
  } else {
    obstacle = &addSurface("hurdle");
    // The wheel-only rider hovers; the other one is dropped a hair above the obstacle.
    addRider(c.dynamicRider, {0.0f, c.wheelOnly ? 1.0f : 0.52f, 0.0f});
  }
  stepFrames(60);  // 1 s real: 0.3 s of game time once slowed
  EXPECT_TRUE(Constants::hurdle);
  EXPECT_EQ(failOverlays(), 0);
  EXPECT_DOUBLE_EQ(engine.timeScale(), c.fails ? 0.3 : 1.0);

  stepFrames(80);
  EXPECT_EQ(failOverlays(), c.fails ? 1 : 0);
  EXPECT_DOUBLE_EQ(engine.timeScale(), c.fails ? 0.0 : 1.0);
  if (obstacle && c.fails) {
    EXPECT_FALSE(obstacle->getComponent<engine::BoxCollider>()->enabled());
  }
  EXPECT_EQ(errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rider, HurdleTest,
    ::testing::Values(HurdleCase{"wheels on a hurdle surface", false, false, true, false},
                      HurdleCase{"body touches an obstacle", true, false, false, true},
                      HurdleCase{"enters a hurdle trigger", false, true, false, true}));

TEST_F(RiderTest, ABombUnderTheWheelFailsTheRideOnce) {
  prefs->setInt(game::keys::kMode, 1);
  addSurface("bomb");
  addRider();
  stepFrames(2);
  EXPECT_TRUE(Constants::hurdle);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 0.3);

  stepFrames(260);  // 1 game s at 0.3 and more, the wheel resting on the bomb throughout
  EXPECT_EQ(failOverlays(), 1);
  EXPECT_EQ(countNamed("fire(Clone)"), 1);
  int bombLines = 0;
  for (const engine::LogLine& line : engine.log().lines()) bombLines += line.text == "bomb";
  EXPECT_EQ(bombLines, 1);
  EXPECT_EQ(errors(), 0u);
}

// --- Tiles ----------------------------------------------------------------------------------

struct TileCase {
  const char* name;
  bool byWheel;  // the front wheel rests on it; otherwise the rider's body drops onto it
  bool colliderStays;
};

void PrintTo(const TileCase& c, std::ostream* out) { *out << c.name; }

class TileTest : public RiderFixture<LegacyRider>,
                 public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileTest, ATouchedTileFalls) {
  const TileCase& c = GetParam();
  prefs->setInt(game::keys::kMode, 1);
  engine::GameObject& tile = addSurface("tile");
  auto& tileBody = tile.addComponent<engine::RigidBody>(5.0f);
  tileBody.setKinematic(true);
  Control& control = addRider(!c.byWheel, {0.0f, c.byWheel ? 1.0f : 0.52f, 0.0f});
  if (!c.byWheel) control.fl->layerMask = 0;  // only the body meets the tile

  stepFrames(30);
  EXPECT_EQ(tileBody.isKinematic(), c.byWheel);  // the wheel drops it a second later
  stepFrames(40);
  EXPECT_FALSE(tileBody.isKinematic());
  EXPECT_EQ(tile.getComponent<engine::BoxCollider>()->enabled(), c.colliderStays);
  EXPECT_EQ(errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rider, TileTest,
                         ::testing::Values(TileCase{"under the front wheel", true, false},
                                           TileCase{"touched by the body", false, true}));

// --- Sounds and zones -----------------------------------------------------------------------

TEST_F(RiderTest, RidingSoundsFollowTheBikesSpeedAndThrottle) {
  struct Step {
    float bikespeed;
    bool accel;
    bool tyrePlays;
    bool neutralPlays;
  };
  // In order: each row starts from the sounds the row before left.
  const Step steps[] = {
      {1.99f, true, false, false}, {2.0f, true, true, false},  {2.0f, false, false, true},
      {7.5f, true, true, false},   {1.0f, true, false, false},
  };
  addRider();
  stepFrames(1);
  for (const Step& s : steps) {
    Constants::bikespeed = s.bikespeed;
    Constants::accel = s.accel;
    stepFrames(2);
    EXPECT_EQ(tyre->isPlaying(), s.tyrePlays) << s.bikespeed << " " << s.accel;
    EXPECT_EQ(neutral->isPlaying(), s.neutralPlays) << s.bikespeed << " " << s.accel;
  }
}

TEST_F(RiderTest, ABirdZonePlaysACallAndLeavesTheSourceAtAFifthVolume) {
  addZone("bird", 30.0f);
  addRider();
  stepFrames(2);
  moveRiderTo(30.0f);
  stepFrames(3);
  EXPECT_EQ(birds->oneShotCount(), 1u);
  EXPECT_FLOAT_EQ(birds->volume(), 0.2f);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(RiderTest, ABirdZoneWithTooFewCallsEndsTheHandlerWithAnError) {
  addZone("bird", 30.0f);
  Control& control = addRider();
  control.birdssounds.pop_back();
  stepFrames(2);
  moveRiderTo(30.0f);
  stepFrames(3);
  EXPECT_EQ(birds->oneShotCount(), 0u);
  EXPECT_TRUE(engine.log().contains("birdssounds", engine::LogKind::Error));
}

TEST_F(RiderTest, AFlipZoneShowsTheFlipButtonForTwoSeconds) {
  addZone("fliptrigger", 30.0f);
  addRider();
  stepFrames(2);
  Constants::wheeling = true;
  moveRiderTo(30.0f);
  stepFrames(3);
  EXPECT_TRUE(flipButton->activeSelf());
  stepFrames(120);
  EXPECT_FALSE(flipButton->activeSelf());
  EXPECT_FALSE(Constants::wheeling);
}

}  // namespace

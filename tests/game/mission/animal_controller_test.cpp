/*
 * Runs animals in a live mission scene and checks how they move, take alarm, attack and die. A
 * typical test places an animal, triggers it with RunOnFire() or OnDeath(), steps a known time and
 * reads the outcome from the agent, the clips, the spline follower or the mission's counters. Many
 * checks come in pairs just before and just after a deadline, so the step lengths depend on each
 * other. Settings that the mission reads at its start must be in place before startMission().
 */
#include "game/mission/animal_controller.h"

#include "mission_scene_fixture.h"

namespace game::mission::testing {
namespace {

constexpr engine::Vec3 kNearPlayer{-10.0f, 0.0f, 10.0f};     // ~14 m from the player
constexpr engine::Vec3 kFarFromPlayer{-10.0f, 0.0f, 45.0f};  // beyond the proximity alarm

// The lion's animation checks read an engine::StateAnimator instead of this player.
engine::ClipPlayer& clipsOf(AnimalController& animal) {
  return animal.gameObject().requireComponent<engine::ClipPlayer>();
}
engine::NavAgent& agentOf(AnimalController& animal) {
  return animal.gameObject().requireComponent<engine::NavAgent>();
}

class AnimalControllerTest : public MissionSceneTest {
 protected:
  void SetUp() override {
    startMission();
    stepFrames(1);
  }

  // Steps until `done` holds, at most `seconds`; the frames it took, or -1.
  template <class F>
  int framesUntil(F done, double seconds) {
    // The cast drops a fraction of a frame, so the search can end slightly before `seconds`.
    const int most = static_cast<int>(seconds / kFrame);
    // A frame is stepped before the first check, so the result is at least 1 even if `done` held
    // from the start. Callers can therefore treat anything above 0 as success.
    for (int frame = 1; frame <= most; ++frame) {
      stepFrames(1);
      if (done()) return frame;
    }
    return -1;
  }
};

// --- Movement animation -------------------------------------------------------------------------

struct SpeedCase {
  const char* path;
  float speed;
  const char* clip;
  float clipSpeed;
};

class MovementAnimationTest : public AnimalControllerTest,
                              public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MovementAnimationTest, WalkOrRunBySpeed) {
  const SpeedCase& c = GetParam();
  AnimalController& animal = placeAnimal(c.path, kFarFromPlayer);
  // A flying animal takes its speed from the spline follower and a walking one from its nav agent,
  // so the case's speed has to be set on the matching component before startFromPoint() picks the
  // clip.
  if (animal.IsFlying) {
    animal.splineFollower->speed = c.speed;
  } else {
    agentOf(animal).speed = c.speed;
  }
  animal.startFromPoint();
  EXPECT_EQ(clipsOf(animal).currentClip(), c.clip);
  EXPECT_FLOAT_EQ(clipsOf(animal).clipSpeed(c.clip), c.clipSpeed);
}

// The rows are pairs around each switch from walking to running: the stag still walks at 2.0 and
// runs at 2.1, the eagle still walks at 1.5 and runs at 1.6. Running also changes the clip's
// playback speed, to 0.9 and 0.8.
INSTANTIATE_TEST_SUITE_P(Speeds, MovementAnimationTest,
                         ::testing::Values(SpeedCase{kStag, 2.1f, "Run", 0.9f},
                                           SpeedCase{kStag, 2.0f, "Walk", 1.0f},
                                           SpeedCase{kEagle, 1.6f, "Run", 0.8f},
                                           SpeedCase{kEagle, 1.5f, "Walk", 1.0f}));

TEST_F(AnimalControllerTest, LionRunsOnItsStateAnimator) {
  AnimalController& lion = placeAnimal(kLion, kFarFromPlayer);
  agentOf(lion).speed = 3.5f;
  lion.startFromPoint();
  EXPECT_EQ(lion.gameObject().requireComponent<engine::StateAnimator>().currentStateName(), "Run");
}

// --- Alarm --------------------------------------------------------------------------------------

struct FleeCase {
  const char* name;
  GamePlayMode legacyMode;
  bool flees;  // turns away, restarts its route and calms down after 4 s
};

class FleeTest : public AnimalControllerTest, public ::testing::WithParamInterface<FleeCase> {};

TEST_P(FleeTest, AShotAlarmsOneSecondLater) {
  const FleeCase& c = GetParam();
  Constants::CurrentSelectedMode = c.legacyMode;
  player->transform().setPosition(engine::Vec3(0.0f, 0.0f, -40.0f));  // out of proximity range
  AnimalController& stag = placeAnimal(kStag, kNearPlayer);
  auto& petrol = stag.gameObject().requireComponent<Petrol>();
  // Any start other than 0 makes a restart of the route visible; in Story the value must survive
  // the alarm.
  petrol.destPoint = 2;
  stepSeconds(1.5);  // the player is known

  stag.RunOnFire();
  // A speed of 3.5 marks the moment of alarm. The bounds below allow one frame either side of 60.
  const int frames = framesUntil([&] { return agentOf(stag).speed == 3.5f; }, 2.0);
  EXPECT_GE(frames, 59);
  EXPECT_LE(frames, 61) << "one second after the shot";
  EXPECT_EQ(clipsOf(stag).currentClip(), "Run");
  EXPECT_FLOAT_EQ(clipsOf(stag).clipSpeed("Run"), 0.9f);
  EXPECT_TRUE(petrol.enabled()) << "prey keeps its patrol walker";
  const engine::Vec3 away =
      glm::normalize(stag.transform().position() - player->transform().position());
  // The dot product of two unit vectors is 1 when the stag faces directly away from the player;
  // 0.99 leaves room for about 8 degrees.
  const float facingAway = glm::dot(stag.transform().forward(), away);
  if (c.flees) {
    EXPECT_EQ(petrol.destPoint, 0) << "the route restarts at its first point";
    EXPECT_GT(facingAway, 0.99f);
  } else {
    EXPECT_EQ(petrol.destPoint, 2);
  }

  // The clock runs from the alarm, not from the shot, so 4.1 s is just past the 4 s calm-down. A
  // fleeing stag is then back at 2.0, a speed at which it walks; in Story it keeps running at 3.5.
  stepSeconds(4.1);
  EXPECT_FLOAT_EQ(agentOf(stag).speed, c.flees ? 2.0f : 3.5f);
  EXPECT_EQ(clipsOf(stag).currentClip(), c.flees ? "Walk" : "Run");
}

// The last argument supplies the suffix of each test's name, so the names in the rows must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(LegacyModes, FleeTest,
                         ::testing::Values(FleeCase{"Story", GamePlayMode::Story, false},
                                           FleeCase{"Endless", GamePlayMode::Endless, true}),
                         [](const ::testing::TestParamInfo<FleeCase>& test) {
                           return std::string(test.param.name);
                         });

TEST_F(AnimalControllerTest, ProximityAlarmOutsideStoryOnlyAndRearmsAfterFourSeconds) {
  AnimalController& stag = placeAnimal(kStag, kNearPlayer);
  // The stag stands well within 40 units for all of this time, so distance alone is shown not to
  // alarm it in Story.
  stepSeconds(3.0);
  EXPECT_FLOAT_EQ(agentOf(stag).speed, 1.5f) << "the legacy mode is Story: no proximity alarm";
  EXPECT_TRUE(stag.DelayCheck);

  Constants::CurrentSelectedMode = GamePlayMode::Zombie;
  stepFrames(1);
  EXPECT_FALSE(stag.DelayCheck) << "the player is within 40 units";
  Constants::CurrentSelectedMode = GamePlayMode::Story;  // so that it does not fire again
  stepSeconds(1.05);
  EXPECT_FLOAT_EQ(agentOf(stag).speed, 3.5f) << "alarmed like a shot";
  // This reaches 1.05 + 2.8 = 3.85 s after the alarm fired, still inside the 4 s; the next 0.2 s
  // passes the limit at 4.05 s.
  stepSeconds(2.8);
  EXPECT_FALSE(stag.DelayCheck);
  stepSeconds(0.2);
  EXPECT_TRUE(stag.DelayCheck) << "set again 4 s after it fired";
}

TEST_F(AnimalControllerTest, RestingBirdTakesOffAlongItsOwnPathAndSettles) {
  AnimalController& bird = placeAnimal(kEagle, engine::Vec3(0.0f, 1.0f, 20.0f));
  // The take-off path is a child of the bird itself, unlike the mission's shared flightPath used
  // in the next test.
  auto& takeOff =
      engine.createObject("TakeOff", &bird.gameObject()).addComponent<kit::SplinePath>();
  takeOff.points = {{0.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 10.0f}};
  kit::SplineFollower& follower = *bird.splineFollower;

  bird.RunOnFire();
  // 58 frames stop just short of the one-second reaction delay and three more pass it, so the path
  // must appear between the two checks.
  stepFrames(58);
  EXPECT_FALSE(follower.hasPath());
  stepFrames(3);
  EXPECT_EQ(follower.path(), &takeOff);
  // The flag is true on a take-off, while the next test expects it to be false for a bird on the
  // mission's flight path.
  EXPECT_TRUE(follower.IsSpawned);
  stepFrames(1);
  EXPECT_EQ(clipsOf(bird).currentClip(), "Run");

  ASSERT_GT(framesUntil([&] { return !follower.hasPath(); }, 5.0), 0) << "the take-off ends";
  EXPECT_EQ(clipsOf(bird).currentClip(), "Idle1");
  EXPECT_EQ(DragonCounter::Missedanimals, 0) << "a take-off is no escape";
  EXPECT_EQ(score(), 0);

  // The first take-off has cleared the follower's path, so the bird counts as resting again and a
  // second shot can start it.
  bird.RunOnFire();
  stepSeconds(1.1);
  EXPECT_EQ(follower.path(), &takeOff) << "the next alarm starts a new take-off";
}

TEST_F(AnimalControllerTest, LoaderBirdIgnoresShotsAndEscapesAtItsPathsEnd) {
  // SetUp() has already started a mission without the eagle, so the selection and the limit of one
  // active animal are changed first and the mission is started again.
  SniperMode::Constants::SelectedAnimals->push_back({Animals::EAGLE, 1});
  usual.activeAtOnce = 1;
  startMission();  // again, with the eagle in the opening
  stepFrames(1);
  ASSERT_EQ(countOf(Animals::EAGLE), 1);
  AnimalController& eagle = *firstOf(Animals::EAGLE);
  eagle.RunOnFire();
  stepSeconds(1.5);
  EXPECT_EQ(eagle.splineFollower->path(), flightPath) << "no take-off for a bird on a path";
  EXPECT_FALSE(eagle.splineFollower->IsSpawned);

  // The reference reads as false once the object is destroyed, so it can be checked after the
  // removal, when `eagle` itself would dangle.
  engine::Ref<engine::GameObject> escaped(eagle.gameObject());
  ASSERT_GT(framesUntil([] { return DragonCounter::Missedanimals == 1; }, 15.0), 0);
  EXPECT_EQ(score(), 3);
  // Two are counted because the escaped eagle stays in the scene for 2 s beside its replacement.
  EXPECT_EQ(countOf(Animals::EAGLE), 2) << "the replacement is in";
  stepSeconds(1.9);
  EXPECT_TRUE(escaped);
  stepSeconds(0.2);
  EXPECT_FALSE(escaped) << "removed 2 s after its escape";
}

// --- Charge and attack --------------------------------------------------------------------------

struct AttackCase {
  const char* path;
  double failAfter;  // twice the attack: the state's length, or the clip's length at speed 1
  bool killedDuringAttack;
};

class AttackTest : public AnimalControllerTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(AttackTest, ACompletedAttackFailsTheMissionUnlessThePredatorDied) {
  const AttackCase& c = GetParam();
  AnimalController& predator = placeAnimal(c.path, kNearPlayer);
  auto& agent = agentOf(predator);
  predator.RunOnFire();
  stepSeconds(1.05);
  // A charging predator gives up its patrol walker, whereas alarmed prey keeps it.
  EXPECT_FALSE(predator.gameObject().requireComponent<Petrol>().enabled());
  EXPECT_FLOAT_EQ(agent.speed, 3.5f);
  EXPECT_LT(glm::distance(agent.destination(), player->transform().position()), 0.3f);

  // The drop to 0.7 marks the start of the attack, and the wait for the failure is measured from
  // that frame.
  auto attacking = [&] { return agent.speed == 0.7f; };
  ASSERT_GT(framesUntil(attacking, 6.0), 0);
  EXPECT_LT(agent.remainingDistance(), 7.0f);
  if (predator.AnimalType == Animals::LION) {
    EXPECT_EQ(predator.gameObject().requireComponent<engine::StateAnimator>().currentStateName(),
              "Attack");
  } else {
    EXPECT_EQ(clipsOf(predator).currentClip(), "Attack");
    // Half speed makes the clip last twice its length, which is where the factor 2 in the tiger's
    // failAfter comes from.
    EXPECT_FLOAT_EQ(clipsOf(predator).clipSpeed("Attack"), 0.5f);
  }

  // The failure comes after twice the attack's length.
  stepSeconds(c.failAfter - 0.1);
  EXPECT_EQ(opened(kFailMenu), 0);
  // The kill comes 0.1 s before the failure is due, and the next step ends 0.1 s after it. The
  // attack is already under way, so its end has to notice that the predator is dead.
  if (c.killedDuringAttack) predator.OnDeath();
  stepSeconds(0.2);
  EXPECT_EQ(opened(kFailMenu), c.killedDuringAttack ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Predators, AttackTest,
                         ::testing::Values(AttackCase{kLion, 2 * kLionAttack, false},
                                           AttackCase{kLion, 2 * kLionAttack, true},
                                           AttackCase{kTiger, 2 * kTigerAttack, false},
                                           AttackCase{kTiger, 2 * kTigerAttack, true}));

// The player stands where no path leads (high above the surface): the charge finds no path, and
// the predator must not attack from where it stands.
TEST_F(AnimalControllerTest, ChargeWithoutAPathDoesNotAttackFromAfar) {
  player->transform().setPosition({0.0f, 60.0f, 0.0f});
  AnimalController& lion = placeAnimal(kLion, kNearPlayer);
  auto& agent = agentOf(lion);
  lion.RunOnFire();
  // The reaction takes about one second, which leaves some 3 s in which an attack, recognised by
  // the speed 0.7, would show.
  stepSeconds(4.0);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_NE(agent.speed, 0.7f);
  EXPECT_EQ(opened(kFailMenu), 0);
}

// --- Death --------------------------------------------------------------------------------------

struct DeathCase {
  const char* path;
  double deathClip;
  // True when the death clip is shorter than the 4 s before removal, since its end is then reached
  // while the animal still exists.
  bool tallied;
};

class DeathTest : public AnimalControllerTest, public ::testing::WithParamInterface<DeathCase> {
 protected:
  void SetUp() override {}  // the scene starts with the case's death clip
};

TEST_P(DeathTest, ReportsReplacesAndTalliesWhenTheDeathAnimationEnds) {
  const DeathCase& c = GetParam();
  deathClip = c.deathClip;
  // This is the SniperMode setting; the alarm tests set the separate
  // Constants::CurrentSelectedMode.
  SniperMode::Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Story;
  SniperMode::Constants::SelectedAnimals->push_back({Animals::STAG, 1});
  startMission();
  stepFrames(1);
  AnimalController& animal = placeAnimal(c.path, engine::Vec3(0.0f, 0.0f, 12.0f));
  stepFrames(1);
  engine::Ref<engine::GameObject> object(animal.gameObject());
  const Animals species = animal.AnimalType;  // the animal is gone by the end

  animal.OnDeath();
  EXPECT_EQ(distanceText->text, "24 M");
  EXPECT_EQ(speciesText->text, toString(species));
  EXPECT_TRUE(animal.IsDead);
  EXPECT_FALSE(animal.outline->enabled());
  EXPECT_FALSE(agentOf(animal).enabled());
  EXPECT_EQ(score(), 3);
  // A dead stag still counts until it is removed, so it makes two with its replacement; after a
  // lion's death the replacement is the only stag.
  EXPECT_EQ(countOf(Animals::STAG), species == Animals::STAG ? 2 : 1)
      << "the replacement comes at once";

  stepSeconds(c.deathClip - 0.1);
  EXPECT_EQ(totalKilled->text, "0");
  // Tallied cases end 4.5 s after death. The others get 2 s more and end at 6.5 s, past the end of
  // their clips, to show that no late tally arrives. With the 5.0 s clip, 4.9 s have passed
  // already and this step adds 1.6 s.
  stepSeconds(4.5 - (c.deathClip - 0.1) + (c.tallied ? 0.0 : 2.0));
  EXPECT_FALSE(object) << "removed 4 s after death";
  EXPECT_EQ(totalKilled->text, c.tallied ? "1" : "0");
  // The goal is one stag, so a tallied lion raises the total without clearing the mission.
  const bool cleared = c.tallied && species == Animals::STAG;
  EXPECT_EQ(opened(kClearMenu), cleared ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(DeathClips, DeathTest,
                         ::testing::Values(DeathCase{kStag, 2.0, true},
                                           DeathCase{kStag, 5.0, false},
                                           DeathCase{kLion, 3.0, true},
                                           DeathCase{kLion, 4.5, false}));

struct LateReactionCase {
  const char* name;
  const char* path;
  GamePlayMode legacyMode;
  double killAfter;   // seconds after the shot: after the alarm, before the late reaction
  double checkAfter;  // after the late reaction, before the removal
};

class LateReactionTest : public AnimalControllerTest,
                         public ::testing::WithParamInterface<LateReactionCase> {};

// Reactions scheduled before the death (the charge's attack, the flight's slow-down) must not
// replace the death animation.
TEST_P(LateReactionTest, DeadAnimalKeepsItsDeathAnimation) {
  const LateReactionCase& c = GetParam();
  Constants::CurrentSelectedMode = c.legacyMode;
  AnimalController& animal = placeAnimal(c.path, engine::Vec3(0.0f, 0.0f, 4.0f));
  animal.RunOnFire();
  stepSeconds(c.killAfter);
  animal.OnDeath();
  // checkAfter counts from the shot, so the time before the kill is subtracted: 1.95 s remain for
  // the charge and 2.5 s for the flight. Both stay below the 4 s after which a dead animal is
  // removed, so `animal` is still valid in the checks below.
  stepSeconds(c.checkAfter - c.killAfter);
  EXPECT_EQ(clipsOf(animal).currentClip(), "Death");
  EXPECT_EQ(opened(kFailMenu), 0);
}

// In the flight case the alarm comes at 1 s and the slow-down is due 4 s later, at 5 s. The kill
// at 3.0 s falls between them, and the check at 5.5 s comes after both.
INSTANTIATE_TEST_SUITE_P(
    Reactions, LateReactionTest,
    ::testing::Values(LateReactionCase{"charge", kTiger, GamePlayMode::Story, 1.05, 3.0},
                      LateReactionCase{"flight", kStag, GamePlayMode::Endless, 3.0, 5.5}),
    [](const ::testing::TestParamInfo<LateReactionCase>& test) {
      return std::string(test.param.name);
    });

}  // namespace
}  // namespace game::mission::testing

/*
 * Exercises mission sound at two levels. The first four tests call the pure rules for ground,
 * impacts, echoes and ambience directly, with no engine. The others run components on a mixer
 * whose silent backend keeps a record of the voices: they build an object, give the component its
 * clips and AudioSource, step frames, then ask the backend which clips started and how many.
 * Timing therefore comes from the number of frames stepped, and the emitters' positions tell where
 * a sound was placed.
 */
#include "game/mission/world_sounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "game/mission/animal_controller.h"
#include "kits/weapons/bullet.h"

namespace game::mission {
namespace {

TEST(GroundUnderfootTest, WaterThenSnowThenSandThenDrynessPickTheStep) {
  engine::GroundPalette lush;
  lush.sandLine = -2.0f;
  lush.snowLine = 30.0f;
  engine::GroundPalette dry = lush;
  // Enough dryness to turn the 5 m rows, which lie between the sand line at -2 and the snow line
  // at 30, from Grass to Dirt.
  dry.dryness = 0.65f;
  engine::GroundPalette white = lush;
  white.snowCover = 1.0f;
  // The rows that mix conditions fix the order of precedence. At -3 m the dry shore is below the
  // sand line, so sand beats dryness; full snow cover beats that sand; and water beats both.
  // Moving a check in groundUnderfoot changes one of these rows.
  const struct {
    const char* what;
    engine::GroundPalette palette;
    float height;
    bool inWater;
    Ground expected;
  } cases[] = {
      {"meadow", lush, 5.0f, false, Ground::Grass},
      {"dry flats", dry, 5.0f, false, Ground::Dirt},
      {"shore", lush, -3.0f, false, Ground::Sand},
      {"dry shore", dry, -3.0f, false, Ground::Sand},
      {"above the snow line", lush, 31.0f, false, Ground::Snow},
      {"snow-covered scene", white, 5.0f, false, Ground::Snow},
      {"shore under snow", white, -3.0f, false, Ground::Snow},
      {"pond", lush, -3.0f, true, Ground::Water},
      {"pond in a snowy scene", white, -3.0f, true, Ground::Water},
  };
  for (const auto& c : cases)
    EXPECT_EQ(groundUnderfoot(c.palette, c.height, c.inWater), c.expected) << c.what;
  EXPECT_EQ(footstepSound(Ground::Snow), "step_snow");
  EXPECT_EQ(footstepSound(Ground::Water), "step_water");
}

TEST(ImpactOnTest, DamageFirstThenTerrainThenTheObstacleByName) {
  // Fields a row leaves out keep their defaults. A creature's part is flesh by its damage flag,
  // whatever it is called, while wood and rock are told by name alone. A name with no material of
  // its own, such as Crate, falls back to Ground.
  const struct {
    Struck struck;
    Impact expected;
  } cases[] = {
      {{.takesDamage = true, .name = "Body"}, Impact::Flesh},
      {{.takesDamage = true, .name = "Head"}, Impact::Flesh},
      {{.terrain = true, .name = "Terrain"}, Impact::Ground},
      {{.name = "Tree"}, Impact::Wood},
      {{.name = "Reed"}, Impact::Wood},
      {{.name = "Rock"}, Impact::Rock},
      {{.name = "Crate"}, Impact::Ground},
  };
  for (const auto& c : cases) EXPECT_EQ(impactOn(c.struck), c.expected) << c.struck.name;
  EXPECT_EQ(impactSound(Impact::Wood), "impact_wood");
  EXPECT_EQ(impactSound(Impact::Flesh), "impact_flesh");
}

TEST(ShotEchoesTest, EchoesComeBackAfterTheRoundTripAheadAndToTheLeft) {
  const engine::Vec3 muzzle(10.0f, 2.0f, 0.0f);
  // The aim is pitched up and not of unit length, and the last two arguments are the distances
  // ahead and to the left. The expected delays cover the way there and back: 2 x 170 = 340 m and 2
  // x 120 = 240 m.
  const std::vector<Echo> echoes = shotEchoes(muzzle, {0.0f, 0.3f, 1.0f}, 170.0f, 120.0f);
  // Stops the test here on a wrong count, because the lines below index both echoes.
  ASSERT_EQ(echoes.size(), 2u);
  EXPECT_NEAR(echoes[0].delay, 340.0 / kSpeedOfSound, 1e-6);
  EXPECT_NEAR(echoes[1].delay, 240.0 / kSpeedOfSound, 1e-6);
  // The muzzle is at z = 0, so a level echo lies at exactly 170. Following the pitched aim instead
  // would put it near z = 163 and above the muzzle.
  EXPECT_NEAR(echoes[0].from.z, 170.0f, 1e-3f) << "level ahead, whatever the rifle's pitch";
  EXPECT_NEAR(echoes[0].from.y, muzzle.y, 1e-3f);
  // Facing +Z, the left is -X (kRight is +X).
  EXPECT_NEAR(echoes[1].from.x, muzzle.x - 120.0f, 1e-3f);
  for (const Echo& e : echoes) EXPECT_LT(e.volume, 1.0f) << "quieter than the shot";
  // Straight up or down still gives echoes on the level.
  EXPECT_EQ(shotEchoes(muzzle, {0.0f, 1.0f, 0.0f}, 100.0f, 50.0f).size(), 2u);
}

TEST(AmbienceLevelsTest, WindFollowsItsStrengthAndRainOnlyInRain) {
  // The levels vary with time, so the bounds are tried at several moments and not just at the
  // start.
  for (double t : {0.0, 5.0, 40.0}) {
    const AmbienceLevels still = ambienceLevels(t, 0.0f, false);
    const AmbienceLevels windy = ambienceLevels(t, 8.0f, true);
    EXPECT_GT(still.life, 0.0f);
    EXPECT_GT(still.wind, 0.0f) << "a breath even in still air";
    EXPECT_GT(windy.wind, 2.0f * still.wind);
    EXPECT_EQ(still.rain, 0.0f);
    EXPECT_GT(windy.rain, 0.0f);
    EXPECT_LE(std::max({windy.life, windy.wind, windy.rain}), 0.5f) << "quiet under everything";
  }
  // Same wind and rain, different time: the only thing that can change the level here is the
  // clock.
  EXPECT_NE(ambienceLevels(0.0, 0.0f, false).life, ambienceLevels(8.0, 0.0f, false).life)
      << "the loops breathe";
}

// Behaviours on a silent mixer, stepped at 60 frames a second.
class WorldSoundsTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before the backend moves into the mixer. Ownership passes on but the
  // object stays where it is, so speakers is valid as long as the engine keeps its mixer.
  WorldSoundsTest() {
    engine::resetClassWideState();
    engine.log().setEcho(false);
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    speakers = backend.get();
    engine.provide(std::make_unique<engine::AudioMixer>(std::move(backend)));
  }
  // Class-wide records outlive the engine, so they are reset at both ends to keep one test's
  // leftovers from the next.
  ~WorldSoundsTest() override { engine::resetClassWideState(); }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }
  // Clips started so far that are `clip`.
  int started(const std::shared_ptr<const engine::AudioClip>& clip) const {
    // Clips are compared by pointer, so two tones made with the same settings still count
    // separately.
    int n = 0;
    for (const auto& [id, voice] : speakers->voices()) n += voice.clip == clip ? 1 : 0;
    return n;
  }

  engine::Engine engine;
  engine::SilentAudioBackend* speakers = nullptr;
};

TEST_F(WorldSoundsTest, FootstepsArePacedByTheGroundWalkedAndSoundTheGround) {
  engine::GameObject& player = engine.createObject("Player");
  auto& steps = player.addComponent<Footsteps>();
  steps.source = player.addComponent<engine::AudioSource>();
  steps.clips[static_cast<std::size_t>(Ground::Grass)] = engine::makeTone("grass", 300.0f, 2.0);
  steps.clips[static_cast<std::size_t>(Ground::Water)] = engine::makeTone("water", 600.0f, 2.0);
  // The ground changes to water at z = 10, a place the player reaches only in the last walk.
  steps.groundAt = [](engine::Vec3 at) { return at.z > 10.0f ? Ground::Water : Ground::Grass; };
  stepFrames(1);
  // Moves the player directly, one frame's share at a time, and returns the steps added. Position
  // carries over from call to call, so the distances add up: 1.7 m, then 5.8 m. A stride of 0.8 m,
  // for example, would give two steps in the first and seven in the total.
  const auto walk = [&](float metresPerSecond, int frames) {
    const int before = steps.steps();
    for (int i = 0; i < frames; ++i) {
      player.transform().setPosition(player.transform().position() +
                                     engine::Vec3(0.0f, 0.0f, metresPerSecond / 60.0f));
      stepFrames(1);
    }
    return steps.steps() - before;
  };
  EXPECT_EQ(walk(0.0f, 60), 0) << "standing still";
  const int slow = walk(1.7f, 60);  // 1.7 m in a second: two strides
  const int fast = walk(4.1f, 60);  // 5.8 m walked in all: seven strides
  EXPECT_EQ(slow, 2);
  EXPECT_EQ(fast, 5);
  EXPECT_EQ(steps.steps(), 7);
  // Now past z = 10: the pond.
  walk(4.1f, 120);
  // The last walk ran from z = 5.8 to about 14, so roughly 4 m of it lay on water.
  bool splashed = false;
  for (const auto& [id, voice] : speakers->voices())
    splashed = splashed || voice.clip == steps.clips[static_cast<std::size_t>(Ground::Water)];
  EXPECT_TRUE(splashed);
  // A respawn far away is no walk.
  const int before = steps.steps();
  // About 200 m in a single frame. Counted as walking, it would add steps.
  player.transform().setPosition(engine::Vec3(200.0f, 0.0f, 0.0f));
  stepFrames(1);
  EXPECT_EQ(steps.steps(), before);
}

TEST_F(WorldSoundsTest, AnAnimalCallsNowAndThenAlarmsAtOnceAndKeepsQuietDead) {
  engine::GameObject& stag = engine.createObject("Stag");
  auto& animal = stag.addComponent<AnimalController>();
  auto& voice = stag.addComponent<AnimalVoice>();
  voice.source = stag.addComponent<engine::AudioSource>();
  voice.call = engine::makeTone("call", 200.0f, 0.2);
  voice.alarm = engine::makeTone("alarm", 400.0f, 0.2);
  voice.shortestGap = 1.0f;
  voice.longestGap = 2.0f;
  stepFrames(1);
  // Taken after the first frame, so whatever starts there is not counted. In the next six seconds,
  // gaps of at most 2 s allow no fewer than three calls and gaps of at least 1 s no more than six.
  const int before = speakers->startedCount();
  stepFrames(6 * 60);  // at least three gaps
  EXPECT_GE(speakers->startedCount() - before, 3);
  EXPECT_LE(speakers->startedCount() - before, 6);

  voice.raiseAlarm();
  stepFrames(1);
  EXPECT_EQ(started(voice.alarm), 1);

  // Death is read from the controller on the same object. The five seconds that follow are more
  // than twice the longest gap, so a call would surely have come due, and the alarm raised
  // meanwhile must stay silent too.
  animal.IsDead = true;
  const int dead = speakers->startedCount();
  voice.raiseAlarm();
  stepFrames(5 * 60);
  EXPECT_EQ(speakers->startedCount(), dead);
}

TEST_F(WorldSoundsTest, TheEchoesSoundLaterFromWhereTheyCameBack) {
  engine::GameObject& holder = engine.createObject("ShotEcho");
  auto& echo = holder.addComponent<ShotEcho>();
  echo.echo = engine::makeNoiseBurst("echo", 0.5, 8.0f, 3);
  // The emitters' order matters: the first takes the echo from ahead, the second the one from the
  // left.
  for (const char* name : {"Echo1", "Echo2"}) {
    auto& source = engine.createObject(name, &holder).addComponent<engine::AudioSource>();
    source.spatial = true;
    echo.emitters.emplace_back(source);
  }
  stepFrames(1);
  // No distances are given, so the component's own apply: 170 m ahead and 120 m to the left of a
  // muzzle above the origin.
  echo.shotFired({0.0f, 1.0f, 0.0f}, engine::kForward);
  stepFrames(30);  // half a second: neither way there and back is that short
  EXPECT_EQ(started(echo.echo), 0);
  stepFrames(42);  // 1.2 s: the 120 m echo (0.7 s) is back, the 170 m one (0.99 s) too
  EXPECT_EQ(echo.pending(), 0u);
  EXPECT_NEAR(echo.emitters[0]->transform().position().z, 170.0f, 1e-3f);
  EXPECT_NEAR(echo.emitters[1]->transform().position().x, -120.0f, 1e-3f);
}

TEST_F(WorldSoundsTest, ABulletsStrikeSoundsAtTheHitPointByWhatItStruck) {
  engine::GameObject& holder = engine.createObject("Impacts");
  auto& impacts = holder.addComponent<ImpactSounds>();
  // Casting the index to Impact relies on the kinds being numbered from 0 without gaps, as the
  // clips are looked up by the same number.
  for (std::size_t i = 0; i < kImpactKinds; ++i)
    impacts.clips[i] =
        engine::makeTone(std::string(impactSound(static_cast<Impact>(i))), 500.0f, 0.3);
  for (const char* name : {"Impact1", "Impact2"}) {
    auto& source = engine.createObject(name, &holder).addComponent<engine::AudioSource>();
    source.spatial = true;
    impacts.emitters.emplace_back(source);
  }
  engine::GameObject& tree = engine.createObject("Tree");
  kit::BulletImpact struck;
  struck.ray.object = tree;
  struck.ray.point = engine::Vec3(4.0f, 1.0f, 30.0f);
  EXPECT_EQ(impactOf(struck), Impact::Wood);
  impacts.play(impactOf(struck), struck.ray.point);
  stepFrames(1);
  EXPECT_EQ(started(impacts.clips[static_cast<std::size_t>(Impact::Wood)]), 1);
  // The emitter itself is moved to the hit point. The values are copied, not computed, so exact
  // equality holds.
  EXPECT_EQ(impacts.emitters[0]->transform().position(), struck.ray.point);
  // An impact whose ray holds no object, as when the thing struck is gone, must still give a
  // sound.
  EXPECT_EQ(impactOf(kit::BulletImpact{}), Impact::Ground) << "nothing left to ask";
}

}  // namespace
}  // namespace game::mission

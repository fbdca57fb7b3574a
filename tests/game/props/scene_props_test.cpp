/*
 * Covers scene components that fill images, quit, follow the saved sound switches, place the
 * player and report a touch. Most tests walk a table: a row sets a preference, a constant or the
 * time scale, then adds the component, steps frames and compares. Preferences and class-wide
 * constants last from row to row, so the order of rows matters where one depends on a value never
 * having been saved. Objects are created per row, and where a leftover could interfere they are
 * destroyed at its end.
 */
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/device/device.h"
#include "engine/physics/physics.h"
#include "game/props/audio_props.h"
#include "game/props/player_props.h"
#include "game/props/ui_props.h"
#include "props_fixture.h"

namespace props::testing {
namespace {

using engine::Vec3;

class ScenePropsTest : public PropsTest {
 protected:
  // Makes a separate object for the image, so one test can have several fills that do not affect
  // each other.
  engine::Image& image(float fill) {
    engine::Image& i = object("Fill").addComponent<engine::Image>();
    i.type = engine::ImageType::Filled;
    i.setFillAmount(fill);
    return i;
  }
};

// --- Fills --------------------------------------------------------------------------

TEST_F(ScenePropsTest, DotFillAddsPerFrameWhateverTheTimeScaleAndStaysFull) {
  for (double scale : {1.0, 0.0}) {
    SCOPED_TRACE(scale);
    engine.setTimeScale(scale);
    engine::Image& dots = image(0.0f);
    object("Dots").addComponent<DotFill>().dotfilling = dots;
    // 0.48 after 60 frames is 0.008 a frame. After 124 frames that makes 0.992, still short of
    // full, and the 125th brings it to 1.
    stepFrames(60);
    EXPECT_NEAR(dots.fillAmount(), 0.48f, 1e-4f);
    stepFrames(64);
    EXPECT_LT(dots.fillAmount(), 1.0f);
    stepFrames(1);  // the 125th frame fills it
    EXPECT_NEAR(dots.fillAmount(), 1.0f, 1e-5f);
    // Further frames must not carry the fill past 1, so the final comparison is exact.
    stepFrames(30);
    EXPECT_EQ(dots.fillAmount(), 1.0f);
  }
}

TEST_F(ScenePropsTest, FillingFillsInWaitTimeSecondsOfGameTimeWhileCoolingDown) {
  struct Row {
    const char* name;
    bool coolingDown;
    std::optional<float> waitTime;  // none: as constructed
    double timeScale;
    float start;
    float after60Frames;
  };
  const Row rows[] = {
      {"idle", false, 2.0f, 1.0, 0.0f, 0.0f},
      {"half of a 2 s wait", true, 2.0f, 1.0, 0.0f, 0.5f},
      {"stopped clock", true, 2.0f, 0.0, 0.25f, 0.25f},
      {"full stays full", true, 2.0f, 1.0, 1.0f, 1.0f},
      {"as constructed: 30 s", true, std::nullopt, 1.0, 0.0f, 1.0f / 30.0f},
      // No wait means full at once; never an emptied image from an infinite rate.
      {"no wait", true, 0.0f, 1.0, 0.2f, 1.0f},
      {"no wait, stopped clock", true, 0.0f, 0.0, 0.2f, 1.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    engine.setTimeScale(row.timeScale);
    engine::Image& bar = image(row.start);
    auto& filling = object("Cooldown").addComponent<Filling>();
    filling.cooldown = bar;
    filling.coolingDown = row.coolingDown;
    // Left untouched when the row gives no value, so that row measures the wait the component is
    // constructed with.
    if (row.waitTime) filling.waitTime = *row.waitTime;
    stepFrames(60);
    // One second of a 2 s wait fills half, and one of 30 s fills 0.033. With no wait and a stopped
    // clock, plain division would be 0 / 0, so that case needs an answer of its own: full.
    EXPECT_NEAR(bar.fillAmount(), row.after60Frames, 1e-4f);
  }
}

TEST_F(ScenePropsTest, CloseDemoQuitsTheApplication) {
  auto& close = object("Close").addComponent<closedemo>();
  // Called by its name as text, so the test also depends on the method being registered under that
  // name. Quitting only records a request on the device, which is why the test can go on and read
  // it.
  close.call("CloseDemo");
  EXPECT_TRUE(engine.service<engine::Device>().quitRequested());
}

// --- Sound switches -------------------------------------------------------------------

TEST_F(ScenePropsTest, BgmusicFollowsTheMusicSwitch) {
  struct Row {
    const char* name;
    std::optional<int> music;  // none: never saved
    bool playingBefore;
    bool playingAfter;
    std::size_t oneShots;  // intro one-shots started by the switch
  };
  const Row rows[] = {
      {"never saved: left alone (silent)", std::nullopt, false, false, 0},
      {"never saved: left alone (playing)", std::nullopt, true, true, 0},
      {"1 starts the music", 1, false, true, 1},
      {"1 leaves playing music be", 1, true, true, 0},
      {"2 stops it", 2, true, false, 0},
      {"other values leave it", 5, true, true, 0},
  };
  auto theme = engine::makeTone("theme", 220.0f, 60.0);
  auto intro = engine::makeTone("intro", 440.0f, 1.0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A saved value stays for the rest of the test, so the rows for a switch never saved have to
    // come first.
    if (row.music) prefs().setInt("Music", *row.music);
    engine::GameObject& o = object("Music");
    auto& source = o.addComponent<engine::AudioSource>();
    source.setClip(theme);
    stepFrames(1);
    // The source is brought to its earlier state before bgmusic exists, so any change seen
    // afterwards comes from the switch.
    if (row.playingBefore) source.play();
    o.addComponent<bgmusic>().bgmusicaud = intro;
    // Several frames, not one: an intro started anew in each frame would show as more than one
    // one-shot.
    stepFrames(3);
    EXPECT_EQ(source.isPlaying(), row.playingAfter);
    EXPECT_EQ(source.oneShotCount(), row.oneShots);
    engine.destroyNow(o);
  }
}

TEST_F(ScenePropsTest, BgmusicStartsTheRoundAgainOnceTheMusicHasEnded) {
  prefs().setInt("Music", 1);
  engine::GameObject& o = object("Music");
  auto& source = o.addComponent<engine::AudioSource>();
  source.setClip(engine::makeTone("theme", 220.0f, 0.75));
  o.addComponent<bgmusic>().bgmusicaud = engine::makeTone("intro", 440.0f, 0.1);
  stepFrames(2);
  ASSERT_TRUE(source.isPlaying());
  // The mixer is the platform's own, so its backend is reached by a cast, which throws if it is of
  // another type.
  auto& speaker =
      dynamic_cast<engine::SilentAudioBackend&>(engine.service<engine::AudioMixer>().backend());
  const int started = speaker.startedCount();
  // A theme restarted after 0.75 s would end again only at about 1.5 s, so one second holds
  // exactly one restart.
  stepFrames(60);  // the 0.75 s theme ends once within this second and starts again
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(speaker.startedCount(), started + 2);  // the intro and the theme
}

TEST_F(ScenePropsTest, WaterSoundIsOnOnlyWhenEffectsAreOn) {
  struct Row {
    std::optional<int> fx;
    bool enabled;
  };
  // The unsaved row comes first, before any row writes FX. Only the value 1 switches the sound on.
  const Row rows[] = {{std::nullopt, false}, {1, true}, {0, false}, {2, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fx ? *row.fx : -1);
    if (row.fx) prefs().setInt("FX", *row.fx);
    engine::GameObject& o = object("River");
    auto& source = o.addComponent<engine::AudioSource>();
    // Starts from the opposite of the expected result, so a component that did nothing would fail.
    source.setEnabled(!row.enabled);
    o.addComponent<waterSound>().source = source;
    stepFrames(1);
    EXPECT_EQ(source.enabled(), row.enabled);
    engine.destroyNow(o);
  }
}

// --- Player ---------------------------------------------------------------------------

class PlayerStartTest : public ScenePropsTest {
 protected:
  PlayerStartTest() {
    for (int i = 0; i < 3; ++i) {
      // Start points stand at x = 10, 20 and 30 for indices 0, 1 and 2.
      starts.push_back(&object("Start" + std::to_string(i), Vec3(10.0f * (i + 1), 1, 0)));
    }
    // The function is held by the class, not by an object, and captures this fixture. The lookup
    // throws for an index outside 0 to 2.
    PlayerController::levelStartPoint = [this](int index) -> engine::GameObject& {
      return *starts.at(static_cast<std::size_t>(index));
    };
  }
  // Without this the class would keep a function that refers to a destroyed fixture.
  ~PlayerStartTest() override { PlayerController::levelStartPoint = nullptr; }

  std::vector<engine::GameObject*> starts;
};

TEST_F(PlayerStartTest, StoryPutsThePlayerAtTheLevelsStartOtherModesLeaveIt) {
  struct Row {
    GamePlayMode mode;
    int level;
    Vec3 expected;
  };
  // Levels count from 1 and start points from 0: level 3 takes index 2, at x = 30. In the other
  // modes level 2 has a start at x = 20, but the player must stay where it was put.
  const Row rows[] = {
      {GamePlayMode::Story, 1, Vec3(10, 1, 0)},
      {GamePlayMode::Story, 3, Vec3(30, 1, 0)},
      {GamePlayMode::Endless, 2, Vec3(0, 0, -4)},
      {GamePlayMode::Zombie, 2, Vec3(0, 0, -4)},
  };
  for (const Row& row : rows) {
    // Packs mode and level into one number for the failure message, with the level as the last
    // digit.
    SCOPED_TRACE(static_cast<int>(row.mode) * 10 + row.level);
    Constants::CurrentSelectedMode = row.mode;
    Constants::currentlevel = row.level;
    engine::GameObject& player = object("Player", Vec3(0, 0, -4));
    player.addComponent<PlayerController>();
    stepFrames(1);
    EXPECT_EQ(player.transform().position(), row.expected);
    engine.destroyNow(player);
  }
  EXPECT_FALSE(loggedError());
}

TEST_F(PlayerStartTest, StoryWithoutAStartPointEndsWithAnErrorAndLeavesThePlayer) {
  struct Row {
    const char* name;
    bool lend;
    int level;
  };
  const Row rows[] = {{"no manager", false, 1}, {"no such level", true, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Clears the log so that an error from the previous row cannot satisfy this one.
    engine.log().clear();
    if (!row.lend) PlayerController::levelStartPoint = nullptr;
    Constants::CurrentSelectedMode = GamePlayMode::Story;
    Constants::currentlevel = row.level;
    engine::GameObject& player = object("Player", Vec3(0, 0, -4));
    player.addComponent<PlayerController>();
    stepFrames(1);
    EXPECT_TRUE(loggedError());
    EXPECT_EQ(player.transform().position(), Vec3(0, 0, -4));
    engine.destroyNow(player);
  }
}

TEST_F(ScenePropsTest, SniperModePlayerControllerLeavesThePlayer) {
  // Both sets of constants say Story, the mode in which the plain PlayerController would move the
  // player.
  SniperMode::Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Story;
  Constants::CurrentSelectedMode = GamePlayMode::Story;
  engine::GameObject& player = object("Player", Vec3(0, 0, -4));
  player.addComponent<SniperMode::PlayerController>();
  stepFrames(2);
  EXPECT_EQ(player.transform().position(), Vec3(0, 0, -4));
  EXPECT_FALSE(loggedError());
  SniperMode::Constants::reset();
}

TEST_F(ScenePropsTest, PickUpTriggerLogsTheNameOfWhatTouchesIt) {
  engine::GameObject& pickup = object("Crate", Vec3(0, 0, 0));
  pickup.addComponent<engine::BoxCollider>(Vec3(2, 1, 2));
  pickup.addComponent<PickUpTrigger>();
  engine::GameObject& ball = object("Ball", Vec3(0, 2, 0));
  ball.addComponent<engine::SphereCollider>(0.3f);
  ball.addComponent<engine::RigidBody>(1.0f);
  // The crate's top is at 0.5 and the ball's underside at 1.7, a fall of 1.2 m. At 9.81 m/s2 that
  // takes about half a second, well within these 1.5 s.
  stepFrames(90);
  EXPECT_TRUE(engine.log().contains("Ball"));
}

}  // namespace
}  // namespace props::testing

/*
 * Exercises the motorbike template's menus over a real engine with an in-memory store, a small ad
 * inventory and three scenes. A test usually sets the store and the class-wide Constants first,
 * loads a scene, opens an overlay from its template and presses a button by name or by direct
 * call. A button's scene change is carried out on the next frame, so tests can look at the
 * requested index before the step and at the active scene after it. Constants outlives a scene,
 * which is why the fixture resets it around each test.
 */
#include "game/classic/template_menus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/widgets.h"
#include "game/menus/ui_manager.h"
#include "game/state/constants.h"
#include "game/state/saved_keys.h"
#include "kits/ads/ads.h"

namespace {

using engine::Vec3;

// The text becomes a child of the parent, so it goes away with the menu that refers to it.
engine::Ref<engine::Text> addText(engine::GameObject& parent, const char* name) {
  return parent.engine().createObject(name, &parent).addComponent<engine::Text>();
}

void buildClearOverlay(engine::GameObject& root) {
  root.addComponent<engine::Canvas>();
  auto& menu = root.addComponent<LevelClearMenu>();
  menu.score = addText(root, "Reward");
  menu.Ranking = addText(root, "Ranking");
  menu.kills = addText(root, "Kills");
  menu.totalcash = addText(root, "TotalCash");
}

// The ad SDK over a small inventory (every ad loads in 0.1 s), the template's scenes and the
// overlays. "Menu" (build index 1) holds the template main menu under a canvas with the menu
// music; "GamePlay" (index 2) the ad manager, the overlay manager with its button sound and HUD,
// and the rider: a dynamic body tagged "Player" resting on the ground.
class TemplateMenusTest : public ::testing::Test {
 protected:
  TemplateMenusTest() {
    // Done before anything is built and again in the destructor, so static values such as the
    // level or the reward do not pass from one test to the next.
    engine::resetClassWideState();
    engine.log().setEcho(false);
    prefs = &engine.provide(engine::Prefs::inMemory());
    device = &engine.provide(std::make_unique<engine::Device>(engine.log(), true));
    mixer = &engine.provide(std::make_unique<engine::AudioMixer>());
    engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
    provideAdSdk();
    for (const char* overlay : {"Menus/Loading", "Menus/Settings", "Menus/LevelSelection"}) {
      // These overlays are registered with empty builders: the names resolve, but the resulting
      // objects carry no menu of their own.
      engine.templates().add(overlay, [](engine::GameObject&) {});
    }
    engine.templates().add("Menus/LevelClearMenu", buildClearOverlay);
    engine.templates().add("Menus/LevelFailMenu",
                           [](engine::GameObject& root) { root.addComponent<LevelFailMenu>(); });
    engine.templates().add("Menus/PauseMenu",
                           [](engine::GameObject& root) { root.addComponent<PausePanel>(); });
    // The list position is the build index: Boot is 0, Menu 1 and GamePlay 2. The scene numbers in
    // the test cases depend on this order.
    engine.setBuild("template", {{"Boot", [](engine::Engine&) {}},
                                 {"Menu", [this](engine::Engine& e) { buildMenu(e); }},
                                 {"GamePlay", [this](engine::Engine& e) { buildPlay(e); }}});
  }
  ~TemplateMenusTest() override { engine::resetClassWideState(); }

  void provideAdSdk() {
    kit::HouseAd ad;
    // A tenth of a second is 6 frames at 60 fps, well inside the 30 frames that openPlayScene
    // runs.
    ad.loadDelaySeconds = 0.1;
    ad.videoSeconds = 2.0;
    kit::MainAdSdkSettings settings;
    settings.initializeSeconds = 0.0;
    // These keys must equal the ad unit names set in buildPlay, or the manager would ask for ads
    // the inventory does not hold.
    settings.inventory = {{"banner", ad}, {"interstitial", ad}, {"rewarded", ad}};
    engine.provide(std::make_unique<kit::MainAdSdk>(engine, settings));
  }

  // Runs again on each load of scene 1 and overwrites mainMenus and bgmusic, so a test must read
  // those pointers after the load and not keep copies from before it.
  void buildMenu(engine::Engine& e) {
    engine::GameObject& music = e.createObject("Music");
    music.setTag("menumusic");
    bgmusic = &music.addComponent<engine::AudioSource>();
    engine::GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& panel = e.createObject("MainMenuPanel", &canvas);
    mainMenus = &panel.addComponent<MainMenus>();
    mainMenus->score = addText(panel, "Cash");
    mainMenus->privacy = &e.createObject("Privacy", &canvas);
    // Starts hidden, so finding it shown after the first frame proves that the menu opened it.
    mainMenus->privacy->setActive(false);
    for (auto* button : {&mainMenus->Endlessmodebtn, &mainMenus->ZombieModeBtn}) {
      *button = &e.createObject("ModeButton", &canvas).addComponent<engine::Button>();
      (*button)->interactable = false;
    }
    mainMenus->EndlessModeLocked = &e.createObject("EndlessLock", &canvas);
    mainMenus->EndlessModeLockedZombie = &e.createObject("ZombieLock", &canvas);
    mainMenus->bikeselection = &e.createObject("BikeSelection", &canvas);
    mainMenus->mainmenu = &panel;
    mainMenus->privacyPolicyUrl = "https://example.org/privacy";
  }

  void buildPlay(engine::Engine& e) {
    auto& ads = e.createObject("Ads").addComponent<AddsMobileControl>();
    ads.BannerAdUnit = "banner";
    ads.InterstitialAdUnit = "interstitial";
    ads.RewardedAdUnit = "rewarded";
    engine::GameObject& managerObject = e.createObject("UIManager");
    auto& manager = managerObject.addComponent<UIManager>();
    buttonsound = &managerObject.addComponent<engine::AudioSource>();
    buttonsound->setClip(engine::makeTone("click", 880.0f, 0.1));
    manager.buttonsound = buttonsound;
    hud = &e.createObject("HUD");
    manager.hudmenu = hud;

    engine::GameObject& ground = e.createObject("Ground");
    // The box is 1 m high and centred at -0.5, which puts its top at y 0. The rider's 1 m box
    // centred at 0.5 therefore starts in contact and does not fall before a test begins.
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<engine::BoxCollider>(Vec3(200.0f, 1.0f, 200.0f));
    player = &e.createObject("Rider");
    player->setTag("Player");
    // Well away from the checkpoint at x 5 that the respawn tests use, so a rider that was never
    // moved cannot pass for one put back.
    player->transform().setPosition({40.0f, 0.5f, 0.0f});
    player->addComponent<engine::BoxCollider>(Vec3(1.0f));
    player->addComponent<engine::RigidBody>(80.0f);
  }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(kFrame);
  }
  // The play scene with its ads loaded, the ride under way.
  void openPlayScene() {
    engine.loadSceneNow(2);
    // Half a second of frames: enough for the start-up code to run and for the ads to finish
    // loading.
    stepFrames(30);
  }
  template <class Menu>
  Menu& open(const char* overlay) {
    // The extra frame lets the new menu do its start-up work before the test looks at it. The
    // overlay must carry a Menu component, since the lookup result is dereferenced. Tests that
    // open the same overlay repeatedly destroy the previous one first, so the search by type finds
    // the new one.
    UIManager::InstantitatePrefab(overlay);
    stepFrames(1);
    return *engine.findObjectOfType<Menu>();
  }
  template <class F>
  void press(F&& handler) {
    // The handler runs under the engine's guard, labelled as a button; tests then expect errors()
    // to be zero.
    engine.guard("button", std::forward<F>(handler));
  }
  // The scene switch a button asked for, carried out.
  int loadedScene() {
    stepFrames(1);
    return engine.activeSceneIndex();
  }
  std::string showingAd() const {
    // The result may be empty; returning a word for that case gives a readable mismatch when no ad
    // is up.
    const auto showing = kit::topShowingAd(engine);
    return showing ? showing->kind : "nothing";
  }
  std::size_t errors() { return engine.log().count(engine::LogKind::Error); }

  static constexpr double kFrame = 1.0 / 60.0;

  engine::Engine engine;
  engine::Prefs* prefs = nullptr;
  engine::Device* device = nullptr;
  engine::AudioMixer* mixer = nullptr;
  engine::AudioSource* bgmusic = nullptr;
  engine::AudioSource* buttonsound = nullptr;
  engine::GameObject* hud = nullptr;
  engine::GameObject* player = nullptr;
  MainMenus* mainMenus = nullptr;
};

// --- Level clear ----------------------------------------------------------------------------

struct ClearButtonCase {
  const char* button;
  int level;
  // Compared twice: with the index the button requested and with the scene active one frame later.
  int scene;  // build index loaded
  int levelAfter;
};

void PrintTo(const ClearButtonCase& c, std::ostream* out) {
  *out << c.button << " on level " << c.level;
}

class ClearButtonTest : public TemplateMenusTest,
                        public ::testing::WithParamInterface<ClearButtonCase> {};

TEST_P(ClearButtonTest, TheRewardIsPaidOnceWhenShownWhateverIsPressed) {
  const ClearButtonCase& c = GetParam();
  // A starting balance of 100 plus the reward of 300 gives the 400 checked below, so a reward that
  // replaced the balance would show up.
  prefs->setInt(game::keys::kScore, 100);
  Constants::currentlevel = c.level;
  openPlayScene();
  LevelClearMenu& menu = open<LevelClearMenu>("LevelClearMenu");
  EXPECT_EQ(prefs->getInt(game::keys::kScore), 400);
  EXPECT_TRUE(engine.log().contains("playerpre400"));
  EXPECT_DOUBLE_EQ(engine.timeScale(), 0.0);
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_EQ(showingAd(), "interstitial");  // the older flows' standard video

  press([&] { menu.call(c.button); });
  // Read before the next frame, while the request is still pending; loadedScene then steps once to
  // carry it out.
  EXPECT_EQ(Constants::scenetoload, c.scene);
  EXPECT_EQ(loadedScene(), c.scene);
  EXPECT_EQ(Constants::currentlevel, c.levelAfter);
  // Checked again after the scene change: the button itself must not pay a second time.
  EXPECT_EQ(prefs->getInt(game::keys::kScore), 400);
  EXPECT_EQ(errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Template, ClearButtonTest,
                         ::testing::Values(ClearButtonCase{"Next", 3, 2, 4},
                                           ClearButtonCase{"Next", 10, 2, 10},  // replays 10
                                           ClearButtonCase{"MainMenu", 3, 1, 3},
                                           ClearButtonCase{"Restart", 3, 2, 3}));

TEST_F(TemplateMenusTest, AClearRaisesTheUnlockByOneWhileBelowTheLevelAndNeverPastTen) {
  struct Case {
    // Traced: 4 stored on level 6 rises by one to 5, not to 6. With 1 on level 1 or 5 on level 3
    // the stored value is not below the level and stays. With 10 on level 11 the ceiling holds,
    // and a stored 12 is not pulled back down to 10.
    std::optional<int> stored;  // none: a fresh store
    int level;
    int expected;
  };
  const Case cases[] = {{std::nullopt, 1, 1}, {1, 1, 1},    {4, 6, 5}, {9, 10, 10},
                        {10, 10, 10},         {10, 11, 10}, {5, 3, 5}, {12, 12, 12}};
  openPlayScene();
  for (const Case& c : cases) {
    // The case without a value has to come first, because the store is shared by the whole loop
    // and is no longer fresh once a number has been written.
    if (c.stored) prefs->setInt(game::keys::kUnlockLevels1, *c.stored);
    Constants::currentlevel = c.level;
    LevelClearMenu& menu = open<LevelClearMenu>("LevelClearMenu");
    EXPECT_EQ(prefs->getInt(game::keys::kUnlockLevels1), c.expected)
        << c.stored.value_or(-1) << " on level " << c.level;
    // Removes the overlay at once, so the next open() cannot find this one.
    engine.destroyNow(menu.gameObject());
  }
}

TEST_F(TemplateMenusTest, TheResultTextsShowTheRankingKillsAndCash) {
  Constants::currentlevel = 4;
  Constants::TotalKills = 7;
  openPlayScene();
  std::set<std::string> rankings;
  // With four equally likely values, 40 draws would miss one of them about 4 times in 100,000
  // runs, so the set comparison below is dependable in practice.
  for (int i = 0; i < 40; ++i) {
    LevelClearMenu& menu = open<LevelClearMenu>("LevelClearMenu");
    rankings.insert(menu.Ranking->text);
    // Checked on the first pass, when the store that began empty has been paid a single reward of
    // 300.
    if (i == 0) {
      EXPECT_EQ(menu.kills->text, " Kills : 7");
      EXPECT_EQ(menu.totalcash->text, "Total Cash :300");
    }
    engine.destroyNow(menu.gameObject());
  }
  // Drawn anew each time, from the level to the level + 3.
  EXPECT_EQ(rankings,
            (std::set<std::string>{" Ranking :4", " Ranking :5", " Ranking :6", " Ranking :7"}));
}

// A tick is due every 0.01 s of real time, several a frame: the count takes `reward` ticks of
// real time at any frame rate (3 s for 300), while the game clock stands still.
TEST_F(TemplateMenusTest, TheRewardCountsUpInFivesInRealTimeAtAnyFrameRate) {
  struct Case {
    int reward;
    // The count moves in fives, so a reward that is no multiple of five ends on the next one up:
    // 302 shows 305.
    int shownAtEnd;
    int fps;
  };
  openPlayScene();
  for (const Case c : {Case{300, 300, 60}, Case{300, 300, 20}, Case{302, 305, 60},
                       Case{302, 305, 20}, Case{0, 0, 60}}) {
    SCOPED_TRACE(std::to_string(c.reward) + " at " + std::to_string(c.fps) + " fps");
    // Set before the overlay opens, since the menu starts its count as it comes up.
    Constants::reward = c.reward;
    LevelClearMenu& menu = open<LevelClearMenu>("LevelClearMenu");
    // Converts seconds to whole frames at the case's rate: 0.2 s is 12 frames at 60 fps and 4 at
    // 20 fps.
    const auto framesFor = [&](double seconds) {
      return static_cast<int>(std::lround(seconds * c.fps));
    };
    const auto step = [&](int frames) {
      for (int i = 0; i < frames; ++i) engine.step(1.0 / c.fps);
    };
    step(framesFor(0.2));  // 20 ticks, and the first one's step shown at once
    EXPECT_DOUBLE_EQ(engine.timeScale(), 0.0);
    // Twenty ticks plus the immediate first one make 21 steps of 5, so 105 is showing at either
    // frame rate. The minimum covers the zero reward, which stays at 0.
    EXPECT_EQ(menu.add, std::min(c.shownAtEnd, 5 * 21));
    // The first frame at or after the due time: 300 gives 3 s, frame 180 at 60 fps, while 302
    // gives 181.2 and so frame 182. Subtracting the tiny amount keeps a product that lands a hair
    // above a whole number from being rounded up one frame too far.
    const int endFrame = static_cast<int>(std::ceil(c.reward * 0.01 * c.fps - 1e-6));
    if (c.reward > 0) {
      // Stops one frame short of the end: for 300 at 60 fps that is 180 - 12 - 1 = 167 more
      // frames. The single step that follows must then finish the sequence.
      step(endFrame - framesFor(0.2) - 1);
      EXPECT_EQ(engine.runningSequences(), 1u) << "still counting just before its time";
    }
    step(1);
    EXPECT_EQ(engine.runningSequences(), 0u) << "over within its time";
    EXPECT_EQ(menu.add, c.shownAtEnd);
    if (c.reward > 0) {
      EXPECT_EQ(menu.score->text, "Reward  " + std::to_string(c.shownAtEnd));
    }
    // A prefix test. The text written by the finished count has no space before the colon, unlike
    // the "Total Cash :" seen at opening, so the prefix tells whether the count ran; with a reward
    // of zero it must not appear.
    EXPECT_EQ(menu.totalcash->text.rfind("Total Cash:", 0) == 0, c.reward > 0);
    engine.destroyNow(menu.gameObject());
  }
}

// --- Level fail and respawn -----------------------------------------------------------------

struct SoundCase {
  std::optional<int> sound;  // "Sound"; none: never stored
  float volume;              // master volume after the respawn, from 0.5
  const char* line;          // diagnostic line written, or empty
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << "Sound " << c.sound.value_or(-1); }

class RespawnTest : public TemplateMenusTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(RespawnTest, PutsTheRiderBackAtTheCheckpointWithTheDriveReleased) {
  const SoundCase& c = GetParam();
  if (c.sound) prefs->setInt(game::keys::kSound, *c.sound);
  openPlayScene();
  // Halfway, so that a volume left alone can be told from one set to 0 or to 1.
  mixer->setMasterVolume(0.5f);
  Constants::respawnpos = {5.0f, 0.5f, 2.0f};
  Constants::respawnrot = {0.0f, 90.0f, 0.0f};
  // The four drive inputs are held down as at the moment of a crash; the respawn has to release
  // them, or the rider would set off again by itself.
  Constants::accel = Constants::brake = Constants::steerleft = Constants::steerright = true;
  Constants::hurdle = true;
  hud->setActive(false);
  LevelFailMenu& menu = open<LevelFailMenu>("LevelFailMenu");
  EXPECT_EQ(menu.player.get(), player);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 0.0);
  // The reference turns false when its object is destroyed, which lets the test check afterwards
  // that the overlay is gone.
  engine::Ref<engine::GameObject> overlay = &menu.gameObject();
  // At 20 m/s, half a second could carry the rider up to 10 m, far beyond the 0.05 m allowed
  // below, so the check on position also covers the velocity being cleared.
  player->getComponent<engine::RigidBody>()->setVelocity({20.0f, 0.0f, 0.0f});  // crashing

  press([&] { menu.Respawn(); });
  stepFrames(30);  // the ride goes on from there, from a standstill
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1.0);
  EXPECT_LT(glm::distance(player->transform().position(), Constants::respawnpos), 0.05f);
  EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 0.5f);
  EXPECT_FALSE(player->getComponent<engine::RigidBody>()->isKinematic());
  EXPECT_FALSE(Constants::accel || Constants::brake || Constants::steerleft ||
               Constants::steerright);
  EXPECT_TRUE(Constants::hurdle);  // left as it was
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_FALSE(overlay);
  EXPECT_FLOAT_EQ(mixer->masterVolume(), c.volume);
  // An empty string means that no line is expected, and its first character is the terminator, so
  // the check is skipped.
  if (*c.line) {
    EXPECT_TRUE(engine.log().contains(c.line));
  }
  // An empty optional does not compare equal to 0, so the cases with no stored value and with 7
  // check that "audio0" is absent.
  EXPECT_FALSE(engine.log().contains(c.sound == 0 ? "audio1" : "audio0"));
  EXPECT_EQ(errors(), 0u);
}

// Only 0 and 1 act on the volume here; a missing value and the out-of-range 7 both leave it at
// 0.5.
INSTANTIATE_TEST_SUITE_P(Template, RespawnTest,
                         ::testing::Values(SoundCase{1, 1.0f, "audio1"},
                                           SoundCase{0, 0.0f, "audio0"},
                                           SoundCase{std::nullopt, 0.5f, ""},
                                           SoundCase{7, 0.5f, ""}));

// A ride the scene says is over (a timed level out of time) stays over.
TEST_F(TemplateMenusTest, RespawnDoesNothingOnceTheRideIsOver) {
  openPlayScene();
  Constants::respawnpos = {5.0f, 0.5f, 2.0f};
  // Taken before the overlay stops the clock, as the reference for showing that the refused
  // respawn moved nothing.
  const Vec3 crashedAt = player->transform().position();
  LevelFailMenu& menu = open<LevelFailMenu>("LevelFailMenu");
  // The hook is replaced after the menu has opened, so Respawn must consult it at the time of the
  // press.
  menu.respawnAllowed = [] { return false; };
  engine::Ref<engine::GameObject> overlay = &menu.gameObject();
  press([&] { menu.Respawn(); });
  stepFrames(5);
  EXPECT_TRUE(overlay);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 0.0);
  EXPECT_LT(glm::distance(player->transform().position(), crashedAt), 0.05f);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(TemplateMenusTest, TheFailMenusWaysOutLoadTheirScenes) {
  struct Case {
    const char* button;
    int scene;
  };
  for (const Case c : {Case{"MainMenu", 1}, Case{"Restart", 2}}) {
    // The previous button has switched scenes, so each case needs the play scene loaded anew.
    openPlayScene();
    LevelFailMenu& menu = open<LevelFailMenu>("LevelFailMenu");
    press([&] { menu.call(c.button); });
    EXPECT_EQ(loadedScene(), c.scene) << c.button;
    EXPECT_EQ(Constants::scenetoload, c.scene) << c.button;
  }
  EXPECT_EQ(errors(), 0u);
}

// --- Pause ----------------------------------------------------------------------------------

TEST_F(TemplateMenusTest, PauseStopsTheClockAndResumeGivesItBack) {
  openPlayScene();
  PausePanel& pause = open<PausePanel>("PauseMenu");
  EXPECT_DOUBLE_EQ(engine.timeScale(), 0.0);
  EXPECT_EQ(showingAd(), "interstitial");
  engine::Ref<engine::GameObject> overlay = &pause.gameObject();
  // Hidden by hand, so that Resume has to switch it on whatever the opening of the overlay did to
  // it.
  hud->setActive(false);
  press([&] { pause.Resume(); });
  stepFrames(1);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1.0);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_FALSE(overlay);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(TemplateMenusTest, PauseRestartAndMainMenuLoadTheirScenes) {
  struct Case {
    const char* button;
    int scene;
  };
  // The names have to match what the panel's call() accepts, letter for letter, "MainhMenu"
  // included.
  for (const Case c : {Case{"Restart", 2}, Case{"MainhMenu", 1}}) {
    openPlayScene();
    PausePanel& pause = open<PausePanel>("PauseMenu");
    press([&] { pause.call(c.button); });
    EXPECT_EQ(Constants::scenetoload, c.scene) << c.button;
    EXPECT_EQ(loadedScene(), c.scene) << c.button;
  }
  EXPECT_EQ(errors(), 0u);
}

// --- Template main menu ---------------------------------------------------------------------

TEST_F(TemplateMenusTest, TheEndlessModesUnlockByProgress) {
  struct Case {
    int unlocked;
    bool endless;
    bool zombie;
  };
  // The values sit on both sides of each threshold: endless opens between 5 and 6, zombie between
  // 10 and 11.
  for (const Case c :
       {Case{5, false, false}, Case{6, true, false}, Case{10, true, false}, Case{11, true, true}}) {
    // Written before the load, since the menu works out its locks while starting up.
    prefs->setInt(game::keys::kUnlockLevels1, c.unlocked);
    engine.loadSceneNow(1);
    stepFrames(1);
    EXPECT_EQ(mainMenus->Endlessmodebtn->interactable, c.endless) << c.unlocked;
    EXPECT_EQ(mainMenus->EndlessModeLocked->activeSelf(), !c.endless) << c.unlocked;
    EXPECT_EQ(mainMenus->ZombieModeBtn->interactable, c.zombie) << c.unlocked;
    EXPECT_EQ(mainMenus->EndlessModeLockedZombie->activeSelf(), !c.zombie) << c.unlocked;
  }
  EXPECT_EQ(errors(), 0u);
}

TEST_F(TemplateMenusTest, TheMainMenuShowsCashPrivacyAndTheStoredVolumesOnly) {
  prefs->setInt(game::keys::kScore, 1250);
  mixer->setMasterVolume(0.5f);
  engine.loadSceneNow(1);
  // Set after the load, which creates a new source, and before the frame in which the menu starts,
  // so any change the menu makes is visible.
  bgmusic->setVolume(0.5f);
  stepFrames(1);
  EXPECT_EQ(mainMenus->score->text, "$1250");
  EXPECT_TRUE(mainMenus->privacy->activeSelf());
  EXPECT_FLOAT_EQ(mixer->masterVolume(), 0.5f);  // no "music" or "Sound" stored
  EXPECT_FLOAT_EQ(bgmusic->volume(), 0.5f);

  // Accepting must be remembered: after the reload further down, the menu has to leave the panel
  // hidden.
  mainMenus->Accept();
  EXPECT_FALSE(mainMenus->privacy->activeSelf());
  // Opposite values for the two keys show that each drives its own volume: "Sound" the master,
  // "music" the menu track.
  prefs->setInt(game::keys::kSound, 0);
  prefs->setInt(game::keys::kMusic, 1);
  engine.loadSceneNow(1);
  bgmusic->setVolume(0.5f);
  stepFrames(1);
  EXPECT_FALSE(mainMenus->privacy->activeSelf());
  EXPECT_FLOAT_EQ(mixer->masterVolume(), 0.0f);
  EXPECT_FLOAT_EQ(bgmusic->volume(), 1.0f);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(TemplateMenusTest, TheEndlessButtonsPickTheirModeAndLoadThePlayScene) {
  struct Case {
    const char* button;
    GamePlayMode mode;
  };
  for (const Case c : {Case{"PlayEndlessMode", GamePlayMode::Endless},
                       Case{"PlayEndlessZombieMode", GamePlayMode::Zombie}}) {
    engine.loadSceneNow(1);
    stepFrames(1);
    press([&] { mainMenus->call(c.button); });
    // The mode is already set when the press returns, before the play scene that depends on it is
    // loaded.
    EXPECT_EQ(Constants::CurrentSelectedMode, c.mode) << c.button;
    EXPECT_EQ(loadedScene(), 2) << c.button;
  }
  EXPECT_EQ(errors(), 0u);
}

}  // namespace

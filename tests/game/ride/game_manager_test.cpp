/*
 * Runs both GameManager twins through the same scene and checks how a ride starts, which weapons
 * are armed, which volumes apply and when a level times out. The fixture is a template over the
 * manager class, and its State alias picks the Constants that belong to that twin. A test writes
 * prefs and State first, then calls open() for the set-up alone or startLevel() to get past the
 * delayed level start too. The legacy tests cover most features; the current ones pin down where
 * that twin behaves differently.
 */
#include "game/ride/game_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/nav/nav_surface.h"
#include "engine/physics/colliders.h"
#include "game/state/saved_keys.h"
#include "kits/assault/assault.h"
#include "ride_menus_fixture.h"

namespace ride::testing {
namespace {

// The catalogue names and LevelTimes in buildPlayScene have one entry per level, so they change
// along with this number.
constexpr int kLevels = 3;
constexpr int kWeapons = 4;

// "GamePlay": the manager with three story levels (level 2 timed at 3 s), the two on-foot mode
// objects, four weapons and a player with 100 hit points. The templates "Level01".."Level03"
// hold two checkpoints each; "Bikes/bike1" and "Bikes/bike2" are empty.
template <class Manager>
class ManagerTest : public RideMenusTest {
 public:
  using State = std::conditional_t<std::is_same_v<Manager, ::GameManager>, ::Constants,
                                   SniperMode::Constants>;

 protected:
  ManagerTest() {
    engine.setBuild("test", {{"Empty", [](engine::Engine&) {}},
                             {"Other", [](engine::Engine&) {}},
                             {"GamePlay", [this](engine::Engine&) { buildPlayScene(); }}});
    // Two naming schemes are in play: templates are "Level01", the scene's own level objects
    // "Level1". A copy of a template carries "(Clone)" after its name.
    for (int n = 1; n <= kLevels; ++n) {
      engine.templates().add("Level0" + std::to_string(n), [](engine::GameObject& root) {
        for (const char* name : {"Checkpoint1", "Checkpoint2"}) {
          root.engine().createObject(name, &root).setTag("checkpoint");
        }
      });
    }
    for (const char* bike : {"Bikes/bike1", "Bikes/bike2"}) {
      engine.templates().add(bike, [](engine::GameObject&) {});
    }
  }

  void buildPlayScene() {
    addOverlayManagers();
    engine.createObject("Ground").addComponent<engine::BoxCollider>(engine::Vec3(40, 1, 40));
    engine::GameObject& levels = engine.createObject("StoryMode");
    for (int n = 1; n <= kLevels; ++n) {
      engine.createObject("Level" + std::to_string(n), &levels).setActive(false);
    }
    engine::GameObject& holder = engine.createObject("Weapons");
    for (int i = 0; i < kWeapons; ++i) {
      // The position under the holder is the weapon's index, which is matched with the number in a
      // bike's unlock key.
      engine.createObject("Rifle" + std::to_string(i), &holder).addComponent<kit::AssaultRifle>();
    }
    engine::GameObject& player = engine.createObject("FpsPlayer");
    player.addComponent<kit::AssaultPlayer>();
    auto catalogue = std::make_shared<LevelManager>();
    for (const char* name : {"Dunes", "Canyon Run", "Quarry"}) {
      LevelInfo level;
      level.Name = name;
      catalogue->Levels.push_back(level);
    }

    engine::GameObject& object = engine.createObject("GameManager");
    // Keeps the surface from baking as soon as it is created; the manager is handed it below as
    // SurfaceToBake.
    object.addComponent<engine::NavSurface>().bakeOnCreate = false;
    auto& manager = object.addComponent<Manager>();
    manager.StoryMode = levels;
    manager.EndlessMode = hidden("EndlessMode");
    manager.ZombieMode = hidden("ZombieMode");
    manager.FpsPlayer = player;
    manager.SceneData = hidden("SceneData");
    manager.PlayerObj = engine.createObject("PlayerObj");
    manager.startScene = hidden("StartScene");
    manager.wapon = holder;
    manager.bgmusic = engine.createObject("Music").addComponent<engine::AudioSource>();
    manager.LevelStorys = catalogue;
    manager.timer = engine.createObject("Timer").addComponent<engine::Text>();
    manager.EnemyLeft = engine.createObject("EnemyLeft").addComponent<engine::Text>();
    manager.SurfaceToBake = object.getComponent<engine::NavSurface>();
    // Indexed by level number minus one, with 0 for no limit, so only level 2 is timed.
    manager.LevelTimes = {0.0f, 3.0f, 0.0f};
  }
  // These objects start switched off, so a test that finds one active knows that the manager did
  // it.
  engine::GameObject& hidden(const char* name) {
    engine::GameObject& object = engine.createObject(name);
    object.setActive(false);
    return object;
  }

  void open() {
    engine.loadSceneNow(engine.sceneIndex("GamePlay"));
    stepFrames(1);
  }
  // Opens the scene and steps past the 0.1 s delay of InstantiateLevel.
  void startLevel(int level) {
    // Has to be set before the scene loads, since the set-up reads it to choose the level.
    State::currentlevel = level;
    open();
    // A frame is 1/60 s, so seven of them are about 0.117 s, just over the delay.
    stepFrames(7);
  }
  // Usable only after open(), because the instance belongs to the manager of the running scene.
  Manager& manager() { return *Manager::instance; }
  // Looks at the parents too, so a level counts as active only while "StoryMode" is on as well.
  bool active(const char* path) { return engine.objectAtPath(path)->activeInHierarchy(); }
  kit::AssaultRifle& rifle(int i) {
    return engine.objectAtPath("Weapons/Rifle" + std::to_string(i))
        ->template requireComponent<kit::AssaultRifle>();
  }
  float hitPoints() {
    return engine.objectAtPath("FpsPlayer")
        ->template requireComponent<kit::AssaultPlayer>()
        .hitPoints;
  }
  std::string timerText() { return manager().timer->text; }
};

using LegacyManagerTest = ManagerTest<::GameManager>;
using CurrentManagerTest = ManagerTest<SniperMode::GameManager>;

template <class Fixture>
struct ModeCase {
  // The type comes from the fixture's State because each twin has a GamePlayMode enum of its own,
  // with different members.
  decltype(Fixture::State::CurrentSelectedMode) mode;
  bool endless, zombie, levelStarts;
};

TEST_F(LegacyManagerTest, EachModeSwitchesOnItsOwnContent) {
  const ModeCase<LegacyManagerTest> cases[] = {
      {GamePlayMode::Story, false, false, true},
      {GamePlayMode::Endless, true, false, false},
      {GamePlayMode::Zombie, false, true, false},
  };
  for (const auto& c : cases) {
    Constants::CurrentSelectedMode = c.mode;
    // Reloads the scene for each case, so nothing switched on by the mode before is left over.
    startLevel(1);
    EXPECT_EQ(active("EndlessMode"), c.endless) << static_cast<int>(c.mode);
    EXPECT_EQ(active("ZombieMode"), c.zombie) << static_cast<int>(c.mode);
    EXPECT_EQ(active("StoryMode/Level1"), c.levelStarts) << static_cast<int>(c.mode);
    // PlayerObj is hidden in Story alone here, whereas the current twin keeps it on in all its
    // modes.
    EXPECT_EQ(active("PlayerObj"), !c.levelStarts) << static_cast<int>(c.mode);
    EXPECT_TRUE(active("StartScene"));
  }
  EXPECT_FALSE(anyError());
}

TEST_F(CurrentManagerTest, EachModeSwitchesOnItsOwnContentAndFreeHuntingNone) {
  using SniperMode::GamePlayMode;
  // ContractKilling is the mode that switches on the "EndlessMode" object in this twin.
  const ModeCase<CurrentManagerTest> cases[] = {
      {GamePlayMode::Story, false, false, true},
      {GamePlayMode::FreeHunting, false, false, false},
      {GamePlayMode::ContractKilling, true, false, false},
      {GamePlayMode::Zombie, false, true, false},
  };
  for (const auto& c : cases) {
    SniperMode::Constants::CurrentSelectedMode = c.mode;
    startLevel(1);
    EXPECT_EQ(active("EndlessMode"), c.endless) << static_cast<int>(c.mode);
    EXPECT_EQ(active("ZombieMode"), c.zombie) << static_cast<int>(c.mode);
    EXPECT_EQ(active("StoryMode/Level1"), c.levelStarts) << static_cast<int>(c.mode);
    EXPECT_TRUE(active("PlayerObj"));
    EXPECT_FALSE(active("StartScene"));
    EXPECT_FALSE(active("SceneData"));
  }
  EXPECT_FALSE(anyError());
}

TEST_F(LegacyManagerTest, AStoryLevelStartsAfterATenthOfASecond) {
  // With the clock stopped the delay would never run out, so the set-up has to bring the scale
  // back to 1 before the level can start.
  engine.setTimeScale(0.0);
  Constants::TotalKills = 5;
  Constants::checkpointcounter = 3;  // left from the last ride
  Constants::currentlevel = 2;
  open();
  EXPECT_EQ(engine.timeScale(), 1.0);
  // The set-up leaves the old count alone; it is cleared together with the kills when the level
  // itself starts.
  EXPECT_EQ(Constants::checkpointcounter, 3);
  EXPECT_FALSE(active("PlayerObj"));
  EXPECT_TRUE(engine.log().contains("Canyon Run"));
  // With the frame from open() this makes five, at most 0.083 s. The three after it bring the
  // total to eight, about 0.133 s, past the delay.
  stepFrames(4);
  EXPECT_FALSE(active("StoryMode/Level2")) << "not before 0.1 s";
  stepFrames(3);
  EXPECT_TRUE(active("StoryMode/Level2"));
  EXPECT_TRUE(active("SceneData"));
  EXPECT_EQ(Constants::TotalKills, 0);
  EXPECT_EQ(Constants::EnemyCounter, 0);
  EXPECT_EQ(Constants::checkpointcounter, 0);
  EXPECT_EQ(manager().EnemyLeft->text, "Animals Left : 0");
  EXPECT_EQ(clones("Level02(Clone)"), 0) << "mode 1 has no checkpoints";
}

TEST_F(CurrentManagerTest, AStoryLevelKeepsTheKillCount) {
  SniperMode::Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Story;
  SniperMode::Constants::TotalKills = 5;
  startLevel(3);
  EXPECT_TRUE(active("StoryMode/Level3"));
  // EnemyCounter is taken from TotalKills. This twin does not clear the kills first, so the 5
  // survives where the legacy twin shows 0.
  EXPECT_EQ(SniperMode::Constants::EnemyCounter, 5);
  EXPECT_EQ(manager().EnemyLeft->text, "Animals Left : 5");
}

TEST_F(LegacyManagerTest, ModeTwoBuildsTheLevelCopyWithItsCheckpointsFirst) {
  prefs->setInt(game::keys::kMode, 2);
  startLevel(3);
  engine::GameObject* copy = engine.find("Level03(Clone)");
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->childCount(), 2u);
  // The order is checked as well as the number, since the checkpoints are to be the copy's first
  // children.
  EXPECT_EQ(copy->child(0).name(), "Checkpoint1");
  EXPECT_EQ(engine.findAllWithTag("checkpoint").size(), 2u);
}

TEST_F(LegacyManagerTest, OwnedBikesArmTheSameWeaponsAndOnlyThoseGainWaveAmmo) {
  prefs->setInt(game::keys::unlockCarKey(2), 2);
  prefs->setInt(game::keys::unlockCarKey(3), 3);  // owned, but the last child never gains ammo
  prefs->setInt(game::keys::unlockCarKey(1), 5);  // a marker that is not its own index
  open();
  // Weapon i is armed when key i holds i itself. Keys 2 and 3 do, key 1 holds 5 and does not
  // count, and weapon 0 is armed with nothing stored.
  const bool armed[kWeapons] = {true, false, true, true};
  for (int i = 0; i < kWeapons; ++i) EXPECT_EQ(rifle(i).haveWeapon, armed[i]) << "weapon " << i;

  manager().AddAmmo(2);
  // The argument 2 adds 20 to the starting 30, for weapons 0 and 2 only: weapon 1 is not armed and
  // weapon 3 is the last child.
  const int ammo[kWeapons] = {50, 30, 50, 30};
  for (int i = 0; i < kWeapons; ++i) EXPECT_EQ(rifle(i).ammo, ammo[i]) << "weapon " << i;
  manager().Addhealth(3);
  // The argument 3 gives 15 points, and they go on top of the full 100, so the starting value is
  // no upper limit.
  EXPECT_FLOAT_EQ(hitPoints(), 115.0f);
}

TEST_F(CurrentManagerTest, NeitherArmsWeaponsNorGrantsAmmoOrHealth) {
  prefs->setInt(game::keys::unlockCarKey(2), 2);
  open();
  for (int i = 0; i < kWeapons; ++i) EXPECT_FALSE(rifle(i).haveWeapon) << "weapon " << i;
  manager().AddAmmo(2);
  manager().Addhealth(3);
  for (int i = 0; i < kWeapons; ++i) EXPECT_EQ(rifle(i).ammo, 30) << "weapon " << i;
  EXPECT_FLOAT_EQ(hitPoints(), 100.0f);
}

TEST_F(LegacyManagerTest, StoredVolumesApplyOnlyWhenPresent) {
  struct Case {
    std::optional<int> music, sound;
    float musicVolume, masterVolume;
  };
  // The row without stored values has to come first: prefs outlive a scene load, and once a later
  // row has written the keys they stay present.
  const Case cases[] = {
      {std::nullopt, std::nullopt, 1.0f, 1.0f}, {0, 0, 0.0f, 0.0f}, {1, 1, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    if (c.music) prefs->setInt(game::keys::kMusic, *c.music);
    if (c.sound) prefs->setInt(game::keys::kSound, *c.sound);
    open();
    EXPECT_FLOAT_EQ(manager().bgmusic->volume(), c.musicVolume);
    EXPECT_FLOAT_EQ(mixer->masterVolume(), c.masterVolume);
  }
}

TEST_F(LegacyManagerTest, ATimedLevelCountsDownEveryFrameAndTimesOutOnce) {
  startLevel(2);
  stepFrames(1);  // the first tick
  ASSERT_TRUE(Constants::leveltime.has_value());
  // The table is shared state indexed from 0, so entry 1 belongs to level 2.
  const float afterStart = (*Constants::leveltime)[1];
  EXPECT_LT(afterStart, 3.0f);
  // The text drops the fraction: just under 3 s reads as 2, and a second later just under 2 s
  // reads as 1.
  EXPECT_EQ(timerText(), "00:02");
  stepFrames(60);
  EXPECT_NEAR((*Constants::leveltime)[1], afterStart - 1.0f, 1e-3f);
  EXPECT_EQ(timerText(), "00:01");

  // The tick that takes the time to 1 s or less still shows it; the next opens the fail overlay.
  (*Constants::leveltime)[1] = 1.01f;
  // One tick takes 1.01 down to about 0.993, which is shown as 0 but does not yet open the
  // overlay.
  stepFrames(1);
  EXPECT_EQ(timerText(), "00:00");
  EXPECT_EQ(clones("LevelFailMenu(Clone)"), 0);
  stepFrames(1);
  EXPECT_EQ(clones("LevelFailMenu(Clone)"), 1);
  EXPECT_TRUE(manager().once);
  stepFrames(30);
  // Neither more frames nor a direct call may open a second overlay once the flag is set.
  manager().Timer();
  EXPECT_EQ(clones("LevelFailMenu(Clone)"), 1);

  // A restart gets the full time again.
  startLevel(2);
  // The run-down value is replaced by the full 3 s. The margin allows for the few ticks between
  // the end of the delay and this check.
  EXPECT_GT((*Constants::leveltime)[1], 2.9f);
  EXPECT_FALSE(manager().once);
}

TEST_F(LegacyManagerTest, UntimedLevelsAndAMissingTableNeverTimeOut) {
  startLevel(1);
  // Two seconds of frames: a limit of 0 means no countdown at all, not one that has already run
  // out.
  stepFrames(120);
  EXPECT_EQ(timerText(), "");
  EXPECT_EQ(clones("LevelFailMenu(Clone)"), 0);

  // The table is optional, so Timer() has to cope with its absence when called directly.
  Constants::leveltime.reset();
  manager().Timer();
  EXPECT_EQ(clones("LevelFailMenu(Clone)"), 0);
}

TEST_F(LegacyManagerTest, TheBikeTemplateFollowsTheChosenBike) {
  open();
  Constants::currentcar = 1;
  manager().InstantiateBike();
  EXPECT_EQ(clones("bike2(Clone)"), 1);
  // The template number is currentcar + 1. Bike 1 gives "bike2", while 4 asks for "bike5", which
  // was not registered, so the call throws.
  Constants::currentcar = 4;
  EXPECT_THROW(manager().InstantiateBike(), engine::EngineError);
}

TEST_F(CurrentManagerTest, TheInstanceIsTheRunningScenesManagerOnly) {
  open();
  EXPECT_TRUE(SniperMode::GameManager::instance);
  EXPECT_FALSE(::GameManager::instance) << "each twin has its own";
  // The old scene's manager is gone after this load, and the shared instance must read as empty
  // instead of still naming it.
  engine.loadSceneNow(engine.sceneIndex("Empty"));
  EXPECT_FALSE(SniperMode::GameManager::instance);
}

}  // namespace
}  // namespace ride::testing

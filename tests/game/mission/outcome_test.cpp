/*
 * Checks what the two mission outcome overlays do to saved progress, the next mission's settings,
 * scene changes and sound. The fixture loads a build whose scenes merely count how often they are
 * built, and replaces the overlays with bare templates whose buttons call the menu operations by
 * name. Tests open an overlay, step a frame so that it can start, trigger an operation and step
 * again, because a scene change takes effect in a later frame. The selected mission, its targets
 * and its limits are class-wide, so the tests read them directly after the call.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/widgets.h"
#include "game/mission/outcome_menus.h"
#include "game/state/saved_keys.h"
#include "mission_ui_fixture.h"

namespace game::mission::testing {
namespace {

using engine::GameObject;

// A three-mission catalogue, a build holding its scenes, the main menu and the mission list, and
// the outcome overlays as their templates lay them out. The game runs mission 2.
class OutcomeTest : public MissionUiTest {
 protected:
  // The base constructor has already reset the class-wide records, so the mode and mission number
  // set here hold when the test begins.
  OutcomeTest() {
    auto levels = std::make_shared<LevelManager>();
    levels->Levels = {
        {"Meadow", {"Hunt two stags"}, "Mission1", {{Animals::STAG, 2}}, 60, {}},
        {"Lake",
         {"Hunt a lion", "and three ducks"},
         "Mission2",
         {{Animals::LION, 1}, {Animals::DUCK, 3}},
         90,
         {}},
        {"Ridge",
         {"Four rabbits,", "two eagles", "and a stag"},
         "Mission3",
         {{Animals::RABBIT, 4}, {Animals::EAGLE, 2}, {Animals::STAG, 1}},
         150,
         {}},
    };
    catalogue = levels;

    engine::SceneTable build;
    for (const char* scene : {"Mission1", "Mission2", "Mission3", "MainMenu", "LevelSelection"}) {
      // Building a scene does nothing but count. Mission2 is loaded below, so its count is already
      // 1 when a test starts and tests compare differences.
      build.push_back({scene, [this, scene](engine::Engine&) { ++sceneBuilds[scene]; }});
    }
    engine.setBuild("hunt", build);
    engine.loadSceneNow(engine.sceneIndex("Mission2"));
    SniperMode::Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Story;
    SniperMode::Constants::currentlevel = 2;

    countOpened(Gameover::kLoadingOverlay);
    countOpened("Menus/Settings");
    addOverlay<SniperMode::LevelClearMenu>("Menus/LevelClearMenu");
    addOverlay<SniperMode::LevelFailMenu>("Menus/LevelFailMenu");
    // The hook is class-wide yet captures this fixture, so it must not be called once the fixture
    // is gone.
    Gameover::requestInterstitial = [this] { ++adRequests; };
  }

  // The overlay's component on its root, with one button per operation, each bound to it.
  template <class Menu>
  void addOverlay(const std::string& path) {
    // `catalogue` is read at instantiation, so it has to be assigned before an overlay is opened,
    // not before this registration.
    engine.templates().add(path, [this](GameObject& root) {
      auto& menu = root.addComponent<Menu>();
      menu.LevelData = catalogue;
      // One string names both the child object and the operation its button calls. The tests rely
      // on this when they find a button by operation.
      for (const char* operation : {"Next", "MainMenu", "Restart", "OpenSettings"}) {
        auto& button = engine.createObject(operation, &root).addComponent<engine::Button>();
        button.onClick.push_back({&menu, operation, {}});
      }
    });
  }

  // Brings up the level-clear overlay as the mission controller does, and lets its first frame run.
  SniperMode::LevelClearMenu& clearMission(int number) {
    // The number is set before the overlay exists so that its first frame sees it. The helper does
    // not close overlays opened by earlier calls.
    SniperMode::Constants::currentlevel = number;
    auto& menu =
        engine.instantiate("Menus/LevelClearMenu").requireComponent<SniperMode::LevelClearMenu>();
    stepFrames(1);
    return menu;
  }
  int unlocked() const { return prefs->getInt("UnlockLevel"); }
  bool nextButtonShown(const Gameover& menu) const {
    // Looks the button up by the name addOverlay() gave it and reads its own active flag.
    return menu.gameObject().findChild("Next")->activeSelf();
  }

  std::shared_ptr<const LevelManager> catalogue;
  std::map<std::string, int> sceneBuilds;
  int adRequests = 0;
};

// A stored count of n means that missions up to n + 1 are open. Clearing mission 2 with a count of
// 1 gives 2, while clearing mission 1 with a count of 2 changes nothing.
TEST_F(OutcomeTest, AClearRaisesTheUnlockCountByOneOnlyFromTheHighestOpenMission) {
  const struct {
    // An empty value leaves the store untouched. That only means a fresh store in the first row,
    // since all rows share one store.
    std::optional<int> stored;
    int cleared;
    int expected;
  } cases[] = {
      {std::nullopt, 1, 1},  // a fresh store opens mission 2
      {1, 2, 2},
      {2, 1, 2},  // replaying an earlier mission opens nothing
      {1, 5, 2},  // one step at most, whatever was cleared
      {48, 50, 49},
      {49, 50, 49},
      {49, 60, 49},  // never past 49
      {70, 71, 70},  // an out-of-range count is left alone
  };
  prefs->setInt(game::keys::kScore, 500);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cleared);
    if (c.stored) prefs->setInt("UnlockLevel", *c.stored);
    clearMission(c.cleared);
    EXPECT_EQ(unlocked(), c.expected);
  }
  EXPECT_EQ(prefs->getInt(game::keys::kScore), 500);  // the shown reward is not paid out
}

// Unlike the table above, nothing is seeded here: each clear builds on the count left by the one
// before. Missions 49 and 50 both end at 49. The catalogue has only three missions, so the count
// is not bound to its length.
TEST_F(OutcomeTest, ClearingTheWholeLadderStopsTheUnlockCountAt49) {
  for (int mission = 1; mission <= 60; ++mission) {
    const int before = unlocked();
    clearMission(mission);
    EXPECT_LE(unlocked() - before, 1) << "mission " << mission;
    EXPECT_EQ(unlocked(), std::min(mission, 49)) << "mission " << mission;
  }
}

TEST_F(OutcomeTest, NextHandsOverTheNextMissionAsChoosingItWould) {
  *SniperMode::Constants::SelectedAnimals = {{Animals::LION, 1}, {Animals::DUCK, 3}};
  // The old total, 1 lion + 3 ducks, is set so that a total that was added to rather than replaced
  // would show up below as 11.
  DragonCounter::totalanimals = 4;
  SniperMode::LevelClearMenu& menu = clearMission(2);
  EXPECT_TRUE(nextButtonShown(menu));

  menu.call("Next");
  EXPECT_EQ(SniperMode::Constants::currentlevel, 3);
  const std::vector<AnimalCount>& targets = *SniperMode::Constants::SelectedAnimals;
  // Stops here if the length is wrong, because the loop indexes the catalogue's list by the same
  // positions.
  ASSERT_EQ(targets.size(), 3u);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // Missions are numbered from 1 and the list from 0, so mission 3 is Levels[2].
    EXPECT_EQ(targets[i].AnimalType, catalogue->Levels[2].AnimalToKill[i].AnimalType);
    EXPECT_EQ(targets[i].Counts, catalogue->Levels[2].AnimalToKill[i].Counts);
  }
  // 4 rabbits + 2 eagles + 1 stag.
  EXPECT_EQ(DragonCounter::totalanimals, 7);
  EXPECT_EQ(GUI_Controller::time_Limit, 150);
  // Every hint line ends with a newline, the last one included.
  EXPECT_EQ(GUI_Controller::hint, "Four rabbits,\ntwo eagles\nand a stag\n");
  EXPECT_EQ(GUI_Controller::SceneToLoad, "Mission3");
  EXPECT_EQ(SniperMode::Constants::CurrentSelectedMode, SniperMode::GamePlayMode::Story);

  // Next only requests the scene; the switch happens in the following frame.
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), "Mission3");
  EXPECT_EQ(opened(Gameover::kLoadingOverlay), 1);
  EXPECT_EQ(adRequests, 1);
}

TEST_F(OutcomeTest, AfterTheLastMissionNextIsHiddenAndWouldReturnToTheMissionList) {
  // A marker text: it is still there afterwards only if Next left the mission settings alone.
  GUI_Controller::hint = "Ridge";
  SniperMode::LevelClearMenu& menu = clearMission(3);
  EXPECT_FALSE(nextButtonShown(menu));

  // Called directly, since a hidden button is not there to be pressed.
  menu.Next();
  EXPECT_EQ(SniperMode::Constants::currentlevel, 3);
  EXPECT_EQ(GUI_Controller::hint, "Ridge");
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), "LevelSelection");
  EXPECT_EQ(adRequests, 1);
}

TEST_F(OutcomeTest, TheButtonsOfBothOverlaysLeaveAsTheyShould) {
  const struct {
    const char* overlay;
    const char* operation;
    const char* scene;  // active afterwards
    // Restart opens the loading overlay twice, the other ways of leaving once, and OpenSettings
    // not at all.
    int loadingOverlays;
    bool closes;  // destroys the overlay and asks for a fresh interstitial
  } cases[] = {
      {"Menus/LevelClearMenu", "MainMenu", "MainMenu", 1, true},
      {"Menus/LevelFailMenu", "MainMenu", "MainMenu", 1, true},
      {"Menus/LevelClearMenu", "Restart", "Mission2", 2, true},
      {"Menus/LevelFailMenu", "Restart", "Mission2", 2, true},
      {"Menus/LevelFailMenu", "Next", "Mission3", 1, true},
      {"Menus/LevelClearMenu", "OpenSettings", "Mission2", 0, false},
      {"Menus/LevelFailMenu", "OpenSettings", "Mission2", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.overlay) + " " + c.operation);
    // Gives every row the same starting scene. It comes before the counts are noted, so this build
    // of Mission2 is not mistaken for a restart.
    engine.loadSceneNow(engine.sceneIndex("Mission2"));
    SniperMode::Constants::currentlevel = 2;
    const int loadingBefore = opened(Gameover::kLoadingOverlay);
    const int settingsBefore = opened("Menus/Settings");
    const int buildsBefore = sceneBuilds[c.scene];
    const int adsBefore = adRequests;
    // The reference turns false once the object is destroyed, which is how the closing is checked
    // below.
    engine::Ref<GameObject> overlay = &engine.instantiate(c.overlay);
    stepFrames(1);

    // Goes through the UI event service, so the button's binding is tested along with the
    // operation.
    ASSERT_TRUE(engine.service<engine::UiEvents>().press(
        overlay->findChild(c.operation)->requireComponent<engine::Button>()));
    // Checked before the next frame, because the loading overlay opens during the press itself.
    EXPECT_EQ(opened(Gameover::kLoadingOverlay) - loadingBefore, c.loadingOverlays);
    stepFrames(1);
    EXPECT_EQ(engine.activeSceneName(), c.scene);
    EXPECT_EQ(sceneBuilds[c.scene] - buildsBefore, c.closes ? 1 : 0);  // a restart builds it anew
    EXPECT_EQ(static_cast<bool>(overlay), !c.closes);
    EXPECT_EQ(adRequests - adsBefore, c.closes ? 1 : 0);
    EXPECT_EQ(opened("Menus/Settings") - settingsBefore, c.closes ? 0 : 1);
    EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
  }
}

// The component is added by hand and its LevelData stays unset. The error comes after the loading
// overlay has opened but before the mission number, the scene request or the interstitial are
// touched.
TEST_F(OutcomeTest, WithoutACatalogueNextEndsWithAnErrorAfterOpeningTheLoadingScreen) {
  auto& menu = engine.createObject("Overlay").addComponent<SniperMode::LevelFailMenu>();
  EXPECT_THROW(menu.Next(), engine::EngineError);
  EXPECT_EQ(opened(Gameover::kLoadingOverlay), 1);
  EXPECT_EQ(SniperMode::Constants::currentlevel, 2);
  EXPECT_FALSE(engine.sceneSwitchPending());
  EXPECT_EQ(adRequests, 0);
}

TEST_F(OutcomeTest, CheckvolumeAppliesTheStoredSoundSwitch) {
  const struct {
    // The unset row has to come first, since a stored value stays for the rows after it.
    std::optional<int> sound;
    float volume;         // from 0.5
    const char* logLine;  // nullptr: none
  } cases[] = {
      {std::nullopt, 0.5f, nullptr},  // never set: the volume stays as it is
      {0, 0.0f, "audio0"},
      {1, 1.0f, "audio1"},
      {2, 0.5f, nullptr},
  };
  auto& menu =
      engine.instantiate("Menus/LevelFailMenu").requireComponent<SniperMode::LevelFailMenu>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sound.value_or(-1));
    if (c.sound) prefs->setInt(game::keys::kSound, *c.sound);
    // Starts each row from a volume that neither switch position produces, so an unchanged volume
    // can be told from a set one.
    mixer->setMasterVolume(0.5f);
    // Marks the current end of the log, so only lines written by this call are compared.
    const std::int64_t from = engine.log().next();
    menu.call("checkvolume");
    EXPECT_EQ(mixer->masterVolume(), c.volume);
    const auto lines = engine.log().since(from);
    if (c.logLine) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].text, c.logLine);
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

}  // namespace
}  // namespace game::mission::testing

/*
 * Follows a mission from its button in the list to the values the mission scene will read. The
 * stored unlock count decides which buttons are open when the scene loads, so tests write it
 * before opening. Pressing an open button fills class-wide state with the mission's targets, time,
 * hint, scene and wind, then leads to the weapon shop. A snapshot of that state lets the list's
 * hand-over be compared with game::handOverMission, which fills the same fields.
 */
#include "game/menus/level_selection.h"

#include <gtest/gtest.h>

#include "engine/core/class_wide_state.h"
#include "game/menus/mission_handover.h"
#include "menu_scenes_fixture.h"

namespace menus::testing {
namespace {

using SniperMode::Constants;

class LevelSelectionTest : public MenuScenesTest {
 protected:
  SniperMode::LevelSelection& list() { return component<SniperMode::LevelSelection>(); }
  // Missions count from 1 and the vector from 0, so mission 3 is element 2. at() throws on a
  // number outside the list.
  engine::Button& button(int number) {
    return *list().buttons.at(static_cast<std::size_t>(number - 1));
  }
  levelInfo& mission(int number) {
    return button(number).gameObject().requireComponent<levelInfo>();
  }
  // Open means that the button is interactable and its first two children are both active, so the
  // children at 0 and 1 must keep their places in the button.
  bool isOpen(int number) {
    engine::Button& b = button(number);
    return b.interactable && b.gameObject().child(0).activeSelf() &&
           b.gameObject().child(1).activeSelf();
  }
  // The count is how many missions are open beyond the first: 0 opens mission 1, 1 opens missions
  // 1 and 2.
  void unlock(int count) { prefs->setInt(Constants::Key_LevelLock, count); }

  // What a mission scene will read, to compare two hand-overs.
  struct HandedOver {
    int total, time;
    std::string hint, scene;
    std::vector<std::pair<Animals, int>> targets;
    std::vector<float> wind;  // speed, direction, gust
    // The defaulted comparison covers each member, floats exactly. A field added here must also be
    // filled in handedOver(), or both sides compare equal without testing it.
    bool operator==(const HandedOver&) const = default;
  };
  // Copies the targets out by value, because the shared list behind SelectedAnimals is refilled in
  // place by a later hand-over and a kept handle would change with it. SelectedAnimals must point
  // to a list by now.
  static HandedOver handedOver() {
    const MissionWind& wind = game::HandedOver::wind;
    HandedOver h{DragonCounter::totalanimals,
                 GUI_Controller::time_Limit,
                 GUI_Controller::hint,
                 GUI_Controller::SceneToLoad,
                 {},
                 {wind.speed, wind.direction, wind.gust}};
    for (const AnimalCount& t : *Constants::SelectedAnimals)
      h.targets.emplace_back(t.AnimalType, t.Counts);
    return h;
  }
};

TEST_F(LevelSelectionTest, TheUnlockCountOpensMissionsUpToItAndPlacesTheContainer) {
  struct Case {
    std::optional<int> unlocked;
    int open;
    float containerX;
  };
  // The container's x is (missions - count + 1) * 500. With three missions, a count of 0 gives
  // 2000 and 1 gives 1500; 49 gives 1000, the same as a count of 2, so the excess does not move it
  // further.
  const Case cases[] = {
      {std::nullopt, 1, (kMissions + 1) * 500.0f},  // empty store: mission 1 only
      {1, 2, (kMissions - 1 + 1) * 500.0f},
      {49, 3, 2 * 500.0f},  // beyond the catalogue: every mission, the last one decides
  };
  for (const Case& c : cases) {
    // The empty-store case has to come first: it writes nothing, and the later cases leave their
    // count in the store.
    if (c.unlocked) unlock(*c.unlocked);
    openScene(kMissionList);
    ASSERT_EQ(list().buttons.size(), static_cast<std::size_t>(kMissions));
    for (int n = 1; n <= kMissions; ++n) {
      const bool open = n <= c.open;
      EXPECT_EQ(isOpen(n), open) << "mission " << n << " unlock " << c.unlocked.value_or(-1);
      EXPECT_EQ(button(n).targetImage->sprite, open ? "open" : "locked") << "mission " << n;
    }
    const engine::Vec3 at = list().LevelContentList->transform().localPosition;
    EXPECT_EQ(at, engine::Vec3(c.containerX, 40.0f, 0.0f)) << c.unlocked.value_or(-1);
  }
}

TEST_F(LevelSelectionTest, EachButtonShowsItsMissionRecord) {
  openScene(kMissionList);
  EXPECT_EQ(mission(1).LevelNO->text, "1");
  EXPECT_EQ(mission(1).Discription->text, "Hunt 3 stags\nand 2 lions\n");
  // The total is the sum over the targets: 3 stags and 2 lions make 5.
  EXPECT_EQ(mission(1).AnimalsToHunt, 5);
  EXPECT_EQ(mission(1).TotalTime, 90);
  EXPECT_EQ(mission(1).Scenename, kForest);
  ASSERT_EQ(mission(1).typeofAnimal->size(), 2u);
  EXPECT_EQ((*mission(1).typeofAnimal)[1].AnimalType, Animals::LION);
  EXPECT_EQ(mission(3).LevelNO->text, "3");
  EXPECT_EQ(mission(3).Discription->text, "");  // no lines, no briefing
}

TEST_F(LevelSelectionTest, ChoosingAnOpenMissionStoresItsNumberAndHandsItOver) {
  unlock(1);
  openScene(kMissionList);
  // Starts from another mode so that reading Story below proves the press set it.
  Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Zombie;
  ASSERT_TRUE(ui->press(button(2)));

  EXPECT_EQ(Constants::currentlevel, 2);
  EXPECT_EQ(button(2).targetImage->sprite, "selected");
  EXPECT_EQ(button(1).targetImage->sprite, "open");
  EXPECT_EQ(handedOver(),
            (HandedOver{1, 60, "One stag\n", kLake, {{Animals::STAG, 1}}, {5.0f, 90.0f, 0.2f}}));
  EXPECT_EQ(Constants::SelectedAnimals, mission(2).typeofAnimal);  // the list itself
  EXPECT_EQ(Constants::CurrentSelectedMode, SniperMode::GamePlayMode::Story);
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), kWeaponShop);
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

// A press runs the button's own SelectLevel, then OnClickbtn: OnClickbtn alone opens the loading
// overlay and plays the click. The list's SelectLevel called on its own brings both itself.
TEST_F(LevelSelectionTest, OnePressOpensOneLoadingOverlayAndPlaysOneClick) {
  // The cast is to a reference, so it throws if the mixer runs on another backend.
  auto& speakers = dynamic_cast<engine::SilentAudioBackend&>(mixer->backend());
  const auto loadingOverlays = [&] {
    int count = 0;
    for (const auto& root : engine.roots()) count += root->name() == "Loading(Clone)";
    return count;
  };
  openScene(kMissionList);
  const int clicksBefore = speakers.startedCount();
  ASSERT_TRUE(ui->press(button(1)));
  EXPECT_EQ(loadingOverlays(), 1);
  EXPECT_EQ(speakers.startedCount() - clicksBefore, 1);
  EXPECT_EQ(Constants::currentlevel, 1);

  openScene(kMissionList);
  list().SelectLevel(1);
  EXPECT_EQ(loadingOverlays(), 1);
  // Counted from the same baseline as before, so one press and one direct call make 2. The overlay
  // count is still 1 because reopening the scene removed the first one.
  EXPECT_EQ(speakers.startedCount() - clicksBefore, 2);
}

TEST_F(LevelSelectionTest, ALockedMissionCannotBeChosen) {
  openScene(kMissionList);
  EXPECT_FALSE(ui->press(button(2)));
  // The level number and scene name still hold their starting values, which shows that the refused
  // press handed nothing over.
  EXPECT_EQ(Constants::currentlevel, 1);
  EXPECT_EQ(GUI_Controller::SceneToLoad, "Testing ");
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), kMissionList);
}

// The outcome screen's next mission goes through the same hand-over as the list.
TEST_F(LevelSelectionTest, NextMissionHandsOverWhatChoosingItInTheListWould) {
  unlock(2);
  openScene(kMissionList);
  ASSERT_TRUE(ui->press(button(3)));
  const HandedOver chosen = handedOver();

  // Wipes what the press left behind, so that equality below can only come from the second
  // hand-over.
  engine::resetClassWideState();
  AnimalCountList held = Constants::SelectedAnimals;  // as the last mission's loader holds it
  // A stray target that must be gone afterwards: the refill has to empty the list before adding
  // the mission's own.
  held->push_back({Animals::RABBIT, 9});
  game::handOverMission(catalogue->Levels[2]);
  EXPECT_EQ(handedOver(), chosen);
  EXPECT_EQ(Constants::SelectedAnimals, held);  // refilled in place
  EXPECT_EQ(Constants::CurrentSelectedMode, SniperMode::GamePlayMode::Story);
}

TEST_F(LevelSelectionTest, ANumberOffTheListFailsAfterStoringIt) {
  unlock(2);
  openScene(kMissionList);
  // The number is stored before the button is looked up, so currentlevel reads 7 although the call
  // fails. No button turns to "selected", and all three show "open" thanks to the count of 2.
  EXPECT_FALSE(engine.guard("button", [&] { list().SelectLevel(7); }));
  EXPECT_TRUE(errorLogged("mission button 7"));
  EXPECT_EQ(Constants::currentlevel, 7);
  for (int n = 1; n <= kMissions; ++n) EXPECT_EQ(button(n).targetImage->sprite, "open");

  list().LevelModes.clear();  // no pictures: nothing is indexed, nothing fails
  EXPECT_TRUE(engine.guard("button", [&] { list().SelectLevel(7); }));
}

TEST_F(LevelSelectionTest, BackReturnsToTheMainMenu) {
  openScene(kMissionList);
  ASSERT_TRUE(click("Back"));
  // The overlay appears at once, while the scene itself changes on the next frame.
  EXPECT_NE(engine.find("Loading(Clone)"), nullptr);
  stepFrames(1);
  EXPECT_EQ(engine.activeSceneName(), kMainMenu);
}

}  // namespace
}  // namespace menus::testing

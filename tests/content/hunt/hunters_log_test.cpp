// The hunter's log as the hunt build offers it: the main menu's button opens the overlay over
// what the store holds, and a story mission played twice counts two clears.
#include "game/log/hunters_log.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "game/menus/mission_handover.h"
#include "game/mission/animal_controller.h"
#include "game/state/saved_keys.h"
#include "kits/weapons/damage.h"
#include "tests/content/hunt/hunt_game_fixture.h"

namespace content::testing {
namespace {

namespace keys = game::keys;

class HuntersLogTest : public HuntGameTest {
 protected:
  // A real press of the main menu's HUNTER'S LOG button, then the overlay's first frame.
  void openLog() {
    ASSERT_TRUE(click("InstantitatePrefab", engine::OpArg(std::string("HuntersLog"))));
    stepFrames(1);
    ASSERT_NE(engine.find("HuntersLog(Clone)"), nullptr);
  }
  const std::string& logText(const std::string& name) {
    const std::string path = "HuntersLog(Clone)/Dim/Window/" + name;
    return text(path.c_str());
  }
};

TEST_F(HuntersLogTest, TheMainMenuButtonOpensTheLogOverWhatTheStoreHolds) {
  prefs->setInt(keys::kPrivacy, 1);
  prefs->setInt(keys::logKillsKey(Animals::LION), 3);
  prefs->setInt(keys::logHeadsKey(Animals::LION), 1);
  prefs->setInt(keys::logLongestKey(Animals::LION), 87);
  prefs->setInt(keys::kLogShots, 8);
  prefs->setInt(keys::kLogHits, 6);
  prefs->setInt(keys::kLogCleared, 2);
  prefs->setInt(keys::kLogSeconds, 3725);
  openScene("MainMenu");
  openLog();

  EXPECT_EQ(logText("KillsLION"), "3");
  EXPECT_EQ(logText("HeadsLION"), "1");
  EXPECT_EQ(logText("LongestLION"), "87 M");
  EXPECT_EQ(logText("KillsSTAG"), "0");
  EXPECT_EQ(logText("LongestSTAG"), "--") << "no stag killed yet";
  for (const Animals species : game::hunters_log::kSpecies) {
    EXPECT_EQ(logText("Name" + toString(species)), toString(species));
  }
  EXPECT_EQ(logText("Accuracy"), "75%");
  EXPECT_EQ(logText("Cleared"), "2");
  EXPECT_EQ(logText("TimePlayed"), "1:02:05");

  // The overlay keeps the keys: its CLOSE is the focused button, and Return presses it.
  stepFrames(1);
  ASSERT_NE(ui->focusedButton(), nullptr);
  EXPECT_EQ(ui->focusedButton()->gameObject().name(), "Close");
  auto& input = engine.service<engine::Input>();
  input.setKey("Return", true);
  stepFrames(1);
  input.setKey("Return", false);
  stepFrames(1);
  EXPECT_EQ(engine.find("HuntersLog(Clone)"), nullptr);

  openLog();
  input.setKey(engine::kBackKey, true);  // Escape, or a pad's B
  stepFrames(1);
  input.setKey(engine::kBackKey, false);
  stepFrames(1);
  EXPECT_EQ(engine.find("HuntersLog(Clone)"), nullptr);
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
  EXPECT_EQ(errors(), "");
}

// Mission 1 cleared twice (the second a replay): two clears, four stag kills, and play time.
TEST_F(HuntersLogTest, EveryClearOfAStoryMissionCountsReplaysToo) {
  SniperMode::Constants::CurrentSelectedMode = SniperMode::GamePlayMode::Story;
  for (int play = 1; play <= 2; ++play) {
    SCOPED_TRACE(play);
    const LevelInfo& mission = engine.templates()
                                   .prototype("Menus/LevelClearMenu")
                                   .requireComponent<Gameover>()
                                   .LevelData->Levels.at(0);
    SniperMode::Constants::currentlevel = 1;
    game::handOverMission(mission);
    openScene(mission.SceneName.c_str());
    ASSERT_TRUE(click("Play"));
    stepSeconds(3.0);  // both stags are out
    for (AnimalController* stag : engine.findObjectsOfType<AnimalController>()) {
      kit::Hit head;
      head.damage = 1.0e6f;
      head.zone = kit::HitZone::Kind::Head;
      stag->gameObject().requireComponent<kit::DamageReceiver>().applyHit(head);
    }
    stepSeconds(4.0);  // the death animations end and the kills are tallied
    ASSERT_NE(engine.find("LevelClearMenu(Clone)"), nullptr);
    EXPECT_EQ(prefs->getInt(keys::kLogCleared), play);
    EXPECT_EQ(prefs->getInt(keys::logKillsKey(Animals::STAG)), 2 * play);
    EXPECT_EQ(prefs->getInt(keys::logHeadsKey(Animals::STAG)), 2 * play);
    EXPECT_GE(prefs->getInt(keys::kLogSeconds), 3 * play) << "the mission's play time";
  }
  EXPECT_EQ(errors(), "");
}

}  // namespace
}  // namespace content::testing

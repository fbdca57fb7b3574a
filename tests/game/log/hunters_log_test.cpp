#include "game/log/hunters_log.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/physics/colliders.h"
#include "game/state/saved_keys.h"
#include "kits/assault/assault.h"
#include "tests/game/controls/controls_fixture.h"

namespace game::controls::testing {
namespace {

namespace log = game::hunters_log;

// The controls' small mission with the log kept as a hunt mission keeps it: the sniper's shots
// and the assault rifles below a holder are hooked before the first frame.
class HuntersLogTest : public ControlsTest {
 protected:
  void startLoggedMission() {
    startMission();
    holder = &engine.createObject("AssaultRifles");
    holder->transform().setPosition({5.0f, 1.0f, 0.0f});  // clear of the player and the ground
    assault = &engine.createObject("Carbine", holder).addComponent<kit::AssaultRifle>();
    assault->haveWeapon = true;
    auto& keeper = engine.createObject("HuntersLog").addComponent<HuntersLogKeeper>();
    keeper.rifle = gun();
    keeper.assaultRifles = *holder;
    stepFrames(1);
  }

  // Holds the trigger until `animal` falls or `frames` pass.
  void fireUntilDead(AnimalController& animal, int frames = 180) {
    input->setButton("Fire", true);
    for (int i = 0; i < frames && !animal.IsDead; ++i) stepFrames(1);
    input->setButton("Fire", false);
    stepFrames(1);
  }
  void fireOnce() {
    stepSeconds(0.5);  // the fire rate lets the next round go
    press("Fire");
    stepSeconds(0.5);  // its flight
  }
  int stored(std::string_view key) const { return prefs->getInt(key); }

  engine::GameObject* holder = nullptr;
  kit::AssaultRifle* assault = nullptr;
};

// A head-shot kill at 30 m, a miss into the sky, a two-shot body kill at 20 m: each round, hit,
// kill and head shot is in the store as it happens; the longest keeps the kill report's figure.
TEST_F(HuntersLogTest, RealShotsFillTheTalliesAsTheyLand) {
  startLoggedMission();
  AnimalController& first = placeAnimal({0, 0, 30});
  first.transform().setEulerAngles({0, 180, 0});  // facing the player: the head in front
  physics->syncTransforms();
  stepFrames(1);
  aimAt(headOf(first));
  fireUntilDead(first);
  ASSERT_TRUE(first.IsDead);
  EXPECT_EQ(stored(keys::kLogShots), 1);
  EXPECT_EQ(stored(keys::kLogHits), 1);
  EXPECT_EQ(stored(keys::logKillsKey(Animals::STAG)), 1);
  EXPECT_EQ(stored(keys::logHeadsKey(Animals::STAG)), 1);
  EXPECT_EQ(stored(keys::logLongestKey(Animals::STAG)), 60);
  EXPECT_EQ(hud().InfoText->gameObject().requireComponent<engine::Text>().text, "60 M")
      << "the log and the kill report agree";

  aimAt({0.0f, 40.0f, 30.0f});  // nothing up there
  fireOnce();
  EXPECT_EQ(stored(keys::kLogShots), 2);
  EXPECT_EQ(stored(keys::kLogHits), 1);

  AnimalController& second = placeAnimal({0, 0, 20});
  stepFrames(1);
  aimAt(bodyOf(second));
  fireUntilDead(second);
  ASSERT_TRUE(second.IsDead);
  EXPECT_EQ(stored(keys::kLogShots), 4);
  EXPECT_EQ(stored(keys::kLogHits), 3);
  EXPECT_EQ(stored(keys::logKillsKey(Animals::STAG)), 2);
  EXPECT_EQ(stored(keys::logHeadsKey(Animals::STAG)), 1) << "a body kill is no head shot";
  EXPECT_EQ(stored(keys::logLongestKey(Animals::STAG)), 60) << "a shorter kill keeps the longest";
  EXPECT_FALSE(prefs->hasKey(keys::logKillsKey(Animals::LION)));
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

// The assault rifle's rounds count too (the contracts are played with it): a round into a
// creature is a hit, one into nothing a miss. In a zombie run no round counts.
TEST_F(HuntersLogTest, AssaultRoundsCountOutsideZombieRuns) {
  for (const auto mode :
       {SniperMode::GamePlayMode::ContractKilling, SniperMode::GamePlayMode::Zombie}) {
    SCOPED_TRACE(static_cast<int>(mode));
    SniperMode::Constants::CurrentSelectedMode = mode;
    startLoggedMission();
    const int shotsBefore = stored(keys::kLogShots);
    const int hitsBefore = stored(keys::kLogHits);
    engine::GameObject& creature = engine.createObject("Boar");
    creature.transform().setPosition({5.0f, 1.0f, 10.0f});
    creature.addComponent<engine::BoxCollider>(engine::Vec3(2.0f));
    creature.addComponent<kit::CreatureHealth>().hitPoints = 1000.0f;
    physics->syncTransforms();
    ASSERT_TRUE(assault->Fire());
    assault->transform().setEulerAngles({0, 90, 0});  // off to the side: nothing there
    stepSeconds(0.2);
    ASSERT_TRUE(assault->Fire());
    const bool counted = mode != SniperMode::GamePlayMode::Zombie;
    EXPECT_EQ(stored(keys::kLogShots) - shotsBefore, counted ? 2 : 0);
    EXPECT_EQ(stored(keys::kLogHits) - hitsBefore, counted ? 1 : 0);
  }
}

// Play time counts the running clock only, in whole seconds, written once a second at most.
TEST_F(HuntersLogTest, PlayTimeCountsTheRunningMissionInWholeSeconds) {
  startLoggedMission();
  stepSeconds(3.0);
  EXPECT_EQ(stored(keys::kLogSeconds), 0) << "before Play the clock waits";
  GUI_Controller::This->overmethod();
  stepSeconds(0.9);
  EXPECT_FALSE(prefs->hasKey(keys::kLogSeconds)) << "no write before the first whole second";
  stepSeconds(1.6);
  EXPECT_EQ(stored(keys::kLogSeconds), 2);
  GUI_Controller::pauseClock();
  stepSeconds(5.0);
  EXPECT_EQ(stored(keys::kLogSeconds), 2) << "paused";
  GUI_Controller::resumeClock();
  stepSeconds(0.5);  // with the half second left over from before the pause
  EXPECT_EQ(stored(keys::kLogSeconds), 3);
}

// The game is killed between a kill and the next frame: no shutdown, no checkpoint. The kill,
// its head shot and its longest shot are in the file all the same.
TEST_F(HuntersLogTest, AKillSurvivesTheGameBeingKilledBeforeTheNextFrame) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / ("hunters_log_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::filesystem::path file = dir / "prefs.sqlite";

  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    prefs = &engine.provide(engine::Prefs::open(file, engine.log()));
    startLoggedMission();
    AnimalController& stag = placeAnimal({0, 0, 30});
    stag.transform().setEulerAngles({0, 180, 0});
    physics->syncTransforms();
    stepFrames(1);
    aimAt(headOf(stag));
    input->setButton("Fire", true);
    for (int frame = 0; frame < 180; ++frame) {
      stepFrames(1);
      if (stag.IsDead) ::raise(SIGKILL);
    }
    ::_exit(3);  // no kill: the parent reports it
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the child never made its kill (status " << status << ")";

  engine::Log reopenLog;
  reopenLog.setEcho(false);
  const auto reopened = engine::Prefs::open(file, reopenLog);
  EXPECT_EQ(reopened->getInt(keys::logKillsKey(Animals::STAG)), 1);
  EXPECT_EQ(reopened->getInt(keys::logHeadsKey(Animals::STAG)), 1);
  EXPECT_EQ(reopened->getInt(keys::logLongestKey(Animals::STAG)), 60);
  EXPECT_EQ(reopened->getInt(keys::kLogShots), 1);
  EXPECT_EQ(reopened->getInt(keys::kLogHits), 1);
  std::filesystem::remove_all(dir);
}

TEST(HuntersLogTexts, FiguresReadAsTheLogShowsThem) {
  EXPECT_EQ(log::accuracyText(0, 0), "--");
  EXPECT_EQ(log::accuracyText(3, 1), "33%");
  EXPECT_EQ(log::accuracyText(3, 2), "67%");
  EXPECT_EQ(log::accuracyText(4, 4), "100%");
  EXPECT_EQ(log::playTimeText(0), "0:00:00");
  EXPECT_EQ(log::playTimeText(59), "0:00:59");
  EXPECT_EQ(log::playTimeText(3661), "1:01:01");
  EXPECT_EQ(log::playTimeText(36000 + 59 * 60 + 7), "10:59:07");
  EXPECT_EQ(log::longestText(0, 0), "--");
  EXPECT_EQ(log::longestText(1, 0), "0 M") << "a kill at point blank is still a kill";
  EXPECT_EQ(log::longestText(2, 125), "125 M");
}

}  // namespace
}  // namespace game::controls::testing

/*
 * Takes the mission clock through waiting, running, paused and over, and checks the HUD, the
 * result overlays, the pay and the ticking object. The run flags, time limit, health and shot
 * counters are static and so outlive a single controller; a test that needs its own limit sets it
 * before building the mission and then starts the clock with play(). Results are reached either
 * through the clock and the health or by calling the handlers directly, and their figures are read
 * from overlay texts and saved preferences.
 */
#include "game/classic/mission_clock.h"

#include "tests/game/classic/classic_fixture.h"

namespace game::classic::testing {
namespace {

using State = MissionClockState;

TEST_F(ClassicTest, CreationResetsTheRunFlagsAndTheTimeScale) {
  // These two flags and the time scale are first set to the opposite of what creation leaves, so
  // that values carried over from before cannot make the test pass.
  GUI_Controller::gameover = false;
  GUI_Controller::pause = true;
  engine.setTimeScale(0.0);
  buildMission();
  EXPECT_EQ(GUI_Controller::This.get(), controller);
  EXPECT_TRUE(GUI_Controller::gameover);
  EXPECT_FALSE(GUI_Controller::pause);
  EXPECT_TRUE(GUI_Controller::resume);
  EXPECT_TRUE(GUI_Controller::adstatus);
  EXPECT_EQ(engine.timeScale(), 1.0);
  EXPECT_EQ(controller->state(), State::Waiting);
}

TEST_F(ClassicTest, ThisIsClearedWhenTheControllerIsDestroyed) {
  buildMission();
  engine.destroy(controller->gameObject());
  stepFrames(1);
  EXPECT_FALSE(GUI_Controller::This);
}

TEST_F(ClassicTest, WaitingNeitherCountsNorWritesNorFails) {
  // Both values would fail a running mission, the limit after 2 seconds and the health at once, so
  // lasting 5 seconds shows that Waiting acts on neither.
  GUI_Controller::time_Limit = 2;
  PlayerHealth::playerhealth = 0.0f;
  buildMission();
  stepSeconds(5);
  EXPECT_EQ(controller->state(), State::Waiting);
  EXPECT_EQ(hudTime(), "untouched");
  EXPECT_TRUE(failOverlays().empty());
  EXPECT_EQ(controller->a, 5);  // the start time follows the clock
}

TEST_F(ClassicTest, ClockRunsPausesAndRunsOnFromTheSameStartTime) {
  GUI_Controller::time_Limit = 30;
  buildMission();
  // Three seconds before Play cost nothing: after two more the HUD shows 30 - 2 = 28, not 25. The
  // ten paused seconds are left out in the same way, so one second after resuming it shows 27.
  stepSeconds(3);
  play();
  stepSeconds(2);
  EXPECT_EQ(controller->state(), State::Running);
  EXPECT_EQ(hudTime(), "28");

  pauseMenu();
  stepSeconds(10);
  EXPECT_EQ(controller->state(), State::Paused);
  EXPECT_EQ(hudTime(), "28");

  resumeFromPause();
  stepSeconds(1);
  EXPECT_EQ(controller->state(), State::Running);
  EXPECT_EQ(hudTime(), "27");
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

TEST_F(ClassicTest, HudTextsAreWrittenAsFormatted) {
  DragonCounter::totalanimals = 7;
  buildMission();
  play();
  stepFrames(1);
  EXPECT_EQ(hud->PlayerHealth->text, "100 / 100");
  EXPECT_EQ(hud->TotalAnimals->text, "7");
  PlayerHealth::playerhealth = 72.5f;
  stepFrames(1);
  EXPECT_EQ(hud->PlayerHealth->text, "72.5 / 100");
  EXPECT_EQ(hudTime(), "120");
}

// Failing pays 100 plus 10 per second left, whichever way the mission fails.
struct FailureCase {
  const char* name;
  int timeLimit;
  double healthGoneAt;  // game time; negative: health stays
  // Lost health is noticed in the frame after it is set, so that failure comes one frame later
  // than healthGoneAt; the clock fails in the very frame that reaches the limit.
  double failsAt;       // game time of the failing frame
  std::string time, reward;
};

// GoogleTest finds this overload through the namespace of FailureCase and prints the name where it
// would otherwise dump the bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailureTest : public ClassicCaseTest<FailureCase> {};

TEST_P(FailureTest, ShowsTheFailOverlayWithItsReward) {
  const FailureCase& c = GetParam();
  GUI_Controller::time_Limit = c.timeLimit;
  buildMission();
  DragonCounter::headshoots = 2;
  DragonCounter::bodyshoots = 1;
  play();
  if (c.healthGoneAt >= 0.0) {
    stepUntilGameTime(c.healthGoneAt);
    PlayerHealth::playerhealth = 0.0f;
  }
  // Stopping one frame short pins the failure to a single frame: no overlay before it, one after
  // it.
  stepUntilGameTime(c.failsAt - kFrame);
  EXPECT_TRUE(failOverlays().empty());

  stepFrames(1);
  ASSERT_EQ(failOverlays().size(), 1u);
  const MissionResultTexts& overlay = *failOverlays()[0];
  EXPECT_EQ(overlay.Time->text, c.time);
  EXPECT_EQ(overlay.Reward->text, c.reward);
  EXPECT_EQ(overlay.Headshsot->text, "2");
  EXPECT_EQ(overlay.Bodyshsot->text, "1");
  EXPECT_EQ(controller->state(), State::Over);
  // The saved score is the balance of 600 plus the reward, so 700 when the clock runs out and 900
  // when the health goes with 20 seconds left.
  EXPECT_EQ(prefs->getInt(game::keys::kClassicScore), 600 + std::stoi(c.reward));
  EXPECT_EQ(prefs->getInt(game::keys::kEarnings), 600);  // the balance itself is not paid
  EXPECT_EQ(controller->gameObject().getComponent<engine::AudioSource>()->oneShotCount(), 1u);

  stepSeconds(5);  // over: no further failure, HUD texts still written
  EXPECT_EQ(failOverlays().size(), 1u);
  EXPECT_EQ(hudTime(), c.time);
}

INSTANTIATE_TEST_SUITE_P(Classic, FailureTest,
                         ::testing::Values(FailureCase{"ClockRunsOut", 3, -1.0, 3.0, "0", "100"},
                                           FailureCase{"HealthGone", 30, 10.0, 10.0 + 1.0 / 60.0,
                                                       "20", "300"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// MissionFailed does not guard against being called again, and it does not need a running clock.
// Before Play no seconds are paid, so the reward is the bare 100.
TEST_F(ClassicTest, EveryMissionFailedCallStacksAnotherFailOverlay) {
  buildMission();
  GUI_Controller::This->MissionFailed();  // a predator, even before Play
  GUI_Controller::This->call("MissionFailed");
  EXPECT_EQ(failOverlays().size(), 2u);
  EXPECT_EQ(failOverlays()[1]->Reward->text, "100");
}

TEST_F(ClassicTest, MissingFailOverlayEndsTheHandlerButTheMissionIsOver) {
  GUI_Controller::time_Limit = 1;
  // This template creates an overlay object without MissionResultTexts. The handler then stops
  // before the score is saved, yet the mission still ends up Over.
  engine.templates().add(std::string(kLevelFailMenu), [](engine::GameObject&) {});  // no texts
  buildMission();
  play();
  stepSeconds(1);
  EXPECT_TRUE(engine.log().contains("MissionResultTexts", engine::LogKind::Error));
  EXPECT_EQ(controller->state(), State::Over);
  EXPECT_EQ(prefs->getInt(game::keys::kClassicScore), 0);
}

// Completion pays 50 per head shot, 25 per body shot, 50 and 10 per second left.
struct CompletionCase {
  int head, body;
  std::string reward;
};

class CompletionTest : public ClassicCaseTest<CompletionCase> {};

TEST_P(CompletionTest, ShowsTheClearOverlayWithItsReward) {
  const CompletionCase& c = GetParam();
  GUI_Controller::time_Limit = 30;
  buildMission();
  play();
  stepSeconds(10);  // 20 seconds left: time bonus 200
  // The counts are read when the completion is called, so setting them just before is enough.
  DragonCounter::headshoots = c.head;
  DragonCounter::bodyshoots = c.body;
  controller->call("MissionComplete");

  ASSERT_EQ(clearOverlays().size(), 1u);
  const MissionResultTexts& overlay = *clearOverlays()[0];
  EXPECT_EQ(overlay.Time->text, "20");
  EXPECT_EQ(overlay.Reward->text, c.reward);
  EXPECT_EQ(overlay.Headshsot->text, std::to_string(c.head));
  EXPECT_EQ(overlay.Bodyshsot->text, std::to_string(c.body));
  EXPECT_EQ(controller->earn, 600 + std::stoi(c.reward));
  EXPECT_EQ(prefs->getInt(game::keys::kClassicScore), controller->earn);
  EXPECT_EQ(controller->state(), State::Over);
  EXPECT_FALSE(GUI_Controller::adstatus);
  EXPECT_FALSE(controller->enabled());
  EXPECT_EQ(controller->gameObject().getComponent<engine::AudioSource>()->oneShotCount(), 1u);
}

// Both cases have 20 seconds left. Without shots that is 50 + 200 = 250; two head and three body
// shots add 100 + 75 and give 425.
INSTANTIATE_TEST_SUITE_P(Classic, CompletionTest,
                         ::testing::Values(CompletionCase{0, 0, "250"},
                                           CompletionCase{2, 3, "425"}));

TEST_F(ClassicTest, SecondCompletionOnlyStopsTheClock) {
  buildMission();
  play();
  controller->MissionComplete();
  // Cleared by hand so that the second call can be seen to set it again. Unlike MissionFailed, a
  // repeated completion adds no second overlay.
  GUI_Controller::gameover = false;
  controller->MissionComplete();
  EXPECT_TRUE(GUI_Controller::gameover);
  EXPECT_EQ(clearOverlays().size(), 1u);
}

TEST_F(ClassicTest, NoSoundsWithEffectsOff) {
  buildMission(/*fx=*/0);
  controller->MissionFailed();
  controller->MissionComplete();
  // The overlay proves that the completion handler ran, even after a failure, so the zero below
  // means silence and not a skipped handler.
  ASSERT_EQ(clearOverlays().size(), 1u);
  EXPECT_EQ(speakers->startedCount(), 0);
}

// The ticking object is on for the last whole seconds of a running clock, with "FX" 1 only.
TEST_F(ClassicTest, TickingOnlyInTheLastFiveSecondsOfARunningClock) {
  GUI_Controller::time_Limit = 10;
  buildMission();
  play();
  // At 5 seconds left the object is still off and at 4 it is on, so ticking starts below 5.
  stepSeconds(5);  // 5 left
  EXPECT_FALSE(ticking->activeSelf());
  stepSeconds(1);  // 4 left
  EXPECT_TRUE(ticking->activeSelf());

  pauseMenu();
  stepFrames(1);
  EXPECT_FALSE(ticking->activeSelf());
  resumeFromPause();
  stepFrames(1);
  EXPECT_TRUE(ticking->activeSelf());

  stepSeconds(3);  // 1 left
  EXPECT_EQ(hudTime(), "1");
  EXPECT_TRUE(ticking->activeSelf());
  stepSeconds(1);  // 0: failed, over
  EXPECT_EQ(failOverlays().size(), 1u);
  EXPECT_FALSE(ticking->activeSelf());
}

TEST_F(ClassicTest, TickingOffWhenTheMissionCompletesInItsLastSeconds) {
  GUI_Controller::time_Limit = 10;
  buildMission();
  play();
  stepSeconds(7);
  // Asserted first, so that the off state at the end comes from the completion and not from
  // ticking that never began.
  ASSERT_TRUE(ticking->activeSelf());
  controller->MissionComplete();
  stepSeconds(1);
  EXPECT_FALSE(ticking->activeSelf());
}

struct UntouchedCase {
  int fx;
  // Both starting states are needed: with false alone, a controller that switched the object off
  // would pass unnoticed.
  bool initiallyActive;
};

class TickingUntouchedTest : public ClassicCaseTest<UntouchedCase> {};

TEST_P(TickingUntouchedTest, UnlessEffectsAreOne) {
  GUI_Controller::time_Limit = 10;
  buildMission(GetParam().fx);
  ticking->setActive(GetParam().initiallyActive);
  play();
  // 7 seconds left lie outside the ticking window and the 3 left further down lie inside it, so
  // the object is checked in both.
  stepSeconds(3);
  EXPECT_EQ(ticking->activeSelf(), GetParam().initiallyActive);
  stepSeconds(4);
  EXPECT_EQ(hudTime(), "3");
  EXPECT_EQ(ticking->activeSelf(), GetParam().initiallyActive);
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Classic, TickingUntouchedTest,
                         ::testing::Values(UntouchedCase{0, false}, UntouchedCase{0, true},
                                           UntouchedCase{2, false}, UntouchedCase{2, true}));

// A controller that pays the classic balance raises "Earnings" by the shown reward, once per
// mission; one that does not (the hunt's) leaves it alone. "Score" gets the new balance either way.
struct PayCase {
  const char* name;
  bool pays;
  bool cleared;
};

void PrintTo(const PayCase& c, std::ostream* out) { *out << c.name; }

class PayTest : public ClassicCaseTest<PayCase> {};

TEST_P(PayTest, AResultPaysEarningsOnceAndOnlyWhereTheControllerPaysIt) {
  const PayCase& c = GetParam();
  prefs->setInt(game::keys::kEarnings, 600);
  GUI_Controller::time_Limit = 30;
  buildMission();
  controller->paysEarnings = c.pays;
  play();
  stepSeconds(10);
  if (c.cleared) {
    controller->MissionComplete();
  } else {
    controller->MissionFailed();
  }
  const auto shown = c.cleared ? clearOverlays() : failOverlays();
  ASSERT_EQ(shown.size(), 1u);
  // The expected balance is derived from the text on the overlay, which ties the pay to what is
  // shown. With 20 seconds left a failure gives 600 + 300 = 900, a completion without shots 600 +
  // 250 = 850.
  const int paid = 600 + std::stoi(shown[0]->Reward->text);
  EXPECT_EQ(prefs->getInt(game::keys::kClassicScore), paid);
  EXPECT_EQ(prefs->getInt(game::keys::kEarnings), c.pays ? paid : 600);
  EXPECT_EQ(Coins::earning, c.pays ? paid : 600) << "seen at once";

  controller->MissionFailed();  // a second predator's attack: shown again, not paid again
  stepFrames(1);
  EXPECT_EQ(prefs->getInt(game::keys::kEarnings), c.pays ? paid : 600);
}

INSTANTIATE_TEST_SUITE_P(Classic, PayTest,
                         ::testing::Values(PayCase{"PaidFailure", true, false},
                                           PayCase{"PaidCompletion", true, true},
                                           PayCase{"UnpaidFailure", false, false},
                                           PayCase{"UnpaidCompletion", false, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ClassicTest, SavedLevelAndScoreOnlyWhenHigher) {
  buildMission();
  // The offered amount is compared with this balance, not with the saved score: no score is
  // stored, yet 500 is refused, and 501 is written because it is higher.
  Coins::earning = 500;
  controller->call("earnings", 500);
  EXPECT_FALSE(prefs->hasKey(game::keys::kClassicScore));
  controller->call("earnings", 501);
  EXPECT_EQ(prefs->getInt(game::keys::kClassicScore), 501);

  // Level 1 is not written even though no level is stored yet; 3 is higher and is saved.
  controller->level = 1;
  controller->call("CheckLevel");
  EXPECT_FALSE(prefs->hasKey(game::keys::kLastLevel));
  controller->level = 3;
  controller->call("CheckLevel");
  EXPECT_EQ(prefs->getInt(game::keys::kLastLevel), 3);
}

TEST_F(ClassicTest, WaitToShowClearsTheFireCounter) {
  buildMission();
  FireCounter::firecount = 4;
  // The counter is zero as soon as the call returns, without a frame being stepped.
  controller->call("waittoshow");
  EXPECT_EQ(FireCounter::firecount, 0);
}

}  // namespace
}  // namespace game::classic::testing

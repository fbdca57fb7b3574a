/*
 * Drives the hunting mission's tallies, clock, health, score and coins through a headless engine
 * and checks what they leave behind. The class-wide counters are written by hand, then either a
 * level is completed, to inspect the overlays, or fresh components are created, to see which
 * counters they reset. The coin tests instead write a saved balance first and step one frame so
 * that the component can pick it up.
 */
#include "game/classic/mission_tallies.h"

#include "tests/game/classic/classic_fixture.h"

namespace game::classic::testing {
namespace {

TEST_F(ClassicTest, MetQuotaBringsUpTheLevelClearOverlay) {
  GUI_Controller::time_Limit = 60;
  buildMission();
  play();
  stepSeconds(23);
  DragonCounter::headshoots = 3;
  DragonCounter::bodyshoots = 1;
  DragonCounter::LevelComplete();

  EXPECT_TRUE(engine.log().contains("Called"));
  ASSERT_EQ(clearOverlays().size(), 1u);
  const MissionResultTexts& overlay = *clearOverlays()[0];
  EXPECT_EQ(overlay.Reward->text, "300");
  EXPECT_EQ(overlay.Headshsot->text, "3");
  // With a limit of 60 s, 23 s of play leave 37, the figure expected on the overlay below.
  EXPECT_EQ(overlay.Bodyshsot->text, "1");
  EXPECT_EQ(overlay.Time->text, "37") << "the seconds left when the quota was met";
  EXPECT_FALSE(prefs->hasKey(game::keys::kClassicScore));
}

// A cleared mission stays cleared: neither the clock running out nor a late attack fails it.
TEST_F(ClassicTest, ClearedMissionCannotFailAfterwards) {
  GUI_Controller::time_Limit = 5;
  buildMission();
  play();
  stepSeconds(2);  // 3 left: the ticking is on
  DragonCounter::LevelComplete();
  // Ten seconds is well past the 3 left, so a clock still running would have expired and opened
  // the fail overlay.
  stepSeconds(10);
  EXPECT_EQ(controller->state(), MissionClockState::Over);
  EXPECT_FALSE(ticking->activeSelf());
  GUI_Controller::This->MissionFailed();
  EXPECT_TRUE(failOverlays().empty());
  EXPECT_EQ(clearOverlays().size(), 1u);
}

TEST_F(ClassicTest, ANewMissionStartsItsCountersAndHealth) {
  // Non-default values go in first, otherwise a missing reset would pass unnoticed.
  DragonCounter::headshoots = DragonCounter::bodyshoots = DragonCounter::Missedanimals = 4;
  PlayerHealth::playerhealth = 10.0f;
  GUI_Score::score = 9;
  DragonCounter::totalanimals = 6;
  engine::GameObject& scene = engine.createObject("Mission");
  scene.addComponent<DragonCounter>();
  scene.addComponent<PlayerHealth>();
  scene.addComponent<GUI_Score>();
  EXPECT_EQ(GUI_Score::score, 0);  // at creation
  engine.step(kFrame);
  EXPECT_EQ(DragonCounter::headshoots, 0);
  EXPECT_EQ(DragonCounter::bodyshoots, 0);
  EXPECT_EQ(DragonCounter::Missedanimals, 0);
  EXPECT_EQ(DragonCounter::totalanimals, 6);  // the quota is the menus' hand-over
  EXPECT_EQ(PlayerHealth::playerhealth, 100.0f);
}

struct CoinsCase {
  const char* name;
  int saved;  // negative: no key
  int stored, earning;
};

void PrintTo(const CoinsCase& c, std::ostream* out) { *out << c.name; }

class CoinsTest : public ClassicCaseTest<CoinsCase> {};

TEST_P(CoinsTest, MirrorsTheSavedBalance) {
  const CoinsCase& c = GetParam();
  // For the Absent case nothing is written, so the first frame has to store the 600 itself.
  if (c.saved >= 0) prefs->setInt(game::keys::kEarnings, c.saved);
  engine.createObject("Coins").addComponent<Coins>();
  engine.step(kFrame);
  EXPECT_EQ(prefs->getInt(game::keys::kEarnings), c.stored);
  EXPECT_EQ(Coins::earning, c.earning);

  // Changed behind the component's back: one more frame must bring the new balance into the static
  // copy.
  prefs->setInt(game::keys::kEarnings, 75);  // the gun shop spends
  engine.step(kFrame);
  EXPECT_EQ(Coins::earning, 75);
}

INSTANTIATE_TEST_SUITE_P(Classic, CoinsTest,
                         ::testing::Values(CoinsCase{"Absent", -1, 600, 600},
                                           CoinsCase{"Zero", 0, 600, 600},
                                           CoinsCase{"Saved", 250, 250, 250}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace game::classic::testing

#include "game/controls/huntable.h"

#include "controls_fixture.h"

namespace game::controls::testing {
namespace {

struct KillShotCase {
  const char* name;
  bool head;
  int shots;  // 60 damage each, double on the head; the animal has 100 hit points
  bool dead;
  int headshoots;
  int bodyshoots;
};

class KillShotTest : public ControlsTest, public ::testing::WithParamInterface<KillShotCase> {
 protected:
  void SetUp() override { startMission(); }

  void shootAt(engine::Vec3 point, int shots) {
    aimAt(point);
    for (int i = 0; i < shots; ++i) {
      press("Fire");
      stepSeconds(0.5);  // the fire rate and the flight
    }
  }
};

TEST_P(KillShotTest, ALethalHitCountsAsAHeadOrABodyShot) {
  const KillShotCase& c = GetParam();
  AnimalController& stag = placeAnimal({0, 0, 30});
  stag.transform().setEulerAngles({0, 180, 0});  // facing the player: the head in front
  physics->syncTransforms();
  stepFrames(1);
  shootAt(c.head ? headOf(stag) : bodyOf(stag), c.shots);
  EXPECT_EQ(stag.IsDead, c.dead);
  EXPECT_EQ(DragonCounter::headshoots, c.headshoots);
  EXPECT_EQ(DragonCounter::bodyshoots, c.bodyshoots);
}

INSTANTIATE_TEST_SUITE_P(Shots, KillShotTest,
                         ::testing::Values(KillShotCase{"HeadOnce", true, 1, true, 1, 0},
                                           KillShotCase{"BodyOnce", false, 1, false, 0, 0},
                                           KillShotCase{"BodyTwice", false, 2, true, 0, 1},
                                           KillShotCase{"BodyThrice", false, 3, true, 0, 1}),
                         [](const ::testing::TestParamInfo<KillShotCase>& tested) {
                           return std::string(tested.param.name);
                         });

// The death runs once: later hits on the dead animal report nothing to the HUD or the tally.
TEST_F(KillShotTest, HitsOnADeadAnimalCallNothing) {
  AnimalController& stag = placeAnimal({0, 0, 30});
  stepFrames(1);
  shootAt(headOf(stag), 1);
  ASSERT_TRUE(stag.IsDead);
  auto& distanceText = hud().InfoText->gameObject().requireComponent<engine::Text>();
  EXPECT_EQ(distanceText.text, "60 M");
  distanceText.text.clear();
  shootAt(bodyOf(stag), 2);  // the body is still there until the object goes, 4 s after death
  EXPECT_EQ(DragonCounter::headshoots, 1);
  EXPECT_EQ(DragonCounter::bodyshoots, 0);
  EXPECT_EQ(distanceText.text, "");  // no second kill report
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

}  // namespace
}  // namespace game::controls::testing

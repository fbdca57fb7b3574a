#include "game/controls/fps_input_controller.h"

#include "controls_fixture.h"

namespace controls::testing {
namespace {

using engine::Vec3;

class FPSInputControllerTest : public ControlsTest {
 protected:
  void SetUp() override { startMission(); }
};

TEST_F(FPSInputControllerTest, StartsAt60FramesWithThePointerLocked) {
  EXPECT_EQ(device->targetFrameRate(), 60);
  EXPECT_TRUE(fps().pointerLocked);
  EXPECT_EQ(FPSInputController::inputController.get(), player->getComponent<FPSInputController>());
  engine.destroyNow(*player);
  EXPECT_FALSE(FPSInputController::inputController);
}

TEST_F(FPSInputControllerTest, LookWalkJumpAndBreathFollowTheInput) {
  input->setAxis("Mouse X", 1.0f);
  input->setAxis("Mouse Y", 0.5f);
  input->setAxis("Horizontal", 0.5f);
  input->setAxis("Vertical", -0.5f);
  input->setButton("Jump", true);
  input->setKey("Left Shift", true);
  stepFrames(1);
  EXPECT_EQ(fps().lookDirection(), engine::Vec2(1.0f, 0.5f));
  EXPECT_EQ(fps().moveDirection(), Vec3(0.5f, 0.0f, -0.5f));
  EXPECT_TRUE(fps().motor.jump);
  EXPECT_FLOAT_EQ(fps().motor.speedMultiplier, 1.7f);
  EXPECT_FLOAT_EQ(fps().breathTarget, 0.0f);

  input->setButton("Jump", false);
  input->setKey("Left Shift", false);
  stepFrames(1);
  EXPECT_FALSE(fps().motor.jump);
  EXPECT_FLOAT_EQ(fps().motor.speedMultiplier, 1.7f);  // never set back
  EXPECT_FLOAT_EQ(fps().breathTarget, 1.0f);
}

TEST_F(FPSInputControllerTest, TheZoomSliderWinsOverTheScrollWheelInTheSameFrame) {
  gun().toggleScope();
  zoomSlider->setValue(2.0f);
  input->setAxis("Mouse ScrollWheel", 1.0f);
  stepFrames(1);
  EXPECT_EQ(gun().zoomLevel(), 2);
  zoomSlider->setValue(3.0f);
  input->setAxis("Mouse ScrollWheel", -1.0f);
  stepFrames(1);
  EXPECT_EQ(gun().zoomLevel(), 3);

  hud().ZoomSlider.reset();  // no slider: the wheel's step stays
  stepFrames(1);
  EXPECT_EQ(gun().zoomLevel(), 2);
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

TEST_F(FPSInputControllerTest, HoldingFireShootsAtTheWeaponsRate) {
  aimAt({0, 40, 100});
  input->setButton("Fire", true);
  stepSeconds(0.75);  // shots at the first frame and half a second later
  EXPECT_EQ(gun().shotsFired(), 2);
  EXPECT_EQ(gun().ammo(), 3);
}

TEST_F(FPSInputControllerTest, AMissAlarmsEveryAnimal) {
  std::vector<AnimalController*> animals = {&placeAnimal({-10, 0, 30}), &placeAnimal({10, 0, 60}),
                                            &placeAnimal({0, 0, 400})};
  stepFrames(1);
  aimAt({0, 40, 100});
  press("Fire");
  for (AnimalController* animal : animals) EXPECT_TRUE(animal->isInvoking("RunWithDelay"));
  for (AnimalController* animal : animals) EXPECT_FALSE(animal->IsDead);
}

TEST_F(FPSInputControllerTest, WeaponKeysReloadSwitchAndNudgeTheScope) {
  aimAt({0, 40, 100});
  press("Fire");
  pressKey("R");
  EXPECT_TRUE(gun().reloading());
  for (const char* key : {"Z", "Z", "X", "C", "V", "V"}) pressKey(key);
  EXPECT_EQ(gun().scopeOffset(), engine::Vec2(1.0f, -1.0f));
  pressKey("Q");
  EXPECT_EQ(gun().currentWeapon()->name, "Hunter");
}

TEST_F(FPSInputControllerTest, ZoomSwitchesTheHudAndTheHighlightFollowsTheAim) {
  AnimalController& stag = placeAnimal({-3, 0, 30});
  AnimalController& other = placeAnimal({3, 0, 30});
  auto& outline = *stag.outline;
  stepFrames(1);
  aimAt(bodyOf(stag));
  stepFrames(1);
  EXPECT_FALSE(outline.OnTarget);  // no overlay, no highlight

  press("Zoom");
  EXPECT_TRUE(gun().scoped());
  EXPECT_TRUE(overlayShown());
  EXPECT_FALSE(hud().CrossHairImage->activeSelf());
  EXPECT_TRUE(outline.OnTarget);
  EXPECT_EQ(outline.colour, kit::kOutlineGreen);

  aimAt({0, 40, 100});
  stepFrames(1);
  EXPECT_FALSE(outline.OnTarget);
  EXPECT_EQ(outline.colour, kit::kOutlineRed);
  EXPECT_EQ(gun().marked(), &outline);  // kept as the marked one
  EXPECT_FALSE(other.outline->OnTarget);

  press("Zoom");
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(hud().CrossHairImage->activeSelf());
}

// The bullet camera finds the shot's target as it leaves: the scope comes down then, and the
// hit does not bring it back up.
TEST_F(FPSInputControllerTest, TheBulletCameraTakesTheScopeDown) {
  AnimalController& stag = placeAnimal({0, 0, 40});
  stepFrames(1);
  press("Zoom");
  aimAt(bodyOf(stag));
  input->setButton("Fire", true);
  stepFrames(1);
  input->setButton("Fire", false);
  EXPECT_EQ(gun().shotsFired(), 1);
  EXPECT_FALSE(gun().scoped());
  EXPECT_FALSE(overlayShown());
  ASSERT_TRUE(gun().bulletCamera->showing());
  stepSeconds(0.3);
  EXPECT_FALSE(gun().scoped());
  EXPECT_FALSE(overlayShown());
}

struct RelayCase {
  const char* name;
  int shots;
  bool scoped;
};

class ButtonsTest : public ControlsTest, public ::testing::WithParamInterface<RelayCase> {};

TEST_P(ButtonsTest, SendsItsCommandToTheWeaponHandler) {
  const RelayCase& c = GetParam();
  startMission();
  auto& relay = player->addComponent<Buttons>();
  relay.btn_Name = c.name;
  stepFrames(1);
  aimAt({0, 40, 100});
  relay.toDo();
  EXPECT_EQ(gun().shotsFired(), c.shots);
  EXPECT_EQ(gun().scoped(), c.scoped);
}

INSTANTIATE_TEST_SUITE_P(Names, ButtonsTest,
                         ::testing::Values(RelayCase{"Fire", 1, false}, RelayCase{"Zoom", 0, true},
                                           RelayCase{"Reload", 0, false}),
                         [](const ::testing::TestParamInfo<RelayCase>& tested) {
                           return std::string(tested.param.name);
                         });

struct GunCase {
  const char* name;
  int saved;
  int equipped;
  bool warns;
};

class SavedGunTest : public ControlsTest, public ::testing::WithParamInterface<GunCase> {};

TEST_P(SavedGunTest, TheHandlerTakesTheWeaponSavedUnderGun) {
  const GunCase& c = GetParam();
  prefs->setInt(keys::kGun, c.saved);
  startMission();
  EXPECT_EQ(gun().currentIndex(), c.equipped);
  EXPECT_EQ(engine.log().contains("not in the list", engine::LogKind::Warning), c.warns);
}

INSTANTIATE_TEST_SUITE_P(Saved, SavedGunTest,
                         ::testing::Values(GunCase{"Second", 1, 1, false},
                                           GunCase{"OutOfRange", 5, 0, true}),
                         [](const ::testing::TestParamInfo<GunCase>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace
}  // namespace controls::testing

/*
 * Plays a mission through simulated axes, buttons and keys and checks what the input controller
 * passes on to the motor, the weapon handler, the HUD and the animals' outlines. Input state is
 * set first and takes effect when a frame is stepped, and an axis or button keeps its state until
 * it is set again. Weapon lists and saved preferences that the mission reads at its start are
 * changed before startMission. Later groups cover when the mouse is captured, the on-screen button
 * relay and the choice of the saved weapon.
 */
#include "game/controls/fps_input_controller.h"

#include <functional>

#include "controls_fixture.h"
#include "game/menus/settings.h"
#include "kits/ads/ads.h"

namespace game::controls::testing {
namespace {

using engine::Vec3;

class FPSInputControllerTest : public ControlsTest {
 protected:
  void SetUp() override { startMission(); }
};

TEST_F(FPSInputControllerTest, StartsAt60FramesWithThePointerLocked) {
  EXPECT_EQ(device->targetFrameRate(), 60);
  EXPECT_TRUE(fps().pointerLocked);
  // The static handle follows the player's component: it finds it while the player lives and turns
  // empty once the player is destroyed, so users have to test it before use.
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
  // The horizontal axis goes to x and the vertical axis to z, with y left at 0, so walking input
  // has no upward part.
  EXPECT_EQ(fps().moveDirection(), Vec3(0.5f, 0.0f, -0.5f));
  EXPECT_TRUE(fps().motor.jump);
  EXPECT_FLOAT_EQ(fps().motor.speedMultiplier, 1.7f);
  // The breath target is 0 while Left Shift is held and returns to 1 on release, unlike the speed
  // multiplier that the same key raises.
  EXPECT_FLOAT_EQ(fps().breathTarget, 0.0f);

  input->setButton("Jump", false);
  input->setKey("Left Shift", false);
  stepFrames(1);
  EXPECT_FALSE(fps().motor.jump);
  EXPECT_FLOAT_EQ(fps().motor.speedMultiplier, 1.7f);  // never set back
  EXPECT_FLOAT_EQ(fps().breathTarget, 1.0f);
}

// The mouse is asked for only while the mission runs with nothing over it. One mission, step by
// step, as the player goes through it.
class PointerCaptureTest : public ControlsTest {
 protected:
  // The templates and the ad service are registered before the mission starts, so that the steps
  // can open each overlay by its template name.
  PointerCaptureTest() {
    engine.templates().add("Menus/PauseMenu", [](engine::GameObject&) {});
    engine.templates().add("Menus/Settings", [](engine::GameObject&) {});
    // The outcome screen carries a results component with four text fields. The fields are filled
    // here because the test ends by checking that nothing logged an error, and the last step opens
    // this screen.
    engine.templates().add("Menus/LevelFailMenu", [](engine::GameObject& root) {
      auto& texts = root.addComponent<MissionResultTexts>();
      auto text = [&root](const char* name) {
        return &root.engine().createObject(name, &root).addComponent<engine::Text>();
      };
      texts.Headshsot = text("Headshot");
      texts.Bodyshsot = text("Bodyshot");
      texts.Time = text("Time");
      texts.Reward = text("Reward");
    });
    kit::ZoneVideoSdkSettings zones;
    zones.zones = {{"video", kit::HouseAd{}}};
    ads = &engine.provide(std::make_unique<kit::ZoneVideoSdk>(engine, zones));
  }

  // What the pause menu does to the mission controller, and its overlay.
  void pause() {
    // Pausing raises gameover as well as pause, so resume has to clear both flags and remove the
    // overlay before the mouse is asked for again.
    GUI_Controller::pause = true;
    GUI_Controller::gameover = true;
    pauseMenu = &engine.instantiate("Menus/PauseMenu");
  }
  void resume() {
    GUI_Controller::pause = false;
    GUI_Controller::gameover = false;
    engine.destroy(*pauseMenu);
  }

  kit::ZoneVideoSdk* ads = nullptr;
  engine::GameObject* pauseMenu = nullptr;
  engine::GameObject* settings = nullptr;
};

TEST_F(PointerCaptureTest, AskedForWhileTheMissionRunsWithNothingOverIt) {
  struct Step {
    const char* what;
    std::function<void()> act;
    bool captured;
  };
  // The steps build on each other and cannot be reordered: each one starts from the state the last
  // one left, and closing the settings uses the pointer that opening them stored. Each blocker is
  // lifted before the next is tried, so a false result has a single cause.
  const Step steps[] = {
      {"before Play", [] {}, false},
      {"Play", [] { GUI_Controller::This->overmethod(); }, true},
      {"pause menu up", [this] { pause(); }, false},
      {"Resume", [this] { resume(); }, true},
      {"a settings overlay over play", [this] { settings = &engine.instantiate("Menus/Settings"); },
       false},
      {"settings closed", [this] { engine.destroy(*settings); }, true},
      {"an ad on screen",
       [this] {
         // The ad service is initialised and the zone marked ready before show, and the zone name
         // has to match the one given to the service in the constructor.
         ads->initialize();
         ads->setReady("video", true);
         ads->show("video");
       },
       false},
      {"the ad ended", [this] { kit::endTopShowingAd(engine, kit::AdEnding::Skip); }, true},
      {"pointer lock off", [this] { fps().lockPointer(false); }, false},
      {"pointer lock on", [this] { fps().lockPointer(true); }, true},
      {"the outcome screen", [] { GUI_Controller::This->MissionFailed(); }, false},
  };
  startMission();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    // Two frames let an overlay that was created or destroyed in this step settle before the
    // capture request is read.
    stepFrames(2);
    EXPECT_EQ(input->pointerCaptureRequested(), step.captured);
  }
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

// The wheel moves the slider one level a notch and the slider sets the weapon's level, so the
// wheel's step holds; without the slider the wheel steps the weapon itself.
TEST_F(FPSInputControllerTest, TheWheelMovesTheZoomSliderOneLevelANotchWithinTheRifle) {
  gun().toggleScope();
  stepFrames(1);
  EXPECT_EQ(zoomSlider->maxValue(), 3.0f) << "four zoom levels";
  struct Turn {
    float scroll;
    int level;
  };
  // A small turn still counts as a full notch, so 0.3 goes from 2 to 3, while -2 moves two levels,
  // from 3 to 1. The ends hold: another 1 at the top stays at 3, and 4 from level 0 also stops at
  // 3.
  const Turn turns[] = {{1.0f, 1},  {1.0f, 2},  {0.3f, 3}, {1.0f, 3}, {-2.0f, 1},
                        {-1.0f, 0}, {-1.0f, 0}, {0.0f, 0}, {4.0f, 3}};
  for (const Turn& turn : turns) {
    SCOPED_TRACE(turn.scroll);
    input->setAxis("Mouse ScrollWheel", turn.scroll);
    stepFrames(1);
    EXPECT_EQ(zoomSlider->value(), static_cast<float>(turn.level));
    EXPECT_EQ(gun().zoomLevel(), turn.level);
  }
  // A drag of the slider sets the level the same way.
  input->setAxis("Mouse ScrollWheel", 0.0f);
  // The wheel was set to 0 just before this, as the last turn of 4 would otherwise still be held
  // and move the slider away from 1 in the same frame.
  zoomSlider->setValue(1.0f);
  stepFrames(1);
  EXPECT_EQ(gun().zoomLevel(), 1);

  // The weapon stands at level 1 from the drag, so one notch without the slider has to give 2.
  hud().ZoomSlider.reset();  // no slider: the wheel steps the weapon
  input->setAxis("Mouse ScrollWheel", 1.0f);
  stepFrames(1);
  EXPECT_EQ(gun().zoomLevel(), 2);
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

TEST_F(ControlsTest, TheZoomSliderSpansTheRifleInHandAndShowsItsOwnLevel) {
  // The second rifle gets a different number of levels than the first, so a span that failed to
  // follow the switch would show as 3 instead of 2.
  weapons[1].scopeFieldsOfView = {20.0f, 10.0f, 5.0f};  // three levels
  startMission();                                       // the HUD's slider is built 0..6
  EXPECT_EQ(zoomSlider->minValue(), 0.0f);
  EXPECT_EQ(zoomSlider->maxValue(), 3.0f) << "equipped: four levels";
  EXPECT_TRUE(zoomSlider->wholeNumbers());
  input->setAxis("Mouse ScrollWheel", 1.0f);
  // The wheel is held at 1, so each frame counts as a notch: three frames go from level 0 to 3.
  stepFrames(3);
  input->setAxis("Mouse ScrollWheel", 0.0f);
  EXPECT_EQ(gun().zoomLevel(), 3);

  pressKey("Q");
  stepFrames(1);
  EXPECT_EQ(gun().currentIndex(), 1);
  EXPECT_EQ(zoomSlider->maxValue(), 2.0f);
  EXPECT_EQ(zoomSlider->value(), 0.0f) << "the second rifle stands at its own level";
  input->setAxis("Mouse ScrollWheel", 1.0f);
  // Four notches on a rifle with three levels: the level stops at 2, the top of the new span, not
  // at the first rifle's 3.
  stepFrames(4);
  input->setAxis("Mouse ScrollWheel", 0.0f);
  EXPECT_EQ(gun().zoomLevel(), 2);

  pressKey("Q");
  stepFrames(1);
  EXPECT_EQ(zoomSlider->maxValue(), 3.0f);
  // The first rifle's level was kept while the other was in hand. The span has to be widened
  // before the value is shown, since 3 lies outside the second rifle's 0..2.
  EXPECT_EQ(zoomSlider->value(), 3.0f);
  EXPECT_EQ(gun().zoomLevel(), 3);
}

TEST_F(FPSInputControllerTest, HoldingFireShootsAtTheWeaponsRate) {
  // The aim goes up into the empty sky, so the shots hit nothing and only the rate of fire and the
  // magazine are in play: five rounds less two leave 3.
  aimAt({0, 40, 100});
  input->setButton("Fire", true);
  stepSeconds(0.75);  // shots at the first frame and half a second later
  EXPECT_EQ(gun().shotsFired(), 2);
  EXPECT_EQ(gun().ammo(), 3);
}

// A mouse click can go down and up between two frames: it still fires, once.
TEST_F(FPSInputControllerTest, AClickShorterThanAFrameFiresOnce) {
  aimAt({0, 40, 100});
  // No frame runs between press and release, so the button is already up when the controller
  // looks. The press itself has to be remembered. The 0.75 s that follow are long enough for a
  // second shot if the button were taken as held.
  input->setButton("Fire", true);
  input->setButton("Fire", false);
  stepSeconds(0.75);
  EXPECT_EQ(gun().shotsFired(), 1);
}

TEST_F(FPSInputControllerTest, AMissAlarmsEveryAnimal) {
  // The distances run from about 30 to 400, so the alarm is shown not to depend on how near the
  // animal is.
  std::vector<AnimalController*> animals = {&placeAnimal({-10, 0, 30}), &placeAnimal({10, 0, 60}),
                                            &placeAnimal({0, 0, 400})};
  stepFrames(1);
  aimAt({0, 40, 100});
  press("Fire");
  // The flight is still pending at this point: the alarm schedules RunWithDelay on each animal
  // instead of running it at once.
  for (AnimalController* animal : animals) EXPECT_TRUE(animal->isInvoking("RunWithDelay"));
  for (AnimalController* animal : animals) EXPECT_FALSE(animal->IsDead);
}

TEST_F(FPSInputControllerTest, WeaponKeysReloadSwitchAndNudgeTheScope) {
  aimAt({0, 40, 100});
  press("Fire");
  pressKey("R");
  EXPECT_TRUE(gun().reloading());
  // The presses are uneven on purpose of the sum: two Z, one X, one C and two V leave an offset of
  // one unit on each axis, where even counts could cancel out to zero and look like keys that do
  // nothing.
  for (const char* key : {"Z", "Z", "X", "C", "V", "V"}) pressKey(key);
  EXPECT_EQ(gun().scopeOffset(), engine::Vec2(1.0f, -1.0f));
  pressKey("Q");
  EXPECT_EQ(gun().currentWeapon()->name, "Hunter");
}

// A heavy rifle sways less in hand: the sway follows the rifle in hand, switch by switch.
TEST_F(FPSInputControllerTest, TheRifleInHandSetsHowFarTheAimSways) {
  // The handler's own list is changed here, after the mission has started, and the controller
  // picks the value up from the rifle in hand. The first rifle keeps a sway of 1.
  gun().weapons[1].sway = 0.4f;
  stepFrames(1);
  EXPECT_FLOAT_EQ(fps().swayScale, 1.0f);
  pressKey("Q");
  EXPECT_FLOAT_EQ(fps().swayScale, 0.4f);
  pressKey("Q");
  EXPECT_FLOAT_EQ(fps().swayScale, 1.0f);
}

TEST_F(FPSInputControllerTest, ZoomSwitchesTheHudAndTheHighlightFollowsTheAim) {
  // The two animals stand 6 apart at the same distance, so an aim at one body does not touch the
  // other and a highlight on the wrong one would show.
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
  // Looking away ends the highlight and restores the plain colour, but the weapon keeps its
  // pointer to the outline. Code that reads marked() therefore cannot take it to mean that the
  // animal is under the aim now.
  EXPECT_FALSE(outline.OnTarget);
  EXPECT_EQ(outline.colour, kit::kOutlineRed);
  EXPECT_EQ(gun().marked(), &outline);  // kept as the marked one
  EXPECT_FALSE(other.outline->OnTarget);

  press("Zoom");
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(hud().CrossHairImage->activeSelf());
}

// The stored outline palette (what the settings switch writes) colours the marked animal and
// every other outline from the next frame on, scope up or not; animals spawned later take it
// as they are created.
TEST_F(FPSInputControllerTest, OutlinesFollowTheStoredPaletteAtOnce) {
  const game::menus::OutlineColours standard = game::menus::outlineColours(0);
  const game::menus::OutlineColours safe = game::menus::outlineColours(1);
  EXPECT_EQ(standard.target, kit::kOutlineGreen);
  EXPECT_EQ(standard.other, kit::kOutlineRed);
  EXPECT_EQ(safe.target, engine::Vec4(0.0f, 0.45f, 1.0f, 1.0f));
  EXPECT_EQ(safe.other, engine::Vec4(1.0f, 0.6f, 0.0f, 1.0f));

  AnimalController& stag = placeAnimal({-3, 0, 30});
  AnimalController& other = placeAnimal({3, 0, 30});
  stepFrames(1);
  aimAt(bodyOf(stag));
  press("Zoom");
  // The colour checks below depend on which outline is marked, so the test stops here if the aim
  // missed the stag.
  ASSERT_EQ(gun().marked(), stag.outline.get());
  EXPECT_EQ(stag.outline->colour, standard.target);

  // Only the stored number changes, with no call to the controller or the outlines, so the new
  // colours show that the preference is read again while the mission runs.
  prefs->setInt(game::keys::kOutlinePalette, 1);
  stepFrames(1);
  EXPECT_EQ(stag.outline->colour, safe.target);
  EXPECT_EQ(other.outline->colour, safe.other);
  aimAt(bodyOf(other));
  stepFrames(1);
  EXPECT_EQ(stag.outline->colour, safe.other) << "the highlight moves in the new colours";
  EXPECT_EQ(other.outline->colour, safe.target);

  press("Zoom");  // scope down
  // This animal is created under palette 1 and then lives through the change to 0 and back, while
  // the one named later is created after the last change. Both end in the same colour, one by
  // being recoloured and one by its start colour.
  AnimalController& late = placeAnimal({0, 0, 60});
  prefs->setInt(game::keys::kOutlinePalette, 0);
  stepFrames(1);
  // The last marked animal keeps the target colour with the scope down, so the palette change has
  // to treat it apart from the others.
  EXPECT_EQ(other.outline->colour, standard.target) << "recoloured with the scope down";
  EXPECT_EQ(stag.outline->colour, standard.other);
  prefs->setInt(game::keys::kOutlinePalette, 1);
  stepFrames(1);
  AnimalController& later = placeAnimal({5, 0, 60});
  press("Zoom");
  EXPECT_EQ(late.outline->colour, safe.other);
  EXPECT_EQ(later.outline->colour, safe.other);
}

// The bullet camera finds the shot's target as it leaves: the scope comes down then, and the
// hit does not bring it back up.
TEST_F(FPSInputControllerTest, TheBulletCameraTakesTheScopeDown) {
  AnimalController& stag = placeAnimal({0, 0, 40});
  stepFrames(1);
  press("Zoom");
  aimAt(bodyOf(stag));
  // The button is held for exactly one frame, so the checks that follow see the scope in the frame
  // of the shot itself, before the bullet has had time to fly.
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
  // The relay's name is set before its first frame, and the frame lets the component start before
  // it is used.
  stepFrames(1);
  aimAt({0, 40, 100});
  // The checks follow with no frame in between, so the relay has to act on the weapon handler
  // within the call and not by setting input for the next frame.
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

// The handler reads the saved index when the mission starts, so it is stored before that. An index
// beyond the list, such as 5, falls back to weapon 0 and logs a warning instead of failing.
TEST_P(SavedGunTest, TheHandlerTakesTheWeaponSavedUnderGun) {
  const GunCase& c = GetParam();
  prefs->setInt(game::keys::kGun, c.saved);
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
}  // namespace game::controls::testing

/*
 * Drives a weapon handler through its public calls and checks the starting weapon, the firing and
 * reload timing, the scope and zoom, the aim offset and the outline put on the aimed enemy. Fields
 * and callbacks are set in the function given to addShooter, which runs while the shooter's
 * template is being built, so the handler has them when it is created. After that the tests call
 * the gun and step frames of 1/60 s, since fire rate, reload and highlight are observed as time
 * passes.
 */
#include "kits/weapons/weapon_handler.h"

#include "weapons_fixture.h"

namespace kit::testing {
namespace {

using engine::Vec3;

// --- Weapon choice -----------------------------------------------------------------------------

struct EquipCase {
  const char* name;
  // Becomes the handler's equippedWeapon; an empty function stands for no saved choice, which
  // gives index 0 without a warning.
  std::function<int()> source;
  int expected;
  bool warns;
};

class EquipTest : public WeaponsTest, public ::testing::WithParamInterface<EquipCase> {};

// With two weapons the valid indices are 0 and 1, so 2 is the first one past the end. A bad index
// falls back to 0 and logs a warning.
TEST_P(EquipTest, TakesTheSavedIndexWhenItIsInTheList) {
  const EquipCase& c = GetParam();
  addShooter({rifle(), rifle()}, [&](WeaponHandler& h) { h.equippedWeapon = c.source; });
  EXPECT_EQ(gun->currentIndex(), c.expected);
  EXPECT_EQ(engine.log().contains("not in the list", engine::LogKind::Warning), c.warns);
}

INSTANTIATE_TEST_SUITE_P(Indices, EquipTest,
                         ::testing::Values(EquipCase{"Unset", {}, 0, false},
                                           EquipCase{"Second", [] { return 1; }, 1, false},
                                           EquipCase{"PastTheEnd", [] { return 2; }, 0, true},
                                           EquipCase{"Negative", [] { return -1; }, 0, true}),
                         caseName<EquipCase>);

// --- Firing ------------------------------------------------------------------------------------

class FiringTest : public WeaponsTest {
 protected:
  // The trigger held: a pull every frame.
  void holdTrigger(double seconds) {
    // Adding 0.5 rounds to the nearest frame; the cast alone would lose a frame whenever the
    // product lands just under a whole number.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      // Pulling before stepping puts the first shot at time 0, which the expected schedule counts
      // from.
      gun->shoot();
      stepFrames(1);
    }
  }
};

// 2 shots a second, 3 rounds, 1 s reload: shots at 0, 0.5 and 1.0 s, an empty pull at 1.5 s
// starts the reload, the next shot leaves at 2.5 s.
TEST_F(FiringTest, HeldTriggerFiresAtTheFireRateAndReloadsAnEmptyMagazine) {
  int alarms = 0;
  addShooter({rifle()},
             [&](WeaponHandler& h) { h.onShotFired.push_back([&](WeaponHandler&) { ++alarms; }); });
  aimAt({0, 50, 100});  // into the sky: nothing is hit
  // 2.3 s falls inside the reload that runs from 1.5 to 2.5 s, so the magazine is still empty.
  holdTrigger(2.3);
  EXPECT_EQ(gun->shotsFired(), 3);
  EXPECT_EQ(alarms, 3);
  EXPECT_EQ(gun->ammo(), 0);
  EXPECT_TRUE(gun->reloading());
  // Now at 2.7 s: the shot at 2.5 s has taken one of the three fresh rounds, and the next is not
  // due until 3.0 s.
  holdTrigger(0.4);
  EXPECT_EQ(gun->shotsFired(), 4);
  EXPECT_EQ(gun->ammo(), 2);
}

TEST_F(FiringTest, ReloadTopsUpAfterTheReloadTime) {
  addShooter({rifle()});
  aimAt({0, 50, 100});
  gun->shoot();
  gun->reload();
  EXPECT_TRUE(gun->reloading());
  // The rounds arrive together at the end of the reload: still 2 at 0.9 s, then 3 once 1.1 s have
  // passed.
  stepSeconds(0.9);
  EXPECT_EQ(gun->ammo(), 2);
  stepSeconds(0.2);
  EXPECT_EQ(gun->ammo(), 3);
  EXPECT_FALSE(gun->reloading());
}

TEST_F(FiringTest, AFailingCallbackDoesNotStopTheOthers) {
  int later = 0;
  addShooter({rifle()}, [&](WeaponHandler& h) {
    // The failing callback is registered first, so the second one can only count if the handler
    // carries on past the failure and logs it.
    h.onShotFired.push_back([](WeaponHandler&) { engine::missing("object", "HUD"); });
    h.onShotFired.push_back([&](WeaponHandler&) { ++later; });
  });
  gun->shoot();
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(engine.log().contains("WeaponHandler.onShotFired", engine::LogKind::Error));
}

// --- Scope and zoom ----------------------------------------------------------------------------

TEST_F(WeaponsTest, ZoomLevelsStayInsideTheWeaponsFieldsOfView) {
  std::vector<bool> toggles;
  addShooter({rifle()}, [&](WeaponHandler& h) {
    h.onScopeToggled.push_back([&](bool on) { toggles.push_back(on); });
  });
  auto& camera = eye->requireComponent<engine::Camera>();
  gun->zoomStep(1);  // unscoped: the level moves, the view does not
  EXPECT_EQ(gun->zoomLevel(), 1);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);

  gun->toggleScope();
  // The level chosen while unscoped takes effect now: level 1 of {30, 20, 10} is 20 degrees.
  EXPECT_FLOAT_EQ(camera.fieldOfView, 20.0f);
  for (int i = 0; i < 3; ++i) gun->zoomStep(1);
  EXPECT_EQ(gun->zoomLevel(), 2);  // the last
  EXPECT_FLOAT_EQ(camera.fieldOfView, 10.0f);
  gun->zoomStep(0);  // anything but a positive delta lowers
  EXPECT_EQ(gun->zoomLevel(), 1);
  for (int i = 0; i < 3; ++i) gun->zoomStep(-1);
  EXPECT_EQ(gun->zoomLevel(), 0);

  // A float level loses its fraction and is then held to 0..2: 1.9 gives 1 rather than 2, 7 gives
  // 2 and -3 gives 0.
  const std::pair<float, int> levels[] = {{1.9f, 1}, {7.0f, 2}, {-3.0f, 0}, {2.0f, 2}};
  for (auto [value, level] : levels) {
    gun->setZoomLevel(value);
    EXPECT_EQ(gun->zoomLevel(), level) << value;
  }
  // Lowering the scope brings back the camera's own 60 degrees, whatever the zoom level.
  gun->toggleScope();
  EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

TEST_F(WeaponsTest, SwitchingWeaponsTakesTheScopeDownFirst) {
  std::vector<bool> toggles;
  WeaponData second = rifle();
  second.name = "Second";
  addShooter({rifle(), second}, [&](WeaponHandler& h) {
    h.onScopeToggled.push_back([&](bool on) { toggles.push_back(on); });
  });
  gun->toggleScope();
  gun->switchWeapon();
  EXPECT_EQ(gun->currentWeapon()->name, "Second");
  EXPECT_FALSE(gun->scoped());
  // The switch reports the scope going down through the same callback as a toggle, so listeners
  // see on, then off.
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
  // From the last of two weapons the switch wraps round to the first.
  gun->switchWeapon();
  EXPECT_EQ(gun->currentIndex(), 0);
}

TEST_F(WeaponsTest, ScopeOffsetTurnsTheAim) {
  addShooter({rifle()});
  gun->nudgeScopeOffset({0, 1});
  gun->nudgeScopeOffset({1, 0});
  const Vec3 aim = gun->aimDirection();
  EXPECT_GT(aim.y, 0.0f);  // up
  EXPECT_GT(aim.x, 0.0f);  // right
  // The pitch is still one full nudge after the sideways one, so turning right does not tilt the
  // aim up or down.
  EXPECT_NEAR(glm::degrees(std::asin(aim.y)), gun->nudgeDegrees, 1e-3f);
}

// --- Target highlight --------------------------------------------------------------------------

TEST_F(WeaponsTest, HighlightMarksTheAimedEnemyGreenAndTurnsItRedWhenTheAimLeaves) {
  addShooter({rifle()});
  Target left = addTarget({-3, 0, 30});
  Target right = addTarget({3, 0, 30});
  engine::GameObject& rock = engine.createObject("Rock");  // not an enemy
  rock.transform().setPosition({0, 1, 30});
  rock.addComponent<engine::BoxCollider>(Vec3(1.0f));
  // The rock is placed by hand, so its collider must be synced before the aim can meet it;
  // addTarget does this for its own targets.
  physics->syncTransforms();
  // Flag and colour are checked together, so an outline with only one of them changed counts as
  // neither green nor red.
  auto green = [](const Target& t) {
    return t.outline->OnTarget && t.outline->colour == kOutlineGreen;
  };
  auto red = [](const Target& t) {
    return !t.outline->OnTarget && t.outline->colour == kOutlineRed;
  };

  // The mark is only updated while the scope is up, so it has to be raised before the first aim.
  gun->toggleScope();
  aimAt(left.body());
  stepFrames(1);
  EXPECT_TRUE(green(left));
  EXPECT_EQ(gun->marked(), left.outline);

  gun->toggleScope();  // overlay hidden: nothing changes, wherever the aim goes
  aimAt({0, 50, 100});
  stepFrames(1);
  EXPECT_TRUE(green(left));

  gun->toggleScope();  // the sky: red, and still the marked one
  stepFrames(1);
  EXPECT_TRUE(red(left));
  EXPECT_EQ(gun->marked(), left.outline);

  // Head and body zones lead to the same outline, so aiming at the head turns the marked enemy
  // green again.
  aimAt(left.head());
  stepFrames(1);
  EXPECT_TRUE(green(left));

  aimAt(right.body());  // another enemy: it takes the mark, the old one turns red
  stepFrames(1);
  EXPECT_TRUE(green(right));
  EXPECT_TRUE(red(left));
  EXPECT_EQ(gun->marked(), right.outline);

  // The rock lies between the two targets and has no enemy tag, so it acts like the sky: the mark
  // turns red but stays on the last enemy.
  aimAt({0, 1, 30});  // the rock
  stepFrames(1);
  EXPECT_TRUE(red(right));
  EXPECT_EQ(gun->marked(), right.outline);
}

}  // namespace
}  // namespace kit::testing

// The sniper rig stands the player facing the level's authored direction with the horizon level.
#include "content/templates/sniper_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/core/class_wide_state.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render.h"
#include "engine/ui/ui_events.h"
#include "game/controls/fps_input_controller.h"
#include "kits/weapons/first_person_controller.h"

namespace {

// The facing vector need not have unit length. The yaw belonging to it is atan2(x, z) in degrees:
// {20, 0} gives 90 and {-3, -3} gives -135.
struct Facing {
  const char* name;
  engine::Vec2 facing;  // on the ground plane (x, z)
  float yaw;            // degrees, clockwise from +Z seen from above
};

class SniperRigFacingTest : public ::testing::TestWithParam<Facing> {
 protected:
  // The services go in before the test builds its rig. Preferences are held in memory, so no case
  // reads settings saved by another run.
  SniperRigFacingTest() {
    engine.log().setEcho(false);
    engine.provide(engine::Prefs::inMemory());
    engine.provide(std::make_unique<engine::AudioMixer>());
    engine.provide(std::make_unique<engine::Input>());
    engine.provide(std::make_unique<engine::UiEvents>(engine));
    engine::provideRenderServices(engine, 1280, 720);
    engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
    engine.provide(std::make_unique<engine::Device>(engine.log(), true));
  }
  // The cases may share one process, and state kept per class would outlive this engine and reach
  // the next case. This body runs before the engine member is destroyed.
  ~SniperRigFacingTest() override { engine::resetClassWideState(); }

  engine::Engine engine;
};

// The yaw wrapped into (-180, 180], so 360 and 0 compare equal.
float wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

TEST_P(SniperRigFacingTest, ThePlayerStartsLookingAlongTheAuthoredDirection) {
  const Facing& c = GetParam();
  kit::WeaponData rifle;
  rifle.scopeFieldsOfView = {30.0f};
  content::SniperRigSetup setup;
  setup.position = {3.0f, 1.0f, -4.0f};
  setup.facing = c.facing;
  setup.weapons = {rifle};
  const content::SniperRig rig = content::buildSniperRig(engine, setup);
  auto& fps = rig.player->requireComponent<kit::FirstPersonController>();
  // Sway would turn the view away from the authored direction, and the checks on yaw allow just
  // 0.01 degrees.
  fps.swayAmplitude = 0.0f;
  // Lets the controller run a few frames, so the checks see the direction it holds and not merely
  // the pose the rig was built with.
  for (int frame = 0; frame < 3; ++frame) engine.step(1.0 / 60.0);

  // The second component of the facing is world z, and lengths such as 30 or 0.05 have to be
  // scaled to one for the dot product below.
  const engine::Vec3 ahead = glm::normalize(engine::Vec3(c.facing.x, 0.0f, c.facing.y));
  // Checks the table's yaw against the engine's own rotation convention first. It is the
  // difference that is wrapped, so 225 and -135 count as the same direction.
  EXPECT_NEAR(wrapped(engine::toEuler(engine::lookRotation(ahead)).y - c.yaw), 0.0f, 0.01f);
  EXPECT_NEAR(wrapped(fps.yaw() - c.yaw), 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(fps.pitch(), 0.0f);
  const engine::Vec3 look = rig.eye->transform().forward();
  // Two unit vectors have a dot product of 1 when parallel; falling short by 1e-4 corresponds to
  // about 0.8 degrees.
  EXPECT_NEAR(glm::dot(look, ahead), 1.0f, 1e-4f) << "the eye looks where the level says";
  EXPECT_NEAR(rig.eye->transform().up().y, 1.0f, 1e-4f) << "no roll, no pitch";
}

// The rows cover the four axes, two diagonals, a yaw close to the seam at 180 degrees and an
// uneven direction. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Directions, SniperRigFacingTest,
    ::testing::Values(Facing{"Ahead", {0, 30}, 0}, Facing{"Right", {20, 0}, 90},
                      Facing{"Behind", {0, -5}, 180}, Facing{"Left", {-1, 0}, -90},
                      Facing{"AheadRight", {10, 10}, 45}, Facing{"BehindLeft", {-3, -3}, -135},
                      Facing{"NearlyBehind", {0.05f, -1}, 177.1376f},
                      Facing{"Canyon", {70, 40}, 60.2551f}),
    [](const ::testing::TestParamInfo<Facing>& tested) { return std::string(tested.param.name); });

}  // namespace

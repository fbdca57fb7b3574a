/*
 * Rides a two-wheeled bike on flat ground in the physics world and checks throttle, brake,
 * steering and Flip. Input is set as held axes and buttons or sent as named calls, frames are
 * stepped, and the outcome is read from the body, the vehicle and the telemetry the drive
 * publishes. Held input stays until it is cleared, so tests that loop over cases release it and
 * put the bike back at the start each time.
 */
#include "kits/bike/bike_drive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/input/input.h"
#include "tests/kits/kit_fixture.h"

namespace kit::testing {
namespace {

class BikeDriveTest : public KitTest {
 protected:
  // Physics and input are provided before the bike is built, and telemetry is hooked up before the
  // settling second, so reports are already counted by the time a test starts.
  BikeDriveTest() {
    engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
    input = &engine.provide(std::make_unique<engine::Input>());
    engine::GameObject& ground = engine.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>(engine::Vec3(400, 1, 400));
    bike = buildBike(engine);
    bike.drive->onTelemetry = [this](float kmh, bool accel) {
      ++reports;
      reportedKmh = kmh;
      reportedAccel = accel;
    };
    stepSeconds(1.0f);  // settle on the wheels
  }

  void stepSeconds(float seconds) { stepFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
  engine::Transform& body() { return bike.body->transform(); }
  // Degrees from +Z towards +X: 0 along +Z, 90 along +X. It wraps at 180.
  float heading() {
    const engine::Vec3 f = body().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  engine::Input* input = nullptr;
  BikeParts bike;
  int reports = 0;
  // Speed is published as a plain amount, so -1 means that nothing has been reported yet.
  float reportedKmh = -1.0f;
  bool reportedAccel = false;
};

TEST_F(BikeDriveTest, BuildsATwoWheelerWhoseFrontWheelIsFl) {
  ASSERT_EQ(bike.vehicle->wheelCount(), 2u);
  EXPECT_EQ(bike.front, &bike.body->findChild("fl")->requireComponent<engine::Wheel>());
  // Wheel 0 is the front one, which steers; wheel 1 is the rear one, which drives.
  EXPECT_TRUE(bike.vehicle->isSteered(0));
  EXPECT_FALSE(bike.vehicle->isDriven(0));
  EXPECT_TRUE(bike.vehicle->isDriven(1));
  EXPECT_TRUE(bike.front->isGrounded());
  EXPECT_TRUE(bike.rear->isGrounded());
  EXPECT_EQ(bike.front->touchedObject(), engine.find("Ground"));
}

// Every throttle source drives the bike and is published as the throttle being held.
TEST_F(BikeDriveTest, EachThrottleSourceDrivesAndIsPublishedEveryFrame) {
  struct Case {
    const char* name;
    // True presses the source and false lets it go.
    std::function<void(bool)> hold;
  };
  const Case cases[] = {
      {"arrow keys", [this](bool on) { input->setAxis("Vertical", on ? 1.0f : 0.0f); }},
      {"pedal button", [this](bool on) { input->setButton("Accelerate", on); }},
      {"pedal operation",
       [this](bool on) { bike.drive->call(on ? "PressThrottle" : "ReleaseThrottle"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each source from rest at the same place; speed left from the case before could
    // otherwise pass the check on its own.
    body().setPosition({0, 1, 0});
    body().setRotation(engine::kIdentity);
    bike.body->requireComponent<engine::RigidBody>().setVelocity(engine::Vec3(0));
    stepSeconds(1.0f);
    c.hold(true);
    // Zeroed after settling, so 120 frames must give exactly 120 reports.
    reports = 0;
    stepFrames(120);
    EXPECT_EQ(reports, 120);
    EXPECT_TRUE(reportedAccel);
    EXPECT_GT(reportedKmh, 20.0f);
    EXPECT_NEAR(reportedKmh, bike.vehicle->speedKmh(), 0.5f);
    c.hold(false);
    stepFrames(2);
    EXPECT_FALSE(reportedAccel);
  }
}

TEST_F(BikeDriveTest, BrakeStopsThenReversesAndIsNotThrottle) {
  input->setAxis("Vertical", 1.0f);
  stepSeconds(2.0f);
  ASSERT_GT(bike.vehicle->speedKmh(), 20.0f);
  input->setAxis("Vertical", -1.0f);
  int framesToStop = 0;
  // The cap of 600 frames ends the loop if the bike never slows, and the check after it then fails
  // instead of the test hanging.
  while (bike.vehicle->speedKmh() > 1.0f && framesToStop < 600) {
    stepFrames(1);
    ++framesToStop;
    EXPECT_FALSE(reportedAccel);
  }
  EXPECT_LT(framesToStop, 180);  // brakes within 3 s of game time
  stepSeconds(2.0f);
  // The vehicle's speed is signed, negative when reversing, while telemetry drops the sign.
  EXPECT_LT(bike.vehicle->speedKmh(), -2.0f);  // held at a stop: backwards
  EXPECT_GT(reportedKmh, 2.0f);                // published as a plain amount
}

TEST_F(BikeDriveTest, BarsTurnTheBikeAndItStaysUpright) {
  struct Case {
    float steer;
    float turn;
  };
  const Case cases[] = {{1.0f, 1.0f}, {-1.0f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steer);
    body().setPosition({0, 1, 0});
    body().setRotation(engine::kIdentity);
    bike.body->requireComponent<engine::RigidBody>().setVelocity(engine::Vec3(0));
    // The case before leaves the bike turning, so its spin is cleared as well as its speed.
    bike.body->requireComponent<engine::RigidBody>().setAngularVelocity(engine::Vec3(0));
    input->setAxis("Vertical", 0.6f);
    stepSeconds(1.0f);
    input->setAxis("Horizontal", c.steer);
    // The height of the up vector is 1 when upright and 0 when lying flat; staying above 0.9
    // allows a lean of about 25 degrees.
    float lowestUp = 1.0f;
    for (int frame = 0; frame < 180; ++frame) {
      stepFrames(1);
      lowestUp = std::min(lowestUp, body().up().y);
      EXPECT_LE(std::abs(bike.drive->bars()), bike.drive->maxSteering + 1e-3f);
    }
    // Multiplying by the expected sign lets one check serve both sides: a heading of -40 with turn
    // -1 gives 40. A bike that came round past 180 degrees would flip the sign and fail.
    EXPECT_GT(heading() * c.turn, 30.0f);
    EXPECT_GT(lowestUp, 0.9f);
    input->setAxis("Horizontal", 0.0f);
    input->setAxis("Vertical", 0.0f);
  }
}

// The right-hand rotation applies first: the bike rolls 90 degrees onto its side about its forward
// axis, then turns 90 degrees about up, so its nose points along +X.
TEST_F(BikeDriveTest, FlipSetsAToppledBikeBackOnItsWheelsAtItsHeading) {
  // Lying on its side, heading along +X.
  body().setRotation(engine::angleAxis(90.0f, engine::kUp) *
                     engine::angleAxis(90.0f, engine::kForward));
  body().setPosition({0, 0.3f, 0});
  // With the upright forces on, the bike could right itself before Flip is called.
  bike.vehicle->uprightStiffness = 0.0f;  // let it lie
  bike.vehicle->uprightDamping = 0.0f;
  stepSeconds(1.0f);
  ASSERT_TRUE(bike.drive->isToppled());
  // No frame is stepped between this and the checks after Flip, so they see exactly what the call
  // did: the body upright, its heading kept, raised by rightingLift from where it lay.
  const float yBefore = body().position().y;
  bike.drive->call("Flip");
  EXPECT_FALSE(bike.drive->isToppled());
  EXPECT_NEAR(body().up().y, 1.0f, 1e-4f);
  EXPECT_NEAR(body().forward().x, 1.0f, 1e-3f);
  EXPECT_NEAR(body().position().y, yBefore + bike.drive->rightingLift, 1e-4f);
  // The upright forces return before the drop, so the bike lands on both wheels and stays up.
  bike.vehicle->uprightStiffness = 300.0f;
  bike.vehicle->uprightDamping = 30.0f;
  stepSeconds(2.0f);
  EXPECT_TRUE(bike.front->isGrounded());
  EXPECT_TRUE(bike.rear->isGrounded());
  EXPECT_GT(body().up().y, 0.95f);
}

TEST_F(BikeDriveTest, FlipOnItsWheelsHopsAndTurnsNoseUp) {
  bike.drive->call("Flip");
  auto& rigidBody = bike.body->requireComponent<engine::RigidBody>();
  // The hop speed is there as soon as the call returns, before any frame.
  EXPECT_GE(rigidBody.velocity().y, bike.drive->flipHopSpeed);
  float highestNose = 0.0f;
  for (int frame = 0; frame < 15; ++frame) {
    stepFrames(1);
    highestNose = std::max(highestNose, body().forward().y);
  }
  // The forward vector's height is the sine of the pitch, so 0.5 means the nose rose past 30
  // degrees within a quarter of a second.
  EXPECT_GT(highestNose, 0.5f);
  EXPECT_FALSE(bike.front->isGrounded());
}

}  // namespace
}  // namespace kit::testing

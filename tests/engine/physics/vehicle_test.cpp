#include "engine/physics/vehicle.h"

#include <cmath>

#include "physics_fixture.h"

namespace engine::test {
namespace {

struct Mounting {
  Vec3 at;  // in the body's local space
};

// A flat 400 x 400 m ground (top at y 0) and an 800 kg car body resting on ray wheels.
class VehicleTest : public PhysicsTest {
 protected:
  VehicleTest() { groundBox = &box("Ground", Vec3(0, -0.5f, 0), Vec3(400, 1, 400)); }

  Vehicle& car(std::initializer_list<Mounting> mounts, Vec3 at = Vec3(0, 0.8f, 0)) {
    GameObject& body = object("Car", at);
    body.addComponent<BoxCollider>(Vec3(1.6f, 0.5f, 3.0f));
    rigidBody = &body.addComponent<RigidBody>(800.0f);
    int n = 0;
    for (const Mounting& mount : mounts) {
      GameObject& wheel = engine.createObject("Wheel" + std::to_string(n++), &body);
      wheel.transform().localPosition = mount.at;
      wheel.addComponent<Wheel>(0.35f, 0.3f);
    }
    vehicle = &body.addComponent<Vehicle>();
    return *vehicle;
  }
  Vehicle& fourWheeler() {
    return car({{{-0.7f, -0.2f, 1.2f}},
                {{0.7f, -0.2f, 1.2f}},
                {{-0.7f, -0.2f, -1.2f}},
                {{0.7f, -0.2f, -1.2f}}});
  }
  void stepSeconds(float seconds) { stepFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
  Vec3 position() const { return vehicle->transform().position(); }
  // Heading about the world up axis, degrees, positive towards +X.
  float heading() const {
    const Vec3 f = vehicle->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  BoxCollider* groundBox = nullptr;
  RigidBody* rigidBody = nullptr;
  Vehicle* vehicle = nullptr;
};

TEST_F(VehicleTest, RestsOnItsWheelsWhichReportTheGroundUnderThem) {
  fourWheeler();
  stepSeconds(2.0f);
  ASSERT_EQ(vehicle->wheelCount(), 4u);
  for (std::size_t i = 0; i < vehicle->wheelCount(); ++i) {
    SCOPED_TRACE(i);
    Wheel& wheel = *vehicle->wheel(i);
    EXPECT_TRUE(wheel.isGrounded());
    EXPECT_EQ(wheel.touchedCollider(), groundBox);
    EXPECT_EQ(vehicle->isSteered(i), i < 2);  // the two mounted ahead of the centre
    EXPECT_EQ(vehicle->isDriven(i), i >= 2);  // rear drive by default
  }
  // Held up by the springs: the body floats clear of the ground and stands still.
  EXPECT_GT(position().y - 0.25f, 0.1f);
  EXPECT_NEAR(vehicle->speed(), 0.0f, 0.05f);
  EXPECT_NEAR(vehicle->transform().up().y, 1.0f, 1e-3f);
}

TEST_F(VehicleTest, EngineForceDrivesAlongTheBodysForwardAxisBothWays) {
  struct Case {
    const char* name;
    float force;
    float direction;  // sign of the expected speed and of the z travelled
  };
  const Case cases[] = {{"forward", 4000.0f, 1.0f}, {"reverse", -4000.0f, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (vehicle) engine.destroyNow(vehicle->gameObject());
    fourWheeler();
    stepSeconds(1.0f);
    const float startZ = position().z;
    vehicle->setEngineForce(c.force);
    stepSeconds(3.0f);
    // a = F / m = 5 m/s² at most: about 15 m/s after 3 s, less what the tyres slip.
    EXPECT_GT(vehicle->speed() * c.direction, 8.0f);
    EXPECT_LT(vehicle->speed() * c.direction, 15.5f);
    EXPECT_NEAR(vehicle->speedKmh(), vehicle->speed() * 3.6f, 1e-3f);
    EXPECT_GT((position().z - startZ) * c.direction, 10.0f);
    EXPECT_NEAR(position().x, 0.0f, 0.1f);  // straight on
  }
}

TEST_F(VehicleTest, BrakeStopsTheCarAndHoldsIt) {
  fourWheeler();
  vehicle->setEngineForce(4000.0f);
  stepSeconds(3.0f);
  ASSERT_GT(vehicle->speed(), 8.0f);
  vehicle->setEngineForce(0.0f);
  vehicle->setBrake(20000.0f);
  stepSeconds(3.0f);
  EXPECT_NEAR(vehicle->speed(), 0.0f, 0.05f);
  const float stoppedAt = position().z;
  stepSeconds(1.0f);
  EXPECT_NEAR(position().z, stoppedAt, 0.01f);
}

TEST_F(VehicleTest, WithoutBrakeOrEngineItRollsOn) {
  fourWheeler();
  vehicle->setEngineForce(4000.0f);
  stepSeconds(2.0f);
  vehicle->setEngineForce(0.0f);
  const float coasting = vehicle->speed();
  stepSeconds(1.0f);
  EXPECT_GT(vehicle->speed(), coasting * 0.9f);
}

TEST_F(VehicleTest, SteeringTurnsTheHeadingTheWayItIsTurned) {
  struct Case {
    float steering;
    float turn;  // sign of the heading change
  };
  const Case cases[] = {{20.0f, 1.0f}, {-20.0f, -1.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steering);
    if (vehicle) engine.destroyNow(vehicle->gameObject());
    fourWheeler();
    stepSeconds(0.5f);
    vehicle->setEngineForce(3000.0f);
    vehicle->setSteering(c.steering);
    stepSeconds(3.0f);
    if (c.turn == 0.0f) {
      EXPECT_NEAR(heading(), 0.0f, 0.5f);
    } else {
      EXPECT_GT(heading() * c.turn, 20.0f);
      EXPECT_GT(position().x * c.turn, 1.0f);  // positive steering turns towards +X (right)
    }
  }
}

TEST_F(VehicleTest, FrontWheelNamesEachSurfaceItRollsOnto) {
  // Two tagged strips across the way, flush with the ground (1 mm proud, so rays meet them).
  GameObject& tile = box("Tile", Vec3(0, -0.499f, 8), Vec3(10, 1, 4)).gameObject();
  tile.setTag("tile");
  GameObject& bomb = box("Bomb", Vec3(0, -0.499f, 16), Vec3(10, 1, 4)).gameObject();
  bomb.setTag("bomb");
  fourWheeler();
  Wheel& front = vehicle->gameObject().child(0).requireComponent<Wheel>();
  vehicle->setEngineForce(2500.0f);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 60 * 8 && position().z < 22.0f; ++frame) {
    stepFrames(1);
    if (!front.isGrounded()) continue;
    const std::string& tag = front.touchedObject()->tag();
    if (seen.empty() || seen.back() != tag) seen.push_back(tag);
  }
  const std::vector<std::string> expected{"Untagged", "tile", "Untagged", "bomb", "Untagged"};
  EXPECT_EQ(seen, expected);
}

// A two-wheeler on a raycast vehicle has nothing to hold its roll but the assist.
TEST_F(VehicleTest, UprightAssistKeepsATwoWheelerStandingThroughATurn) {
  struct Case {
    float stiffness;
    float damping;
    bool staysUp;
  };
  const Case cases[] = {{60.0f, 12.0f, true}, {0.0f, 0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stiffness);
    if (vehicle) engine.destroyNow(vehicle->gameObject());
    car({{{0, -0.2f, 1.2f}}, {{0, -0.2f, -1.2f}}});
    vehicle->uprightStiffness = c.stiffness;
    vehicle->uprightDamping = c.damping;
    rigidBody->setAngularVelocity(Vec3(0, 0, 20));  // a nudge sideways
    vehicle->setEngineForce(3000.0f);
    vehicle->setSteering(10.0f);
    stepSeconds(4.0f);
    EXPECT_EQ(vehicle->transform().up().y > 0.95f, c.staysUp);
  }
}

// Content often builds a vehicle and then puts it at its start point before the first step:
// the wheels must be mounted where the object stands then, not where its body was made.
TEST_F(VehicleTest, MovedBeforeItsFirstStepItRestsAndDrivesWhereItWasPut) {
  struct Case {
    const char* name;
    Vec3 at;
    float yaw;  // degrees about the world up axis
  };
  const Case cases[] = {{"moved", Vec3(50, 0.8f, 30), 0.0f},
                        {"moved and turned", Vec3(-40, 0.8f, 60), 90.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (vehicle) engine.destroyNow(vehicle->gameObject());
    fourWheeler();
    vehicle->transform().setPosition(c.at);
    vehicle->transform().setEulerAngles(Vec3(0, c.yaw, 0));
    stepSeconds(2.0f);
    EXPECT_NEAR(position().x, c.at.x, 0.05f);
    EXPECT_NEAR(position().z, c.at.z, 0.05f);
    EXPECT_GT(position().y - 0.25f, 0.1f) << "held up by its springs";
    EXPECT_NEAR(vehicle->transform().up().y, 1.0f, 1e-3f);
    EXPECT_NEAR(vehicle->speed(), 0.0f, 0.05f);
    vehicle->setEngineForce(4000.0f);
    stepSeconds(2.0f);
    EXPECT_GT(vehicle->speed(), 5.0f);
    EXPECT_NEAR(heading(), c.yaw, 1.0f) << "straight on along its own heading";
  }
}

TEST_F(VehicleTest, DoesNothingWhileTheBodyIsKinematicAndResumesAfter) {
  fourWheeler();
  rigidBody->setKinematic(true);
  vehicle->setEngineForce(4000.0f);
  stepSeconds(1.0f);
  EXPECT_EQ(position(), Vec3(0, 0.8f, 0));
  rigidBody->setKinematic(false);
  stepSeconds(2.0f);
  EXPECT_GT(vehicle->speed(), 4.0f);
}

TEST_F(VehicleTest, WheelAddedLaterCountsAfterRebuild) {
  car({{{-0.7f, -0.2f, 1.2f}}, {{0.7f, -0.2f, 1.2f}}});
  stepFrames(2);  // the first physics step sets the wheels up
  ASSERT_EQ(vehicle->wheelCount(), 2u);
  for (float x : {-0.7f, 0.7f}) {
    GameObject& rear = engine.createObject("Rear", &vehicle->gameObject());
    rear.transform().localPosition = Vec3(x, -0.2f, -1.2f);
    rear.addComponent<Wheel>(0.35f, 0.3f);
  }
  vehicle->rebuild();
  stepFrames(1);
  EXPECT_EQ(vehicle->wheelCount(), 4u);
  engine.destroyNow(vehicle->gameObject().child(0));
  stepFrames(1);
  EXPECT_EQ(vehicle->wheelCount(), 3u);
}

// The engine may swap its physics world (the successor adopts every collider): the vehicle
// must drive on in the new one, never through the old one's remains, keeping its speed.
TEST_F(VehicleTest, DrivesOnInAReplacementWorld) {
  fourWheeler();
  vehicle->setEngineForce(4000.0f);
  stepSeconds(1.0f);
  const float before = vehicle->speed();
  physics = &engine.provide(std::make_unique<PhysicsWorld>(engine));
  stepSeconds(1.0f);
  EXPECT_GT(vehicle->speed(), before + 2.0f);
  EXPECT_TRUE(vehicle->wheel(0)->isGrounded());
}

}  // namespace
}  // namespace engine::test

#include "kits/weapons/ballistics.h"

#include "weapons_fixture.h"

namespace kit::testing {
namespace {

using engine::Vec3;

constexpr float kMuzzleSpeed = 800.0f;  // at 300 m it drops 0.7 m: the wall, not the ground
constexpr float kFactor = 0.1f;
constexpr float kStep = 0.02f;  // the physics step bullets fly by

struct WindCase {
  const char* name;
  float distance;   // to the wall's face along +Z
  Vec3 wind;        // metres per second
  float crosswind;  // its part across the flight, positive toward +X
};

class DriftTest : public WeaponsTest, public ::testing::WithParamInterface<WindCase> {
 protected:
  // A wall whose face stands square to the flight at `distance`.
  void addWall(float distance) {
    engine::GameObject& wall = engine.createObject("Wall");
    wall.transform().setPosition({0.0f, 0.0f, distance + 0.5f});
    wall.addComponent<engine::BoxCollider>(Vec3(400.0f, 400.0f, 1.0f));
    physics->syncTransforms();
  }

  std::optional<engine::RayHit> impact(const Air& air) const {
    const Flight flight{kEye, Vec3(0.0f, 0.0f, kMuzzleSpeed), 0.0f};
    return predictImpact(*physics, flight, physics->gravity(), kStep, 4.0f, engine::kAllLayers,
                         nullptr, air);
  }
};

// A level shot along +Z flies the wall's distance at a constant forward speed, so the time of
// flight is distance / muzzle speed whatever the wind does across it.
TEST_P(DriftTest, CrosswindMovesTheImpactByFactorTimesCrosswindTimesFlightTime) {
  const WindCase& c = GetParam();
  addWall(c.distance);
  const auto still = impact({});
  const auto windy = impact(Air{c.wind, kFactor});
  ASSERT_TRUE(still && windy);

  const float flightTime = c.distance / kMuzzleSpeed;
  EXPECT_NEAR(windy->point.x - still->point.x, kFactor * c.crosswind * flightTime, 0.01f);
  EXPECT_NEAR(windy->point.y, still->point.y, 0.01f);  // gravity's drop is the wind's no matter
  EXPECT_NEAR(windy->point.z, c.distance, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Winds, DriftTest,
    ::testing::Values(WindCase{"CrossAt100", 100.0f, {8.0f, 0.0f, 0.0f}, 8.0f},
                      WindCase{"CrossAt300", 300.0f, {8.0f, 0.0f, 0.0f}, 8.0f},
                      WindCase{"CrossFromTheRightAt300", 300.0f, {-5.0f, 0.0f, 0.0f}, -5.0f},
                      WindCase{"QuarteringAt300", 300.0f, {6.0f, 0.0f, 6.0f}, 6.0f},
                      WindCase{"HeadwindAt100", 100.0f, {0.0f, 0.0f, -10.0f}, 0.0f},
                      WindCase{"HeadwindAt300", 300.0f, {0.0f, 0.0f, -10.0f}, 0.0f},
                      WindCase{"TailwindAt300", 300.0f, {0.0f, 0.0f, 10.0f}, 0.0f}),
    caseName<WindCase>);

TEST(DriftVelocityTest, NoneAtRestOrWithoutAFactor) {
  EXPECT_EQ(driftVelocity(Vec3(0.0f), Air{{5.0f, 0.0f, 0.0f}, kFactor}), Vec3(0.0f));
  EXPECT_EQ(driftVelocity(Vec3(0.0f, 0.0f, 300.0f), Air{{5.0f, 0.0f, 0.0f}, 0.0f}), Vec3(0.0f));
}

// The bullet asks the handler's wind on every step: a fired round drifts as the ballistics say.
using FiredDriftTest = WeaponsTest;

TEST_F(FiredDriftTest, FiredBulletsTakeTheHandlersWindAndTheRiflesFactor) {
  WeaponData weapon = rifle();
  weapon.windFactor = 0.2f;
  addShooter({weapon},
             [](WeaponHandler& handler) { handler.wind = [] { return Vec3(10.0f, 0.0f, 0.0f); }; });
  gun->shoot();
  stepSeconds(0.5);
  engine::GameObject* bullet = engine.findWithTag(Bullet::kTag);
  ASSERT_NE(bullet, nullptr);
  const Flight& flight = bullet->requireComponent<Bullet>().flight();
  const float flightTime = flight.position.z / weapon.muzzleSpeed;
  EXPECT_NEAR(flight.position.x, 0.2f * 10.0f * flightTime, 0.01f);
}

}  // namespace
}  // namespace kit::testing

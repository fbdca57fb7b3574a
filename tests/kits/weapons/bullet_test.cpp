/*
 * Fires bullets down the range and checks their drop, the damage by zone, hits on a dead receiver
 * and the end of a bullet that meets nothing. Each test turns the eye, calls shoot and steps the
 * simulation, then reads the target's receiver and death counter or looks the bullet up by its
 * tag. Time matters throughout, because damage lands only when the bullet arrives.
 */
#include "kits/weapons/bullet.h"

#include "weapons_fixture.h"

namespace kit::testing {
namespace {

using engine::Vec3;

constexpr float kGravity = 9.81f;

class BulletTest : public WeaponsTest {
 protected:
  void SetUp() override { addShooter({rifle()}); }
  engine::GameObject* bulletInFlight() const { return engine.findWithTag(Bullet::kTag); }
};

// 300 m at 300 m/s: one second of flight and 4.9 m of drop.
TEST_F(BulletTest, DistantShotDropsUnderGravityAndHitsWhenAimedWithTheDrop) {
  Target far = addTarget({0, 0, 300});

  aimAt(far.body());
  const Vec3 aim = gun->aimDirection();
  gun->shoot();
  // After half a second the bullet is at about 1.6 - 0.3 - 1.23 = 0.07 m, just above the ground; a
  // later sample could find it landed.
  stepSeconds(0.5);
  engine::GameObject* bullet = bulletInFlight();
  ASSERT_NE(bullet, nullptr);
  const auto& flight = bullet->requireComponent<Bullet>().flight();
  // The drop is taken straight below the sight line at the distance covered: 150 m gives t = 0.5
  // and 1.23 m. The aim is nearly level, so gravity hardly alters the speed along it.
  const float along = glm::dot(flight.position - kEye, aim);
  const Vec3 onSightLine = kEye + aim * along;
  const float t = along / 300.0f;
  EXPECT_NEAR(onSightLine.y - flight.position.y, 0.5f * kGravity * t * t, 0.05f);
  stepSeconds(1.0);
  EXPECT_FLOAT_EQ(far.receiver->hitPoints, 100.0f);  // it fell short

  const float flightTime = 300.0f / 300.0f;
  aimAt(far.body() + Vec3(0, 0.5f * kGravity * flightTime * flightTime, 0));
  stepSeconds(0.5);  // the fire rate allows the next shot
  gun->shoot();
  stepSeconds(0.9);
  EXPECT_FLOAT_EQ(far.receiver->hitPoints, 100.0f);  // still on its way
  stepSeconds(0.3);
  EXPECT_FLOAT_EQ(far.receiver->hitPoints, 40.0f);
  EXPECT_EQ(bulletInFlight(), nullptr);
}

struct ZoneCase {
  const char* name;
  bool head;
  // Not clamped at zero: a head hit leaves 100 - 2 * 60 = -20.
  float hitPointsLeft;
  int deaths;
};

class ZoneTest : public BulletTest, public ::testing::WithParamInterface<ZoneCase> {};

// The rifle does 60: double on the head kills a 100-point target, the body takes 60.
TEST_P(ZoneTest, HeadHitsDoDoubleDamage) {
  const ZoneCase& c = GetParam();
  Target near = addTarget({0, 0, 20});
  aimAt(c.head ? near.head() : near.body());
  gun->shoot();
  stepSeconds(0.2);
  EXPECT_FLOAT_EQ(near.receiver->hitPoints, c.hitPointsLeft);
  EXPECT_EQ(near.deaths->deaths, c.deaths);
  EXPECT_EQ(near.receiver->lastHit().zone, c.head ? HitZone::Kind::Head : HitZone::Kind::Body);
  // The tolerance leaves room for an impact on the near surface, such as the body's face at 19.5
  // m.
  EXPECT_NEAR(near.receiver->lastHit().distance, 20.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneTest,
                         ::testing::Values(ZoneCase{"Head", true, -20.0f, 1},
                                           ZoneCase{"Body", false, 40.0f, 0}),
                         caseName<ZoneCase>);

TEST_F(BulletTest, HitsOnADeadReceiverCallNothing) {
  Target near = addTarget({0, 0, 20});
  Hit hit;
  hit.damage = 60.0f;
  near.receiver->applyHit(hit);
  near.receiver->applyHit(hit);  // 100 -> 40 -> -20: dead
  EXPECT_EQ(near.deaths->deaths, 1);

  aimAt(near.body());  // a real bullet into the body changes nothing either
  gun->shoot();
  stepSeconds(0.2);
  near.receiver->applyHit(hit);
  EXPECT_EQ(near.deaths->deaths, 1);
  EXPECT_FLOAT_EQ(near.receiver->hitPoints, -20.0f);
}

TEST_F(BulletTest, ABulletThatHitsNothingIsDroppedAfterItsLifetime) {
  aimAt({0, 50, 100});
  gun->shoot();
  // The two steps straddle the lifetime, ending 0.1 s past it.
  stepSeconds(gun->bulletLifetime - 0.2);
  EXPECT_NE(bulletInFlight(), nullptr);
  stepSeconds(0.3);
  EXPECT_EQ(bulletInFlight(), nullptr);
}

}  // namespace
}  // namespace kit::testing

/*
 * Fires a rifle and checks when the bullet camera takes over the view, what it reports and where
 * it rides. The fixture builds the camera and hands it to the weapon handler, so a shot alone sets
 * it off. Detection is settled when the shot leaves, the hit is reported in flight, and the view
 * ends after a linger time.
 */
#include "kits/weapons/bullet_camera.h"

#include "weapons_fixture.h"

namespace kit::testing {
namespace {

struct FollowCase {
  const char* name;
  bool aimAtTarget;
  bool targetDead;
  int detected;
  int hits;
};

class BulletCameraTest : public WeaponsTest, public ::testing::WithParamInterface<FollowCase> {
 protected:
  void SetUp() override {
    engine::GameObject& object = engine.createObject("BulletCam");
    object.addComponent<engine::Camera>();
    camera = &object.addComponent<BulletCamera>();
    camera->onTargetDetected.push_back([this] { ++detected; });
    camera->onTargetHit.push_back([this] { ++hits; });
    // Comes last because the handler receives the camera pointer set above.
    addShooter({rifle()}, [this](WeaponHandler& h) { h.bulletCamera = camera; });
  }

  BulletCamera* camera = nullptr;
  int detected = 0;
  int hits = 0;
};

TEST_P(BulletCameraTest, FollowsOnlyABulletWhoseFirstTargetIsALiveReceiver) {
  const FollowCase& c = GetParam();
  Target target = addTarget({0, 0, 60});
  // Emptied before the shot, since the camera decides whether the target is live as the bullet
  // leaves.
  if (c.targetDead) target.receiver->hitPoints = 0.0f;
  EXPECT_FALSE(camera->showing());

  aimAt(c.aimAtTarget ? target.body() : engine::Vec3(0, 50, 100));
  gun->shoot();
  EXPECT_EQ(detected, c.detected);  // found when the shot leaves
  EXPECT_EQ(camera->showing(), c.detected == 1);
  stepSeconds(0.3);
  EXPECT_EQ(hits, c.hits);
  // Waits out the linger after a hit, with 0.1 s to spare; in the other cases nothing was showing
  // anyway.
  stepSeconds(camera->lingerSeconds + 0.1);
  EXPECT_FALSE(camera->showing());
}

INSTANTIATE_TEST_SUITE_P(Shots, BulletCameraTest,
                         ::testing::Values(FollowCase{"OnTarget", true, false, 1, 1},
                                           FollowCase{"Miss", false, false, 0, 0},
                                           FollowCase{"DeadTarget", true, true, 0, 0}),
                         caseName<FollowCase>);

// Not a TEST_P, so neither this body nor SetUp may call GetParam.
TEST_F(BulletCameraTest, RidesBehindTheBullet) {
  Target target = addTarget({0, 0, 200});
  const float t = 200.0f / 300.0f;  // aimed with the drop
  // At 300 m/s the 200 m take 0.667 s, a drop of about 2.18 m, so the aim is raised by that much.
  // After 0.3 s the bullet is near 90 m and still flying.
  aimAt(target.body() + engine::Vec3(0, 0.5f * 9.81f * t * t, 0));
  gun->shoot();
  stepSeconds(0.3);
  ASSERT_TRUE(camera->following());
  const engine::GameObject* bullet = engine.findWithTag(Bullet::kTag);
  ASSERT_NE(bullet, nullptr);
  const engine::Vec3 ahead = bullet->transform().position() - camera->transform().position();
  EXPECT_NEAR(glm::length(ahead), 1.5f, 0.1f);
  // Both vectors have unit length, so 0.99 keeps the bullet within about 8 degrees of the view's
  // centre.
  EXPECT_GT(glm::dot(glm::normalize(ahead), camera->transform().forward()), 0.99f);
}

}  // namespace
}  // namespace kit::testing

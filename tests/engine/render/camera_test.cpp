/*
 * Checks how a camera converts between viewport and world, where it takes its pixel size from,
 * which layers it draws and which camera counts as the main one. Viewport coordinates run from 0
 * to 1 with the centre at 0.5, and the two conversions are tested against each other by sending a
 * ray out and bringing a point on it back. The fixture moves the camera off the origin and turns
 * it about two axes, so a mixed-up axis or a forgotten position shows.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render_fixture.h"

namespace engine::testing {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public RenderTest {
 protected:
  CameraTest() {
    eye.transform().setPosition({3.0f, 2.0f, -5.0f});
    eye.transform().setEulerAngles({10.0f, 30.0f, 0.0f});
  }
  GameObject& eye = engine.createObject("eye");
  Camera& camera = eye.addComponent<Camera>();
};

TEST_F(CameraTest, RayThroughTheCentreIsTheCameraForward) {
  const ViewportRay ray = camera.viewportPointToRay({0.5f, 0.5f, 0.0f});
  const Transform& t = eye.transform();
  expectNear(ray.direction, t.forward());
  // The ray starts on the near plane, not at the eye.
  expectNear(ray.origin, t.position() + t.forward() * camera.nearClip);
}

TEST_F(CameraTest, ViewportEdgesFollowFieldOfViewAndAspect) {
  camera.fieldOfView = 90.0f;  // the top edge is 45 degrees above the centre
  const Transform& t = eye.transform();
  // With a half height of tan 45° = 1, the half width is 4/3, an angle of about 53.13 degrees
  // whose cosine is 0.6.
  const float halfWidth = std::atan(800.0f / 600.0f);  // tan(45 deg) x aspect

  const Vec3 top = camera.viewportPointToRay({0.5f, 1.0f, 0.0f}).direction;
  EXPECT_NEAR(glm::dot(top, t.forward()), std::cos(glm::radians(45.0f)), 1e-5f);
  // The cosine is the same above and below the centre, so the sign along up() settles the side.
  EXPECT_GT(glm::dot(top, t.up()), 0.0f);

  const Vec3 right = camera.viewportPointToRay({1.0f, 0.5f, 0.0f}).direction;
  EXPECT_NEAR(glm::dot(right, t.forward()), std::cos(halfWidth), 1e-5f);
  EXPECT_GT(glm::dot(right, t.right()), 0.0f);
}

TEST_F(CameraTest, WorldToViewportPointUndoesTheViewportRay) {
  for (Vec3 viewport : {Vec3{0.5f, 0.5f, 0.0f}, Vec3{0.1f, 0.9f, 0.0f}, Vec3{0.75f, 0.2f, 0.0f}}) {
    SCOPED_TRACE(::testing::Message() << viewport.x << ", " << viewport.y);
    const ViewportRay ray = camera.viewportPointToRay(viewport);
    const Vec3 world = ray.origin + ray.direction * 40.0f;
    const Vec3 back = camera.worldToViewportPoint(world);
    EXPECT_NEAR(back.x, viewport.x, 1e-4f);
    EXPECT_NEAR(back.y, viewport.y, 1e-4f);
    // The returned z is the depth along the camera's forward, not the distance along the ray, so
    // the two differ away from the centre.
    EXPECT_NEAR(back.z, glm::dot(world - eye.transform().position(), eye.transform().forward()),
                1e-3f);
  }
  EXPECT_LT(camera.worldToViewportPoint(eye.transform().position() - eye.transform().forward()).z,
            0.0f);
}

TEST_F(CameraTest, PixelSizeComesFromTheTargetImageOrTheScreen) {
  EXPECT_EQ(camera.pixelWidth(), 800);
  EXPECT_EQ(camera.pixelHeight(), 600);
  EXPECT_FLOAT_EQ(camera.aspect(), 800.0f / 600.0f);

  camera.targetImage = engine.service<ImagePool>().borrow(256, 128);
  EXPECT_EQ(camera.pixelWidth(), 256);
  EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
  camera.cullingMask = (1u << 8) | (1u << 31);
  EXPECT_TRUE(camera.drawsLayer(8));
  EXPECT_TRUE(camera.drawsLayer(31));
  EXPECT_FALSE(camera.drawsLayer(0));
  // The mask has 32 bits and shifting by 32 is undefined in C++, so a layer past 31 needs a range
  // check.
  EXPECT_FALSE(camera.drawsLayer(32));
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
  // The fixture's own camera is enabled but has no tag, so it does not count.
  EXPECT_EQ(Camera::main(engine), nullptr);
  GameObject& player = engine.createObject("player");
  player.setTag("MainCamera");
  // The disabled camera is added first, so a search that stops at the object's first camera would
  // not find the right one.
  auto& off = player.addComponent<Camera>();
  off.setEnabled(false);
  auto& on = player.addComponent<Camera>();
  EXPECT_EQ(Camera::main(engine), &on);
}

}  // namespace
}  // namespace engine::testing

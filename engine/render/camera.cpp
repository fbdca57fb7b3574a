/*
 * Converts points between viewport and world space, and hands drawing requests to the RenderQueue
 * service instead of drawing at once. Both conversions share the field of view and an aspect taken
 * from the target image or, without one, the Screen service. Camera lookups scan the engine's
 * objects afresh on each call, so they keep no list that could go stale.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/render_queue.h"

namespace engine {
namespace {

// Keeps worldToViewportPoint finite for a point in the camera's own plane.
constexpr float kMinDepth = 1e-6f;

}  // namespace

int Camera::pixelWidth() const {
  return targetImage ? targetImage->width() : engine().service<Screen>().width;
}

int Camera::pixelHeight() const {
  return targetImage ? targetImage->height() : engine().service<Screen>().height;
}

float Camera::aspect() const {
  const int height = pixelHeight();
  return height > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(height) : 1.0f;
}

float Camera::tanHalfFieldOfView() const { return std::tan(glm::radians(fieldOfView) * 0.5f); }

// The input z is ignored. Since local.z is 1, scaling by nearClip puts the origin on the near
// plane; (0.5, 0.5) gives local (0, 0, 1), straight ahead.
ViewportRay Camera::viewportPointToRay(Vec3 viewportPoint) const {
  const float tanHalf = tanHalfFieldOfView();
  // The point on the plane one unit in front of the camera, in the camera's own axes.
  const Vec3 local{(viewportPoint.x * 2.0f - 1.0f) * tanHalf * aspect(),
                   (viewportPoint.y * 2.0f - 1.0f) * tanHalf, 1.0f};
  const Quat rotation = transform().rotation();
  return ViewportRay{transform().position() + rotation * (local * nearClip),
                     glm::normalize(rotation * local)};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  float z = local.z;
  // Keeps the sign, so a point just behind stays behind. The returned z is the unclamped depth;
  // callers need its sign, because x and y come out mirrored behind the camera.
  if (std::abs(z) < kMinDepth) z = std::copysign(kMinDepth, z);
  const float tanHalf = tanHalfFieldOfView();
  return Vec3{local.x / (z * tanHalf * aspect()) * 0.5f + 0.5f,
              local.y / (z * tanHalf) * 0.5f + 0.5f, local.z};
}

bool Camera::drawsLayer(int layer) const {
  // The range test must come first: shifting by a negative count or by 32 and more is undefined.
  return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0;
}

// Copies settings only; pose, enabled state and renderCount_ stay. The target image comes along,
// so both cameras then draw to the same one.
void Camera::copyFrom(const Camera& other) {
  fieldOfView = other.fieldOfView;
  nearClip = other.nearClip;
  farClip = other.farClip;
  depth = other.depth;
  cullingMask = other.cullingMask;
  clearMode = other.clearMode;
  backgroundColour = other.backgroundColour;
  targetImage = other.targetImage;
  depthTextures = other.depthTextures;
}

void Camera::render() { renderWithShader({}, {}); }

void Camera::renderWithShader(std::string shader, std::string replacementTag) {
  engine().service<RenderQueue>().addCameraRender(
      CameraRender{Ref<Camera>(this), std::move(shader), std::move(replacementTag)});
  ++renderCount_;
}

void Camera::queuePass(std::shared_ptr<Material> material, const Texture* source,
                       RenderImage* destination) {
  engine().service<RenderQueue>().addPass(
      FullScreenPass{Ref<Camera>(this), source, destination, std::move(material)});
}

// With several matches the first one found wins, whatever its depth.
Camera* Camera::main(const Engine& engine) {
  for (Camera* camera : engine.findObjectsOfType<Camera>()) {
    if (camera->enabled() && camera->gameObject().compareTag("MainCamera")) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::drawOrder(const Engine& engine) {
  std::vector<Camera*> cameras;
  for (Camera* camera : engine.findObjectsOfType<Camera>()) {
    if (camera->enabled()) cameras.push_back(camera);
  }
  // Ascending, so the highest depth draws last. Stability keeps equal depths in the order found,
  // which CameraListener matches by taking the later camera on a tie.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

}  // namespace engine

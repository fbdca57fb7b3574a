/*
 * Converts between Euler angles, quaternions and look directions. fromEuler and toEuler rely on
 * the same turn order, so changing the product in one means rederiving the matrix terms in the
 * other. Axes and directions too short to normalize yield the identity.
 */
#include "engine/core/math.h"

#include <cmath>

namespace engine {
namespace {

float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Values a hair below a full turn, such as -0.0001 wrapped to 359.9999, snap to 0.
  if (wrapped >= 359.9995f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

Quat fromEuler(Vec3 degrees) {
  const Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

Vec3 toEuler(Quat rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  auto at = [&m](int row, int col) { return m[col][row]; };  // GLM is column-major
  // Rounding can push the sine slightly past 1, where asin returns NaN.
  const float sx = glm::clamp(-at(1, 2), -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {  // gimbal lock: fold the roll into the yaw
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quat angleAxis(float degrees, Vec3 axis) {
  const float len = glm::length(axis);
  if (len < 1e-8f) return kIdentity;
  return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-8f) return kIdentity;
  const Vec3 f = forward / len;
  Vec3 right = glm::cross(up, f);
  // With up parallel to forward the cross product vanishes, so an axis well away from f stands in.
  if (glm::length(right) < 1e-6f) right = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
  right = glm::normalize(right);
  const Vec3 trueUp = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

}  // namespace engine

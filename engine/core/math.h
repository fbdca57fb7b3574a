// Vector maths for the whole engine and game: GLM types under engine names.
// Axes: +X right, +Y up, +Z forward. Angles at the API are degrees.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Euler angles in degrees, applied about the fixed axes in the order Z, then X, then Y.
Quat fromEuler(Vec3 degrees);
// The inverse of fromEuler; each angle in [0, 360).
Vec3 toEuler(Quat rotation);
Quat angleAxis(float degrees, Vec3 axis);
// The rotation that turns +Z onto `forward` with +Y as close to `up` as possible.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);

}  // namespace engine

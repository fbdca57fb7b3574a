/*
 * Poses a model made of primitives. A clip name becomes a Motion, which swingDegrees turns into an
 * angle for one part and rollDegrees into an angle for the whole model. partMatrix then takes a
 * swing and bends the part about its joint. Nothing is stored between calls, so the same motion
 * and phase give the same pose.
 */
#include "engine/render/procedural_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace engine {
namespace {

// A whole number of cycles brings the sine back to its start at phase 1, so a looping clip has no
// jump. An offset of 0.5 flips the sign.
float wave(float phase, float offset, float cyclesPerClip = 1.0f) {
  return std::sin(glm::two_pi<float>() * (phase * cyclesPerClip + offset));
}

bool contains(const std::string& lowerName, std::string_view word) {
  return lowerName.find(word) != std::string::npos;
}

}  // namespace

std::vector<ModelPart> moved(std::vector<ModelPart> parts, Vec3 offset) {
  for (ModelPart& part : parts) part.position += offset;
  return parts;
}

// --- Poses --------------------------------------------------------------------------------------

Motion motionForClip(std::string_view clipName) {
  std::string name(clipName);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Death before the others: "DieRun" is a death.
  if (contains(name, "death") || contains(name, "die") || contains(name, "dead"))
    return Motion::Death;
  // The first match wins, so a clip named "RunAttack" is an Attack.
  if (contains(name, "attack")) return Motion::Attack;
  if (contains(name, "fly")) return Motion::Fly;
  if (contains(name, "run")) return Motion::Run;
  if (contains(name, "walk")) return Motion::Walk;
  if (contains(name, "idle")) return Motion::Idle;
  return Motion::None;
}

float swingDegrees(const ModelPart& part, Motion motion, float phase) {
  switch (part.role) {
    case PartRole::Leg:
      if (motion == Motion::Walk) return 25.0f * wave(phase, part.phaseOffset);
      if (motion == Motion::Run) return 45.0f * wave(phase, part.phaseOffset);
      return 0.0f;
    case PartRole::Wing:
      return motion == Motion::Fly ? 40.0f * wave(phase, part.phaseOffset, 2.0f) : 0.0f;
    case PartRole::Head:
      if (motion == Motion::Idle) return 6.0f * wave(phase, part.phaseOffset);
      if (motion == Motion::Walk || motion == Motion::Run)
        return 4.0f * wave(phase, part.phaseOffset, 2.0f);
      // Half a sine: 0 degrees at phase 0, 35 at 0.5 and 0 again at 1. The clamp keeps a phase
      // past the end from swinging the head backwards.
      if (motion == Motion::Attack)
        return 35.0f * std::sin(glm::pi<float>() * std::clamp(phase, 0.0f, 1.0f));
      return 0.0f;
    case PartRole::Body:
      return 0.0f;
  }
  return 0.0f;
}

float rollDegrees(Motion motion, float phase) {
  if (motion != Motion::Death) return 0.0f;
  // Falls in the first two thirds of the clip, then lies still.
  const float t = std::clamp(phase * 1.5f, 0.0f, 1.0f);
  // Smoothstep eases the fall at both ends: phase 1/3 gives t = 0.5 and 45 degrees, phase 2/3
  // gives the full 90.
  return 90.0f * t * t * (3.0f - 2.0f * t);
}

Mat4 partMatrix(const ModelPart& part, float swing) {
  Vec3 pivot{0.0f};
  Vec3 axis = kRight;
  switch (part.role) {
    case PartRole::Leg:  // from the hip
      pivot = {0.0f, part.size.y * 0.5f, 0.0f};
      break;
    case PartRole::Head:  // from the neck
      pivot = {0.0f, 0.0f, -part.size.z * 0.5f};
      break;
    case PartRole::Wing: {  // from the shoulder, both wings up together
      // The pivot is the wing's inner edge: at x = -1 with size 2 it lies at +1, the object's
      // centre line. Negating the swing on that side mirrors the two wings.
      const float side = part.position.x < 0.0f ? -1.0f : 1.0f;
      pivot = {-side * part.size.x * 0.5f, 0.0f, 0.0f};
      axis = kForward;
      swing *= side;
      break;
    }
    case PartRole::Body:
      break;
  }
  Mat4 m = glm::translate(Mat4(1.0f), part.position) * glm::mat4_cast(fromEuler(part.rotation));
  if (swing != 0.0f) {
    // Applied to a point from the last line up: the pivot moves to the origin, the part turns, the
    // pivot moves back, so the joint stays fixed. The pivot is in the part's own rotated axes.
    m = glm::translate(m, pivot);
    m = glm::rotate(m, glm::radians(swing), axis);
    m = glm::translate(m, -pivot);
  }
  return m;
}

}  // namespace engine

#include "engine/render/procedural_model.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

float wave(float phase, float offset, float cyclesPerClip = 1.0f) {
  return std::sin(glm::two_pi<float>() * (phase * cyclesPerClip + offset));
}

Vec4 shade(Vec4 colour, float factor) { return Vec4(Vec3(colour) * factor, colour.a); }

bool contains(const std::string& lowerName, std::string_view word) {
  return lowerName.find(word) != std::string::npos;
}

}  // namespace

std::vector<ModelPart> ProceduralModel::quadruped(Vec3 bodySize, Vec4 colour) {
  const float legLength = bodySize.y * 1.1f;
  const float legWidth = bodySize.x * 0.22f;
  std::vector<ModelPart> parts;
  parts.push_back({PartShape::Box, PartRole::Body, {0.0f, legLength + bodySize.y * 0.5f, 0.0f},
                   Vec3(0.0f), bodySize, colour, 0.0f});
  parts.push_back({PartShape::Box, PartRole::Head,
                   {0.0f, legLength + bodySize.y * 0.9f, bodySize.z * 0.62f}, Vec3(0.0f),
                   {bodySize.x * 0.55f, bodySize.y * 0.6f, bodySize.z * 0.35f}, shade(colour, 0.85f),
                   0.0f});
  // Diagonal pairs step together: front left with back right.
  const std::array<Vec3, 4> corners{Vec3{-1, 0, 1}, Vec3{1, 0, 1}, Vec3{-1, 0, -1}, Vec3{1, 0, -1}};
  const std::array<float, 4> offsets{0.0f, 0.5f, 0.5f, 0.0f};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    parts.push_back({PartShape::Box, PartRole::Leg,
                     {corners[i].x * bodySize.x * 0.32f, legLength * 0.5f,
                      corners[i].z * bodySize.z * 0.38f},
                     Vec3(0.0f), {legWidth, legLength, legWidth}, shade(colour, 0.7f), offsets[i]});
  }
  return parts;
}

std::vector<ModelPart> ProceduralModel::bird(float bodyLength, Vec4 colour) {
  const float l = bodyLength;
  std::vector<ModelPart> parts;
  parts.push_back({PartShape::Capsule, PartRole::Body, Vec3(0.0f), {90.0f, 0.0f, 0.0f},
                   {l * 0.35f, l, l * 0.35f}, colour, 0.0f});
  parts.push_back({PartShape::Sphere, PartRole::Head, {0.0f, l * 0.12f, l * 0.55f}, Vec3(0.0f),
                   Vec3(l * 0.3f), shade(colour, 0.8f), 0.0f});
  for (float side : {-1.0f, 1.0f}) {
    parts.push_back({PartShape::Box, PartRole::Wing, {side * l * 0.6f, 0.0f, 0.0f}, Vec3(0.0f),
                     {l * 0.9f, l * 0.04f, l * 0.4f}, shade(colour, 0.9f), 0.0f});
  }
  return parts;
}

Motion motionForClip(std::string_view clipName) {
  std::string name(clipName);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Death before the others: "DieRun" is a death.
  if (contains(name, "death") || contains(name, "die") || contains(name, "dead")) return Motion::Death;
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
      if (motion == Motion::Walk || motion == Motion::Run) return 4.0f * wave(phase, part.phaseOffset, 2.0f);
      if (motion == Motion::Attack) return 35.0f * std::sin(glm::pi<float>() * std::clamp(phase, 0.0f, 1.0f));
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
    m = glm::translate(m, pivot);
    m = glm::rotate(m, glm::radians(swing), axis);
    m = glm::translate(m, -pivot);
  }
  return m;
}

}  // namespace engine

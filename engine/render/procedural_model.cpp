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

// A part that never swings.
ModelPart still(PartShape shape, Vec3 position, Vec3 rotation, Vec3 size, Vec4 colour) {
  return {shape, PartRole::Body, position, rotation, size, colour, 0.0f};
}

// A capsule's height runs along its local y; turned 90 degrees about x it lies along z.
constexpr Vec3 kAlongZ{90.0f, 0.0f, 0.0f};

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

// --- Scenery -----------------------------------------------------------------------------------

std::vector<ModelPart> ProceduralModel::conifer(float height, Vec4 foliage, Vec4 trunk) {
  const float h = height;
  const float trunkWidth = std::clamp(0.06f * h, 0.2f, 0.6f);
  std::vector<ModelPart> parts;
  parts.push_back(still(PartShape::Box, {0.0f, 0.45f * h, 0.0f}, Vec3(0.0f),
                        {trunkWidth, 0.9f * h, trunkWidth}, trunk));
  // Each tier is two square slabs a quarter turn apart, an eight-sided skirt of needles.
  constexpr int kTiers = 4;
  for (int i = 0; i < kTiers; ++i) {
    const float t = static_cast<float>(i) / kTiers;
    const float width = 0.36f * h * (1.0f - 0.78f * t);
    const float depth = 0.24f * h * (1.0f - 0.3f * t);
    const float bottom = 0.22f * h + 0.18f * h * static_cast<float>(i);
    const Vec4 tint = shade(foliage, 0.85f + 0.1f * t);
    for (float turn : {0.0f, 45.0f}) {
      parts.push_back(still(PartShape::Box, {0.0f, bottom + 0.5f * depth, 0.0f},
                            {0.0f, turn + 20.0f * static_cast<float>(i), 0.0f},
                            {width, depth, width}, turn == 0.0f ? tint : shade(tint, 0.92f)));
    }
  }
  parts.push_back(still(PartShape::Box, {0.0f, 0.97f * h - 0.06f * h, 0.0f}, {0.0f, 30.0f, 0.0f},
                        {0.07f * h, 0.12f * h, 0.07f * h}, foliage));
  return parts;
}

std::vector<ModelPart> ProceduralModel::broadTree(float height, Vec4 foliage, Vec4 trunk) {
  const float h = height;
  const float trunkWidth = std::clamp(0.07f * h, 0.2f, 0.5f);
  std::vector<ModelPart> parts;
  parts.push_back(still(PartShape::Capsule, {0.0f, 0.36f * h, 0.0f}, {0.0f, 0.0f, 4.0f},
                        {trunkWidth, 0.74f * h, trunkWidth}, trunk));
  for (float side : {-1.0f, 1.0f}) {
    parts.push_back(still(PartShape::Box, {side * 0.13f * h, 0.72f * h, 0.0f},
                          {0.0f, 0.0f, -side * 50.0f},
                          {0.6f * trunkWidth, 0.34f * h, 0.6f * trunkWidth}, trunk));
  }
  // The crown: wide and thin, two slabs crossed, a smaller third on top.
  parts.push_back(still(PartShape::Box, {0.0f, 0.86f * h, 0.0f}, Vec3(0.0f),
                        {1.15f * h, 0.12f * h, 0.85f * h}, foliage));
  parts.push_back(still(PartShape::Box, {0.05f * h, 0.88f * h, 0.0f}, {0.0f, 50.0f, 0.0f},
                        {0.95f * h, 0.12f * h, 0.7f * h}, shade(foliage, 0.9f)));
  parts.push_back(still(PartShape::Box, {-0.05f * h, 0.96f * h, 0.03f * h}, {0.0f, 20.0f, 0.0f},
                        {0.6f * h, 0.08f * h, 0.5f * h}, shade(foliage, 1.1f)));
  return parts;
}

std::vector<ModelPart> ProceduralModel::rock(Vec3 size, Vec4 colour, int variant) {
  // Three shapes, each about the size of the box, so what is seen is what a shot strikes.
  const int v = ((variant % 3) + 3) % 3;
  const float tilt = 6.0f + 4.0f * static_cast<float>(v);
  std::vector<ModelPart> parts;
  parts.push_back(still(PartShape::Box, Vec3(0.0f), {tilt, 0.0f, -tilt * 0.6f}, size * 0.92f,
                        colour));
  const Vec3 lump = size * Vec3(0.55f, 0.6f, 0.5f);
  switch (v) {
    case 0:
      parts.push_back(still(PartShape::Box, {0.2f * size.x, 0.22f * size.y, 0.1f * size.z},
                            {0.0f, 35.0f, 12.0f}, lump, shade(colour, 0.9f)));
      break;
    case 1:
      parts.push_back(still(PartShape::Sphere, {-0.15f * size.x, 0.2f * size.y, 0.0f}, Vec3(0.0f),
                            Vec3(0.75f * std::min(size.x, size.y)), shade(colour, 1.08f)));
      break;
    default:
      parts.push_back(still(PartShape::Box, {-0.25f * size.x, -0.1f * size.y, 0.25f * size.z},
                            {-10.0f, 60.0f, 0.0f}, lump * 0.8f, shade(colour, 0.85f)));
      parts.push_back(still(PartShape::Box, {0.22f * size.x, 0.25f * size.y, -0.15f * size.z},
                            {8.0f, 20.0f, -15.0f}, lump * 0.7f, shade(colour, 1.1f)));
      break;
  }
  return parts;
}

std::vector<ModelPart> ProceduralModel::reeds(float height, Vec4 colour) {
  // Stalks round the clump's centre, each leaning a little outward.
  constexpr std::array<Vec3, 6> stalks{Vec3{0.0f, 1.0f, 0.0f},    Vec3{0.12f, 0.85f, 0.05f},
                                       Vec3{-0.1f, 0.9f, 0.1f},   Vec3{0.05f, 0.75f, -0.12f},
                                       Vec3{-0.12f, 0.7f, -0.06f}, Vec3{0.14f, 0.8f, -0.1f}};
  std::vector<ModelPart> parts;
  for (std::size_t i = 0; i < stalks.size(); ++i) {
    const Vec3 s = stalks[i];
    const float tall = s.y * height;
    const Vec3 lean{s.z * 60.0f, 0.0f, -s.x * 60.0f};
    parts.push_back(still(PartShape::Box, {s.x, 0.5f * tall, s.z}, lean, {0.04f, tall, 0.04f},
                          shade(colour, 0.9f + 0.05f * static_cast<float>(i % 3))));
    if (i % 2 == 0) {
      parts.push_back(still(PartShape::Capsule, {s.x, 0.92f * tall, s.z}, lean,
                            {0.07f, 0.18f * height, 0.07f}, {0.36f, 0.24f, 0.12f, 1.0f}));
    }
  }
  return parts;
}

std::vector<ModelPart> ProceduralModel::water(Vec2 halfSize, Vec4 colour) {
  return {still(PartShape::Box, {0.0f, -0.01f, 0.0f}, Vec3(0.0f),
                {2.0f * halfSize.x, 0.02f, 2.0f * halfSize.y}, colour)};
}

std::vector<ModelPart> ProceduralModel::rifle(const RifleLook& look) {
  const Vec4 wood = look.stock;
  const Vec4 metal = look.metal;
  const float barrelFrom = 0.22f;  // the receiver's front
  std::vector<ModelPart> parts;
  // Stock: the butt, the wrist down to the grip, and the fore-end under the barrel.
  parts.push_back(still(PartShape::Box, {0.0f, -0.035f, -0.27f}, {-4.0f, 0.0f, 0.0f},
                        {0.042f, 0.12f, 0.16f}, wood));
  parts.push_back(still(PartShape::Box, {0.0f, -0.02f, -0.12f}, {-8.0f, 0.0f, 0.0f},
                        {0.04f, 0.07f, 0.18f}, wood));
  parts.push_back(still(PartShape::Box, {0.0f, -0.02f, 0.2f}, Vec3(0.0f),
                        {0.046f, 0.05f, 0.3f}, shade(wood, 0.92f)));
  // Receiver, bolt handle and trigger guard.
  parts.push_back(still(PartShape::Box, {0.0f, 0.012f, 0.08f}, Vec3(0.0f), {0.038f, 0.045f, 0.28f},
                        metal));
  parts.push_back(still(PartShape::Box, {0.03f, 0.018f, 0.0f}, {0.0f, 0.0f, -30.0f},
                        {0.04f, 0.012f, 0.012f}, metal));
  parts.push_back(still(PartShape::Box, {0.0f, -0.06f, 0.02f}, Vec3(0.0f), {0.012f, 0.012f, 0.07f},
                        metal));
  // Barrel.
  parts.push_back(still(PartShape::Capsule, {0.0f, 0.012f, barrelFrom + 0.5f * look.barrelLength},
                        kAlongZ, {0.02f, look.barrelLength, 0.02f}, metal));
  // Scope on two rings.
  parts.push_back(still(PartShape::Capsule, {0.0f, 0.07f, 0.08f}, kAlongZ,
                        {0.036f, look.scopeLength, 0.036f}, shade(metal, 0.8f)));
  for (float z : {-0.03f, 0.17f}) {
    parts.push_back(still(PartShape::Box, {0.0f, 0.045f, z}, Vec3(0.0f), {0.02f, 0.035f, 0.02f},
                          metal));
  }
  return parts;
}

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

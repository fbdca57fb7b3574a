/*
 * Builds animal shapes as flat lists of primitive parts, sized as fractions of the caller's
 * dimensions and tinted by shading one base colour. Each function fills a fresh list and returns
 * it by value, sharing no state. Parts overlap or touch, so changing one fraction can open a gap.
 */
#include "content/art/animal_looks.h"

#include <array>

#include "content/art/part_helpers.h"

namespace content::art {

std::vector<ModelPart> quadruped(Vec3 bodySize, Vec4 colour) {
  const float legLength = bodySize.y * 1.1f;
  const float legWidth = bodySize.x * 0.22f;
  std::vector<ModelPart> parts;
  // The centre is half a body height above the leg tops: with bodySize.y 0.7, legs reach 0.77 and
  // the body spans 0.77 to 1.47.
  parts.push_back({PartShape::Box,
                   PartRole::Body,
                   {0.0f, legLength + bodySize.y * 0.5f, 0.0f},
                   Vec3(0.0f),
                   bodySize,
                   colour,
                   0.0f});
  parts.push_back({PartShape::Box,
                   PartRole::Head,
                   {0.0f, legLength + bodySize.y * 0.9f, bodySize.z * 0.62f},
                   Vec3(0.0f),
                   {bodySize.x * 0.55f, bodySize.y * 0.6f, bodySize.z * 0.35f},
                   shade(colour, 0.85f),
                   0.0f});
  // Diagonal pairs step together: front left with back right.
  const std::array<Vec3, 4> corners{Vec3{-1, 0, 1}, Vec3{1, 0, 1}, Vec3{-1, 0, -1}, Vec3{1, 0, -1}};
  // Indexed in step with corners, so reordering one array alone breaks the diagonal pairing.
  const std::array<float, 4> offsets{0.0f, 0.5f, 0.5f, 0.0f};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    parts.push_back(
        {PartShape::Box,
         PartRole::Leg,
         {corners[i].x * bodySize.x * 0.32f, legLength * 0.5f, corners[i].z * bodySize.z * 0.38f},
         Vec3(0.0f),
         {legWidth, legLength, legWidth},
         shade(colour, 0.7f),
         offsets[i]});
  }
  return parts;
}

std::vector<ModelPart> bird(float bodyLength, Vec4 colour) {
  const float l = bodyLength;
  std::vector<ModelPart> parts;
  // The 90 degree turn about X lays the upright capsule along Z.
  parts.push_back({PartShape::Capsule,
                   PartRole::Body,
                   Vec3(0.0f),
                   {90.0f, 0.0f, 0.0f},
                   {l * 0.35f, l, l * 0.35f},
                   colour,
                   0.0f});
  parts.push_back({PartShape::Sphere,
                   PartRole::Head,
                   {0.0f, l * 0.12f, l * 0.55f},
                   Vec3(0.0f),
                   Vec3(l * 0.3f),
                   shade(colour, 0.8f),
                   0.0f});
  // Each wing spans 0.15 to 1.05 of l sideways, so its root stays inside the body's 0.175
  // half-width.
  for (float side : {-1.0f, 1.0f}) {
    parts.push_back({PartShape::Box,
                     PartRole::Wing,
                     {side * l * 0.6f, 0.0f, 0.0f},
                     Vec3(0.0f),
                     {l * 0.9f, l * 0.04f, l * 0.4f},
                     shade(colour, 0.9f),
                     0.0f});
  }
  return parts;
}

}  // namespace content::art

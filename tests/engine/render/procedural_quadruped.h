// A six-part procedural quadruped (body, head, four legs in diagonal pairs) for the tests and
// benchmarks of the procedural drawer, which the game's creatures no longer use.
#pragma once

#include <array>
#include <vector>

#include "engine/render/procedural_model.h"

namespace testing_looks {

inline std::vector<engine::ModelPart> quadruped(engine::Vec3 bodySize, engine::Vec4 colour) {
  using engine::PartRole;
  using engine::PartShape;
  using engine::Vec3;
  const float legLength = bodySize.y * 1.1f;
  const float legWidth = bodySize.x * 0.22f;
  std::vector<engine::ModelPart> parts;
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
                   colour,
                   0.0f});
  // Diagonal pairs step together: front left with back right.
  const std::array<Vec3, 4> corners{Vec3{-1, 0, 1}, Vec3{1, 0, 1}, Vec3{-1, 0, -1}, Vec3{1, 0, -1}};
  const std::array<float, 4> offsets{0.0f, 0.5f, 0.5f, 0.0f};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    parts.push_back(
        {PartShape::Box,
         PartRole::Leg,
         {corners[i].x * bodySize.x * 0.32f, legLength * 0.5f, corners[i].z * bodySize.z * 0.38f},
         Vec3(0.0f),
         {legWidth, legLength, legWidth},
         colour,
         offsets[i]});
  }
  return parts;
}

}  // namespace testing_looks

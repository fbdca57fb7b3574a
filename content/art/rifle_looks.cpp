#include "content/art/rifle_looks.h"

#include "content/art/part_helpers.h"

namespace content::art {

// A capsule's height runs along its local y; turned 90 degrees about x it lies along z.
constexpr Vec3 kAlongZ{90.0f, 0.0f, 0.0f};

std::vector<ModelPart> rifle(const RifleLook& look) {
  const Vec4 wood = look.stock;
  const Vec4 metal = look.metal;
  const float barrelFrom = 0.22f;  // the receiver's front
  std::vector<ModelPart> parts;
  // Stock: the butt, the wrist down to the grip, and the fore-end under the barrel.
  parts.push_back(still(PartShape::Box, {0.0f, -0.035f, -0.27f}, {-4.0f, 0.0f, 0.0f},
                        {0.042f, 0.12f, 0.16f}, wood));
  parts.push_back(still(PartShape::Box, {0.0f, -0.02f, -0.12f}, {-8.0f, 0.0f, 0.0f},
                        {0.04f, 0.07f, 0.18f}, wood));
  parts.push_back(still(PartShape::Box, {0.0f, -0.02f, 0.2f}, Vec3(0.0f), {0.046f, 0.05f, 0.3f},
                        shade(wood, 0.92f)));
  // Receiver, bolt handle and trigger guard.
  parts.push_back(
      still(PartShape::Box, {0.0f, 0.012f, 0.08f}, Vec3(0.0f), {0.038f, 0.045f, 0.28f}, metal));
  parts.push_back(still(PartShape::Box, {0.03f, 0.018f, 0.0f}, {0.0f, 0.0f, -30.0f},
                        {0.04f, 0.012f, 0.012f}, metal));
  parts.push_back(
      still(PartShape::Box, {0.0f, -0.06f, 0.02f}, Vec3(0.0f), {0.012f, 0.012f, 0.07f}, metal));
  // Barrel.
  parts.push_back(still(PartShape::Capsule, {0.0f, 0.012f, barrelFrom + 0.5f * look.barrelLength},
                        kAlongZ, {0.02f, look.barrelLength, 0.02f}, metal));
  // Scope on two rings.
  parts.push_back(still(PartShape::Capsule, {0.0f, 0.07f, 0.08f}, kAlongZ,
                        {0.036f, look.scopeLength, 0.036f}, shade(metal, 0.8f)));
  for (float z : {-0.03f, 0.17f}) {
    parts.push_back(
        still(PartShape::Box, {0.0f, 0.045f, z}, Vec3(0.0f), {0.02f, 0.035f, 0.02f}, metal));
  }
  return parts;
}

}  // namespace content::art

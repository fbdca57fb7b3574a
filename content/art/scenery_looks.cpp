/*
 * Builds trees, rocks, reeds and water out of boxes, capsules and spheres, returned as lists of
 * still parts. Each function works from its arguments alone and shares no state, so equal
 * arguments give equal parts. A part's position is its centre, which is why heights appear as a
 * bottom plus half the part's size. Tree measures are fractions of the height, apart from the
 * limits on trunk width.
 */
#include "content/art/scenery_looks.h"

#include <algorithm>
#include <array>

#include "content/art/part_helpers.h"

namespace content::art {

std::vector<ModelPart> conifer(float height, Vec4 foliage, Vec4 trunk) {
  const float h = height;
  // The limits hold below about 3.3 and above 10: a height of 2 still gets a trunk 0.2 wide.
  const float trunkWidth = std::clamp(0.06f * h, 0.2f, 0.6f);
  std::vector<ModelPart> parts;
  parts.push_back(still(PartShape::Box, {0.0f, 0.45f * h, 0.0f}, Vec3(0.0f),
                        {trunkWidth, 0.9f * h, trunkWidth}, trunk));
  // Each tier is two square slabs a quarter turn apart, an eight-sided skirt of needles.
  constexpr int kTiers = 4;
  // Tiers start 0.18 h apart but are at least 0.186 h deep, so each overlaps the next and no trunk
  // shows between them. At height 10 the lowest spans y 2.2 to 4.6 and the next starts at 4.0.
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
  // The tip spans 0.85 h to 0.97 h; the top tier ends at 0.946 h, so the tip pokes out just above
  // it.
  parts.push_back(still(PartShape::Box, {0.0f, 0.97f * h - 0.06f * h, 0.0f}, {0.0f, 30.0f, 0.0f},
                        {0.07f * h, 0.12f * h, 0.07f * h}, foliage));
  return parts;
}

std::vector<ModelPart> broadTree(float height, Vec4 foliage, Vec4 trunk) {
  const float h = height;
  const float trunkWidth = std::clamp(0.07f * h, 0.2f, 0.5f);
  std::vector<ModelPart> parts;
  parts.push_back(still(PartShape::Capsule, {0.0f, 0.36f * h, 0.0f}, {0.0f, 0.0f, 4.0f},
                        {trunkWidth, 0.74f * h, trunkWidth}, trunk));
  // A positive turn about z tips a part's top towards -x, so the negated side leans each bough
  // outward.
  for (float side : {-1.0f, 1.0f}) {
    parts.push_back(still(PartShape::Box, {side * 0.13f * h, 0.72f * h, 0.0f},
                          {0.0f, 0.0f, -side * 50.0f},
                          {0.6f * trunkWidth, 0.34f * h, 0.6f * trunkWidth}, trunk));
  }
  // The crown: wide and thin, two slabs crossed, a smaller third on top.
  parts.push_back(still(PartShape::Box, {0.0f, 0.86f * h, 0.0f}, Vec3(0.0f),
                        {1.15f * h, 0.12f * h, 0.85f * h}, foliage));
  // Raised 0.02 h above the first slab so that their top faces don't lie in one plane. The third
  // slab then brings the crown's top to exactly h.
  parts.push_back(still(PartShape::Box, {0.05f * h, 0.88f * h, 0.0f}, {0.0f, 50.0f, 0.0f},
                        {0.95f * h, 0.12f * h, 0.7f * h}, shade(foliage, 0.9f)));
  parts.push_back(still(PartShape::Box, {-0.05f * h, 0.96f * h, 0.03f * h}, {0.0f, 20.0f, 0.0f},
                        {0.6f * h, 0.08f * h, 0.5f * h}, shade(foliage, 1.1f)));
  return parts;
}

std::vector<ModelPart> rock(Vec3 size, Vec4 colour, int variant) {
  // Three shapes, each about the size of the box, so what is seen is what a shot strikes.
  const int v = ((variant % 3) + 3) % 3;
  // C++ keeps the sign in %, hence the second step above: -1 gives -1, then 2. The tilt is 6, 10
  // or 14 degrees.
  const float tilt = 6.0f + 4.0f * static_cast<float>(v);
  std::vector<ModelPart> parts;
  // Shrunk to 0.92 because tilting pushes the block's corners outward.
  parts.push_back(
      still(PartShape::Box, Vec3(0.0f), {tilt, 0.0f, -tilt * 0.6f}, size * 0.92f, colour));
  const Vec3 lump = size * Vec3(0.55f, 0.6f, 0.5f);
  switch (v) {
    case 0:
      parts.push_back(still(PartShape::Box, {0.2f * size.x, 0.22f * size.y, 0.1f * size.z},
                            {0.0f, 35.0f, 12.0f}, lump, shade(colour, 0.9f)));
      break;
    case 1:
      // One number for all three axes keeps the sphere round even when the box is flat.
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

std::vector<ModelPart> reeds(float height, Vec4 colour) {
  // Stalks round the clump's centre, each leaning a little outward.
  constexpr std::array<Vec3, 6> stalks{Vec3{0.0f, 1.0f, 0.0f},     Vec3{0.12f, 0.85f, 0.05f},
                                       Vec3{-0.1f, 0.9f, 0.1f},    Vec3{0.05f, 0.75f, -0.12f},
                                       Vec3{-0.12f, 0.7f, -0.06f}, Vec3{0.14f, 0.8f, -0.1f}};
  std::vector<ModelPart> parts;
  for (std::size_t i = 0; i < stalks.size(); ++i) {
    // x and z are the stalk's place in the clump, not scaled by height; y is its share of the full
    // height.
    const Vec3 s = stalks[i];
    const float tall = s.y * height;
    // The lean grows with distance from the centre: the stalk at x 0.12, z 0.05 tips 7.2 degrees
    // towards +x and 3 towards +z, while the middle one stands straight.
    const Vec3 lean{s.z * 60.0f, 0.0f, -s.x * 60.0f};
    parts.push_back(still(PartShape::Box, {s.x, 0.5f * tall, s.z}, lean, {0.04f, tall, 0.04f},
                          shade(colour, 0.9f + 0.05f * static_cast<float>(i % 3))));
    // Stalks 0, 2 and 4 carry heads, sized from the full height so that short stalks get equal
    // ones.
    if (i % 2 == 0) {
      parts.push_back(still(PartShape::Capsule, {s.x, 0.92f * tall, s.z}, lean,
                            {0.07f, 0.18f * height, 0.07f}, {0.36f, 0.24f, 0.12f, 1.0f}));
    }
  }
  return parts;
}

std::vector<ModelPart> water(Vec2 halfSize, Vec4 colour) {
  // Centred at -0.01 and 0.02 thick, so the top face lies at y = 0. The y of halfSize runs along
  // z: (3, 2) gives a sheet 6 by 4.
  return {still(PartShape::Box, {0.0f, -0.01f, 0.0f}, Vec3(0.0f),
                {2.0f * halfSize.x, 0.02f, 2.0f * halfSize.y}, colour)};
}

}  // namespace content::art

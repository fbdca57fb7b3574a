// Grass tufts and small flowering plants on the terrain round the camera: scattered on a
// world-space grid (each cell's plant comes from a hash of the cell, so plants stay put as the
// camera moves), left off water, steep rock, sand and snow, shrinking away towards the quality's
// plant distance, as many as its plant density asks. One instanced draw call per kind. The
// scatter is plain CPU work; the painter needs the GL headers.
#pragma once

#include <array>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/math.h"
#include "engine/render/terrain_look.h"

namespace engine::gl {

enum class PlantKind { Grass = 0, Flower = 1 };
inline constexpr int kPlantKinds = 2;

struct PlantInstance {
  Vec4 place{0.0f};  // world x, y, z and size
  Vec4 turn{0.0f};   // cos and sin of its yaw, a shade factor, a sway phase
};

// A terrain's height field and where its origin lies in the world (terrains are not rotated).
struct PlantGround {
  const HeightField* field = nullptr;
  Vec3 offset{0.0f};
};

struct PlantScatter {
  Vec3 camera{0.0f};
  Mat4 viewProj{1.0f};  // plants outside this view are left out
  float distance = 30.0f;
  float density = 1.0f;
};

// A plant that may be drawn: `keep` (0..1) is its place in the thinning with distance.
struct PlantCandidate {
  PlantInstance instance;
  float keep = 0.0f;
  int kind = 0;
};
using PlantCandidates = std::vector<PlantCandidate>;

// Every plant growing within `reach` of `centre` (world x and z).
PlantCandidates plantCandidates(Vec2 centre, float reach, float density, const TerrainLook& look,
                                const std::vector<PlantGround>& grounds,
                                const std::vector<const WaterSurface*>& water);
// Of those, the ones drawn from the scatter's camera and view, by kind.
std::array<std::vector<PlantInstance>, kPlantKinds> plantsInView(const PlantCandidates& candidates,
                                                                 const PlantScatter& scatter);
// Both at once: the plants of every kind in view round the camera.
std::array<std::vector<PlantInstance>, kPlantKinds> scatterPlants(
    const PlantScatter& scatter, const TerrainLook& look, const std::vector<PlantGround>& grounds,
    const std::vector<const WaterSurface*>& water);

struct LitFrame;

class PlantPainter {
 public:
  PlantPainter();
  ~PlantPainter();
  PlantPainter(const PlantPainter&) = delete;
  PlantPainter& operator=(const PlantPainter&) = delete;

  // Scatters and draws; returns how many plants were drawn.
  int draw(const LitFrame& frame, const PlantScatter& scatter, const TerrainLook& look,
           const std::vector<PlantGround>& grounds, const std::vector<const WaterSurface*>& water);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace engine::gl

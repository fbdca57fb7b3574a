// Procedural meshes on the CPU: the primitives colliders and model parts are drawn with, and
// meshes for the terrain and triangle-mesh colliders. No GL here, so they can be tested alone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/math.h"

namespace engine::gl {

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f};
  Vec3 outline{0.0f};  // which way the outline shell grows: smooth, so corners do not gap
  Vec3 colour{1.0f};   // multiplied by the draw's colour
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

MeshData boxMesh();                                // edges 1, centred on the origin
MeshData sphereMesh();                             // diameter 1
MeshData capsuleMesh(float radius, float height);  // upright along Y, height end to end
MeshData triangleMesh(const TriangleMesh& mesh);   // flat-shaded
// Grass on the flats, rock on the slopes; an empty mesh for a malformed field.
MeshData terrainMesh(const HeightField& field);

// A square patch of the terrain: `cells` cells from sample (x0, z0) (cut at the field's edge),
// every `step`th sample along each axis, the last sample always kept. Its edges carry a skirt
// hanging `skirt` metres down, so neighbouring patches of different detail meet without gaps.
// Normals and colours are those of terrainMesh at the same samples. Empty for a malformed field
// or a patch outside it.
MeshData terrainPatchMesh(const HeightField& field, int x0, int z0, int cells, int step,
                          float skirt);

}  // namespace engine::gl

// Plain geometry shared by the modules that bake, collide and draw the same world.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  void append(const TriangleMesh& other, const Mat4& transform);
  std::size_t triangleCount() const { return indices.size() / 3; }
};

// A regular grid of heights in the XZ plane, lowest corner at `origin`.
struct HeightField {
  int columns = 0;        // samples along X
  int rows = 0;           // samples along Z
  float cellSize = 1.0f;  // metres between samples
  Vec3 origin{0.0f};
  std::vector<float> heights;  // rows * columns, row-major (z * columns + x)

  float sample(int x, int z) const { return heights[static_cast<std::size_t>(z * columns + x)]; }
  // Bilinear height at a world XZ position, clamped to the grid.
  float heightAt(float worldX, float worldZ) const;
  float width() const { return static_cast<float>(columns - 1) * cellSize; }
  float depth() const { return static_cast<float>(rows - 1) * cellSize; }
  TriangleMesh toMesh() const;
};

}  // namespace engine

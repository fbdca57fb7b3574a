/*
 * Merges triangle meshes and reads a height grid as a surface, either at one point or as
 * triangles. Stored heights are relative to origin.y. Both forms agree at samples and along cell
 * edges, but inside a cell heightAt blends four corners while toMesh has two flat triangles, so
 * heights can differ there.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TriangleMesh::append(const TriangleMesh& other, const Mat4& transform) {
  // Taken before any vertex is added: with 4 vertices already here, index 2 of the other mesh
  // becomes 6.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.reserve(vertices.size() + other.vertices.size());
  for (const Vec3& v : other.vertices) vertices.push_back(Vec3(transform * Vec4(v, 1.0f)));
  indices.reserve(indices.size() + other.indices.size());
  for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

float HeightField::heightAt(float worldX, float worldZ) const {
  if (columns < 1 || rows < 1 || heights.empty()) return origin.y;
  // Position in cells: x = 3 with origin 0, cell size 2 and three columns gives 1.5, so samples 1
  // and 2 weigh half each.
  const float fx =
      std::clamp((worldX - origin.x) / cellSize, 0.0f, static_cast<float>(columns - 1));
  const float fz = std::clamp((worldZ - origin.z) / cellSize, 0.0f, static_cast<float>(rows - 1));
  const int x0 = static_cast<int>(std::floor(fx));
  const int z0 = static_cast<int>(std::floor(fz));
  // On the last column x1 equals x0, which keeps the read inside the grid.
  const int x1 = std::min(x0 + 1, columns - 1);
  const int z1 = std::min(z0 + 1, rows - 1);
  const float tx = fx - static_cast<float>(x0);
  const float tz = fz - static_cast<float>(z0);
  const float near = sample(x0, z0) * (1 - tx) + sample(x1, z0) * tx;
  const float far = sample(x0, z1) * (1 - tx) + sample(x1, z1) * tx;
  return origin.y + near * (1 - tz) + far * tz;
}

TriangleMesh HeightField::toMesh() const {
  TriangleMesh mesh;
  if (columns < 2 || rows < 2) return mesh;
  mesh.vertices.reserve(static_cast<std::size_t>(columns * rows));
  for (int z = 0; z < rows; ++z) {
    for (int x = 0; x < columns; ++x) {
      mesh.vertices.push_back(origin + Vec3(static_cast<float>(x) * cellSize, sample(x, z),
                                            static_cast<float>(z) * cellSize));
    }
  }
  const auto at = [this](int x, int z) { return static_cast<std::uint32_t>(z * columns + x); };
  for (int z = 0; z + 1 < rows; ++z) {
    for (int x = 0; x + 1 < columns; ++x) {
      // Counter-clockwise seen from above (+Y), so normals face up.
      mesh.indices.insert(mesh.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
      mesh.indices.insert(mesh.indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
    }
  }
  return mesh;
}

}  // namespace engine

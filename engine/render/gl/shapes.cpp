/*
 * Builds vertex and index lists for a box, a capsule, a sphere, a triangle soup and height-field
 * terrain. Each builder fills its own MeshData and returns it by value, so no state is shared
 * between calls. Vertices go in before the indices that refer to them, with four-cornered faces
 * split by addQuad. Both terrain builders make their samples with terrainVertex, which reads the
 * whole field, so a patch and the full mesh agree wherever they share a sample.
 */
#include "engine/render/gl/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::gl {
namespace {

// Even, so that ring kRings / 2 lies exactly on the equator, where capsuleMesh splits the two
// caps.
constexpr int kRings = 12;     // pole to pole, even
constexpr int kSegments = 20;  // around Y

// Corners must come in order round the quad: a-c is the shared diagonal, and the order sets which
// way both triangles face.
void addQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  // A triangle with almost no area has no usable direction, and dividing by its length would give
  // NaN or infinity.
  return length > 1e-12f ? n / length : kUp;
}

Vec3 terrainColour(float slope, float heightNoise) {
  const Vec3 grass{0.30f, 0.45f, 0.17f};
  const Vec3 rock{0.46f, 0.43f, 0.38f};
  // Slope here is 1 - n.y², the squared sine of the incline: pure grass up to 0.25 (30 degrees),
  // pure rock from about 0.58 (50 degrees).
  const float rockiness = std::clamp((slope - 0.25f) * 3.0f, 0.0f, 1.0f);
  return glm::mix(grass, rock, rockiness) * (0.92f + 0.08f * heightNoise);
}

bool wellFormed(const HeightField& field) {
  // The sizes are checked before the casts, so a negative count can't turn into a huge one. Two
  // samples each way give at least one cell.
  return field.columns >= 2 && field.rows >= 2 && field.cellSize > 0.0f &&
         field.heights.size() ==
             static_cast<std::size_t>(field.columns) * static_cast<std::size_t>(field.rows);
}

}  // namespace

MeshData boxMesh() {
  MeshData mesh;
  // One face per axis direction, each with its own four corners so normals stay flat.
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vec3 normal{0.0f};
      normal[axis] = sign;
      // u must not be parallel to the normal, or the cross product would be zero, so the Y faces
      // take X instead. With v = normal x u, the corners run counter-clockwise seen from outside.
      const Vec3 u = axis == 1 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
      const Vec3 v = glm::cross(normal, u);
      const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
      for (const auto& [su, sv] :
           std::array<std::pair<float, float>, 4>{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}) {
        const Vec3 p = 0.5f * (normal + su * u + sv * v);
        // The outline direction is the corner's own diagonal, the same for all three faces meeting
        // there, while the normals differ.
        mesh.vertices.push_back({p, normal, glm::normalize(p), Vec3(1.0f)});
      }
      addQuad(mesh, base, base + 1, base + 2, base + 3);
    }
  }
  return mesh;
}

MeshData capsuleMesh(float radius, float height) {
  MeshData mesh;
  // Radius 0.3 and height 1 give 0.2, so the top is at 0.2 + 0.3 = 0.5. A height under two radii
  // gives 0: a plain sphere, taller than asked.
  const float halfStraight = std::max(0.0f, height * 0.5f - radius);
  // Rings pole to pole; the equator ring is doubled, once per cap, and the band between is the
  // straight side.
  int ringCount = 0;
  for (int i = 0; i <= kRings; ++i) {
    const int copies = i == kRings / 2 ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
      const float theta = glm::pi<float>() * static_cast<float>(i) / kRings;
      const bool upper = i < kRings / 2 || (i == kRings / 2 && copy == 0);
      const float shift = upper ? halfStraight : -halfStraight;
      // The last column repeats the first one's place, so the quads close round the seam without
      // wrapping indices; hence the stride of kSegments + 1.
      for (int s = 0; s <= kSegments; ++s) {
        const float phi = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
        const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                     std::sin(theta) * std::sin(phi)};
        mesh.vertices.push_back({n * radius + Vec3(0.0f, shift, 0.0f), n, n, Vec3(1.0f)});
      }
      ++ringCount;
    }
  }
  const std::uint32_t stride = kSegments + 1;
  for (std::uint32_t r = 0; r + 1 < static_cast<std::uint32_t>(ringCount); ++r) {
    for (std::uint32_t s = 0; s < kSegments; ++s) {
      const std::uint32_t a = r * stride + s;
      addQuad(mesh, a, a + 1, a + 1 + stride, a + stride);
    }
  }
  return mesh;
}

// Height equals two radii, so the straight side has no length and the two equator rings coincide.
MeshData sphereMesh() { return capsuleMesh(0.5f, 1.0f); }

MeshData triangleMesh(const TriangleMesh& source) {
  MeshData mesh;
  const std::size_t vertexCount = source.vertices.size();
  // One or two leftover indices are ignored: with 7, t takes 0 and 3 only.
  for (std::size_t t = 0; t + 2 < source.indices.size(); t += 3) {
    const std::uint32_t i0 = source.indices[t], i1 = source.indices[t + 1],
                        i2 = source.indices[t + 2];
    // A triangle naming a missing vertex is dropped whole, before anything is read or added.
    if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
    const Vec3 a = source.vertices[i0], b = source.vertices[i1], c = source.vertices[i2];
    const Vec3 n = faceNormal(a, b, c);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (Vec3 p : {a, b, c}) mesh.vertices.push_back({p, n, n, Vec3(1.0f)});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
  }
  return mesh;
}

namespace {

// One terrain sample: smooth normal from central differences, grass or rock by slope.
MeshVertex terrainVertex(const HeightField& field, int x, int z) {
  const int cols = field.columns, rows = field.rows;
  auto height = [&](int sx, int sz) {
    // Clamping keeps reads inside the field; at its border the sample itself stands in for the
    // missing neighbour.
    return field.sample(std::clamp(sx, 0, cols - 1), std::clamp(sz, 0, rows - 1));
  };
  const float dx = (height(x + 1, z) - height(x - 1, z)) / (2.0f * field.cellSize);
  const float dz = (height(x, z + 1) - height(x, z - 1)) / (2.0f * field.cellSize);
  const Vec3 n = glm::normalize(Vec3(-dx, 1.0f, -dz));
  const Vec3 p = field.origin + Vec3(static_cast<float>(x) * field.cellSize, height(x, z),
                                     static_cast<float>(z) * field.cellSize);
  const float noise =
      std::sin(static_cast<float>(x) * 1.7f) * std::cos(static_cast<float>(z) * 1.3f);
  // Ground rising 1 m per metre has n.y² = 0.5, so slope 0.5 and three quarters rock.
  return {p, n, n, terrainColour(1.0f - n.y * n.y, noise)};
}

// first, first + step, ... up to and always including last.
std::vector<int> sampleLine(int first, int last, int step) {
  std::vector<int> line;
  // Stops short of last, so last is never added twice: 0 to 10 by 4 gives 0, 4, 8, 10. The step
  // must be positive or the loop would not end.
  for (int i = first; i < last; i += step) line.push_back(i);
  line.push_back(last);
  return line;
}

}  // namespace

MeshData terrainMesh(const HeightField& field) {
  MeshData mesh;
  if (!wellFormed(field)) return mesh;
  const int cols = field.columns, rows = field.rows;
  mesh.vertices.reserve(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
  for (int z = 0; z < rows; ++z) {
    for (int x = 0; x < cols; ++x) mesh.vertices.push_back(terrainVertex(field, x, z));
  }
  for (int z = 0; z + 1 < rows; ++z) {
    for (int x = 0; x + 1 < cols; ++x) {
      // Vertices lie row by row, so adding cols moves one sample along z. With 4 columns, cell (1,
      // 2) joins 9, 13, 14 and 10.
      const auto a = static_cast<std::uint32_t>(z * cols + x);
      const auto c = static_cast<std::uint32_t>(cols);
      addQuad(mesh, a, a + c, a + c + 1, a + 1);
    }
  }
  return mesh;
}

MeshData terrainPatchMesh(const HeightField& field, int x0, int z0, int cells, int step,
                          float skirt) {
  MeshData mesh;
  // Starting before the last sample on both axes leaves at least one cell, so xs and zs each hold
  // two samples or more.
  if (!wellFormed(field) || cells < 1 || step < 1 || x0 < 0 || z0 < 0 || x0 >= field.columns - 1 ||
      z0 >= field.rows - 1) {
    return mesh;
  }
  const std::vector<int> xs = sampleLine(x0, std::min(x0 + cells, field.columns - 1), step);
  const std::vector<int> zs = sampleLine(z0, std::min(z0 + cells, field.rows - 1), step);
  const auto nx = static_cast<std::uint32_t>(xs.size()), nz = static_cast<std::uint32_t>(zs.size());
  for (int z : zs) {
    for (int x : xs) mesh.vertices.push_back(terrainVertex(field, x, z));
  }
  for (std::uint32_t j = 0; j + 1 < nz; ++j) {
    for (std::uint32_t i = 0; i + 1 < nx; ++i) {
      const std::uint32_t a = j * nx + i;
      addQuad(mesh, a, a + nx, a + nx + 1, a + 1);
    }
  }
  // The skirt: each edge's samples again, lowered, joined to the edge by a strip facing out of
  // the patch (wound as the surface is seen from above), so culling keeps the side a gap shows.
  auto hang = [&](std::vector<std::uint32_t> edge, bool reversed) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (std::uint32_t index : edge) {
      // A copy, since push_back may move the array. It keeps the edge's normal and colour, so the
      // skirt is shaded like the ground it hangs from.
      MeshVertex lowered = mesh.vertices[index];
      lowered.position.y -= skirt;
      mesh.vertices.push_back(lowered);
    }
    for (std::uint32_t k = 0; k + 1 < edge.size(); ++k) {
      // Edge lists run towards +x or +z, so strips on opposite sides need opposite windings to
      // both face outwards.
      if (reversed) {
        addQuad(mesh, edge[k + 1], edge[k], base + k, base + k + 1);
      } else {
        addQuad(mesh, edge[k], edge[k + 1], base + k + 1, base + k);
      }
    }
  };
  // Indices into the surface grid, which stay valid because hang only appends. With nx = 3 and nz
  // = 2, north is 3, 4, 5 and east is 2, 5.
  std::vector<std::uint32_t> south, north, west, east;
  for (std::uint32_t i = 0; i < nx; ++i) {
    south.push_back(i);
    north.push_back((nz - 1) * nx + i);
  }
  for (std::uint32_t j = 0; j < nz; ++j) {
    west.push_back(j * nx);
    east.push_back(j * nx + nx - 1);
  }
  hang(south, false);
  hang(north, true);
  hang(west, true);
  hang(east, false);
  return mesh;
}

}  // namespace engine::gl

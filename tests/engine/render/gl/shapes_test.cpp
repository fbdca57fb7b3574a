// The procedural meshes, on the CPU: no display needed.
#include "engine/render/gl/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace engine;
using namespace engine::gl;

// An empty mesh gives -1e9, so a primitive without vertices fails the height comparison.
float highest(const MeshData& mesh) {
  float top = -1e9f;
  for (const MeshVertex& v : mesh.vertices) top = std::max(top, v.position.y);
  return top;
}

// True for an empty index list as well, so it says nothing about whether a mesh has triangles.
bool indicesInRange(const MeshData& mesh) {
  return std::all_of(mesh.indices.begin(), mesh.indices.end(),
                     [&](std::uint32_t i) { return i < mesh.vertices.size(); });
}

TEST(Shapes, PrimitivesHaveTheirSizeAndValidIndices) {
  struct Case {
    const char* name;
    MeshData mesh;
    float top;
  };
  // The meshes are centred on the origin, so the top is half the height. The capsule's 2.0
  // includes its round ends: top 1.0, not 1.0 + 0.25.
  for (const Case& c : {Case{"box", boxMesh(), 0.5f}, Case{"sphere", sphereMesh(), 0.5f},
                        Case{"capsule", capsuleMesh(0.25f, 2.0f), 1.0f}}) {
    EXPECT_NEAR(highest(c.mesh), c.top, 1e-5f) << c.name;
    EXPECT_TRUE(indicesInRange(c.mesh)) << c.name;
    EXPECT_EQ(c.mesh.indices.size() % 3, 0u) << c.name;
  }
}

TEST(Shapes, TerrainFollowsTheHeightField) {
  HeightField field{3, 2, 2.0f, Vec3(10.0f, 0.0f, 0.0f), {0, 1, 2, 3, 4, 5}};
  const MeshData mesh = terrainMesh(field);
  // Fatal on failure, because vertex 5 is read below.
  ASSERT_EQ(mesh.vertices.size(), 6u);
  EXPECT_EQ(mesh.indices.size(), 2u * 2u * 3u);  // two cells, two triangles each
  // Samples run along x first, then z: index 5 is column 2, row 1, so x = 10 + 2 * 2, z = 1 * 2
  // and the height is 5.
  EXPECT_EQ(mesh.vertices[5].position, Vec3(14.0f, 5.0f, 2.0f));
  EXPECT_TRUE(indicesInRange(mesh));
}

// Patches of any detail lie on the full terrain's samples and hang a skirt below their edges, so
// neighbours of different detail leave no gap; the field's last row and column are always kept.
TEST(Shapes, TerrainPatchesKeepTheEdgesAndHangASkirt) {
  HeightField field{6, 6, 1.0f, Vec3(0.0f), {}};
  // Each height equals its column, a slope rising along x.
  for (int i = 0; i < 36; ++i) field.heights.push_back(static_cast<float>(i % 6));
  const MeshData full = terrainMesh(field);
  struct Case {
    int x0, z0, cells, step;
    std::size_t grid;  // samples along each side
  };
  // Step 2 over five cells takes samples 0, 2, 4 and the kept last one, 5, hence 4 a side. The
  // patch starting at 4 is cut off at 5, leaving 2.
  for (const Case c :
       {Case{0, 0, 5, 1, 6}, Case{0, 0, 5, 2, 4}, Case{0, 0, 4, 4, 2}, Case{4, 4, 4, 1, 2}}) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.z0 << " step " << c.step);
    const MeshData patch = terrainPatchMesh(field, c.x0, c.z0, c.cells, c.step, 0.5f);
    const std::size_t surface = c.grid * c.grid;
    // Each side hangs its own copy of its samples, so a corner appears twice in the skirt.
    ASSERT_EQ(patch.vertices.size(), surface + 4 * c.grid);
    EXPECT_TRUE(indicesInRange(patch));
    for (std::size_t i = 0; i < surface; ++i) {
      const Vec3 p = patch.vertices[i].position;
      // With spacing 1 and origin 0, a position is also its column and row in the full mesh.
      const auto x = static_cast<std::size_t>(p.x), z = static_cast<std::size_t>(p.z);
      EXPECT_EQ(p, full.vertices[z * 6 + x].position);
    }
    for (std::size_t i = surface; i < patch.vertices.size(); ++i) {
      const Vec3 hung = patch.vertices[i].position;
      const bool belowAnEdgeSample = std::any_of(
          patch.vertices.begin(), patch.vertices.begin() + static_cast<std::ptrdiff_t>(surface),
          [&](const MeshVertex& v) { return v.position == hung + Vec3(0.0f, 0.5f, 0.0f); });
      EXPECT_TRUE(belowAnEdgeSample) << i;
    }
    // Every face looks up or out of the patch, so culling the faces turned away leaves no gap.
    Vec3 middle(0.0f);
    for (std::size_t i = 0; i < surface; ++i) middle += patch.vertices[i].position / float(surface);
    for (std::size_t t = 0; t < patch.indices.size(); t += 3) {
      const Vec3 p0 = patch.vertices[patch.indices[t]].position;
      const Vec3 p1 = patch.vertices[patch.indices[t + 1]].position;
      const Vec3 p2 = patch.vertices[patch.indices[t + 2]].position;
      // Skirt faces are vertical, so their normal's y is exactly 0; the slope's faces never have
      // that. The winding order sets the sign.
      const Vec3 n = glm::cross(p1 - p0, p2 - p0);
      const Vec3 out = (p0 + p1 + p2) / 3.0f - middle;
      if (n.y == 0.0f) {
        EXPECT_GT(n.x * out.x + n.z * out.z, 0.0f) << "skirt face " << t / 3 << " faces in";
      } else {
        EXPECT_GT(n.y, 0.0f) << "surface face " << t / 3 << " faces down";
      }
    }
    float farthestX = 0.0f;
    for (const MeshVertex& v : patch.vertices) farthestX = std::max(farthestX, v.position.x);
    EXPECT_EQ(farthestX, static_cast<float>(std::min(c.x0 + c.cells, 5)));
  }
  // Column 5 is the last, so no cell starts there.
  EXPECT_TRUE(terrainPatchMesh(field, 5, 0, 4, 1, 0.5f).indices.empty());  // outside the field
}

TEST(Shapes, MalformedDataGivesNoTriangles) {
  // Two heights where 3 x 3 needs nine.
  EXPECT_TRUE(terrainMesh(HeightField{3, 3, 1.0f, Vec3(0.0f), {0, 1}}).indices.empty());
  // A single sample spans no cell.
  EXPECT_TRUE(terrainMesh(HeightField{1, 1, 1.0f, Vec3(0.0f), {0}}).indices.empty());
  // Index 7 points past the two vertices.
  TriangleMesh broken{{Vec3(0.0f), Vec3(1.0f)}, {0, 1, 7}};
  EXPECT_TRUE(triangleMesh(broken).indices.empty());
}

}  // namespace

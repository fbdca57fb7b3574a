// The procedural meshes, on the CPU: no display needed.
#include "engine/render/gl/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace engine;
using namespace engine::gl;

// An empty mesh gives -1e9, which no expected height matches, so it can't pass by accident.
float highest(const MeshData& mesh) {
  float top = -1e9f;
  for (const MeshVertex& v : mesh.vertices) top = std::max(top, v.position.y);
  return top;
}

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
  // The capsule of radius 0.25 and height 2 tops out at 1, so its height includes the round ends
  // and its middle is at the origin.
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
  ASSERT_EQ(mesh.vertices.size(), 6u);
  EXPECT_EQ(mesh.indices.size(), 2u * 2u * 3u);  // two cells, two triangles each
  // Vertex 5 is column 2 of row 1: x = 10 + 2 * 2 = 14, z = 1 * 2 = 2, and its height is the sixth
  // sample, 5.
  EXPECT_EQ(mesh.vertices[5].position, Vec3(14.0f, 5.0f, 2.0f));
  EXPECT_TRUE(indicesInRange(mesh));
}

TEST(Shapes, MalformedDataGivesNoTriangles) {
  // Nine samples are promised and two given. The next field is complete, but a single sample spans
  // no cell.
  EXPECT_TRUE(terrainMesh(HeightField{3, 3, 1.0f, Vec3(0.0f), {0, 1}}).indices.empty());
  EXPECT_TRUE(terrainMesh(HeightField{1, 1, 1.0f, Vec3(0.0f), {0}}).indices.empty());
  // Index 7 points past the two vertices, and the triangle must be dropped rather than read out of
  // range.
  TriangleMesh broken{{Vec3(0.0f), Vec3(1.0f)}, {0, 1, 7}};
  EXPECT_TRUE(triangleMesh(broken).indices.empty());
}

}  // namespace

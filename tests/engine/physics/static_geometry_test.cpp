/*
 * Bakes small scenes into a triangle mesh and checks the result by triangle counts, vertex
 * positions and winding. Each test places colliders, calls collectStaticGeometry with a layer mask
 * and inspects the returned mesh; no frames are stepped. A box contributes 12 triangles, which
 * lets the totals show how many boxes were taken.
 */
#include "engine/physics/static_geometry.h"

#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace engine::test {
namespace {

bool near(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; }

TEST_F(PhysicsTest, BoxGivesTwelveOutwardTrianglesInWorldSpace) {
  GameObject& o = object("Crate", Vec3(10, 0, 0));
  o.transform().setRotation(angleAxis(90.0f, kUp));
  o.transform().localScale = Vec3(2.0f);
  o.addComponent<BoxCollider>(Vec3(1, 2, 3), Vec3(0, 1, 0));

  const TriangleMesh mesh = collectStaticGeometry(engine, kAllLayers);
  ASSERT_EQ(mesh.triangleCount(), 12u);
  // Scaled 2x and turned: 2 m x 4 m x 6 m, raised by the scaled centre, long side along X.
  Vec3 low(1e9f), high(-1e9f);
  for (const Vec3& v : mesh.vertices) {
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
  // The scaled centre is (10, 2, 0) and the quarter turn makes the half sizes (3, 2, 1), hence x 7
  // to 13, y 0 to 4 and z -1 to 1.
  EXPECT_TRUE(near(low, Vec3(7, 0, -1)));
  EXPECT_TRUE(near(high, Vec3(13, 4, 1)));
  for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
    const Vec3 a = mesh.vertices[mesh.indices[3 * t]];
    const Vec3 b = mesh.vertices[mesh.indices[3 * t + 1]];
    const Vec3 c = mesh.vertices[mesh.indices[3 * t + 2]];
    // From the box centre to the triangle's centroid. The box is convex, so a normal taken from
    // the winding order a, b, c faces out exactly when its dot product with this is positive.
    const Vec3 outward = (a + b + c) / 3.0f - Vec3(10, 2, 0);
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), outward), 0.0f) << "triangle " << t;
  }
}

// Each candidate stands at its own x, so the baked vertices tell which ones were taken.
TEST_F(PhysicsTest, CollectsOnlySolidCollidersThatStayPut) {
  struct Case {
    const char* name;
    float x;
    bool baked;
  };
  const Case cases[] = {
      {"Rock", 0, true},     {"Platform", 10, true},  {"Trigger", 20, false},
      {"Crate", 30, false},  {"CrateLid", 30, false}, {"Hidden", 40, false},
      {"Layer9", 50, false}, {"Player", 60, false},
  };
  box("Rock", Vec3(0, 0, 0), Vec3(1.0f));
  box("Platform", Vec3(10, 0, 0), Vec3(1.0f))
      .gameObject()
      .addComponent<RigidBody>()
      .setKinematic(true);
  box("Trigger", Vec3(20, 0, 0), Vec3(1.0f)).setTrigger(true);
  GameObject& crate = box("Crate", Vec3(30, 0, 0), Vec3(1.0f)).gameObject();
  crate.addComponent<RigidBody>();
  engine.createObject("CrateLid", &crate).addComponent<BoxCollider>();  // moves with the crate
  box("Hidden", Vec3(40, 0, 0), Vec3(1.0f)).gameObject().setActive(false);
  box("Layer9", Vec3(50, 0, 0), Vec3(1.0f), 9);
  object("Player", Vec3(60, 0, 0)).addComponent<CharacterMover>();

  const TriangleMesh mesh = collectStaticGeometry(engine, ~layerMask({9}));
  EXPECT_EQ(mesh.triangleCount(), 24u);
  for (const Case& c : cases) {
    // Vertices of a 1 m box lie 0.5 m from its centre in x and the stands are 10 m apart, so a 1 m
    // window cannot match a neighbour.
    const bool baked = std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                                   [&c](Vec3 v) { return std::abs(v.x - c.x) < 1.0f; });
    EXPECT_EQ(baked, c.baked) << c.name;
  }
  // The same box bakes once its layer is asked for, so above it was the mask alone that left it
  // out.
  EXPECT_EQ(collectStaticGeometry(engine, layerMask({9})).triangleCount(), 12u);
}

TEST_F(PhysicsTest, TerrainAndRoundShapesBakeToMeshes) {
  HeightField field;
  field.columns = 3;
  field.rows = 4;
  // One height for each of the 3 x 4 grid points; between them lie 2 x 3 cells of two triangles,
  // 12 in all.
  field.heights.assign(12, 1.5f);
  object("Terrain", Vec3(0, 2, 0)).addComponent<TerrainCollider>(field);
  TriangleMesh terrain = collectStaticGeometry(engine, kAllLayers);
  EXPECT_EQ(terrain.triangleCount(), 2u * 2u * 3u);
  for (const Vec3& v : terrain.vertices) EXPECT_FLOAT_EQ(v.y, 3.5f);

  // Terrain left in place would add its 12 triangles to the count for the round shapes.
  engine.destroyNow(engine.require("Terrain"));
  object("Ball", Vec3(0, 5, 0)).addComponent<SphereCollider>(1.0f);
  object("Pole", Vec3(0.0f)).addComponent<CapsuleCollider>(0.5f, 3.0f);
  const TriangleMesh round = collectStaticGeometry(engine, kAllLayers);
  EXPECT_GT(round.triangleCount(), 16u);
  float top = -1e9f;
  for (const Vec3& v : round.vertices) top = std::max(top, v.y);
  EXPECT_FLOAT_EQ(top, 6.0f);  // the ball's top
}

}  // namespace
}  // namespace engine::test

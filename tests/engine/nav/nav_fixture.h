// A NavWorld baked from flat 20 x 20 m ground (y = 0, x and z in -10..10) with a 4 x 3 x 4 m box
// standing in the middle (taller than an agent, so its hollow inside has headroom), stepped at a
// fixed frame duration.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"

namespace engine::testing {

inline constexpr float kBoxHalf = 2.0f;  // the obstacle spans -2..2 in x and z
inline constexpr float kBoxHeight = 3.0f;

// An axis-aligned box as 12 triangles.
inline TriangleMesh boxMesh(Vec3 min, Vec3 max) {
  TriangleMesh box;
  for (int i = 0; i < 8; ++i) {
    box.vertices.push_back(
        Vec3(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z));
  }
  box.indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  return box;
}

inline TriangleMesh groundWithBox() {
  HeightField ground;
  ground.columns = ground.rows = 21;
  ground.origin = Vec3(-10.0f, 0.0f, -10.0f);
  ground.heights.assign(21 * 21, 0.0f);
  TriangleMesh mesh = ground.toMesh();
  mesh.append(boxMesh(Vec3(-kBoxHalf, 0.0f, -kBoxHalf), Vec3(kBoxHalf, kBoxHeight, kBoxHalf)),
              Mat4(1.0f));
  return mesh;
}

// Surface heights sit up to one cell height above the ground they were baked from.
inline constexpr float kHeightSlack = 0.15f;

inline void expectOnGroundAt(Vec3 actual, Vec3 expected, float horizontal = 0.05f) {
  EXPECT_NEAR(actual.x, expected.x, horizontal);
  EXPECT_NEAR(actual.y, expected.y, kHeightSlack);
  EXPECT_NEAR(actual.z, expected.z, horizontal);
}

// The ground's east edge as the surface sees it: the agent radius in from x = 10, and up to a
// cell more where Recast treats the drop off the ground's rim as a ledge.
inline void expectAtEastEdge(float x) {
  EXPECT_GT(x, 10.0f - 0.5f - 0.5f - 0.05f);
  EXPECT_LT(x, 10.0f - 0.5f + 0.05f);
}

// True when `p` lies inside the obstacle's footprint.
inline bool insideBox(Vec3 p) { return std::abs(p.x) < kBoxHalf && std::abs(p.z) < kBoxHalf; }

class NavTest : public ::testing::Test {
 protected:
  NavTest() : nav(engine.provide(std::make_unique<NavWorld>(engine.log()))) {
    engine.log().setEcho(false);
  }

  void bakeGround(const NavBakeSettings& settings = {}) {
    ASSERT_TRUE(nav.bake(groundWithBox(), settings));
  }

  void stepFrames(int frames, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }

  NavAgent& spawnAgent(Vec3 at) {
    GameObject& object = engine.createObject("Deer");
    object.transform().setPosition(at);
    return object.addComponent<NavAgent>();
  }

  Engine engine;
  NavWorld& nav;
};

}  // namespace engine::testing

#include "engine/nav/nav_world.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "nav_fixture.h"

namespace engine::testing {
namespace {

// No point of the path, corners or the straight runs between them, enters the box.
void expectPathAvoidsBox(const std::vector<Vec3>& path) {
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    for (int s = 0; s <= 20; ++s) {
      const Vec3 p = glm::mix(path[i], path[i + 1], static_cast<float>(s) / 20.0f);
      EXPECT_FALSE(insideBox(p)) << "segment " << i << " passes (" << p.x << ", " << p.z << ")";
    }
  }
}

class NavWorldTest : public NavTest {};

TEST_F(NavWorldTest, PathGoesAroundTheBoxWithLargeAndSmallTiles) {
  for (int tileSize : {128, 16}) {  // one tile, then many seams to cross
    SCOPED_TRACE("tileSize " + std::to_string(tileSize));
    NavBakeSettings settings;
    settings.tileSize = tileSize;
    bakeGround(settings);
    EXPECT_EQ(nav.tileCount() > 1, tileSize == 16);

    const std::vector<Vec3> path = nav.findPath(Vec3(-6, 0, 0), Vec3(6, 0, 0));
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the box";
    expectOnGroundAt(path.front(), Vec3(-6, 0, 0));
    expectOnGroundAt(path.back(), Vec3(6, 0, 0));
    expectPathAvoidsBox(path);
  }
}

TEST_F(NavWorldTest, FailedBakeWarnsAndKeepsThePreviousSurface) {
  bakeGround();
  const std::uint32_t generation = nav.generation();
  TriangleMesh badIndex = groundWithBox();
  badIndex.indices.back() = 9999;
  TriangleMesh notFinite = groundWithBox();
  notFinite.vertices[3].y = std::numeric_limits<float>::quiet_NaN();
  TriangleMesh wallOnly;  // vertical, so nothing to walk on
  wallOnly.vertices = {Vec3(0, 0, 0), Vec3(5, 0, 0), Vec3(0, 5, 0)};
  wallOnly.indices = {0, 1, 2};
  TriangleMesh tooTall = groundWithBox();  // a 1 km spire: more heights than a span can count
  tooTall.append(boxMesh(Vec3(8, 0, 8), Vec3(9, 1000, 9)), Mat4(1.0f));
  NavBakeSettings zeroCell;
  zeroCell.cellSize = 0.0f;
  struct Case {
    const char* name;
    TriangleMesh mesh;
    NavBakeSettings settings;
  } cases[] = {
      {"empty", TriangleMesh{}, {}},
      {"index past the vertices", badIndex, {}},
      {"NaN vertex", notFinite, {}},
      {"nothing walkable", wallOnly, {}},
      {"zero cell size", groundWithBox(), zeroCell},
      {"too tall for the cell height", tooTall, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t warnings = engine.log().count(LogKind::Warning);
    EXPECT_FALSE(nav.bake(c.mesh, c.settings));
    EXPECT_EQ(engine.log().count(LogKind::Warning), warnings + 1);
    EXPECT_TRUE(nav.hasSurface());
    EXPECT_EQ(nav.generation(), generation);
  }
  EXPECT_FALSE(nav.findPath(Vec3(-6, 0, 0), Vec3(6, 0, 0)).empty());
}

TEST_F(NavWorldTest, PointQueries) {
  EXPECT_FALSE(nav.nearestPoint(Vec3(-6, 0, 0)).has_value()) << "nothing baked yet";
  bakeGround();

  // Beside the ground's edge: snapped onto the surface, or out of reach.
  const std::optional<Vec3> snapped = nav.nearestPoint(Vec3(12, 0, 0), Vec3(4, 4, 4));
  ASSERT_TRUE(snapped.has_value());
  expectAtEastEdge(snapped->x);
  EXPECT_NEAR(snapped->y, 0.0f, kHeightSlack);
  EXPECT_FALSE(nav.nearestPoint(Vec3(12, 0, 0), Vec3(1, 1, 1)).has_value());

  struct Case {
    Vec3 point;
    bool onSurface;
  } cases[] = {
      {Vec3(-6, 0, 3), true},
      {Vec3(-6, 0.3f, 3), true},        // within the default height offset
      {Vec3(-6, 3, 3), false},          // far above the ground
      {Vec3(0, 0, 0), false},           // inside the box, though there is headroom under its top
      {Vec3(0, kBoxHeight, 0), false},  // on the box top: too small to keep
      {Vec3(15, 0, 0), false},          // off the ground
      {Vec3(9.8f, 0, 0), false},        // within the agent radius of the edge
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nav.isOnSurface(c.point), c.onSurface)
        << c.point.x << ", " << c.point.y << ", " << c.point.z;
  }
}

TEST_F(NavWorldTest, RaycastStopsAtTheBoxAndPassesBesideIt) {
  bakeGround();
  const std::optional<NavRaycastHit> hit = nav.raycast(Vec3(-6, 0, 0), Vec3(6, 0, 0));
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->point.x, -kBoxHalf - 0.5f, 0.3f);
  EXPECT_NEAR(hit->distance, 6.0f - kBoxHalf - 0.5f, 0.3f);
  EXPECT_LT(hit->normal.x, -0.9f);

  EXPECT_FALSE(nav.raycast(Vec3(-6, 0, -5), Vec3(6, 0, -5)).has_value());
  const std::optional<NavRaycastHit> offSurface = nav.raycast(Vec3(50, 0, 50), Vec3(0, 0, -5));
  ASSERT_TRUE(offSurface.has_value());
  EXPECT_EQ(offSurface->distance, 0.0f);
}

TEST_F(NavWorldTest, SceneLoadDropsTheSurface) {
  engine.setBuild("test", SceneTable{{"A", [](Engine&) {}}, {"B", [](Engine&) {}}});
  engine.loadSceneNow(0);
  bakeGround();
  engine.loadScene("B");
  stepFrames(1);
  EXPECT_FALSE(nav.hasSurface());
  EXPECT_TRUE(nav.findPath(Vec3(-6, 0, 0), Vec3(6, 0, 0)).empty());
}

}  // namespace
}  // namespace engine::testing

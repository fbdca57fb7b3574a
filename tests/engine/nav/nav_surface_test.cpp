/*
 * Checks that NavSurface turns the scene's static colliders into the surface that NavWorld
 * searches. Adding the component bakes straight away, so the colliders must exist before it; the
 * fixture's constructor sees to that. Later changes to the settings count from the next bake.
 */
#include "engine/nav/nav_surface.h"

#include <vector>

#include "engine/physics/colliders.h"
#include "nav_fixture.h"

namespace engine::testing {
namespace {

constexpr int kRockLayer = 8;

// The fixture's ground and box, as colliders: a 20 x 20 m slab whose top is y = 0, and the rock.
class NavSurfaceTest : public NavTest {
 protected:
  NavSurfaceTest() {
    GameObject& ground = engine.createObject("Ground");
    ground.transform().setPosition(Vec3(0, -0.5f, 0));
    ground.addComponent<BoxCollider>(Vec3(20, 1, 20));
    GameObject& rock = engine.createObject("Rock");
    rock.setLayer(kRockLayer);
    rock.transform().setPosition(Vec3(0, kBoxHeight / 2, 0));
    rock.addComponent<BoxCollider>(Vec3(2 * kBoxHalf, kBoxHeight, 2 * kBoxHalf));
  }
};

TEST_F(NavSurfaceTest, BakesTheStaticCollidersWhenCreated) {
  engine.createObject("Nav").addComponent<NavSurface>();
  ASSERT_TRUE(nav.hasSurface());
  const std::vector<Vec3> path = nav.findPath(Vec3(-6, 0, 0), Vec3(6, 0, 0));
  ASSERT_GE(path.size(), 3u) << "goes round the rock";
  for (const Vec3& corner : path) EXPECT_FALSE(insideBox(corner));
}

TEST_F(NavSurfaceTest, LayerMaskChoosesWhatIsBakedByTheBakeOperation) {
  auto& surface = engine.createObject("Nav").addComponent<NavSurface>();
  EXPECT_EQ(nav.findPath(Vec3(-6, 0, 0), Vec3(6, 0, 0)).size() >= 3, true);

  // Clears bit 8 alone, so the ground, on another layer, is still baked.
  surface.layerMask = ~(1u << kRockLayer);
  surface.call("bake");
  // Two points are just the start and the end, with no corner between.
  EXPECT_EQ(nav.findPath(Vec3(-6, 0, 0), Vec3(6, 0, 0)).size(), 2u) << "straight through: no rock";
}

TEST_F(NavSurfaceTest, WithoutANavWorldTheBakeIsAnError) {
  Engine bare;
  bare.log().setEcho(false);
  auto& surface = bare.createObject("Nav").addComponent<NavSurface>();
  // Adding the component logs the failure and does not throw; calling bake directly does throw.
  EXPECT_EQ(bare.log().count(LogKind::Error), 1u);
  EXPECT_THROW(surface.bake(), EngineError);
}

}  // namespace
}  // namespace engine::testing

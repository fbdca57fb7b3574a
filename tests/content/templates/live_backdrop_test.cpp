// The menus' live backdrop: its animals walk their loops on the ground and graze, its camera
// drifts, and nothing in it is an animal the game's rules or shots could meet.
#include "content/templates/live_backdrop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "game/mission/animal_controller.h"
#include "tests/content/models_fixture.h"

namespace content {
namespace {

// Provides the models before each test body runs, so they are in the engine by the time a backdrop
// is built.
class LiveBackdropTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::provideModels(engine); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.0 / 60.0);
  }
  engine::Engine engine;
};

TEST_F(LiveBackdropTest, WalkersCircleOnTheGroundWhileGrazersStandAndTheCameraDrifts) {
  LiveBackdrop backdrop;
  // The stag walks a circle round (3, 20) on the ground plane. The boar names no speed, and the
  // checks below expect it to stand still and play its idle clip.
  backdrop.animals = {{.model = "stag", .centre = {3, 20}, .radius = 7, .speed = 1.4f},
                      {.model = "boar", .centre = {-6, 15}, .radius = 3}};
  engine::GameObject& root = buildLiveBackdrop(engine, backdrop);
  // The herd's children come in the order of backdrop.animals: first the stag, then the boar.
  engine::GameObject& walker = *root.findChild("Herd")->children()[0];
  engine::GameObject& grazer = *root.findChild("Herd")->children()[1];
  engine::GameObject& eye = *engine.findWithTag("MainCamera");
  // These are copies of the starting positions, so they keep their values while the objects move.
  const engine::Vec3 walkerFrom = walker.transform().position();
  const engine::Vec3 grazerFrom = grazer.transform().position();
  const engine::Vec3 eyeFrom = eye.transform().position();
  const auto& terrain = root.findChild("Terrain")->requireComponent<engine::TerrainCollider>();

  frames(300);  // five seconds: seven metres of the stag's loop
  const engine::Vec3 walkerTo = walker.transform().position();
  // At 1.4 m/s for 5 s the stag covers 7 m of arc, which is one radian on a 7 m circle. The
  // straight line between its ends is 2 * 7 * sin(0.5) = 6.7 m, inside the tolerance of 1 m.
  EXPECT_NEAR(glm::distance(walkerFrom, walkerTo), 6.3f, 1.0f) << "a chord of a 7 m arc";
  // Measured on x and z only, since the height follows the ground and would add to the distance
  // from the centre.
  EXPECT_NEAR(glm::distance(engine::Vec2(walkerTo.x, walkerTo.z), engine::Vec2(3, 20)), 7.0f,
              1e-3f);
  EXPECT_NEAR(walkerTo.y, terrain.heightField().heightAt(walkerTo.x, walkerTo.z), 1e-3f);
  // Compared exactly, with no tolerance: a standing animal must not drift at all.
  EXPECT_EQ(grazer.transform().position(), grazerFrom);
  EXPECT_EQ(walker.requireComponent<engine::ClipPlayer>().currentClip(), "Walk");
  EXPECT_EQ(grazer.requireComponent<engine::ClipPlayer>().currentClip(), "Idle1");
  EXPECT_TRUE(walker.requireComponent<engine::ClipPlayer>().isPlaying());
  EXPECT_GT(glm::distance(eyeFrom, eye.transform().position()), 0.5f);
}

TEST_F(LiveBackdropTest, NothingButTheGroundCollidesAndNoAnimalIsOneTheRulesSee) {
  engine::GameObject& root = buildLiveBackdrop(engine, LiveBackdrop{});
  frames(2);
  // Without this check an empty herd would let the search for animal controllers below pass while
  // proving nothing.
  ASSERT_FALSE(root.findChild("Herd")->children().empty());
  const auto colliders = root.getComponentsInChildren<engine::Collider>(true);
  ASSERT_EQ(colliders.size(), 1u);
  EXPECT_EQ(colliders[0]->gameObject().name(), "Terrain");
  EXPECT_TRUE(engine.findObjectsOfType<AnimalController>(true).empty());
}

TEST_F(LiveBackdropTest, ScenerySunAndCameraAreLeftOutWhenTheSceneHasItsOwn) {
  engine::GameObject& holder = engine.createObject("MenuScene");
  engine::GameObject& root =
      buildLiveBackdrop(engine, {.scenery = false, .camera = false, .daylight = false}, &holder);
  frames(2);
  EXPECT_EQ(root.parent(), &holder);
  EXPECT_EQ(root.findChild("Trees"), nullptr);
  EXPECT_EQ(root.findChild("Sun"), nullptr);
  // Searches the whole engine and not just the backdrop, so a camera placed outside its root would
  // be found as well.
  EXPECT_TRUE(engine.findObjectsOfType<engine::Camera>(true).empty());
}

}  // namespace
}  // namespace content

// Water measured in pixels: looking down into a pond shows its own dark colour, looking across
// it shows the sky's.
#include "engine/render/gl/water.h"

#include <gtest/gtest.h>

#include "tests/engine/render/gl/outdoor_scene.h"

namespace {

using namespace engine;
using wildscope::testing::Picture;

class WaterTest : public wildscope::testing::OutdoorSceneTest {};

TEST_F(WaterTest, AGlancingViewReflectsTheSkyAndAStraightDownViewShowsTheWater) {
  terrain(201, -100.0f, -100.0f, [](float, float) { return -2.0f; });
  look->plantCover = 0.0f;
  GameObject& pond = engine.createObject("Pond");
  pond.addComponent<WaterSurface>().halfSize = {90.0f, 90.0f};
  pond.getComponent<WaterSurface>()->colour = {0.1f, 0.2f, 0.25f};

  lookFrom({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.5f});  // straight down
  const Picture down = frame();
  lookFrom({0.0f, 1.5f, 0.0f}, {0.0f, 1.2f, 40.0f});  // across, just under the horizon
  const Picture across = frame();
  const int w = down.width, h = down.height;
  const Vec3 deep = down.mean(w / 4, h / 4, w * 3 / 4, h * 3 / 4);
  const Vec3 sheen = across.mean(0, h / 2 + 8, w, h / 2 + 40);
  const Vec3 sky = across.mean(0, 0, w, 30);
  EXPECT_LT(deep.r + deep.g + deep.b, 1.0f) << "dark looking down";
  EXPECT_GT(sheen.r + sheen.g + sheen.b, deep.r + deep.g + deep.b + 0.6f);
  EXPECT_GT(sheen.b, sheen.r) << "the sky's blue";
  EXPECT_LT(glm::length(sheen - sky), 0.35f) << "near the sky's colour";
}

}  // namespace

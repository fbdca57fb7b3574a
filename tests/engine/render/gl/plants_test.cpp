// Plants measured in pixels: drawn on the ground near the camera, not beyond the quality's plant
// distance, and not on a pond.
#include "engine/render/gl/plants.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/graphics_quality.h"
#include "tests/engine/render/gl/outdoor_scene.h"

namespace {

using namespace engine;
using wildscope::testing::Picture;

// The share of the pixels in rows [y0, y1) that differ between two pictures.
float changed(const Picture& a, const Picture& b, int y0, int y1) {
  int n = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < a.width; ++x, ++all) {
      const Vec3 d = glm::abs(a.at(x, y) - b.at(x, y));
      n += d.r + d.g + d.b > 0.06f ? 1 : 0;
    }
  }
  return all > 0 ? static_cast<float>(n) / static_cast<float>(all) : 0.0f;
}

class PlantsTest : public wildscope::testing::OutdoorSceneTest {
 protected:
  // Flat ground, the eye 1.7 m up looking 10 degrees down: with a 60-degree view on 240 rows,
  // the horizon lies 40 rows above the middle (row 80); ground 40 m and more away shows in rows
  // 80 to 90, the ground 2.5 to 6 m away in rows 140 to 220.
  void SetUp() override {
    OutdoorSceneTest::SetUp();
    if (IsSkipped()) return;
    terrain(301, -150.0f, -150.0f, [](float, float) { return 0.0f; });
    eye->transform().setPosition({0.0f, 1.7f, 0.0f});
    eye->transform().setEulerAngles({10.0f, 0.0f, 0.0f});
  }
};

TEST_F(PlantsTest, DrawnNearTheCameraAndNotBeyondThePlantDistance) {
  const float distance = engine.service<GraphicsQuality>().preset().plantDistance;
  ASSERT_LE(distance, 35.0f) << "the far rows below assume the Medium distance";
  look->plantCover = 0.0f;
  const Picture without = frame();
  look->plantCover = 1.0f;
  const Picture with = frame();
  EXPECT_GT(changed(without, with, 140, 220), 0.1f) << "grass a few metres ahead";
  // Rows 94 to 101 are the ground 18 to 28 m off, where plants are drawn from part of their mesh
  // and nearer plants do not reach.
  EXPECT_GT(changed(without, with, 94, 101), 0.02f) << "grass in the middle distance";
  EXPECT_LT(changed(without, with, 80, 89), 0.01f) << "no plants far off";
}

TEST_F(PlantsTest, DensityFollowsTheQualityAndNothingGrowsInAPond) {
  look->plantCover = 0.0f;
  const Picture bare = frame();
  look->plantCover = 1.0f;
  engine.service<GraphicsQuality>().setLevel(QualityLevel::Low);
  const float low = changed(bare, frame(), 120, 240);
  engine.service<GraphicsQuality>().setLevel(QualityLevel::High);
  const float high = changed(bare, frame(), 120, 240);
  EXPECT_GT(high, low * 1.3f);

  // A pond a little above the ground, over everything in view.
  GameObject& pond = engine.createObject("Pond");
  pond.transform().setPosition({0.0f, 0.05f, 20.0f});
  pond.addComponent<WaterSurface>().halfSize = {60.0f, 60.0f};
  const Picture water = frame();
  look->plantCover = 0.0f;
  EXPECT_LT(changed(frame(), water, 120, 240), 0.02f);
}

}  // namespace

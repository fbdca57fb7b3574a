// The ground's look measured in pixels: snow cover whitens the ground and the tops of models, a
// snow line the ground above it, and a steep face is coloured otherwise than the flat ground
// before it.
#include "engine/render/gl/terrain_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/procedural_model.h"
#include "tests/engine/render/gl/outdoor_scene.h"

namespace {

using namespace engine;
using wildscope::testing::Picture;

bool white(Vec3 c) {
  return std::min({c.r, c.g, c.b}) > 0.6f &&
         std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.15f;
}
bool green(Vec3 c) { return c.g > c.r + 0.05f && c.g > c.b + 0.05f; }

class TerrainLookTest : public wildscope::testing::OutdoorSceneTest {};

// Rolling ground with a tree on it, seen from above: the snow cover turns the ground white and
// caps the crown, whose underside stays green.
TEST_F(TerrainLookTest, SnowCoverWhitensTheGroundAndTheTopsOfModels) {
  terrain(81, -40.0f, -20.0f,
          [](float x, float z) { return std::sin(x / 9.0f) * std::cos(z / 7.0f); });
  GameObject& tree = engine.createObject("Tree");
  tree.transform().setPosition({0.0f, 3.0f, 12.0f});
  tree.addComponent<ProceduralModel>().parts = {ModelPart{.shape = PartShape::Capsule,
                                                          .size = {3.0f, 5.0f, 3.0f},
                                                          .colour = {0.17f, 0.36f, 0.16f, 1.0f}}};
  lookFrom({0.0f, 6.0f, 0.0f}, {0.0f, 1.0f, 16.0f});

  look->plantCover = 0.0f;  // the ground alone
  const Picture bare = frame();
  look->snowCover = 1.0f;
  const Picture snowy = frame();
  const int h = bare.height;
  EXPECT_LT(bare.share(h * 3 / 4, h, white), 0.05f);
  EXPECT_GT(snowy.share(h * 3 / 4, h, white), 0.8f) << "the ground in front mostly white";
  // The crown fills the middle of the picture.
  const float greenBare = bare.share(h / 4, h * 3 / 4, green);
  const float greenSnowy = snowy.share(h / 4, h * 3 / 4, green);
  EXPECT_GT(greenBare, 0.1f);
  EXPECT_LT(greenSnowy, greenBare * 0.7f) << "the crown's top under snow";
  EXPECT_GT(snowy.share(h / 4, h * 3 / 4, white), bare.share(h / 4, h * 3 / 4, white) + 0.05f);
  // Without cover, a snow line under the ground whitens it all the same.
  look->snowCover = 0.0f;
  look->snowLine = -10.0f;
  EXPECT_GT(frame().share(h * 3 / 4, h, white), 0.8f) << "the ground above the snow line";
}

// Flat ground running into a wall of ground 45 degrees steep: the flat stays grass-green, the
// face turns to rock.
TEST_F(TerrainLookTest, ASteepFaceIsColouredOtherwiseThanFlatGround) {
  terrain(61, -30.0f, 0.0f, [](float, float z) { return std::max(0.0f, z - 20.0f); });
  lookFrom({0.0f, 3.0f, 4.0f}, {0.0f, 3.0f, 30.0f});
  look->plantCover = 0.0f;
  const Picture picture = frame();
  const int w = picture.width, h = picture.height;
  // How green a colour is for its brightness: lighting changes brightness, not this.
  auto greenShare = [](Vec3 c) { return c.g / std::max(c.r + c.g + c.b, 1e-3f); };
  const Vec3 flat = picture.mean(w / 4, h * 7 / 8, w * 3 / 4, h);       // the ground at the feet
  const Vec3 steep = picture.mean(w / 4, h / 8, w * 3 / 4, h * 3 / 8);  // the face ahead
  EXPECT_GT(greenShare(flat), greenShare(steep) + 0.06f)
      << "flat " << flat.r << " " << flat.g << " " << flat.b << ", steep " << steep.r << " "
      << steep.g << " " << steep.b;
}

}  // namespace

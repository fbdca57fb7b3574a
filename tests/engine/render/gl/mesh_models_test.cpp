// glTF models in a real window on a virtual X display: a skinned bar is drawn where its joints
// are, a static box in its vertex colour in place of its object's collider. Skipped where no
// display and no Xvfb can be had.
#include "engine/render/gl/mesh_models.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/physics/colliders.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/gl/window.h"
#include "engine/render/graphics_quality.h"
#include "engine/render/outline_source.h"
#include "engine/render/render.h"
#include "tests/engine/model/gltf_fixtures.h"
#include "tests/engine/render/gl/display_test.h"
#include "tests/temp_file.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

class OneOutline : public OutlineSource {
 public:
  std::vector<OutlinedObject> marked;
  const std::vector<OutlinedObject>& outlines() const override { return marked; }
};

// Pixels of a screenshot whose `channel` stands well above the other two, counted per half of
// the picture (left, right) above a row.
struct Tally {
  int left = 0;
  int right = 0;
};

class MeshModelDrawTest : public wildscope::testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if (IsSkipped()) return;
    engine.log().setEcho(false);
    window = wildscope::testing::openRenderWindow(engine, 160, 120);
    ASSERT_NE(window, nullptr) << "no window on a virtual display";
    renderer = std::make_unique<Renderer>(engine);
    GameObject& eye = engine.createObject("Eye");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0.0f, 1.0f, 0.0f});
    auto& camera = eye.addComponent<Camera>();
    camera.clearMode = ClearMode::SolidColour;
    camera.backgroundColour = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({30.0f, 0.0f, 0.0f});
    sun.addComponent<Light>();
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  std::shared_ptr<const ModelAsset> load(const wildscope::testing::GltfBuilder& builder) {
    const fs::path path = wildscope::testing::processTempFile("mesh_models_test.glb");
    EXPECT_TRUE(builder.write(path.string()));
    auto asset = loadModel(path.string());
    fs::remove(path);
    return asset;
  }

  // Counts pixels above row `aboveRow` (from the top) where `channel` leads by a clear margin.
  Tally frame(int channel, int aboveRow) {
    engine.step(1.0 / 60.0);
    renderer->render(window->width(), window->height());
    return drawn(channel, aboveRow);
  }
  // The same count over the frame last rendered.
  Tally drawn(int channel, int aboveRow) {
    const std::string path = wildscope::testing::processTempFile("mesh_models_test.png").string();
    EXPECT_TRUE(renderer->screenshot(path));
    window->swap();
    int w = 0, h = 0, n = 0;
    unsigned char* rgb = stbi_load(path.c_str(), &w, &h, &n, 3);
    fs::remove(path);
    Tally tally;
    if (!rgb) return tally;
    for (int y = 0; y < std::min(aboveRow, h); ++y) {
      for (int x = 0; x < w; ++x) {
        const unsigned char* p = rgb + (y * w + x) * 3;
        const int lead = p[channel] - std::max(p[(channel + 1) % 3], p[(channel + 2) % 3]);
        if (lead > 40) ++(x < w / 2 ? tally.left : tally.right);
      }
    }
    stbi_image_free(rgb);
    return tally;
  }

  Engine engine;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(MeshModelDrawTest, TheSkinnedBarBendsWithItsJoint) {
  GameObject& bar = engine.createObject("Bar");
  bar.transform().setPosition({0.0f, 0.0f, 5.0f});
  auto asset = load(wildscope::testing::skinnedBar());
  instantiateModel(bar, asset);
  auto& clips = bar.addComponent<ClipPlayer>();
  addModelClips(clips, *asset, {{"Walk", WrapMode::Once}});

  // The upper bone stands straight up: green above the middle row, in both halves about equally.
  const Tally upright = frame(1, 60);
  EXPECT_GT(upright.left + upright.right, 100);
  EXPECT_NEAR(upright.left, upright.right, 0.5 * (upright.left + upright.right) + 1);

  clips.play("Walk");  // ends turned 90 degrees about Z: the upper bone lies towards -X, the left
  for (int i = 0; i < 70; ++i) engine.step(1.0 / 60.0);
  const Tally bent = frame(1, 60);
  EXPECT_GT(bent.left, 3 * bent.right + 20);
  EXPECT_EQ(renderer->stats().shapes, 1);
}

TEST_F(MeshModelDrawTest, AStaticBoxShowsItsVertexColourAndHidesItsColliders) {
  GameObject& crate = engine.createObject("Crate");
  crate.transform().setPosition({0.0f, 0.5f, 4.0f});
  crate.addComponent<BoxCollider>(Vec3(3.0f));
  GameObject& hitZone = engine.createObject("HitZone", &crate);
  hitZone.addComponent<SphereCollider>(1.0f);
  instantiateModel(crate, load(wildscope::testing::colouredBox(1.0f, 0.0f, 0.0f)));
  const Tally red = frame(0, 120);
  EXPECT_GT(red.left + red.right, 300);
  EXPECT_EQ(renderer->stats().shapes, 1) << "the box, not its colliders";

  // Outlined in blue, the model's shell shows around it.
  engine.find("Eye")->addComponent<OneOutline>().marked.push_back(
      {&crate, Vec4(0.0f, 0.0f, 1.0f, 1.0f)});
  const Tally blue = frame(2, 120);
  EXPECT_GT(blue.left + blue.right, 100);
  EXPECT_EQ(renderer->stats().outlines, 1);
}

// Copies of one rigid model share one instanced draw: each still stands where its own object is,
// turned and sized as that object is.
TEST_F(MeshModelDrawTest, CopiesOfOneModelEachStandWhereTheirObjectIs) {
  const auto asset = load(wildscope::testing::colouredBox(1.0f, 0.0f, 0.0f));
  GameObject& left = engine.createObject("Left");
  left.transform().setPosition({-1.6f, 1.0f, 5.0f});
  instantiateModel(left, asset);
  GameObject& right = engine.createObject("Right");
  right.transform().setPosition({1.6f, 1.0f, 5.0f});
  right.transform().setEulerAngles({0.0f, 45.0f, 0.0f});
  right.transform().localScale = {1.0f, 2.0f, 1.0f};
  instantiateModel(right, asset);
  const Tally both = frame(0, 120);
  EXPECT_GT(both.left, 150);
  EXPECT_GT(both.right, both.left * 3 / 2) << "the right copy is twice as tall";

  left.setActive(false);
  const Tally one = frame(0, 120);
  EXPECT_LT(one.left, 10);
  EXPECT_NEAR(one.right, both.right, both.right / 10 + 5);
  EXPECT_EQ(renderer->stats().shapes, 1);
}

// A caller's hooks run once each, the one while the world draws between the first and the second
// instanced draw, with the back buffer bound at the window's size; the world comes out whole.
TEST_F(MeshModelDrawTest, TheFrameHooksRunOnceEachAndLeaveTheWorldWhole) {
  engine.service<GraphicsQuality>().setLevel(QualityLevel::Medium);  // the world drawn scaled
  for (const float x : {-1.6f, 1.6f}) {  // two models, so two instanced runs
    GameObject& box = engine.createObject("Box");
    box.transform().setPosition({x, 1.0f, 5.0f});
    instantiateModel(box, load(wildscope::testing::colouredBox(1.0f, 0.0f, 0.0f)));
  }
  std::vector<std::string> calls;
  auto note = [&](const char* name) {
    GLint framebuffer = -1, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    calls.push_back(std::string(name) + " " + std::to_string(framebuffer) + " " +
                    std::to_string(viewport[2]) + "x" + std::to_string(viewport[3]));
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);  // what a caller might draw there
    glClear(GL_COLOR_BUFFER_BIT);
  };
  Renderer::Hooks hooks;
  hooks.whileWorldDraws = [&] { note("while"); };
  hooks.beforeBackBuffer = [&] { note("before"); };
  engine.step(1.0 / 60.0);
  renderer->render(window->width(), window->height(), hooks);
  EXPECT_EQ(calls, (std::vector<std::string>{"while 0 160x120", "before 0 160x120"}));
  const Tally both = drawn(0, 120);
  EXPECT_GT(both.left, 150);
  EXPECT_GT(both.right, 150);
}

}  // namespace

namespace {

using namespace engine;

// A flat grid of n x n quads in the XZ plane, as a model file would give it.
ModelPrimitive grid(int n) {
  ModelPrimitive p;
  for (int z = 0; z <= n; ++z) {
    for (int x = 0; x <= n; ++x) {
      p.positions.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
      p.normals.emplace_back(0.0f, 1.0f, 0.0f);
      p.colours.emplace_back(1.0f);
    }
  }
  const auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      p.indices.insert(p.indices.end(), {at(x, z), at(x + 1, z), at(x, z + 1)});
      p.indices.insert(p.indices.end(), {at(x + 1, z), at(x + 1, z + 1), at(x, z + 1)});
    }
  }
  return p;
}

// Large meshes, rigid or skinned, get fewer-triangle stand-ins for the distance; small ones do
// not.
TEST_F(MeshModelDrawTest, OnlyLargeMeshesGetCoarseStandIns) {
  const auto skinned = [](ModelPrimitive p) {
    for (std::size_t i = 0; i < p.positions.size(); ++i) {
      p.joints.push_back({0, 0, 0, 0});
      p.weights.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return p;
  };
  const struct {
    const char* what;
    ModelPrimitive primitive;
    int details;
  } cases[] = {{"a dense rigid grid", grid(40), gl::GpuPrimitive::kDetails},
               {"a small rigid grid", grid(4), 1},
               {"a dense skinned grid", skinned(grid(40)), gl::GpuPrimitive::kDetails}};
  for (const auto& c : cases) {
    const gl::GpuPrimitive gpu(c.primitive);
    EXPECT_EQ(gpu.details(), c.details) << c.what;
  }
}

}  // namespace

/*
 * Runs the outline effect on a weapon camera and inspects what it leaves in the render queue and
 * the image pool. Each frame the effect lines up two disabled helper cameras with the host,
 * renders them by hand into borrowed images and queues one full-screen pass that combines both
 * with the host's picture. The images go back to the pool within the same frame, so the tests read
 * the queue, the helpers and the pool after a step. The scene is built by a registered function,
 * which lets a reload run it again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/render.h"
#include "game/controls/wall_vision_outline_effect.h"

namespace game::controls::testing {
namespace {

// These are bit masks, not layer numbers: animals are on layer 8, terrain and rocks on 9 and 10.
// The host's mask covers layers 0 to 23, so a helper that merely copied it would see too much.
constexpr std::uint32_t kAnimals = 1u << 8;
constexpr std::uint32_t kTerrainAndRocks = (1u << 9) | (1u << 10);

// The tests only compare the addresses of these textures, so they need no content.
class StubTexture : public engine::Texture {
 public:
  StubTexture() : Texture(64, 64) {}
};

// A weapon camera on a 1280 x 720 screen carrying the effect, in a scene that can be reloaded.
class WallVisionTest : public ::testing::Test {
 protected:
  WallVisionTest() {
    engine.log().setEcho(false);
    engine::provideRenderServices(engine, 1280, 720);
    pool = &engine.service<engine::ImagePool>();
    queue = &engine.service<engine::RenderQueue>();
    // The render services have to exist before the scene loads. The function captures the fixture,
    // so each load sets host and effect to the new objects, and pointers taken from the scene
    // before a reload must not be used after it.
    engine.setBuild("test", {{"Mission", [this](engine::Engine&) { buildScene(); }}});
    engine.loadSceneNow(0);
  }

  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }
  // Looks the helper up by name each time and gives null when it is gone, which is how the tests
  // see that the effect has removed it.
  engine::Camera* helper(const char* name) const {
    engine::GameObject* object = engine.find(name);
    return object ? object->getComponent<engine::Camera>() : nullptr;
  }
  // The queue holds the renders of the latest frame only, so the result is for use before the next
  // step. Null means that the camera was not rendered in that frame.
  const engine::CameraRender* renderOf(const engine::Camera* camera) const {
    for (const engine::CameraRender& render : queue->cameraRenders()) {
      if (render.camera.get() == camera) return &render;
    }
    return nullptr;
  }

  engine::Engine engine;
  engine::ImagePool* pool = nullptr;
  engine::RenderQueue* queue = nullptr;
  engine::Camera* host = nullptr;
  WallVisionOutlineEffect* effect = nullptr;
  StubTexture pattern;
  StubTexture ramp;

 private:
  void buildScene() {
    engine::GameObject& eye = engine.createObject("WeaponCamera");
    eye.transform().setPosition({3.0f, 1.6f, -2.0f});
    eye.transform().setEulerAngles({-5.0f, 30.0f, 0.0f});
    host = &eye.addComponent<engine::Camera>();
    // The helper test expects these same numbers on both helpers, so a change here needs one
    // there.
    host->fieldOfView = 35.0f;
    host->nearClip = 0.1f;
    host->farClip = 800.0f;
    host->depth = 2.0f;
    host->cullingMask = 0x00FFFFFFu;
    effect = &eye.addComponent<WallVisionOutlineEffect>();
    // Only the occluder shader is set. The depth-normals shader and the pass's own shader that the
    // tests expect come from the effect's defaults.
    effect->occluderShader = "occluder-flat";
    effect->wallVisionLayer = kAnimals;
    effect->occluderLayer = kTerrainAndRocks;
  }
};

TEST_F(WallVisionTest, HelperCamerasSeeAsTheHostDoesButOnlyTheirLayers) {
  stepFrames(1);
  engine::Camera* silhouette = helper("SilhouetteCamera");
  engine::Camera* occluder = helper("OccluderCamera");
  ASSERT_NE(silhouette, nullptr);
  ASSERT_NE(occluder, nullptr);

  const auto drawn = engine::Camera::drawOrder(engine);
  for (engine::Camera* camera : {silhouette, occluder}) {
    SCOPED_TRACE(camera->gameObject().name());
    EXPECT_FALSE(camera->enabled());  // never drawn on its own
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), camera), 0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f);
    EXPECT_FLOAT_EQ(camera->nearClip, 0.1f);
    EXPECT_FLOAT_EQ(camera->farClip, 800.0f);
    EXPECT_FLOAT_EQ(camera->depth, 2.0f);
    EXPECT_LT(glm::distance(camera->transform().position(), host->transform().position()), 1e-5f);
    // A dot product above 0.9999 allows less than one degree between the two directions, which
    // leaves room for rounding in the rotation.
    EXPECT_GT(glm::dot(camera->transform().forward(), host->transform().forward()), 0.9999f);
    EXPECT_EQ(camera->clearMode, engine::ClearMode::SolidColour);
    EXPECT_EQ(camera->backgroundColour, engine::Vec4(0.0f));
    // The camera is disabled, so this single render is the one the effect asked for. A higher
    // count would mean that the same view was drawn twice in a frame.
    EXPECT_EQ(camera->renderCount(), 1);
    const engine::CameraRender* render = renderOf(camera);
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->replacementTag, "");
    ASSERT_NE(camera->targetImage, nullptr);
    // The image is already back in the pool by now, but the pool keeps it for reuse, so its size
    // and format can still be read.
    EXPECT_EQ(camera->targetImage->width(), 1280);
    EXPECT_EQ(camera->targetImage->height(), 720);
    EXPECT_EQ(camera->targetImage->format(), (engine::ImageFormat{16, engine::PixelFormat::Rgba8}));
  }
  EXPECT_EQ(silhouette->cullingMask, kAnimals);
  EXPECT_EQ(occluder->cullingMask, kTerrainAndRocks);
  // Both images are needed at once by the final pass. Sharing one would let the second render
  // overwrite the first.
  EXPECT_NE(silhouette->targetImage, occluder->targetImage);
  EXPECT_EQ(renderOf(silhouette)->replacementShader, "Hidden/Camera-DepthNormalTexture");
  EXPECT_EQ(renderOf(occluder)->replacementShader, "occluder-flat");
  EXPECT_TRUE(silhouette->depthTextures & engine::kDepthNormalsTexture);
  EXPECT_TRUE(occluder->depthTextures & engine::kDepthTexture);
  // The scene does not set this flag on the host, so the effect has to request the texture itself.
  EXPECT_TRUE(host->depthTextures & engine::kDepthNormalsTexture);

  // The host moves: the helpers follow it the next frame, and stay the same objects.
  host->transform().setPosition({-4.0f, 2.0f, 7.0f});
  stepFrames(1);
  EXPECT_EQ(helper("SilhouetteCamera"), silhouette);
  EXPECT_LT(glm::distance(occluder->transform().position(), host->transform().position()), 1e-5f);
  EXPECT_EQ(queue->cameraRenders().size(), 2u);
}

TEST_F(WallVisionTest, ImagesAreBorrowedEachFrameAndAllGivenBack) {
  stepFrames(1);
  EXPECT_EQ(pool->borrowedCount(), 0u);
  // Two images are out at the same time, so two is the least the pool can get by with. The count
  // must stay there over the next 30 frames, or images would be piling up.
  EXPECT_EQ(pool->allocationCount(), 2u);
  EXPECT_EQ(effect->silhouetteImage, nullptr);
  EXPECT_EQ(effect->occluderImage, nullptr);

  stepFrames(30);
  EXPECT_EQ(pool->borrowedCount(), 0u);
  EXPECT_EQ(pool->allocationCount(), 2u);  // steady frames make no new images
  EXPECT_TRUE(engine.log().count(engine::LogKind::Warning) == 0);
}

TEST_F(WallVisionTest, ImagesTakeTheSizeOfTheHostsTarget) {
  // The host's target is set before the first step, so no images of the screen's size are made
  // first. The aspect follows the target too: 320 / 200 = 1.6, not the screen's 1.78.
  host->targetImage = pool->borrow(320, 200);
  stepFrames(1);
  const engine::Camera* silhouette = helper("SilhouetteCamera");
  ASSERT_NE(silhouette, nullptr);
  EXPECT_EQ(silhouette->targetImage->width(), 320);
  EXPECT_EQ(silhouette->targetImage->height(), 200);
  EXPECT_EQ(pool->borrowedCount(), 1u);  // only the host's own target
  const engine::Material& material = *queue->passes().front().material;
  EXPECT_FLOAT_EQ(material.getFloat("_Aspect"), 1.6f);
}

TEST_F(WallVisionTest, PassCombinesTheHostImageWithEveryProperty) {
  effect->color = {1.0f, 0.5f, 0.1f, 0.8f};
  effect->glowStrength = 2.5f;
  effect->patternTexture = &pattern;
  effect->patternScale = 4.0f;
  effect->patternWeight = 0.3f;
  effect->rampTexture = &ramp;
  stepFrames(1);

  ASSERT_EQ(queue->passes().size(), 1u);
  const engine::FullScreenPass& pass = queue->passes().front();
  EXPECT_EQ(pass.camera.get(), host);
  EXPECT_EQ(pass.source, nullptr);       // the host's own image
  EXPECT_EQ(pass.destination, nullptr);  // what the host shows on
  const engine::Material& material = *pass.material;
  EXPECT_EQ(material.shader(), "silhouette");
  EXPECT_EQ(material.getColour("_Color"), effect->color);
  // The pass keeps pointing at the images after they were given back, so the material and the
  // helpers have to name the same two.
  EXPECT_EQ(material.getTexture("_Silhouette"), helper("SilhouetteCamera")->targetImage);
  EXPECT_EQ(material.getTexture("_Occluder"), helper("OccluderCamera")->targetImage);
  EXPECT_EQ(material.getTexture("_PatternTex"), &pattern);
  EXPECT_EQ(material.getTexture("_RampTex"), &ramp);
  struct FloatCase {
    const char* name;
    float value;
  };
  for (const FloatCase& c :
       {FloatCase{"_PatternScale", 4.0f}, FloatCase{"_PatternWeight", 0.3f},
        FloatCase{"_GlowStrength", 2.5f}, FloatCase{"_Aspect", 1280.0f / 720.0f}}) {
    // Asking for the property first tells a value that was really set from one that the material
    // may give for an unknown name.
    EXPECT_TRUE(material.hasProperty(c.name)) << c.name;
    EXPECT_FLOAT_EQ(material.getFloat(c.name), c.value) << c.name;
  }
}

TEST_F(WallVisionTest, FieldsStartAsDesigned) {
  // This effect belongs to no object and no engine, so only its initial field values are looked at
  // and no frame is run.
  WallVisionOutlineEffect fresh;
  EXPECT_EQ(fresh.color, engine::Vec4(1.0f));
  EXPECT_FLOAT_EQ(fresh.patternScale, 1.0f);
  EXPECT_FLOAT_EQ(fresh.patternWeight, 1.0f);
  // The visibility curve eases from 1 at time 0 to 0 at time 1, flat at both ends.
  struct CurveCase {
    float time;
    float value;
  };
  // The values match 1 - (3t² - 2t³): at 0.25 that is 1 - (0.1875 - 0.03125) = 0.84375, where a
  // straight line would give 0.75. Times outside 0..1 hold the end values.
  for (const CurveCase& c :
       {CurveCase{-1.0f, 1.0f}, CurveCase{0.0f, 1.0f}, CurveCase{0.25f, 0.84375f},
        CurveCase{0.5f, 0.5f}, CurveCase{1.0f, 0.0f}, CurveCase{2.0f, 0.0f}}) {
    EXPECT_NEAR(fresh.visibilityCurve.evaluate(c.time), c.value, 1e-5f) << c.time;
  }
}

TEST_F(WallVisionTest, DisabledEffectQueuesNothingAndDropsItsHelpers) {
  stepFrames(1);
  // Kept only to compare addresses later. The camera is gone once the effect is disabled, so it
  // must not be read through this pointer.
  engine::Camera* oldSilhouette = helper("SilhouetteCamera");
  effect->setEnabled(false);
  EXPECT_EQ(helper("SilhouetteCamera"), nullptr);  // at once, not at the end of the frame
  EXPECT_EQ(helper("OccluderCamera"), nullptr);
  EXPECT_EQ(effect->sharedMaterial(), nullptr);

  stepFrames(3);
  EXPECT_TRUE(queue->passes().empty());
  EXPECT_TRUE(queue->cameraRenders().empty());
  EXPECT_EQ(pool->borrowedCount(), 0u);

  // Enabled again: fresh helpers and a fresh material, images from the same pool slots.
  effect->setEnabled(true);
  stepFrames(1);
  ASSERT_NE(helper("SilhouetteCamera"), nullptr);
  EXPECT_NE(helper("SilhouetteCamera"), oldSilhouette);
  EXPECT_EQ(queue->passes().size(), 1u);
  EXPECT_EQ(pool->allocationCount(), 2u);
}

TEST_F(WallVisionTest, InactiveHostQueuesNothing) {
  // No frame has run since the scene was loaded, so an allocation count of 0 shows that the effect
  // takes no image before its first active frame.
  host->gameObject().setActive(false);
  stepFrames(2);
  EXPECT_TRUE(queue->passes().empty());
  EXPECT_TRUE(queue->cameraRenders().empty());
  EXPECT_EQ(pool->allocationCount(), 0u);
}

TEST_F(WallVisionTest, SceneReloadLeavesNoHelpersNorBorrowedImages) {
  stepFrames(2);
  engine.loadSceneNow(0);
  // Checked before any new frame runs, so it is the unloading of the old scene that has to leave
  // nothing borrowed.
  EXPECT_EQ(pool->borrowedCount(), 0u);
  stepFrames(1);
  // The helpers are disabled cameras, and the search still has to count them. Helpers left over
  // from the old scene would raise the number above three.
  EXPECT_EQ(engine.findObjectsOfType<engine::Camera>(true).size(), 3u);  // host and two helpers
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

TEST_F(WallVisionTest, EffectWithoutCameraBorrowsNothing) {
  engine::GameObject& bare = engine.createObject("NoCamera");
  bare.addComponent<WallVisionOutlineEffect>();
  stepFrames(2);
  // The failure is logged and confined to this component: it repeats in each of the two frames,
  // and the effect on the weapon camera still queues its pass.
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 2u);  // one failed step a frame
  EXPECT_EQ(pool->borrowedCount(), 0u);
  EXPECT_EQ(pool->allocationCount(), 2u);  // the weapon camera's two only
  EXPECT_EQ(queue->passes().size(), 1u);   // the weapon camera's own effect still runs
}

}  // namespace
}  // namespace game::controls::testing

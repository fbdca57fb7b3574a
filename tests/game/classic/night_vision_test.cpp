// NightVisionEffect headless: no renderer, only the render queue that records what it asks for.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_queue.h"
#include "game/classic/level_briefings.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class NightVisionTest : public ::testing::Test {
 protected:
  // The screen and the queue are provided before the objects are created. Camera and effect share
  // one object, which is how the effect gets its camera in the first two tests.
  NightVisionTest() {
    engine.log().setEcho(false);
    engine.provide(std::make_unique<engine::Screen>(engine::Screen{1280, 720}));
    queue = &engine.provide(std::make_unique<engine::RenderQueue>());
    engine::GameObject& eye = engine.createObject("Eye");
    camera = &eye.addComponent<engine::Camera>();
    effect = &eye.addComponent<NightVisionEffect>();
  }

  void stepFrame() { engine.step(kFrame); }

  engine::Engine engine;
  engine::RenderQueue* queue = nullptr;
  engine::Camera* camera = nullptr;
  NightVisionEffect* effect = nullptr;
};

TEST_F(NightVisionTest, EnabledEffectQueuesOnePassOnItsCameraEachFrameWithItsSettings) {
  for (int frame = 0; frame < 3; ++frame) {
    // Gain runs 4, 5, 6, so a material filled just once would fail on the second frame.
    effect->gain = 4.0f + static_cast<float>(frame);  // a change shows in the next frame's pass
    stepFrame();
    // A size of one on each frame also shows that passes from earlier frames do not pile up. It is
    // an ASSERT because front() on an empty list is undefined.
    ASSERT_EQ(queue->passes().size(), 1u) << "frame " << frame;
    const engine::FullScreenPass& pass = queue->passes().front();
    EXPECT_EQ(pass.camera.get(), camera);
    EXPECT_EQ(pass.source, nullptr);  // the camera's own picture, shown where the camera shows
    EXPECT_EQ(pass.destination, nullptr);
    ASSERT_EQ(pass.material, effect->material());
    const engine::Material& m = *pass.material;
    EXPECT_EQ(m.shader(), engine::kNightVisionPassShader);
    EXPECT_FLOAT_EQ(m.getFloat("_Gain"), effect->gain);
    EXPECT_FLOAT_EQ(m.getFloat("_Contrast"), effect->contrast);
    EXPECT_EQ(m.getColour("_Tint"), effect->tint);
    EXPECT_FLOAT_EQ(m.getFloat("_NoiseAmount"), effect->noiseAmount);
    EXPECT_FLOAT_EQ(m.getFloat("_Vignette"), effect->vignette);
    // Read after the step, so the pass has to carry the time of the frame that queued it.
    EXPECT_FLOAT_EQ(m.getFloat("_Time"), static_cast<float>(engine.time().time));
  }
  // The defaults make a green picture with some grain.
  const engine::Vec4 tint = effect->tint;
  EXPECT_GT(tint.g, tint.r);
  EXPECT_GT(tint.g, tint.b);
  EXPECT_GT(effect->gain, 1.0f);
  EXPECT_GT(effect->noiseAmount, 0.0f);
}

TEST_F(NightVisionTest, DisabledOrInactiveEffectQueuesNothing) {
  struct Case {
    bool effectEnabled;
    bool objectActive;
    std::size_t passes;
  };
  // The enabled and active case follows both kinds of off state, so the effect must also come back
  // after being disabled and after its object was inactive. The same effect is reused throughout,
  // and the order of the cases matters.
  for (const Case c : {Case{false, true, 0u}, Case{true, true, 1u}, Case{true, false, 0u},
                       Case{false, true, 0u}, Case{true, true, 1u}}) {
    effect->setEnabled(c.effectEnabled);
    // This switches off the whole object, camera included, while the effect's own enabled flag
    // stays as set above.
    effect->gameObject().setActive(c.objectActive);
    stepFrame();
    EXPECT_EQ(queue->passes().size(), c.passes)
        << "enabled " << c.effectEnabled << ", active " << c.objectActive;
  }
}

TEST_F(NightVisionTest, WithoutACameraNothingIsQueuedAndOneWarningSaysWhy) {
  engine::GameObject& bare = engine.createObject("NoCamera");
  bare.addComponent<NightVisionEffect>();
  // The fixture's effect has a camera and would queue a pass, so it is silenced to leave the bare
  // object's effect as the sole candidate.
  effect->setEnabled(false);
  for (int frame = 0; frame < 3; ++frame) stepFrame();
  EXPECT_TRUE(queue->passes().empty());
  // Three frames ran, so a count of one means the warning is not repeated per frame.
  EXPECT_EQ(engine.log().count(engine::LogKind::Warning), 1u);
  EXPECT_TRUE(engine.log().contains("NightVisionEffect on \"NoCamera\" has no Camera",
                                    engine::LogKind::Warning));
  EXPECT_EQ(engine.log().count(engine::LogKind::Error), 0u);
}

}  // namespace

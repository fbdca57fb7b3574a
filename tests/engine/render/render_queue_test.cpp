/*
 * Steps an engine and inspects RenderQueue to show that queued work lasts for one frame.
 * PassEveryFrame queues its pass anew in each step, so three steps leave one pass and not three,
 * while a camera render asked for once is gone after the next step.
 */
#include "engine/render/render_queue.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace engine::testing {
namespace {

// Queues one pass every frame, like a camera effect does.
class PassEveryFrame : public Behaviour {
 public:
  // Needs a Camera on the same object; the image passed here becomes the pass's source, with no
  // destination given.
  void everyFrame() override { gameObject().requireComponent<Camera>().queuePass(material, image); }
  std::shared_ptr<Material> material = std::make_shared<Material>("combine");
  RenderImage* image = nullptr;
};

TEST_F(RenderTest, PassesAndOneOffRendersLastOneFrame) {
  GameObject& eye = engine.createObject("eye");
  auto& camera = eye.addComponent<Camera>();
  auto& effect = eye.addComponent<PassEveryFrame>();
  effect.image = engine.service<ImagePool>().borrow(800, 600);
  auto& queue = engine.service<RenderQueue>();

  stepFrames(3);
  ASSERT_EQ(queue.passes().size(), 1u);  // this frame's only
  const FullScreenPass& pass = queue.passes().front();
  EXPECT_EQ(pass.camera.get(), &camera);
  EXPECT_EQ(pass.source, effect.image);
  EXPECT_EQ(pass.destination, nullptr);
  EXPECT_EQ(pass.material->shader(), "combine");

  auto& helper = engine.createObject("helper").addComponent<Camera>();
  helper.setEnabled(false);  // rendered on request only
  helper.renderWithShader("depth-normals", "");
  ASSERT_EQ(queue.cameraRenders().size(), 1u);
  EXPECT_EQ(queue.cameraRenders().front().replacementShader, "depth-normals");
  // The request is queued and counted at once, without a step in between.
  EXPECT_EQ(helper.renderCount(), 1);

  // With the effect off nothing refills the queue, so the next step leaves both lists empty.
  effect.setEnabled(false);
  stepFrames(1);
  EXPECT_TRUE(queue.passes().empty());
  EXPECT_TRUE(queue.cameraRenders().empty());
}

}  // namespace
}  // namespace engine::testing

// Models in the scene: node objects named and nested as in the file, and posed every frame from
// a ClipPlayer or StateAnimator without any window.
#include "engine/model/mesh_model.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/model/model_pose.h"
#include "tests/engine/model/gltf_fixtures.h"
#include "tests/temp_file.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Bone2's turn about Z, in degrees.
float bend(const GameObject& bone) {
  // Turning up by an angle t about Z gives (-sin t, cos t), so atan2(-x, y) returns t with its
  // sign: a quarter turn puts up at (-1, 0), and atan2(1, 0) is 90 degrees.
  const Vec3 up = bone.transform().localRotation * kUp;
  return glm::degrees(std::atan2(-up.x, up.y));
}

class MeshModelTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so the tests share one const asset. The file can go as soon as
  // it is loaded, because nothing reads it again.
  static void SetUpTestSuite() {
    const fs::path path = wildscope::testing::processTempFile("mesh_model_test_bar.glb");
    ASSERT_TRUE(wildscope::testing::skinnedBar().write(path.string()));
    bar_ = loadModel(path.string());
    fs::remove(path);
  }
  static void TearDownTestSuite() { bar_.reset(); }

  MeshModelTest() { engine.log().setEcho(false); }
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }
  GameObject& bone2() { return *root.findChild("Bone1/Bone2"); }

  static inline std::shared_ptr<const ModelAsset> bar_;
  // Must stay declared before root, whose initializer already calls createObject on it.
  Engine engine;
  GameObject& root = engine.createObject("Deer");
};

TEST_F(MeshModelTest, NodesBecomeNamedNestedObjectsAtRest) {
  // Off the origin, so that Bone2's world x of 5 can only come through its parents, while its y of
  // 1 comes from the file's rest pose.
  root.transform().setPosition({5.0f, 0.0f, 0.0f});
  MeshModel& model = instantiateModel(root, bar_);
  ASSERT_NE(root.findChild("Bar"), nullptr);
  ASSERT_NE(root.findChild("Bone1/Bone2"), nullptr);
  EXPECT_EQ(root.childCount(), 2u);
  EXPECT_NEAR(bone2().transform().position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(bone2().transform().position().y, 1.0f, 1e-5f);
  ASSERT_EQ(model.joints.size(), 2u);
  EXPECT_EQ(model.joints[1].get(), &bone2());
  EXPECT_EQ(root.getComponent<MeshModel>(), &model);
}

TEST_F(MeshModelTest, TheClipPlayerBendsTheJoint) {
  instantiateModel(root, bar_);
  auto& player = root.addComponent<ClipPlayer>();
  addModelClips(player, *bar_, {{"Idle", WrapMode::Once}});
  EXPECT_DOUBLE_EQ(player.clipLength("Walk"), 1.0);
  EXPECT_DOUBLE_EQ(player.clipLength("Idle"), 2.0);
  player.play("Walk");
  // The first frame counts nothing, so 30 frames of 1/60 s remain: 0.5 s of a 1 s clip, phase 0.5,
  // a bend of about 45 degrees. World up.x is then -sin 45, about -0.71.
  stepFrames(31);  // the clip counts from the frame after play; the pose shows the frame's
  ASSERT_NEAR(player.pose().phase, 0.5f, 0.02f);
  root.getComponent<MeshModel>()->applyPose();
  EXPECT_NEAR(bend(bone2()), 90.0f * player.pose().phase, 0.5f);
  EXPECT_GT(bone2().transform().up().x, -0.8f);
  EXPECT_LT(bone2().transform().up().x, -0.6f) << "the joint object turned, seen in world space";

  player.addClip("Swim", 1.0, WrapMode::Loop);  // not in the file: the rest pose
  player.play("Swim");
  stepFrames(2);
  EXPECT_NEAR(bend(bone2()), 0.0f, 1e-3f);
}

TEST_F(MeshModelTest, TheStateAnimatorCrossFadeBlendsTwoClips) {
  instantiateModel(root, bar_);
  auto& animator = root.addComponent<StateAnimator>();
  addModelClips(animator, *bar_);
  animator.play("Walk");
  stepFrames(31);
  // 30 counted frames of a 1 s fade bring the weight to about one half, well away from both ends,
  // where a missing blend could pass unseen.
  animator.crossFade("Idle", 1.0);
  stepFrames(31);
  const AnimationPose pose = animator.pose();
  ASSERT_EQ(pose.fadingClip, "Walk");
  ASSERT_GT(pose.weight, 0.3f);
  ASSERT_LT(pose.weight, 0.7f);
  root.getComponent<MeshModel>()->applyPose();
  // The expected bend runs from the outgoing clip to the incoming one by weight: with fadingPhase
  // 1 and weight 0.5 it is 90 + (-90 - 90) * 0.5 = 0.
  const float walk = 90.0f * pose.fadingPhase, idle = -90.0f;
  EXPECT_NEAR(bend(bone2()), walk + (idle - walk) * pose.weight, 0.5f);
}

TEST(ModelPose, SamplingHoldsEndsStepsAndBlends) {
  ModelAsset asset;
  asset.nodes.resize(1);
  ModelClip clip;
  clip.name = "Slide";
  clip.length = 2.0;
  ModelChannel c;
  c.times = {1.0f, 2.0f};
  c.values = {Vec4(0.0f), Vec4(4.0f, 0.0f, 0.0f, 0.0f)};
  // Pushed by value, so the changes to c below make a second channel and leave this one a linear
  // translation.
  clip.channels.push_back(c);
  c.interpolation = Interpolation::Step;
  c.path = ChannelPath::Scale;
  clip.channels.push_back(c);
  asset.clips.push_back(clip);
  struct Case {
    float phase;
    float x;
    float scale;
  };
  // Phase times the 2 s length gives the time. Phase 0 lies before the first key at 1 s and holds
  // its value; 0.75 is 1.5 s, halfway for the linear channel (2) while the stepped one still shows
  // 0; 1.0 reaches the last key.
  for (const Case& k : {Case{0.0f, 0.0f, 0.0f}, Case{0.75f, 2.0f, 0.0f}, Case{1.0f, 4.0f, 4.0f}}) {
    const auto pose = posed(asset, {"Slide", k.phase, "", 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(pose[0].translation.x, k.x) << k.phase;
    EXPECT_FLOAT_EQ(pose[0].scale.x, k.scale) << k.phase;
  }
  // A clip the asset lacks counts as the rest pose, so weight 0.25 gives 0 + (4 - 0) * 0.25 = 1.
  const auto half = posed(asset, {"Slide", 1.0f, "Gone", 0.0f, 0.25f});
  EXPECT_FLOAT_EQ(half[0].translation.x, 1.0f) << "a quarter of the way from rest";
}

}  // namespace

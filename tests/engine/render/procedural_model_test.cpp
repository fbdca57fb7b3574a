/*
 * Checks the pose arithmetic by direct calls: a clip name picks a motion, the motion and a phase
 * give a leg's swing, partMatrix turns the part by that angle, and rollDegrees tips the whole
 * model over.
 */
#include "engine/render/procedural_model.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/engine/render/procedural_quadruped.h"

namespace {

using namespace engine;

TEST(ProceduralModel, ClipNamesPickTheirMotion) {
  // Matching ignores case and surrounding text, as in deer_run and Idle2. DieRun contains two
  // motion words, and death wins over run.
  const std::pair<const char*, Motion> cases[] = {
      {"Walk", Motion::Walk},     {"deer_run", Motion::Run}, {"Idle2", Motion::Idle},
      {"Attack", Motion::Attack}, {"Death", Motion::Death},  {"DieRun", Motion::Death},
      {"Fly", Motion::Fly},       {"Jump", Motion::None},    {"", Motion::None},
  };
  for (const auto& [name, motion] : cases) EXPECT_EQ(motionForClip(name), motion) << name;
}

TEST(ProceduralModel, LegsWithOppositeOffsetsSwingOpposite) {
  const std::vector<ModelPart> parts = testing_looks::quadruped({0.6f, 0.7f, 1.4f}, Vec4(1.0f));
  // quadruped puts the body at 0 and the head at 1, then the legs. The front legs have offsets 0
  // and 0.5, half a cycle apart, hence equal and opposite angles.
  const ModelPart& frontLeft = parts[2];
  const ModelPart& frontRight = parts[3];
  for (Motion motion : {Motion::Walk, Motion::Run}) {
    const float a = swingDegrees(frontLeft, motion, 0.25f);
    EXPECT_GT(std::abs(a), 10.0f);
    EXPECT_NEAR(a, -swingDegrees(frontRight, motion, 0.25f), 1e-3f);
  }
  EXPECT_EQ(swingDegrees(frontLeft, Motion::Idle, 0.25f), 0.0f);
  EXPECT_EQ(swingDegrees(parts[0], Motion::Run, 0.25f), 0.0f);  // the body stays still
}

TEST(ProceduralModel, SwingingALegKeepsItsHipInPlace) {
  ModelPart leg{PartShape::Box, PartRole::Leg, {0.2f, 0.4f, 0.5f}, Vec3(0.0f), {0.1f, 0.8f, 0.1f},
                Vec4(1.0f),     0.0f};
  const Vec4 hip{0.0f, 0.4f, 0.0f, 1.0f};  // top of the leg, in its own frame
  const Vec3 rest = Vec3(partMatrix(leg, 0.0f) * hip);
  const Vec3 swung = Vec3(partMatrix(leg, 30.0f) * hip);
  EXPECT_NEAR(glm::distance(rest, swung), 0.0f, 1e-5f);
  // The foot is 0.8 below the hip, so 30 degrees carries it 0.8 * sin 30 = 0.4 along z.
  const Vec3 foot = Vec3(partMatrix(leg, 30.0f) * Vec4(0.0f, -0.4f, 0.0f, 1.0f));
  EXPECT_GT(std::abs(foot.z - 0.5f), 0.2f);  // the foot moved along the stride
}

TEST(ProceduralModel, DeathLaysTheModelDownAndHolds) {
  EXPECT_EQ(rollDegrees(Motion::Death, 0.0f), 0.0f);
  EXPECT_NEAR(rollDegrees(Motion::Death, 1.0f), 90.0f, 1e-4f);
  // The fall is complete by 0.8, and the rest of the clip holds 90 degrees.
  EXPECT_NEAR(rollDegrees(Motion::Death, 0.8f), 90.0f, 1e-4f);
  EXPECT_EQ(rollDegrees(Motion::Walk, 0.5f), 0.0f);
}

}  // namespace

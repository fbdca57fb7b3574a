/*
 * Checks the curve itself, by length, position and tangent at a distance, and then the path
 * component that places such a curve in the world. Open curves clamp distances outside their
 * range, while closed ones wrap them.
 */
#include "kits/spline/spline_path.h"

#include <gtest/gtest.h>

#include "tests/kits/kit_fixture.h"

namespace kit::testing {
namespace {

using engine::Vec3;

// Unevenly spaced points on one line: a curve that overshot would come out longer than 30.
const std::vector<Vec3> kStraight = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}, {0, 0, 30}};

TEST(Spline, StraightPathHasItsLengthAndPositionsByDistance) {
  const Spline line(kStraight, false);
  EXPECT_NEAR(line.length(), 30.0f, 1e-3f);
  struct Case {
    float distance;
    Vec3 position;
  };
  // 17 lies 7 m into the 20 m last segment, so a lookup by point index instead of distance would
  // miss it. -4 and 45 clamp to the ends, where the tangent must still point along the line.
  for (const Case& c : {Case{0, {0, 0, 0}}, Case{2.5f, {0, 0, 2.5f}}, Case{17, {0, 0, 17}},
                        Case{30, {0, 0, 30}}, Case{-4, {0, 0, 0}}, Case{45, {0, 0, 30}}}) {
    SCOPED_TRACE(c.distance);
    expectNear(line.positionAt(c.distance), c.position);
    expectNear(line.tangentAt(c.distance), {0, 0, 1});
  }
}

TEST(Spline, ClosedCurvePassesThroughItsPointsAndWraps) {
  const Spline square({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
  // The four straight sides add up to 40, the least a curve through these corners can measure.
  EXPECT_GT(square.length(), 40.0f);  // rounds the corners outwards, through each point
  expectNear(square.positionAt(0), {0, 0, 0});
  expectNear(square.positionAt(square.length()), {0, 0, 0});
  expectNear(square.positionAt(square.length() + 3), square.positionAt(3));
  expectNear(square.positionAt(-3), square.positionAt(square.length() - 3));
}

TEST(Spline, DegenerateCurvesHaveNoLength) {
  EXPECT_TRUE(Spline({}, false).empty());
  const Spline point({{1, 2, 3}, {1, 2, 3}}, true);  // repeats collapse to one point
  EXPECT_FALSE(point.empty());
  EXPECT_EQ(point.length(), 0.0f);
  expectNear(point.positionAt(5), {1, 2, 3});
  // A single point has no direction; the tangent must be zero, not the result of normalising a
  // zero vector.
  expectNear(point.tangentAt(5), {0, 0, 0});
}

TEST_F(KitTest, PathPointsAreInTheLocalSpaceOfItsObject) {
  engine::GameObject& holder = engine.createObject("Path");
  holder.transform().localPosition = {5, 1, 0};
  holder.transform().setEulerAngles({0, 90, 0});  // local +Z becomes world +X
  auto& path = holder.addComponent<SplinePath>();
  path.points = kStraight;
  EXPECT_NEAR(path.length(), 30.0f, 1e-3f);
  expectNear(path.positionAt(0), {5, 1, 0});
  // 10 m along local +Z turns into +X, and the holder's offset is added: 5 + 10 = 15.
  expectNear(path.positionAt(10), {15, 1, 0});
  expectNear(path.tangentAt(10), {1, 0, 0});
}

}  // namespace
}  // namespace kit::testing

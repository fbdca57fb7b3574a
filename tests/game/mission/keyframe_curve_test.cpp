/*
 * Checks that a curve runs linearly between its keys, holds its end values beyond them, and still
 * gives a defined value for NaN, for a single key and for none.
 */
#include "game/mission/keyframe_curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace game::mission::testing {
namespace {

TEST(KeyframeCurveTest, StraightBetweenKeysAndFlatOutside) {
  const KeyframeCurve curve({{1.0f, 10.0f}, {0.0f, 0.0f}, {2.0f, 0.0f}});  // given out of order
  const struct {
    float time;
    float value;
  } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 5.0f}, {1.0f, 10.0f},
               {1.25f, 7.5f}, {2.0f, 0.0f}, {3.0f, 0.0f}};
  // At 1.25 a quarter of the way from 10 down to 0 is done: 10 - 0.25 * 10 = 7.5.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.evaluate(c.time), c.value) << "at " << c.time;
  EXPECT_FLOAT_EQ(curve.evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f) << "the first key";
}

TEST(KeyframeCurveTest, NoKeysReadZeroAndOneKeyIsFlat) {
  EXPECT_FLOAT_EQ(KeyframeCurve().evaluate(0.5f), 0.0f);
  const KeyframeCurve single({{0.3f, 7.0f}});
  EXPECT_FLOAT_EQ(single.evaluate(0.0f), 7.0f);
  EXPECT_FLOAT_EQ(single.evaluate(0.9f), 7.0f);
}

}  // namespace
}  // namespace game::mission::testing

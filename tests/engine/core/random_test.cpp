/*
 * Draws 200 integers and floats from two sources with one seed, in the same order, so that each
 * pair must match exactly and stay in range.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace engine::testing {
namespace {

TEST(RandomSource, SameSeedSameDrawsAndRangesHold) {
  Random a(42);
  Random b(42);
  for (int i = 0; i < 200; ++i) {
    const int n = a.range(3, 9);
    EXPECT_EQ(n, b.range(3, 9));
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 9);
    const float f = a.range(-1.5f, 2.5f);
    EXPECT_EQ(f, b.range(-1.5f, 2.5f));
    EXPECT_GE(f, -1.5f);
    EXPECT_LE(f, 2.5f);
  }
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(5, 2), 5);
}

}  // namespace
}  // namespace engine::testing

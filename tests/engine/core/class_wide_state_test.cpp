/*
 * Registers plain reset functions and checks by run counters that each distinct one is called once
 * for each resetClassWideState.
 */
#include "engine/core/class_wide_state.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

int firstRuns = 0;
int secondRuns = 0;
void resetFirst() { ++firstRuns; }
void resetSecond() { ++secondRuns; }

TEST(ClassWideState, EveryRegisteredResetRunsOnceACall) {
  // Compared as a difference, since other code linked into the test program may have registered
  // resets already.
  const std::size_t before = registeredResetCount();
  EXPECT_TRUE(registerReset(&resetFirst));
  EXPECT_TRUE(registerReset(&resetSecond));
  EXPECT_TRUE(registerReset(&resetFirst));  // a second registration adds nothing
  // Null is accepted but not counted.
  EXPECT_TRUE(registerReset(nullptr));
  EXPECT_EQ(registeredResetCount(), before + 2);
  EXPECT_TRUE(isResetRegistered(&resetFirst));

  resetClassWideState();
  resetClassWideState();
  EXPECT_EQ(firstRuns, 2);
  EXPECT_EQ(secondRuns, 2);
}

}  // namespace
}  // namespace engine::testing

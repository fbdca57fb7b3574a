/*
 * Checks the state animator's timing and what it reports about its current state. Three states are
 * registered up front, then the tests play them by name and step frames of 1/60 s to compare time,
 * length and end. The reported length takes in the speed of the state, so it tells how long the
 * state really plays.
 */
#include "engine/anim/state_animator.h"

#include <gtest/gtest.h>

#include "anim_fixture.h"

namespace engine::testing {
namespace {

class StateAnimatorTest : public AnimTest {
 protected:
  // The animator member is initialised before this body runs, so states can be added to it here.
  StateAnimatorTest() {
    animator.addState("Run", 0.8, WrapMode::Loop);
    animator.addState("Attack", 1.5, WrapMode::Once, 0.5f);
    animator.addState("Death", 2.0, WrapMode::Once);
  }
  StateAnimator& animator = deer.addComponent<StateAnimator>();
};

TEST_F(StateAnimatorTest, ReportsTheCurrentStateAndItsLengthAtOnce) {
  // Before the first play there is no current state: the name is empty and the length zero, and
  // neither call throws.
  EXPECT_EQ(animator.currentStateName(), "");
  EXPECT_DOUBLE_EQ(animator.currentStateLength(), 0.0);

  animator.play("Run");
  stepFrames(10);
  animator.play("Death");  // the length read right after play is the new state's
  EXPECT_EQ(animator.currentStateName(), "Death");
  EXPECT_DOUBLE_EQ(animator.currentStateLength(), 2.0);

  animator.play("Attack");
  EXPECT_DOUBLE_EQ(animator.currentStateLength(), 3.0);  // 1.5 s at half speed
}

TEST_F(StateAnimatorTest, OnceStateEndsAfterItsLength) {
  animator.play("Attack");
  // 1.5 s at half speed is 3 s or 180 frames, so the state must still be playing after 179.
  stepFrames(179);
  EXPECT_TRUE(animator.isPlaying());
  stepFrames(1);
  EXPECT_FALSE(animator.isPlaying());
  EXPECT_EQ(animator.currentStateName(), "Attack");
  EXPECT_DOUBLE_EQ(animator.normalizedTime(), 1.0);
}

TEST_F(StateAnimatorTest, TimeScaleZeroFreezesTheState) {
  animator.play("Death");
  stepFrames(60);
  engine.setTimeScale(0.0);
  // These 120 frames would carry the 2 s state past its end if time ran; it stays at 60 / 120 =
  // 0.5.
  stepFrames(120);
  EXPECT_NEAR(animator.normalizedTime(), 0.5, 1e-9);
  EXPECT_TRUE(animator.isPlaying());
}

TEST_F(StateAnimatorTest, PlayRestartsTheCurrentState) {
  animator.play("Death");
  stepFrames(60);
  // Playing the current state again starts it over, unlike a repeated ClipPlayer::crossFade to the
  // current clip.
  animator.play("Death");
  EXPECT_DOUBLE_EQ(animator.normalizedTime(), 0.0);
}

TEST_F(StateAnimatorTest, UnknownStateIsAMissingContentError) {
  try {
    animator.play("Fly");
    FAIL() << "play of an unknown state did not throw";
  } catch (const EngineError& error) {
    EXPECT_STREQ(error.what(), "missing animator state: Fly on deer");
  }
}

}  // namespace
}  // namespace engine::testing

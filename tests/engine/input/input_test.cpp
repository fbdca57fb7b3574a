/*
 * Feeds raw input between frames and checks what the game reads after the next engine step.
 * Buttons, keys, the pointer and scroll are gathered as they arrive and latched when a frame
 * begins, so each press or release is seen for exactly one frame. Directly fed axes are readable
 * at once and hold their value. Touch controls turn the pointer into buttons and stick axes, and a
 * stick that has taken the pointer keeps it until release.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/engine.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  InputTest() { engine.log().setEcho(false); }
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.step(1.0 / 60.0);
  }

  Engine engine;
  // The engine owns the service and updates it with each step. It is declared after the engine
  // because it is created through it.
  Input& input = engine.provide(std::make_unique<Input>());
};

// Buttons and keys share one behaviour; the table runs the same script through both.
struct SwitchApi {
  const char* kind;
  std::function<void(Input&, bool)> set;
  std::function<bool(const Input&)> held;
  std::function<bool(const Input&)> down;
  std::function<bool(const Input&)> up;
};

// The key row sets "Escape" by name and reads it through kBackKey, so it also checks that both
// mean the same key.
const SwitchApi kSwitchApis[] = {
    {"button", [](Input& i, bool d) { i.setButton("Fire", d); },
     [](const Input& i) { return i.getButton("Fire"); },
     [](const Input& i) { return i.getButtonDown("Fire"); },
     [](const Input& i) { return i.getButtonUp("Fire"); }},
    {"key", [](Input& i, bool d) { i.setKey("Escape", d); },
     [](const Input& i) { return i.getKey(kBackKey); },
     [](const Input& i) { return i.getKeyDown(kBackKey); },
     [](const Input& i) { return i.getKeyUp(kBackKey); }},
};

TEST_F(InputTest, PressIsSeenOnTheNextFrameOnlyHeldAfterwardsAndReleasedOnce) {
  // Both rows use one Input, so each pass must end with its switch released and no edge left over.
  for (const auto& api : kSwitchApis) {
    SCOPED_TRACE(api.kind);
    api.set(input, true);
    EXPECT_FALSE(api.held(input)) << "not before the next frame";
    EXPECT_FALSE(api.down(input));
    stepFrames(1);
    EXPECT_TRUE(api.held(input));
    EXPECT_TRUE(api.down(input));
    EXPECT_FALSE(api.up(input));
    api.set(input, true);  // feeding the same value again is no new press
    stepFrames(1);
    EXPECT_TRUE(api.held(input));
    EXPECT_FALSE(api.down(input));
    api.set(input, false);
    stepFrames(1);
    EXPECT_FALSE(api.held(input));
    EXPECT_TRUE(api.up(input));
    stepFrames(1);
    EXPECT_FALSE(api.up(input));
    EXPECT_FALSE(api.down(input));
  }
}

// Down and up are both reported in one frame although the switch is not held in it. Comparing only
// the state at each frame would lose the tap.
TEST_F(InputTest, PressAndReleaseBetweenTwoFramesIsStillSeenOnce) {
  for (const auto& api : kSwitchApis) {
    SCOPED_TRACE(api.kind);
    api.set(input, true);
    api.set(input, false);
    stepFrames(1);
    EXPECT_TRUE(api.down(input));
    EXPECT_TRUE(api.up(input));
    EXPECT_FALSE(api.held(input));
    stepFrames(1);
    EXPECT_FALSE(api.down(input));
    EXPECT_FALSE(api.up(input));
  }
}

TEST_F(InputTest, UnknownNamesReadAsNothingAndAxesHoldUntilChanged) {
  EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(input.getButton("Nothing"));
  EXPECT_FALSE(input.getKeyDown("Nothing"));
  input.setAxis("Horizontal", -0.5f);
  // No frame has been stepped yet: an axis is not latched like a button.
  EXPECT_EQ(input.getAxis("Horizontal"), -0.5f);
  stepFrames(3);
  EXPECT_EQ(input.getAxis("Horizontal"), -0.5f);
  EXPECT_EQ(input.getAxis("horizontal"), 0.0f) << "names are case-sensitive";
}

TEST_F(InputTest, PointerEdgesMovementAndScrollAreLatchedPerFrame) {
  input.setPointer({10, 20}, true);
  input.addScroll(1.0f);
  input.addScroll(2.0f);
  stepFrames(1);
  EXPECT_TRUE(input.pointerWentDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), Vec2(10, 20));
  // Scroll fed between two frames adds up, 1 + 2 = 3, and is back to 0 on the next frame if
  // nothing new arrives.
  EXPECT_EQ(input.scrollDelta(), 3.0f);

  input.setPointer({15, 20}, true);
  stepFrames(1);
  EXPECT_FALSE(input.pointerWentDown());
  // The movement is measured against the position of the previous frame: 15 - 10 = 5 on x.
  EXPECT_EQ(input.pointerDelta(), Vec2(5, 0));
  EXPECT_EQ(input.scrollDelta(), 0.0f);

  input.setPointer({15, 20}, false);
  stepFrames(1);
  EXPECT_TRUE(input.pointerWentUp());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.pointerDelta(), Vec2(0, 0));
}

class TouchControlsTest : public InputTest {
 protected:
  TouchControlsTest() {
    // Rectangles are given as x, y, width and height. The button covers 1000 to 1100 by 500 to
    // 600, and the stick covers 0 to 200 by 500 to 700.
    input.setTouchControls({.buttons = {{{1000, 500, 100, 100}, "Fire"}},
                            .sticks = {{{0, 500, 200, 200}, "Horizontal", "Vertical"}}});
  }
};

TEST_F(TouchControlsTest, TouchButtonIsHeldWhilePointerIsHeldInsideIt) {
  input.setPointer({1050, 550}, true);
  stepFrames(1);
  EXPECT_TRUE(input.getButtonDown("Fire"));
  EXPECT_TRUE(input.getButton("Fire"));
  input.setPointer({900, 550}, true);  // slid off
  stepFrames(1);
  // Leaving the rectangle counts as a release, even though the pointer itself is still down.
  EXPECT_TRUE(input.getButtonUp("Fire"));
  EXPECT_FALSE(input.getButton("Fire"));

  input.setPointer({900, 550}, false);
  stepFrames(1);
  input.setPointer({1050, 550}, true);  // a tap between two frames
  input.setPointer({1050, 550}, false);
  stepFrames(1);
  EXPECT_TRUE(input.getButtonDown("Fire"));
  EXPECT_TRUE(input.getButtonUp("Fire"));
}

TEST_F(TouchControlsTest, StickDrivesItsAxesClampedUntilReleasedEvenOutsideItsRect) {
  // Fed directly so that the test can see it overridden by the stick and then return.
  input.setAxis("Horizontal", 0.25f);
  input.setPointer({150, 600}, true);  // right of centre (100, 600)
  stepFrames(1);
  // 50 to the right of the centre, divided by the half width of 100, gives 0.5.
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f);

  input.setPointer({-400, 400}, true);  // far up and left, outside the rect
  stepFrames(1);
  // (-400 - 100) / 100 is -5, clamped to -1. Vertically, 200 above the centre gives 2, clamped to
  // 1.
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1.0f) << "screen up is axis +";

  input.setPointer({1050, 550}, true);  // over the fire button: the stick keeps the pointer
  stepFrames(1);
  EXPECT_FALSE(input.getButton("Fire"));

  // Release ends the stick's hold on both axes. Vertical was never fed, so it falls back to 0.
  input.setPointer({1050, 550}, false);
  stepFrames(1);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.25f) << "the fed value is back";
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f);
}

TEST_F(TouchControlsTest, PointerThatWentDownOutsideTheStickDoesNotDriveIt) {
  input.setPointer({500, 100}, true);
  stepFrames(1);
  input.setPointer({100, 600}, true);
  stepFrames(1);
  EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
  EXPECT_EQ(input.getAxis("Vertical"), 0.0f);
}

}  // namespace
}  // namespace engine

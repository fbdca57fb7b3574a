/*
 * Checks how SDL events turn into the keys, buttons, axes and pointer state that Input reports.
 * Small builders fill in events by hand, and the fixture's frame() passes them to SdlInput between
 * beginFrame and an engine step, after which a test queries Input. Press and release edges and
 * mouse deltas last one frame, so the way events are split over frame() calls is part of what is
 * tested. Pointer capture is asked for in one frame and applied in the next, through a callback
 * that plays the part of relative mouse mode.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"

// SDL_Event is a plain union, so events are built by hand: no display, no SDL_Init.
namespace engine {
namespace {

// The key is given by scancode alone; keysym.sym is not filled in, so a mapping that read it would
// fail these tests. A repeat is one more SDL_KEYDOWN for a key already held, told apart only by
// its repeat field.
SDL_Event keyEvent(SDL_Scancode scancode, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = scancode;
  return e;
}

// The position (x, y) and the motion (xrel, yrel) are given separately and need not agree, so a
// test can tell which of the two was read: a free mouse uses the position, a captured one the
// motion.
SDL_Event motionEvent(int x, int y, int xrel, int yrel, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  return e;
}

// The event type alone tells press from release, as button.state is not set. The position matters
// too, because a click by a free mouse also moves the pointer there.
SDL_Event buttonEvent(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// preciseY keeps a fraction that the cast to y cuts off: 0.5 would give y = 0. Flipped means the
// reported sign is the reverse of the usual one.
SDL_Event wheelEvent(float y, bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = y;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

// Finger positions are fractions of the window from 0 to 1, not pixels, so the result depends on
// the window size set before. Fingers differ only by fingerId here; the touch device is the same
// for all.
SDL_Event fingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// For SDL_WINDOWEVENT_SIZE_CHANGED the two data fields are the new width and height; the focus
// events leave them at 0.
SDL_Event windowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  e.window.data1 = data1;
  e.window.data2 = data2;
  return e;
}

// Member order matters: sdl is declared last because it holds a reference to input and a callback
// that uses the flags through `this`. It is therefore built after them and destroyed before them.
class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() { engine.log().setEcho(false); }
  // One frame as the window runs it: begin, pump the events, step the engine; while `aiming`
  // the game's update asks for the pointer capture, as a mission does.
  void frame(std::initializer_list<SDL_Event> events = {}) {
    // Has to come before the events, since a capture asked for in the last frame is applied here
    // and decides where this frame's mouse events go.
    sdl.beginFrame();
    for (const SDL_Event& e : events) sdl.handle(e);
    engine.step(1.0 / 60.0);
    // The request counts for one frame and has to be made again in each. Once aiming is false, no
    // request is waiting and the next beginFrame gives the pointer back.
    if (aiming) input.requestPointerCapture();
  }
  // Asks for the capture and runs the frame that applies it.
  void capture() {
    // The first frame only places the request, the second applies it. aiming stays true
    // afterwards, so the capture lasts until the test clears the flag.
    aiming = true;
    frame();
    frame();
    ASSERT_TRUE(input.pointerCaptured());
  }

  Engine engine;
  Input& input = engine.provide(std::make_unique<Input>());
  // Read at the end of frame(), so a change shows in the second frame() after it.
  bool aiming = false;
  bool captureWorks = true;  // the fake relative mouse mode
  // Shows whether SdlInput really switched the mode, apart from what Input says about the capture.
  bool relative = false;
  // Returns whether the switch worked. With captureWorks false, turning on leaves relative false
  // and returns false; turning off gives true either way.
  SdlInput sdl{input, [this](bool on) {
                 relative = on && captureWorks;
                 return relative || !on;
               }};
};

// Each row is pressed, repeated and released in three frames. The release also clears the way for
// the next row, which matters because Escape and P share "Pause" and would otherwise hide each
// other's press.
TEST_F(SdlInputTest, KeysFeedTheNamedKeysAndButtonsTheGameReads) {
  struct Case {
    SDL_Scancode scancode;
    const char* key;
    const char* button;  // nullptr: no button
  };
  const Case cases[] = {
      {SDL_SCANCODE_LSHIFT, "Left Shift", nullptr},
      {SDL_SCANCODE_SPACE, "Space", "Jump"},
      {SDL_SCANCODE_R, "R", nullptr},
      {SDL_SCANCODE_Q, "Q", nullptr},
      {SDL_SCANCODE_Z, "Z", nullptr},
      {SDL_SCANCODE_X, "X", nullptr},
      {SDL_SCANCODE_C, "C", nullptr},
      {SDL_SCANCODE_V, "V", nullptr},
      {SDL_SCANCODE_ESCAPE, "Escape", "Pause"},
      {SDL_SCANCODE_P, "P", "Pause"},
      {SDL_SCANCODE_T, "T", "Vision"},
      {SDL_SCANCODE_1, "1", nullptr},
      {SDL_SCANCODE_0, "0", nullptr},
      {SDL_SCANCODE_RETURN, "Return", nullptr},
      {SDL_SCANCODE_KP_ENTER, "Return", nullptr},
      {SDL_SCANCODE_TAB, "Tab", nullptr},
      {SDL_SCANCODE_UP, "Up", nullptr},
      {SDL_SCANCODE_DOWN, "Down", nullptr},
      {SDL_SCANCODE_LEFT, "Left", nullptr},
      {SDL_SCANCODE_RIGHT, "Right", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    frame({keyEvent(c.scancode, true)});
    EXPECT_TRUE(input.getKeyDown(c.key));
    if (c.button) {
      EXPECT_TRUE(input.getButtonDown(c.button));
    }
    frame({keyEvent(c.scancode, true, /*repeat=*/true)});
    EXPECT_FALSE(input.getKeyDown(c.key)) << "a key repeat is no new press";
    EXPECT_TRUE(input.getKey(c.key));
    frame({keyEvent(c.scancode, false)});
    EXPECT_FALSE(input.getKey(c.key));
    if (c.button) {
      EXPECT_TRUE(input.getButtonUp(c.button));
    }
  }
}

// P and Escape both feed "Pause", and both Enter keys feed "Return". Each pair is pressed together
// and let go one at a time, so code that clears a name on its first release fails here. The name
// goes up only with the last key.
TEST_F(SdlInputTest, ANameHeldByTwoKeysStaysHeldWhileEitherIs) {
  frame({keyEvent(SDL_SCANCODE_P, true), keyEvent(SDL_SCANCODE_ESCAPE, true)});
  frame({keyEvent(SDL_SCANCODE_P, false)});
  EXPECT_TRUE(input.getButton("Pause"));
  frame({keyEvent(SDL_SCANCODE_ESCAPE, false)});
  EXPECT_FALSE(input.getButton("Pause"));

  frame({keyEvent(SDL_SCANCODE_RETURN, true), keyEvent(SDL_SCANCODE_KP_ENTER, true)});
  frame({keyEvent(SDL_SCANCODE_RETURN, false)});
  EXPECT_TRUE(input.getKey("Return"));
  frame({keyEvent(SDL_SCANCODE_KP_ENTER, false)});
  EXPECT_TRUE(input.getKeyUp("Return"));
}

// The values are compared exactly: an axis is at its full value in the frame of the press and back
// at 0 in the frame of the release, with no easing between.
TEST_F(SdlInputTest, WasdAndArrowsDriveTheMovementAxes) {
  struct Case {
    SDL_Scancode scancode;
    float horizontal;
    float vertical;
  };
  const Case cases[] = {
      {SDL_SCANCODE_W, 0, 1},     {SDL_SCANCODE_UP, 0, 1},    {SDL_SCANCODE_S, 0, -1},
      {SDL_SCANCODE_DOWN, 0, -1}, {SDL_SCANCODE_A, -1, 0},    {SDL_SCANCODE_LEFT, -1, 0},
      {SDL_SCANCODE_D, 1, 0},     {SDL_SCANCODE_RIGHT, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    frame({keyEvent(c.scancode, true)});
    EXPECT_EQ(input.getAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(input.getAxis("Vertical"), c.vertical);
    frame({keyEvent(c.scancode, false)});
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input.getAxis("Vertical"), 0.0f);
  }
}

// A and D give -1 + 1 = 0. With D up and Left down, A and Left both pull left but the axis stays
// at -1, not -2. Letting go of A keeps -1, so each direction has to know whether either of its
// keys is held.
TEST_F(SdlInputTest, OppositeKeysCancelAndTwinKeysDoNotAddUp) {
  frame({keyEvent(SDL_SCANCODE_A, true), keyEvent(SDL_SCANCODE_D, true)});
  EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
  frame({keyEvent(SDL_SCANCODE_D, false), keyEvent(SDL_SCANCODE_LEFT, true)});
  EXPECT_EQ(input.getAxis("Horizontal"), -1.0f);
  frame({keyEvent(SDL_SCANCODE_A, false)});
  EXPECT_EQ(input.getAxis("Horizontal"), -1.0f) << "the arrow is still held";
}

// With a sensitivity of 0.5, X is (4 + 6) * 0.5 = 5 and Y is -(2 + 4) * 0.5 = -3, negated because
// SDL's y grows downwards. Inverting drops the negation, so 4 * 0.5 gives +2.
TEST_F(SdlInputTest, CapturedMouseLookSumsAFramesMotionScaledAndResetsNextFrame) {
  sdl.setMouseSensitivity(0.5f);
  capture();
  frame({motionEvent(10, 10, 4, 2), motionEvent(16, 14, 6, 4)});
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 5.0f);
  EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), -3.0f) << "moving the mouse down looks down";
  EXPECT_EQ(input.pointerPosition(), Vec2(0, 0)) << "a captured mouse does not move the pointer";
  frame();
  EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
  EXPECT_EQ(input.getAxis("Mouse Y"), 0.0f);

  sdl.setInvertY(true);
  frame({motionEvent(16, 18, 0, 4)});
  EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 2.0f);
}

// Both motions come to 1, 5 * 0.2 and 20 * 0.05, so an old setting shows at once: the first
// sensitivity would make 4 of the second motion.
TEST_F(SdlInputTest, LookSettingsSetOnTheInputServiceApplyFromTheNextMotion) {
  capture();
  input.setLookSettings({.mouseSensitivity = 0.2f, .invertY = true});  // the settings screen
  frame({motionEvent(10, 10, 5, 5)});
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 1.0f) << "inverted: moving down looks up";

  input.setLookSettings({.mouseSensitivity = 0.05f, .invertY = false});
  frame({motionEvent(10, 10, 20, 20)});
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), -1.0f);
}

// A mouse event made up from a touch carries SDL_TOUCH_MOUSEID, and even that does not count. The
// flag goes up with the finger event.
TEST_F(SdlInputTest, OnlyARealFingerReportsATouchScreen) {
  frame({buttonEvent(SDL_BUTTON_LEFT, true, 5, 5, SDL_TOUCH_MOUSEID),
         buttonEvent(SDL_BUTTON_LEFT, true, 5, 5)});
  EXPECT_FALSE(input.touchScreen()) << "no touch device without SDL_Init, and mice are no fingers";
  frame({fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
  EXPECT_TRUE(input.touchScreen());
}

// A frame without motion must not write the axis. Setting it to 0 every frame would wipe out the
// 0.25.
TEST_F(SdlInputTest, AxesSetByOthersAreLeftAloneWhenTheMouseIsStill) {
  input.setAxis("Mouse X", 0.25f);  // the automation driver
  frame();
  EXPECT_EQ(input.getAxis("Mouse X"), 0.25f);
}

// Without a capture the left button is the pointer, not "Fire", and relative motion is dropped.
// The right button is "Zoom" with or without a capture.
TEST_F(SdlInputTest, AFreeMouseDrivesThePointerAndNeitherFiresNorTurns) {
  frame({motionEvent(90, 190, 30, 30)});
  EXPECT_EQ(input.getAxis("Mouse X"), 0.0f) << "a cursor over a menu must not turn the camera";
  EXPECT_EQ(input.getAxis("Mouse Y"), 0.0f);
  frame({buttonEvent(SDL_BUTTON_LEFT, true, 100, 200)});
  EXPECT_FALSE(input.getButton("Fire"));
  EXPECT_TRUE(input.pointerWentDown());
  // Taken from the button event itself, as the last motion was at (90, 190).
  EXPECT_EQ(input.pointerPosition(), Vec2(100, 200));
  frame({motionEvent(110, 205, 10, 5)});
  EXPECT_TRUE(input.pointerHeld()) << "dragging keeps the pointer down";
  EXPECT_EQ(input.pointerPosition(), Vec2(110, 205));
  frame({buttonEvent(SDL_BUTTON_LEFT, false, 110, 205)});
  EXPECT_TRUE(input.pointerWentUp());

  frame({buttonEvent(SDL_BUTTON_RIGHT, true, 0, 0)});
  EXPECT_TRUE(input.getButtonDown("Zoom"));
  EXPECT_FALSE(input.pointerHeld()) << "only the left button is the pointer";
  frame({buttonEvent(SDL_BUTTON_RIGHT, false, 0, 0)});
  EXPECT_FALSE(input.getButton("Zoom"));
}

// The release is checked as well as the press: a pointer release without a press before it could
// reach the UI as half a click.
TEST_F(SdlInputTest, ACapturedMouseFiresAndZoomsButNeverPressesThePointer) {
  capture();
  EXPECT_TRUE(relative);
  frame({buttonEvent(SDL_BUTTON_LEFT, true, 100, 200), buttonEvent(SDL_BUTTON_RIGHT, true, 1, 1)});
  EXPECT_TRUE(input.getButtonDown("Fire"));
  EXPECT_TRUE(input.getButtonDown("Zoom"));
  EXPECT_FALSE(input.pointerHeld());
  frame(
      {buttonEvent(SDL_BUTTON_LEFT, false, 100, 200), buttonEvent(SDL_BUTTON_RIGHT, false, 1, 1)});
  EXPECT_TRUE(input.getButtonUp("Fire"));
  EXPECT_FALSE(input.getButton("Zoom"));
  EXPECT_FALSE(input.pointerWentUp());
}

TEST_F(SdlInputTest, CaptureFollowsTheRequestAndDropsTheMotionOfTheFrameItSwitches) {
  aiming = true;
  frame({motionEvent(5, 5, 40, 40)});
  EXPECT_FALSE(input.pointerCaptured()) << "the request is applied when the next frame begins";
  frame({motionEvent(5, 5, 300, 300)});  // the jump relative mode may report
  EXPECT_TRUE(input.pointerCaptured());
  EXPECT_TRUE(relative);
  EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
  frame({motionEvent(5, 5, 10, 0)});
  // No sensitivity was set, so this rests on the default of 0.1: 10 * 0.1 = 1.
  EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 1.0f);

  aiming = false;
  // Still captured by the request made at the end of the frame before, but asks for nothing
  // itself. The next frame begins free, and its motion already places the pointer.
  frame();
  frame({motionEvent(50, 60, 10, 0)});
  EXPECT_FALSE(input.pointerCaptured());
  EXPECT_FALSE(relative);
  EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
  EXPECT_EQ(input.pointerPosition(), Vec2(50, 60));
}

// The callback refuses the switch, so the capture is not taken although it is still asked for. The
// click must then go to the pointer, or neither the UI nor the game would get it.
TEST_F(SdlInputTest, WithoutRelativeModeThePointerStaysFree) {
  captureWorks = false;
  aiming = true;
  frame();
  frame({buttonEvent(SDL_BUTTON_LEFT, true, 7, 8)});
  EXPECT_FALSE(input.pointerCaptured());
  EXPECT_TRUE(input.pointerWentDown());
  EXPECT_FALSE(input.getButton("Fire"));
}

// The press decides whether a click belongs to the pointer or to "Fire", and the release follows
// it even if the capture changed between. Choosing anew at the release would leave the pointer
// held in the first half and send it a stray release in the second.
TEST_F(SdlInputTest, ALeftReleaseGoesWhereItsPressWent) {
  // Pressed free, released captured: the UI click completes and nothing fires.
  frame({buttonEvent(SDL_BUTTON_LEFT, true, 30, 40)});
  capture();
  frame({buttonEvent(SDL_BUTTON_LEFT, false, 0, 0)});
  EXPECT_TRUE(input.pointerWentUp());
  // The release at (0, 0) arrives while captured, so its position is not used.
  EXPECT_EQ(input.pointerPosition(), Vec2(30, 40));
  EXPECT_FALSE(input.getButton("Fire"));
  EXPECT_FALSE(input.getButtonUp("Fire"));

  // Pressed captured, capture let go while held: Fire lets go at once, the release does nothing.
  frame({buttonEvent(SDL_BUTTON_LEFT, true, 0, 0)});
  ASSERT_TRUE(input.getButton("Fire"));
  aiming = false;
  frame();
  frame();
  EXPECT_FALSE(input.getButton("Fire"));
  frame({buttonEvent(SDL_BUTTON_LEFT, false, 30, 40)});
  EXPECT_FALSE(input.pointerWentUp());
  EXPECT_FALSE(input.pointerWentDown());
}

// aiming stays true throughout, yet the capture waits for a click once focus was lost. That click,
// press and release alike, is used up: it reaches neither "Fire" nor the pointer, and the capture
// follows in the next frame.
TEST_F(SdlInputTest, AfterFocusComesBackAClickTakesThePointerWithoutFiring) {
  capture();
  frame({buttonEvent(SDL_BUTTON_LEFT, true, 0, 0)});
  frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_FALSE(input.pointerCaptured());
  EXPECT_FALSE(relative);
  EXPECT_FALSE(input.getButton("Fire"));
  frame({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
  // By now a request has been made and another frame has begun, so nothing but the wait for a
  // click keeps the pointer free.
  frame();
  EXPECT_FALSE(input.pointerCaptured()) << "free until the player clicks, though requested";
  frame({buttonEvent(SDL_BUTTON_LEFT, true, 10, 10), buttonEvent(SDL_BUTTON_LEFT, false, 10, 10)});
  EXPECT_FALSE(input.getButtonDown("Fire"));
  EXPECT_FALSE(input.pointerWentDown());
  frame();
  EXPECT_TRUE(input.pointerCaptured());
  frame({buttonEvent(SDL_BUTTON_LEFT, true, 0, 0)});
  EXPECT_TRUE(input.getButtonDown("Fire")) << "the next click fires";
}

// Here nobody asks for the capture, so there is nothing for the click to take back and it must not
// be swallowed.
TEST_F(SdlInputTest, AfterFocusComesBackAMenuClickIsAnOrdinaryClick) {
  frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  frame({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), buttonEvent(SDL_BUTTON_LEFT, true, 3, 4)});
  EXPECT_TRUE(input.pointerWentDown());
}

// Two notches in one frame add up to 2, a flipped one counts as -1, and a frame without wheel
// events brings both values back to 0.
TEST_F(SdlInputTest, WheelFeedsTheScrollAxisForOneFrameAndTheScrollSteps) {
  frame({wheelEvent(1.0f), wheelEvent(1.0f)});
  EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), 2.0f);
  EXPECT_EQ(input.scrollDelta(), 2.0f);
  frame({wheelEvent(1.0f, /*flipped=*/true)});
  EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), -1.0f);
  EXPECT_EQ(input.scrollDelta(), -1.0f);
  frame();
  EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(input.scrollDelta(), 0.0f);
}

// Finger 7 lands first and owns the pointer: (0.5 * 1000, 0.5 * 500) is (500, 250). Finger 8
// lifting must not release it. After the resize the same fractions give (0.6 * 2000, 0.5 * 1000) =
// (1200, 500), so the size in force when the event arrives counts.
TEST_F(SdlInputTest, TheFirstFingerDrivesThePointerInWindowPixels) {
  sdl.setWindowSize(1000, 500, 1000, 500);
  frame({fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.5f), fingerEvent(SDL_FINGERDOWN, 8, 0.1f, 0.1f)});
  EXPECT_TRUE(input.pointerWentDown());
  EXPECT_EQ(input.pointerPosition(), Vec2(500, 250)) << "the second finger is not seen";
  frame({fingerEvent(SDL_FINGERMOTION, 7, 0.6f, 0.5f), fingerEvent(SDL_FINGERUP, 8, 0.1f, 0.1f)});
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_EQ(input.pointerPosition(), Vec2(600, 250));
  sdl.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 2000, 1000));
  frame({fingerEvent(SDL_FINGERUP, 7, 0.6f, 0.5f)});
  EXPECT_TRUE(input.pointerWentUp());
  EXPECT_EQ(input.pointerPosition(), Vec2(1200, 500));
}

// A 640x360 window with 1280x720 drawable pixels has a ratio of 2, so a mouse at (100, 50) is at
// (200, 100). Fingers are fractions of the drawable size: 0.5 gives (640, 360). After the resize
// to 320x180 the drawable size is 640x360, with its middle at (320, 180).
TEST_F(SdlInputTest, OnAHighDpiScreenThePointerIsInDrawablePixels) {
  sdl.setWindowSize(640, 360, 1280, 720);
  frame({motionEvent(100, 50, 1, 1)});
  EXPECT_EQ(input.pointerPosition(), Vec2(200, 100));
  frame({buttonEvent(SDL_BUTTON_LEFT, true, 10, 20)});
  EXPECT_EQ(input.pointerPosition(), Vec2(20, 40));
  frame({buttonEvent(SDL_BUTTON_LEFT, false, 10, 20), fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
  EXPECT_EQ(input.pointerPosition(), Vec2(640, 360));
  sdl.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 320, 180));  // keeps the ratio
  frame({fingerEvent(SDL_FINGERMOTION, 1, 0.5f, 0.5f)});
  EXPECT_EQ(input.pointerPosition(), Vec2(320, 180));
}

// The finger at (900, 900) is inside the button's area. On the stick, (150, 850) lies 50 right of
// and 50 above the centre (100, 900); over the half width of 100 that is 0.5 on each axis, up
// being positive.
TEST_F(SdlInputTest, TouchDrivesTouchSticksAndButtons) {
  sdl.setWindowSize(1000, 1000, 1000, 1000);
  input.setTouchControls({{TouchButton{{800, 800, 200, 200}, "Fire"}},
                          {TouchStick{{0, 800, 200, 200}, "Horizontal", "Vertical"}}});
  frame({fingerEvent(SDL_FINGERDOWN, 1, 0.9f, 0.9f)});
  EXPECT_TRUE(input.getButtonDown("Fire"));
  frame({fingerEvent(SDL_FINGERUP, 1, 0.9f, 0.9f)});
  frame({fingerEvent(SDL_FINGERDOWN, 1, 0.15f, 0.85f)});  // up and right of the stick's centre
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.5f);
}

// SDL can send such events next to the finger events of the same touch, so handling both would
// count one touch twice.
TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreIgnored) {
  frame({buttonEvent(SDL_BUTTON_LEFT, true, 5, 5, SDL_TOUCH_MOUSEID),
         motionEvent(9, 9, 4, 4, SDL_TOUCH_MOUSEID)});
  EXPECT_FALSE(input.getButton("Fire")) << "a tap on the screen must not fire the rifle";
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
}

// No key or button releases are sent here: losing focus alone has to let go of everything, or W
// would go on walking. The second half checks the same for the pointer, with the capture no longer
// asked for.
TEST_F(SdlInputTest, LosingFocusReleasesEverythingHeld) {
  capture();
  frame({keyEvent(SDL_SCANCODE_W, true), keyEvent(SDL_SCANCODE_LSHIFT, true),
         buttonEvent(SDL_BUTTON_LEFT, true, 1, 1), buttonEvent(SDL_BUTTON_RIGHT, true, 1, 1)});
  ASSERT_TRUE(input.getButton("Fire"));
  frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_EQ(input.getAxis("Vertical"), 0.0f);
  EXPECT_FALSE(input.getKey("Left Shift"));
  EXPECT_FALSE(input.getButton("Fire"));
  EXPECT_FALSE(input.getButton("Zoom"));

  aiming = false;
  frame({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), buttonEvent(SDL_BUTTON_LEFT, true, 1, 1)});
  frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_FALSE(input.pointerHeld());
}

}  // namespace
}  // namespace engine

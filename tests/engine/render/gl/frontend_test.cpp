// The desktop input through the frame loop: real SDL events pushed into a real window's queue on
// a virtual X display, read by Frontend::pumpEvents and the engine's step like a windowed run.
// A virtual joystick stands in for a gamepad. Skipped where no display and no Xvfb can be had.
#include "engine/render/gl/frontend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "tests/engine/render/gl/display_test.h"

namespace {

using namespace engine;

// SDL copies the event into its queue and returns 1 when it was added, 0 when a filter dropped it
// and a negative number on error. A failed ASSERT leaves only this helper.
void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

// The relative fields carry the movement. The absolute position is filled in to match, counted
// from a fixed point at 100, 100.
SDL_Event motion(int xrel, int yrel) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 100 + xrel;
  e.motion.y = 100 + yrel;
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  return e;
}

SDL_Event click(bool down, int x = 40, int y = 50) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The whole and the precise amount are both set to one notch, so they agree whichever is read.
SDL_Event wheelNotch() {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  e.wheel.preciseY = 1.0f;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return e;
}

SDL_Event focus(bool gained) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  return e;
}

// Builds the windowed run in the order it needs: render services, device and input go into the
// engine before the frontend opens on it. The engine owns the input, and the fixture keeps only a
// pointer.
class FrontendInputTest : public wildscope::testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // A skip in the base class ends only the base SetUp, so without this return the rest would try
    // to open a window with no display.
    if (IsSkipped()) return;
    // Xvfb has no window manager to hand the window the focus that pad events otherwise wait for.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    engine.log().setEcho(false);
    provideRenderServices(engine, 320, 240);
    engine.provide(std::make_unique<Device>(engine.log(), true));
    input = &engine.provide(std::make_unique<Input>());
    frontend = Frontend::open(engine, {.width = 320, .height = 240});
    ASSERT_NE(frontend, nullptr) << "no window on a virtual display";
    frame();  // the input backend joins
  }
  // After a skip there is no frontend, and resetting the empty pointer does nothing.
  void TearDown() override { frontend.reset(); }

  // One frame of the windowed loop; while `aiming` the update asks for the capture.
  void frame() {
    // Events are read before the step, so what a test pushes counts in the very next frame. The
    // capture request comes after the step and so takes effect one frame later.
    frontend->pumpEvents();
    engine.step(1.0 / 60.0);
    if (aiming) input->requestPointerCapture();
  }
  // The first frame places the request and the second acts on it. Aiming stays on afterwards, so
  // later frames keep asking until a test clears it.
  void capture() {
    aiming = true;
    frame();
    frame();
    ASSERT_TRUE(input->pointerCaptured());
  }

  Engine engine;
  Input* input = nullptr;
  std::unique_ptr<Frontend> frontend;
  bool aiming = false;
};

TEST_F(FrontendInputTest, MouseLookIsAPerFrameDeltaThatComesBack) {
  capture();
  float turned = 0.0f;
  // Three steps of 12 to the right and three to the left sum to zero. Each frame must also show
  // its own movement, so an axis that never moved cannot pass.
  for (int xrel : {12, 12, 12, -12, -12, -12}) {
    push(motion(xrel, 0));
    frame();
    EXPECT_NE(input->getAxis("Mouse X"), 0.0f);
    turned += input->getAxis("Mouse X");
  }
  EXPECT_NEAR(turned, 0.0f, 1e-5f) << "right then left by as much looks where it looked";
  frame();
  EXPECT_EQ(input->getAxis("Mouse X"), 0.0f) << "no motion, no turn";
  EXPECT_EQ(input->getAxis("Mouse Y"), 0.0f);
}

TEST_F(FrontendInputTest, EachWheelEventIsOneNotch) {
  // The last round pushes two events into one frame, which must add up to 2. The repeated single
  // notch shows that nothing is carried over from the frame before.
  for (int events : {1, 1, 2}) {
    for (int i = 0; i < events; ++i) push(wheelNotch());
    frame();
    EXPECT_EQ(input->getAxis("Mouse ScrollWheel"), static_cast<float>(events));
    EXPECT_EQ(input->scrollDelta(), static_cast<float>(events));
  }
  frame();
  EXPECT_EQ(input->getAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(input->scrollDelta(), 0.0f);
}

TEST_F(FrontendInputTest, CaptureFollowsTheRequest) {
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
  capture();
  EXPECT_TRUE(SDL_GetRelativeMouseMode());
  aiming = false;
  // The request made before aiming was cleared can still hold through this frame. The second frame
  // is the first with no request behind it.
  frame();
  frame();
  EXPECT_FALSE(input->pointerCaptured());
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
}

TEST_F(FrontendInputTest, ALeftClickGoesToThePointerWhenFreeAndToFireWhenCaptured) {
  struct Case {
    bool captured;
    bool fires;
    bool pointer;
  };
  // The free case has to come first, because capture() leaves aiming on for the rest of the test.
  for (const Case c : {Case{false, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(c.captured ? "captured" : "free");
    if (c.captured) capture();
    push(click(true));
    frame();
    EXPECT_EQ(input->getButton("Fire"), c.fires);
    EXPECT_EQ(input->pointerWentDown(), c.pointer);
    push(click(false));
    frame();
    EXPECT_FALSE(input->getButton("Fire"));
    EXPECT_EQ(input->pointerWentUp(), c.pointer);
  }
}

TEST_F(FrontendInputTest, FocusLostReleasesAndTheFirstClickBackRecapturesWithoutFiring) {
  capture();
  // Aiming stays on from here to the end, so the game asks for the capture every frame and only
  // the lost focus holds it back.
  push(focus(false));
  frame();
  EXPECT_FALSE(input->pointerCaptured());
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
  push(focus(true));
  frame();
  frame();
  EXPECT_FALSE(input->pointerCaptured()) << "free until the player clicks in the window";
  // Press and release arrive in the same frame. The click is used up by taking the capture back,
  // so neither Fire nor the pointer may see it.
  push(click(true));
  push(click(false));
  frame();
  EXPECT_FALSE(input->getButtonDown("Fire"));
  EXPECT_FALSE(input->pointerWentDown());
  frame();
  EXPECT_TRUE(input->pointerCaptured());
  EXPECT_TRUE(SDL_GetRelativeMouseMode());
}

// A virtual joystick laid out as a game controller, plugged in while the game runs.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit is set for each axis, as (1 << n) - 1 gives n ones: 6 axes would give 63. The button
    // mask is built the same way.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    // A negative index means that attaching failed. The joystick then stays null, which plugged()
    // reports and unplug() tolerates.
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
  }
  ~VirtualPad() { unplug(); }
  bool plugged() const { return joystick_ != nullptr; }
  // Only sets the state of the virtual device. The game sees it once SDL next updates its
  // joysticks, so a frame must follow.
  void axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
  }
  void button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  // Closes the handle before detaching the device. The null check lets a test unplug the pad early
  // and the destructor call this again.
  void unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(FrontendInputTest, AGamepadTurnsFiresAndPressesUntilItIsUnplugged) {
  // The look speed of 2 is the upper bound expected of the stick axis below.
  input->setLookSettings({.mouseSensitivity = 0.1f, .invertY = false, .gamepadLookSpeed = 2.0f});
  VirtualPad pad;
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  frame();  // the pad is opened as its "added" event comes
  pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  // SDL counts a stick's Y axis downwards, so pushing up is negative, while the look axis must
  // come out positive.
  pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, -32767);  // pushed up
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  pad.button(SDL_CONTROLLER_BUTTON_B, true);
  frame();
  // No new stick value is set inside this loop, so the second pass shows that turning comes from
  // the held position and not from a change event.
  for (int held = 0; held < 2; ++held) {
    SCOPED_TRACE(held);
    EXPECT_GT(input->getAxis("Mouse X"), 1.0f) << "a held stick turns every frame";
    EXPECT_LE(input->getAxis("Mouse X"), 2.0f);
    EXPECT_GT(input->getAxis("Mouse Y"), 1.0f) << "up looks up";
    frame();
  }
  EXPECT_TRUE(input->getButton("Fire"));
  EXPECT_TRUE(input->getKey("Return"));
  EXPECT_TRUE(input->getKey("Left Shift"));
  EXPECT_TRUE(input->getKey("Escape")) << "B is the back key";
  EXPECT_TRUE(input->getButton("Pause")) << "and pauses a mission, as Escape does";

  // The pad goes away with its buttons still down and no release is ever sent, so the input has to
  // let go of them because the device is gone.
  pad.unplug();
  frame();
  frame();
  EXPECT_FALSE(input->getButton("Fire"));
  EXPECT_FALSE(input->getKey("Return"));
  EXPECT_FALSE(input->getKey("Left Shift"));
  EXPECT_FALSE(input->getButton("Pause"));
  EXPECT_EQ(input->getAxis("Mouse X"), 0.0f);
}

// The text size is the player's setting: a new window size must not reset it.
TEST_F(FrontendInputTest, AResizedWindowKeepsTheTextScale) {
  Screen& screen = engine.service<Screen>();
  screen.textScale = 1.5f;
  SDL_SetWindowSize(frontend->window().sdlWindow(), 400, 300);
  // An X server applies a new size in its own time, so frames are run until it arrives, for at
  // most 30 rounds with a pause of 5 ms each.
  for (int i = 0; i < 30 && screen.width != 400; ++i) {
    SDL_Delay(5);
    frame();
  }
  EXPECT_EQ(screen.width, 400);
  EXPECT_EQ(screen.height, 300);
  EXPECT_EQ(screen.textScale, 1.5f);
}

}  // namespace

// A display request from the game reaches the real window before the next frame's events, and
// the Screen the cameras and canvases read follows the window.
TEST_F(FrontendInputTest, ADisplayRequestResizesTheWindowAndTheScreenFollows) {
  auto& mode = engine.service<DisplayMode>();
  auto& screen = engine.service<Screen>();
  auto settle = [&] {
    // Several frames give the request time to reach the window and the new size time to come back
    // as an event.
    for (int i = 0; i < 10; ++i) frame();
  };
  mode.request({.width = 400, .height = 300, .fullscreen = false, .vsync = false});
  settle();
  EXPECT_EQ(frontend->window().width(), 400);
  EXPECT_EQ(frontend->window().height(), 300);
  EXPECT_EQ(screen.width, 400);
  EXPECT_EQ(screen.height, 300);

  // The size in this request is the windowed one. Full screen takes the size of the display
  // instead, which is read from SDL because it depends on the machine.
  mode.request({.width = 400, .height = 300, .fullscreen = true, .vsync = false});
  settle();
  SDL_Rect bounds{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0) << SDL_GetError();
  EXPECT_EQ(screen.width, bounds.w) << "full screen fills the display";
  EXPECT_EQ(screen.height, bounds.h);

  // The same request also turns vsync on, so leaving full screen and changing vsync together must
  // still restore the width of 400.
  mode.request({.width = 400, .height = 300, .fullscreen = false, .vsync = true});
  settle();
  EXPECT_EQ(screen.width, 400) << "back in a window at the chosen size";
}

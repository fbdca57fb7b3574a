// Input: named virtual axes, buttons and keys, and the pointer, as the game reads them.
//
// The backend (keyboard, mouse, gamepad, touch) or the automation driver feeds values with setAxis
// / setButton / setKey / setPointer; they hold until changed. Buttons, keys and the pointer are
// latched when the frame begins, so a change is seen from the next frame on: "down" and "up"
// are true for exactly one frame, even when a press and its release both came between two
// frames. Axes read the latest value at once. Names are case-sensitive; unknown names read as
// 0 / not held.
//
//   auto& input = engine.provide(std::make_unique<engine::Input>());
//   input.setKey(engine::kBackKey, true);
//   engine.step(1.0 / 60);
//   input.getKeyDown("Escape");  // true in this frame only; getKey stays true until released
//
// Touch controls map the pointer onto buttons and axes: while the pointer is held inside a
// touch button's rect that button is held; a pointer that goes down inside a stick's rect
// drives the stick's two axes (-1..1, up is +) until it is released, even if it slides out.
// The backend reports whether the device has a touch screen, so screens know whether to show
// their touch controls.
//
// Look settings (mouse sensitivity, inverted Y, gamepad look speed) are kept here for the backend
// to read, so the game's settings screen sets them without knowing which backend runs.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/module.h"
#include "engine/input/rect.h"

namespace engine {

inline constexpr std::string_view kBackKey = "Escape";  // the device's back key

struct TouchButton {
  Rect rect;  // screen pixels
  std::string button;
};

struct TouchStick {
  Rect rect;  // screen pixels; the centre reads (0, 0)
  std::string horizontalAxis;
  std::string verticalAxis;
};

struct TouchControls {
  std::vector<TouchButton> buttons;
  std::vector<TouchStick> sticks;
};

struct LookSettings {
  float mouseSensitivity = 0.1f;  // look axis units per pixel of mouse motion
  bool invertY = false;           // moving the mouse up looks down (mouse and gamepad)
  float gamepadLookSpeed = 1.0f;  // look axis units per frame at full right-stick deflection
};

class Input : public Module {
 public:
  void beginFrame() override;  // latches what was fed since the last frame

  float getAxis(std::string_view name) const;
  void setAxis(std::string_view name, float value);

  bool getButton(std::string_view name) const;      // held
  bool getButtonDown(std::string_view name) const;  // went down this frame
  bool getButtonUp(std::string_view name) const;    // went up this frame
  void setButton(std::string_view name, bool down);

  bool getKey(std::string_view name) const;      // held; names like "Escape", "Space", "W"
  bool getKeyDown(std::string_view name) const;  // went down this frame
  bool getKeyUp(std::string_view name) const;    // went up this frame
  void setKey(std::string_view name, bool down);

  // The pointer (mouse or one touch), in screen pixels with the origin top left.
  void setPointer(Vec2 position, bool down);
  void addScroll(float amount);  // wheel steps, summed until the next frame
  Vec2 pointerPosition() const { return pointerPosition_; }
  Vec2 pointerDelta() const { return pointerDelta_; }  // movement since the last frame
  bool pointerHeld() const { return pointer_.held; }
  bool pointerWentDown() const { return pointer_.down; }
  bool pointerWentUp() const { return pointer_.up; }
  float scrollDelta() const { return scroll_; }

  void setTouchControls(TouchControls controls) { touchControls_ = std::move(controls); }
  const TouchControls& touchControls() const { return touchControls_; }
  void setTouchScreen(bool present) { touchScreen_ = present; }
  bool touchScreen() const { return touchScreen_; }

  void setLookSettings(LookSettings settings) { lookSettings_ = settings; }
  const LookSettings& lookSettings() const { return lookSettings_; }

  // Pointer capture while the player aims. The game asks for it every frame it wants it (a
  // request lasts until the next frame begins); the desktop backend reads the request when its
  // next frame starts, captures the mouse (hidden cursor, motion turns the view, the left button
  // fires) when it can, and says so with setPointerCaptured. While captured the pointer is not
  // moved or pressed, so clicks never reach the UI; while free the mouse is the pointer only and
  // neither turns the view nor fires. After the window loses focus the pointer stays free until
  // the player clicks in it again. Headless runs have no backend: never captured.
  void requestPointerCapture() { captureRequested_ = true; }
  bool pointerCaptureRequested() const { return captureRequested_; }
  void setPointerCaptured(bool captured) { pointerCaptured_ = captured; }
  bool pointerCaptured() const { return pointerCaptured_; }

 private:
  // One on/off source: fed between frames, latched once per frame.
  struct Switch {
    bool fed = false;
    bool fedPressed = false;
    bool fedReleased = false;
    bool held = false;
    bool down = false;
    bool up = false;
    void feed(bool on);
    // `touched`: held by a touch control now; `touchTapped`: a touch went down and up since.
    void latch(bool touched = false, bool touchTapped = false);
  };
  using Switches = std::map<std::string, Switch, std::less<>>;

  static const Switch* lookUp(const Switches& switches, std::string_view name);
  void latchPointer();
  void latchSticks();
  void latchButtons();

  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, float, std::less<>> stickAxes_;  // override axes_ while a stick is held
  Switches buttons_;
  Switches keys_;

  Switch pointer_;
  Vec2 fedPointerPosition_{0.0f};
  Vec2 pointerPosition_{0.0f};
  Vec2 pointerDelta_{0.0f};
  float fedScroll_ = 0.0f;
  float scroll_ = 0.0f;

  TouchControls touchControls_;
  int heldStick_ = -1;  // index into touchControls_.sticks
  bool touchScreen_ = false;
  LookSettings lookSettings_;
  bool captureRequested_ = false;
  bool pointerCaptured_ = false;
};

}  // namespace engine

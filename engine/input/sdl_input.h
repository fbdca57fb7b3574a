// SdlInput: the desktop backend of Input. It turns SDL keyboard, mouse, touch and game
// controller events into the virtual axes, buttons, keys and pointer the game reads. The
// Frontend owns one and runs it every frame: beginFrame() once (it resets the frame's mouse
// motion and wheel and applies the pointer capture the game asked for), then handle() for every
// event it pumps. Nothing else needs to call either:
//
//   engine::SdlInput sdlInput(engine.service<engine::Input>());
//   sdlInput.setWindowSize(width, height, drawableWidth, drawableHeight);
//   sdlInput.openGamepads();
//   // every frame, before engine.step():
//   sdlInput.beginFrame();
//   window->pumpEvents([&](const SDL_Event& e) { sdlInput.handle(e); });
//
// Pointer capture: while the game requests it (Input::requestPointerCapture, read when the
// frame begins, so the previous frame's update decides) the mouse is in relative mode: hidden,
// its motion feeds "Mouse X"/"Mouse Y" (x the look settings, read at every motion so a change
// applies at once; up is +) and the left button presses "Fire"; the pointer is not moved or
// pressed. While free, the mouse moves and presses the pointer (UI widgets, the immediate-mode
// GUI) and neither turns the view nor fires. A left press goes to one of the two and its release
// follows it; when capture ends while the left button fires, "Fire" is let go at once and that
// press's release is dropped. Motion on the frame capture switches on or off is dropped (entering
// relative mode can report a jump). Losing focus releases the capture and everything held; when
// focus is back the pointer stays free, even while requested, until the player clicks in the
// window, and that click is eaten (no fire, no UI click).
//
// Keyboard: WASD and arrows -> "Horizontal"/"Vertical"; the arrows also set keys "Up", "Down",
// "Left", "Right"; Space -> "Jump", P and Escape -> "Pause", T -> "Vision"; keys by name: letters
// ("R"), digits ("1"), "Space", "Escape", "Left Shift", "Return" (Enter and keypad Enter),
// "Tab". Keys go by position (scancodes), so WASD sits under the same fingers on every layout.
// Mouse: right button -> "Zoom" (captured or not), wheel -> "Mouse ScrollWheel" and scroll steps.
//
// Gamepads (SDL game controllers, hot-plugged; any number, their inputs add up) feed the same
// names: left stick -> "Horizontal"/"Vertical", added to the keys and clamped to -1..1; right
// stick -> "Mouse X"/"Mouse Y" at LookSettings::gamepadLookSpeed x deflection every frame it is
// held (a rate, where mouse motion is a per-frame delta), invertY honoured; both sticks after a
// radial dead zone; right trigger -> "Fire", left trigger -> "Zoom"; bumpers -> one wheel notch
// (-1 left, +1 right) per press; A -> keys "Return" and "Left Shift", B -> key "Escape" and
// button "Pause" (as the keyboard's Escape), X -> "R", Y -> "Q", Start -> key "P" and button
// "Pause", d-pad -> "Up", "Down", "Left", "Right".
// Gamepads work whether the pointer is captured or not; a removed one lets go of all it held.
// A name held by several controls (Enter and the pad's A) is held while any of them is.
//
// Touch: the first finger drives the pointer, so touch sticks and buttons work; the mouse
// events SDL makes up from touches are ignored. A touch device found when the backend starts,
// or any finger event, tells Input there is a touch screen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlInput {
 public:
  // Turns the capture on or off; true when it now holds (off always succeeds). Left empty, it is
  // SDL's relative mouse mode.
  using CaptureSwitch = std::function<bool(bool on)>;

  explicit SdlInput(Input& input, CaptureSwitch capture = {});
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Starts a frame's input: resets the mouse look and wheel of the last frame, applies the
  // capture request and writes the held right stick's look. Call once, before pumping events.
  void beginFrame();
  void handle(const SDL_Event& event);

  // Starts SDL's game controller subsystem; pads plugged in now or later are opened as their
  // "added" events come. False, with SDL's reason in `error`, when there is none.
  bool openGamepads(std::string* error = nullptr);

  // Shorthands that change the Input service's look settings.
  void setMouseSensitivity(float axisPerPixel);
  void setInvertY(bool invert);
  // The window's size in SDL's window units and in drawable pixels (they differ on high-DPI
  // screens): the pointer is reported in drawable pixels, like the Screen service. Call it when
  // the window opens and when its drawable size changes; size-change events keep the ratio.
  void setWindowSize(int width, int height, int drawableWidth, int drawableHeight);
  // Lets go of everything held, so nothing stays pressed while the window has no focus.
  void releaseAll();

 private:
  // Where the left button's press went; its release goes there too.
  enum class LeftOwner { None, Pointer, Fire, Eaten };
  struct Pad {
    _SDL_GameController* controller = nullptr;
    std::array<float, 6> axes{};  // SDL's axis order, -1..1 (triggers 0..1); y points down
    std::set<int> buttons;        // SDL button numbers held
  };
  // Sources of holds: scancodes below kMouseSource, mouse buttons, then 100 per pad.
  using Holders = std::map<std::string, std::set<int>, std::less<>>;

  void hold(bool key, std::string_view name, int source, bool down);
  void applyCapture();
  void setCapture(bool on);
  void keyChanged(int scancode, bool down);
  void updateMovement();
  void writeLook();
  void mouseMoved(const SDL_Event& event);
  void mouseButton(int button, bool down, Vec2 position);
  void leftButton(bool down, Vec2 position);
  void scroll(float steps);
  void wheel(const SDL_Event& event);
  void finger(const SDL_Event& event);
  void windowEvent(const SDL_Event& event);
  void padAdded(int deviceIndex);
  void padRemoved(int instance);
  void padAxis(int instance, int axis, float value);
  void padButton(int instance, int button, bool down);
  void releasePad(int instance, Pad& pad);
  Vec2 padStick(int xAxis, int yAxis) const;
  bool keyHeld(int scancode) const { return heldKeys_.contains(scancode); }
  Vec2 toPixels(Vec2 windowPosition) const { return windowPosition * pixelsPerUnit_; }

  Input& input_;
  CaptureSwitch capture_;
  Vec2 windowSize_{1280.0f, 720.0f};  // window units
  Vec2 pixelsPerUnit_{1.0f};

  std::set<int> heldKeys_;  // SDL scancodes
  Holders keyHolders_;
  Holders buttonHolders_;
  LeftOwner left_ = LeftOwner::None;
  bool rightHeld_ = false;
  Vec2 mousePosition_{0.0f};  // drawable pixels
  Vec2 look_{0.0f};           // pixels moved this frame
  float scroll_ = 0.0f;
  bool lookFed_ = false;  // axes are only written back to 0 when this backend set them
  bool scrollFed_ = false;
  bool fingerDown_ = false;
  std::int64_t finger_ = 0;  // the SDL finger id driving the pointer

  bool captured_ = false;
  bool captureSwitched_ = false;  // this frame: its motion is dropped
  bool waitForClick_ = false;     // focus came back: a click takes the pointer again
  bool gamepads_ = false;         // the controller subsystem is ours to quit
  std::map<int, Pad> pads_;       // by joystick instance id
};

}  // namespace engine

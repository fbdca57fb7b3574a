// SdlInput: the desktop backend of Input. It turns SDL keyboard, mouse and touch events into
// the virtual axes, buttons, keys and pointer the game reads. The window owns one and, each
// frame, calls beginFrame() once and then handle() for every event it pumps:
//
//   engine::SdlInput sdlInput(engine.service<engine::Input>());
//   sdlInput.setWindowSize(width, height, drawableWidth, drawableHeight);
//   // every frame, before engine.step():
//   sdlInput.beginFrame();
//   window->pumpEvents([&](const SDL_Event& e) { sdlInput.handle(e); });
//
// Controls: mouse motion -> "Mouse X"/"Mouse Y" (relative motion x the Input service's look
// settings, read at every motion so a change applies at once; up is +),
// WASD and arrows -> "Horizontal"/"Vertical", left button -> "Fire" and the pointer, right
// button -> "Zoom", wheel -> "Mouse ScrollWheel" and scroll steps, Space -> "Jump", P and
// Escape -> "Pause", T -> "Vision"; keys by name: letters ("R"), digits ("1"), "Space", "Escape",
// "Left Shift", "Return". Keys go by position (scancodes), so WASD sits under the same fingers
// on every keyboard layout. The first finger on a touch screen drives the pointer, so touch
// sticks and buttons work; the mouse events SDL makes up from touches are ignored. A touch
// device found when the backend starts, or any finger event, tells Input there is a touch
// screen.
#pragma once

#include <cstdint>
#include <set>

#include "engine/core/math.h"
#include "engine/input/input.h"

union SDL_Event;

namespace engine {

class SdlInput {
 public:
  explicit SdlInput(Input& input);

  // Mouse-look and wheel axes hold what moved since the last call, so call it once a frame
  // before pumping that frame's events.
  void beginFrame();
  void handle(const SDL_Event& event);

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
  void keyChanged(int scancode, bool down);
  void updateMovement();
  void mouseMoved(const SDL_Event& event);
  void mouseButton(int button, bool down, Vec2 position);
  void wheel(const SDL_Event& event);
  void finger(const SDL_Event& event);
  void windowEvent(const SDL_Event& event);
  bool keyHeld(int scancode) const { return heldKeys_.contains(scancode); }
  Vec2 toPixels(Vec2 windowPosition) const { return windowPosition * pixelsPerUnit_; }

  Input& input_;
  Vec2 windowSize_{1280.0f, 720.0f};  // window units
  Vec2 pixelsPerUnit_{1.0f};

  std::set<int> heldKeys_;  // SDL scancodes
  bool leftHeld_ = false;
  bool rightHeld_ = false;
  Vec2 mousePosition_{0.0f};  // drawable pixels
  Vec2 look_{0.0f};           // pixels moved this frame
  float scroll_ = 0.0f;
  bool lookFed_ = false;  // axes are only written back to 0 when this backend set them
  bool scrollFed_ = false;
  bool fingerDown_ = false;
  std::int64_t finger_ = 0;  // the SDL finger id driving the pointer
};

}  // namespace engine

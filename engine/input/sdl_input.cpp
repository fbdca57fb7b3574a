#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The names Input knows keys by, for the scancodes the game and menus use.
std::string keyName(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return std::string(1, static_cast<char>('A' + (scancode - SDL_SCANCODE_A)));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return std::string(1, static_cast<char>('1' + (scancode - SDL_SCANCODE_1)));
  switch (scancode) {
    case SDL_SCANCODE_0:
      return "0";
    case SDL_SCANCODE_SPACE:
      return "Space";
    case SDL_SCANCODE_ESCAPE:
      return std::string(kBackKey);
    case SDL_SCANCODE_LSHIFT:
      return "Left Shift";
    case SDL_SCANCODE_RETURN:
      return "Return";
    default:
      return {};
  }
}

bool isMovementKey(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
      return true;
    default:
      return false;
  }
}

}  // namespace

SdlInput::SdlInput(Input& input) : input_(input) {
  if (SDL_GetNumTouchDevices() > 0) input_.setTouchScreen(true);
}

void SdlInput::setMouseSensitivity(float axisPerPixel) {
  LookSettings look = input_.lookSettings();
  look.mouseSensitivity = axisPerPixel;
  input_.setLookSettings(look);
}

void SdlInput::setInvertY(bool invert) {
  LookSettings look = input_.lookSettings();
  look.invertY = invert;
  input_.setLookSettings(look);
}

void SdlInput::beginFrame() {
  if (lookFed_) {
    input_.setAxis("Mouse X", 0.0f);
    input_.setAxis("Mouse Y", 0.0f);
  }
  if (scrollFed_) input_.setAxis("Mouse ScrollWheel", 0.0f);
  look_ = Vec2(0.0f);
  scroll_ = 0.0f;
  lookFed_ = scrollFed_ = false;
}

void SdlInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat == 0) keyChanged(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) mouseMoved(event);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      mouseButton(
          event.button.button, event.type == SDL_MOUSEBUTTONDOWN,
          toPixels(Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID) wheel(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) finger(event);
      break;
    case SDL_WINDOWEVENT:
      windowEvent(event);
      break;
    default:
      break;
  }
}

void SdlInput::setWindowSize(int width, int height, int drawableWidth, int drawableHeight) {
  windowSize_ = Vec2(static_cast<float>(width), static_cast<float>(height));
  if (width > 0 && height > 0 && drawableWidth > 0 && drawableHeight > 0)
    pixelsPerUnit_ =
        Vec2(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)) / windowSize_;
}

void SdlInput::releaseAll() {
  const std::vector<int> held(heldKeys_.begin(), heldKeys_.end());
  for (int scancode : held) keyChanged(scancode, false);
  if (leftHeld_) mouseButton(SDL_BUTTON_LEFT, false, mousePosition_);
  if (rightHeld_) mouseButton(SDL_BUTTON_RIGHT, false, mousePosition_);
  if (fingerDown_) {
    fingerDown_ = false;
    input_.setPointer(mousePosition_, false);
  }
}

// --- Keyboard -------------------------------------------------------------------------------

void SdlInput::keyChanged(int scancode, bool down) {
  if (down) {
    heldKeys_.insert(scancode);
  } else {
    heldKeys_.erase(scancode);
  }
  if (const std::string name = keyName(scancode); !name.empty()) input_.setKey(name, down);
  if (isMovementKey(scancode)) updateMovement();
  if (scancode == SDL_SCANCODE_SPACE) input_.setButton("Jump", down);
  if (scancode == SDL_SCANCODE_T) input_.setButton("Vision", down);
  // Two keys share the pause button: it is held while either is.
  if (scancode == SDL_SCANCODE_P || scancode == SDL_SCANCODE_ESCAPE)
    input_.setButton("Pause", keyHeld(SDL_SCANCODE_P) || keyHeld(SDL_SCANCODE_ESCAPE));
}

void SdlInput::updateMovement() {
  auto either = [this](int a, int b) { return keyHeld(a) || keyHeld(b) ? 1.0f : 0.0f; };
  input_.setAxis("Horizontal", either(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) -
                                   either(SDL_SCANCODE_A, SDL_SCANCODE_LEFT));
  input_.setAxis("Vertical", either(SDL_SCANCODE_W, SDL_SCANCODE_UP) -
                                 either(SDL_SCANCODE_S, SDL_SCANCODE_DOWN));
}

// --- Mouse ----------------------------------------------------------------------------------

void SdlInput::mouseMoved(const SDL_Event& event) {
  look_ += Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
  lookFed_ = true;
  // Screen y points down; looking up is +.
  const LookSettings& settings = input_.lookSettings();
  const float upSign = settings.invertY ? 1.0f : -1.0f;
  input_.setAxis("Mouse X", look_.x * settings.mouseSensitivity);
  input_.setAxis("Mouse Y", upSign * look_.y * settings.mouseSensitivity);
  mousePosition_ =
      toPixels(Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
  input_.setPointer(mousePosition_, leftHeld_);
}

void SdlInput::mouseButton(int button, bool down, Vec2 position) {
  mousePosition_ = position;
  if (button == SDL_BUTTON_LEFT) {
    leftHeld_ = down;
    input_.setButton("Fire", down);
    input_.setPointer(position, down);
  } else if (button == SDL_BUTTON_RIGHT) {
    rightHeld_ = down;
    input_.setButton("Zoom", down);
  }
}

void SdlInput::wheel(const SDL_Event& event) {
  float steps = event.wheel.preciseY;
  if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
  scroll_ += steps;
  scrollFed_ = true;
  input_.setAxis("Mouse ScrollWheel", scroll_);
  input_.addScroll(steps);
}

// --- Touch ----------------------------------------------------------------------------------

// One pointer: the first finger down owns it until it lifts; other fingers are not seen.
void SdlInput::finger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& touch = event.tfinger;
  const bool owner = fingerDown_ && touch.fingerId == finger_;
  const Vec2 position = toPixels(Vec2(touch.x, touch.y) * windowSize_);
  input_.setTouchScreen(true);
  if (event.type == SDL_FINGERDOWN && !fingerDown_) {
    fingerDown_ = true;
    finger_ = touch.fingerId;
    input_.setPointer(position, true);
  } else if (event.type == SDL_FINGERMOTION && owner) {
    input_.setPointer(position, true);
  } else if (event.type == SDL_FINGERUP && owner) {
    fingerDown_ = false;
    input_.setPointer(position, false);
  }
}

void SdlInput::windowEvent(const SDL_Event& event) {
  if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    // The event knows window units only; the pixel ratio stays until setWindowSize says more.
    windowSize_ =
        Vec2(static_cast<float>(event.window.data1), static_cast<float>(event.window.data2));
  } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    releaseAll();
  }
}

}  // namespace engine

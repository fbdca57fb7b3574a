/*
 * SDL events come in through handle, are sorted by device, and leave as calls on the shared Input.
 * Named keys and buttons go through hold, which remembers which physical controls keep each name
 * down. Movement and look are recomputed from stored key, mouse and stick state on each change, so
 * devices combine instead of overwriting each other. Whether the mouse is captured decides if a
 * left press fires or presses the pointer, and left_ carries that choice to the release.
 * beginFrame must run before the frame's events, because it clears the look and wheel totals they
 * add to.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

// Each physical control gets its own number, so hold can tell them apart. Button 3 on pad instance
// 1 is 2000 + 100 + 3 = 2103; the triggers use 90 and 91 to stay clear of the button numbers.
constexpr int kMouseSource = 1000;  // + SDL mouse button
constexpr int kPadSource = 2000;    // + 100 x pad instance + control
constexpr int kLeftTriggerSource = 90;
constexpr int kRightTriggerSource = 91;
constexpr float kStickDeadZone = 0.18f;  // of full deflection, measured radially
constexpr float kTriggerThreshold = 0.5f;

// The names Input knows keys by, for the scancodes the game and menus use.
std::string keyName(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return std::string(1, static_cast<char>('A' + (scancode - SDL_SCANCODE_A)));
  // SDL places 0 after 9 in its scancodes, so 0 cannot join this range and has its own case below.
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
    case SDL_SCANCODE_KP_ENTER:
      return "Return";
    case SDL_SCANCODE_TAB:
      return "Tab";
    case SDL_SCANCODE_UP:
      return "Up";
    case SDL_SCANCODE_DOWN:
      return "Down";
    case SDL_SCANCODE_LEFT:
      return "Left";
    case SDL_SCANCODE_RIGHT:
      return "Right";
    default:
      // An empty name tells keyChanged that there is no named key to hold.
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

// What a pad button holds: up to two keys and a button.
struct PadBinding {
  // A null field means the pad button does not drive that slot.
  const char* key = nullptr;
  const char* secondKey = nullptr;
  const char* button = nullptr;
};

PadBinding padBinding(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return {"Return", "Left Shift"};  // a menu's press; breath hold in a mission
    case SDL_CONTROLLER_BUTTON_B:       // the back key, as Escape on the keyboard: pauses a mission
      // data() serves as a C string here only because kBackKey views a whole literal, which ends
      // in a zero.
      return {kBackKey.data(), nullptr, "Pause"};
    case SDL_CONTROLLER_BUTTON_X:
      return {"R"};
    case SDL_CONTROLLER_BUTTON_Y:
      return {"Q"};
    case SDL_CONTROLLER_BUTTON_START:
      return {"P", nullptr, "Pause"};
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return {"Up"};
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return {"Down"};
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return {"Left"};
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return {"Right"};
    default:
      return {};
  }
}

// Radial, so a diagonal is not cut more than a straight push, and rescaled so the stick reads
// from 0 just past the dead zone up to 1 at full deflection.
Vec2 deadZoned(Vec2 raw) {
  const float length = glm::length(raw);
  // This also catches a length of 0, which the division below could not take.
  if (length <= kStickDeadZone) return Vec2(0.0f);
  // A push of 0.59 gives (0.59 - 0.18) / 0.82 = 0.5. Diagonals can be longer than 1, so the result
  // is capped before the direction is scaled by it.
  const float scaled = std::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
  return raw * (scaled / length);
}

bool relativeMouseMode(bool on) {
  // Turning off reports true even if SDL refuses; turning on reports true only when SDL accepted.
  return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0 || !on;
}

}  // namespace

SdlInput::SdlInput(Input& input, CaptureSwitch capture)
    : input_(input), capture_(capture ? std::move(capture) : CaptureSwitch(relativeMouseMode)) {
  // Only ever switched on here: a touch screen that SDL does not list yet is noticed at its first
  // finger event.
  if (SDL_GetNumTouchDevices() > 0) input_.setTouchScreen(true);
}

SdlInput::~SdlInput() {
  if (captured_) capture_(false);
  input_.setPointerCaptured(false);
  // Controllers are closed before their subsystem is shut down below.
  for (auto& [instance, pad] : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::openGamepads(std::string* error) {
  // A repeated call must not initialise again, since SDL counts initialisations and the destructor
  // quits just once.
  if (gamepads_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  gamepads_ = true;  // pads already plugged in come as "added" events at the next pump
  return true;
}

void SdlInput::setMouseSensitivity(float axisPerPixel) {
  // The settings are copied, changed and stored whole, so the other look settings survive.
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
  // Input holds an axis until it is changed, so last frame's wheel total has to be cleared by
  // hand. This must come before scrollFed_ is reset.
  if (scrollFed_) input_.setAxis("Mouse ScrollWheel", 0.0f);
  look_ = Vec2(0.0f);
  scroll_ = 0.0f;
  scrollFed_ = false;
  applyCapture();
  // A stick held still sends no events, so its turn is written again each frame. With no stick
  // held, this call returns the look axes to 0 after mouse motion.
  writeLook();
}

void SdlInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key repeats are dropped; only real presses and releases count.
      if (event.key.repeat == 0) keyChanged(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      // SDL can mirror touches as mouse events and the mouse as touches. Both mirrors are skipped,
      // or one gesture would feed the pointer twice.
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
    case SDL_CONTROLLERDEVICEADDED:
      padAdded(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      padRemoved(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's range is -32768 to 32767, so full negative deflection lands just below -1 and needs
      // the clamp.
      padAxis(event.caxis.which, event.caxis.axis,
              std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      padButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
}

void SdlInput::setWindowSize(int width, int height, int drawableWidth, int drawableHeight) {
  windowSize_ = Vec2(static_cast<float>(width), static_cast<float>(height));
  // A zero size, as a window may briefly report, keeps the previous ratio instead of dividing by
  // zero. A 1280x720 window with a 2560x1440 drawable gives a ratio of 2.
  if (width > 0 && height > 0 && drawableWidth > 0 && drawableHeight > 0)
    pixelsPerUnit_ =
        Vec2(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)) / windowSize_;
}

void SdlInput::releaseAll() {
  // keyChanged erases from heldKeys_, so the loop walks a copy.
  const std::vector<int> held(heldKeys_.begin(), heldKeys_.end());
  for (int scancode : held) keyChanged(scancode, false);
  // Going through leftButton sends the release wherever the press went, be it "Fire" or the
  // pointer.
  if (left_ != LeftOwner::None) leftButton(false, mousePosition_);
  if (rightHeld_) mouseButton(SDL_BUTTON_RIGHT, false, mousePosition_);
  if (fingerDown_) {
    // With no owner, the lifted finger's later events are ignored and the next finger down can
    // take the pointer.
    fingerDown_ = false;
    input_.setPointer(mousePosition_, false);
  }
  for (auto& [instance, pad] : pads_) releasePad(instance, pad);
}

// Several controls may hold one name; it is held while any of them is.
void SdlInput::hold(bool key, std::string_view name, int source, bool down) {
  // Keys and buttons have separate maps, so a key and a button of the same name do not hold each
  // other.
  Holders& holders = key ? keyHolders_ : buttonHolders_;
  auto it = holders.try_emplace(std::string(name)).first;
  if (down) {
    it->second.insert(source);
  } else {
    it->second.erase(source);
  }
  // With Enter and pad 0's A both down, "Return" has two sources; lifting Enter leaves 2000 in the
  // set and the key stays held. Because it is a set, a source that reports down twice still needs
  // only one release.
  const bool held = !it->second.empty();
  if (key) {
    input_.setKey(name, held);
  } else {
    input_.setButton(name, held);
  }
}

// --- Pointer capture ------------------------------------------------------------------------

void SdlInput::applyCapture() {
  captureSwitched_ = false;
  const bool wanted = input_.pointerCaptureRequested() && !waitForClick_;
  // If the switch refuses, captured_ stays false and the attempt is made again next frame for as
  // long as the game asks.
  if (wanted != captured_) setCapture(wanted);
  input_.setPointerCaptured(captured_);
}

void SdlInput::setCapture(bool on) {
  const bool was = captured_;
  // Turning off ends uncaptured whatever the callback returns; turning on counts only if the
  // callback confirms it.
  captured_ = capture_(on) && on;
  // A refused attempt changes nothing, so no motion is dropped for it.
  if (captured_ == was) return;
  captureSwitched_ = true;
  // The trigger finger must not keep firing into a menu; its release is dropped later.
  if (!captured_ && left_ == LeftOwner::Fire) {
    // Only the mouse's own hold is withdrawn; a pad trigger that is down keeps "Fire" held.
    hold(false, "Fire", kMouseSource + SDL_BUTTON_LEFT, false);
    left_ = LeftOwner::Eaten;
  }
}

// --- Keyboard -------------------------------------------------------------------------------

void SdlInput::keyChanged(int scancode, bool down) {
  // heldKeys_ is updated first because updateMovement reads it through keyHeld.
  if (down) {
    heldKeys_.insert(scancode);
  } else {
    heldKeys_.erase(scancode);
  }
  if (const std::string name = keyName(scancode); !name.empty()) hold(true, name, scancode, down);
  if (isMovementKey(scancode)) updateMovement();
  if (scancode == SDL_SCANCODE_SPACE) hold(false, "Jump", scancode, down);
  if (scancode == SDL_SCANCODE_T) hold(false, "Vision", scancode, down);
  // P and Escape are separate sources, so "Pause" lasts until both are up.
  if (scancode == SDL_SCANCODE_P || scancode == SDL_SCANCODE_ESCAPE)
    hold(false, "Pause", scancode, down);
}

// Keys and left sticks add up, clamped: a key held is full deflection whatever the stick does.
void SdlInput::updateMovement() {
  // Two keys for one direction count once: D with Right is 1, not 2. D with A cancels to 0 and
  // leaves the stick alone in charge.
  auto either = [this](int a, int b) { return keyHeld(a) || keyHeld(b) ? 1.0f : 0.0f; };
  const Vec2 stick = padStick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
  const float horizontal = either(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) -
                           either(SDL_SCANCODE_A, SDL_SCANCODE_LEFT) + stick.x;
  const float vertical = either(SDL_SCANCODE_W, SDL_SCANCODE_UP) -
                         either(SDL_SCANCODE_S, SDL_SCANCODE_DOWN) - stick.y;  // y points down
  input_.setAxis("Horizontal", std::clamp(horizontal, -1.0f, 1.0f));
  input_.setAxis("Vertical", std::clamp(vertical, -1.0f, 1.0f));
}

// --- Look -----------------------------------------------------------------------------------

void SdlInput::writeLook() {
  // Writes the frame's whole turn rather than adding to it, so it can run after every mouse or
  // stick event without counting the stick twice.
  const Vec2 stick = padStick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
  if (look_ == Vec2(0.0f) && stick == Vec2(0.0f)) {
    // The zero is written once, after this backend's own last turn. From then on, values that
    // something else sets on these axes are left alone.
    if (lookFed_) {
      input_.setAxis("Mouse X", 0.0f);
      input_.setAxis("Mouse Y", 0.0f);
    }
    lookFed_ = false;
    return;
  }
  const LookSettings& settings = input_.lookSettings();
  // With the default settings, 20 pixels of motion and a stick at 0.5 give 20 x 0.1 + 0.5 x 1 =
  // 2.5.
  const Vec2 turn = look_ * settings.mouseSensitivity + stick * settings.gamepadLookSpeed;
  // Moving the mouse up gives a negative y, which the -1 turns into a positive look up.
  const float upSign = settings.invertY ? 1.0f : -1.0f;  // screen and stick y point down
  input_.setAxis("Mouse X", turn.x);
  input_.setAxis("Mouse Y", upSign * turn.y);
  lookFed_ = true;
}

// --- Mouse ----------------------------------------------------------------------------------

void SdlInput::mouseMoved(const SDL_Event& event) {
  if (captured_) {
    if (captureSwitched_) return;  // entering relative mode may report a jump
    // Several motion events can arrive in one frame, so they are summed, and beginFrame starts the
    // sum again.
    look_ += Vec2(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
    writeLook();
    return;
  }
  // A free cursor over a menu must not turn the camera behind it.
  mousePosition_ =
      toPixels(Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
  // The press state is passed along with the position, so a drag keeps the pointer down while it
  // moves.
  input_.setPointer(mousePosition_, left_ == LeftOwner::Pointer);
}

void SdlInput::mouseButton(int button, bool down, Vec2 position) {
  // The left button goes first because leftButton decides for itself whether the position may
  // change.
  if (button == SDL_BUTTON_LEFT) {
    leftButton(down, position);
    return;
  }
  // During capture the stored position stays where the cursor was left.
  if (!captured_) mousePosition_ = position;
  if (button == SDL_BUTTON_RIGHT) {
    rightHeld_ = down;
    hold(false, "Zoom", kMouseSource + button, down);
  }
}

void SdlInput::leftButton(bool down, Vec2 position) {
  const int source = kMouseSource + SDL_BUTTON_LEFT;
  if (down) {
    // A press whose release has not arrived keeps its owner; a second one is ignored.
    if (left_ != LeftOwner::None) return;
    if (captured_) {
      left_ = LeftOwner::Fire;
      hold(false, "Fire", source, true);
    } else if (waitForClick_ && input_.pointerCaptureRequested()) {
      left_ = LeftOwner::Eaten;  // the click that takes the pointer back does nothing else
    } else {
      left_ = LeftOwner::Pointer;
      mousePosition_ = position;
      input_.setPointer(mousePosition_, true);
    }
    // Only the wait ends here. Capture itself comes on at the next beginFrame, if the game is
    // still asking for it.
    waitForClick_ = false;
    return;
  }
  // The release follows the owner chosen at the press, not the present capture state, which may
  // have changed in between.
  switch (left_) {
    case LeftOwner::Fire:
      hold(false, "Fire", source, false);
      break;
    case LeftOwner::Pointer:
      // Released after capture came on: the click completes where the cursor was left.
      if (!captured_) mousePosition_ = position;
      input_.setPointer(mousePosition_, false);
      break;
    case LeftOwner::None:
    case LeftOwner::Eaten:
      break;
  }
  left_ = LeftOwner::None;
}

void SdlInput::scroll(float steps) {
  // The axis carries the frame's running total while addScroll takes single steps: two notches of
  // 1 set the axis to 1 and then 2, but add 1 each time.
  scroll_ += steps;
  scrollFed_ = true;
  input_.setAxis("Mouse ScrollWheel", scroll_);
  input_.addScroll(steps);
}

void SdlInput::wheel(const SDL_Event& event) {
  float steps = event.wheel.preciseY;
  // SDL flags wheels whose direction is reversed by the system; negating gives them the same sign
  // as the others.
  if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
  scroll(steps);
}

// --- Touch ----------------------------------------------------------------------------------

// One pointer: the first finger down owns it until it lifts; other fingers are not seen.
void SdlInput::finger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& touch = event.tfinger;
  const bool owner = fingerDown_ && touch.fingerId == finger_;
  // SDL reports touches as fractions of the window. The middle of a 1280x720 window is (640, 360)
  // in window units, and (1280, 720) in pixels at a ratio of 2.
  const Vec2 position = toPixels(Vec2(touch.x, touch.y) * windowSize_);
  input_.setTouchScreen(true);
  if (event.type == SDL_FINGERDOWN && !fingerDown_) {
    fingerDown_ = true;
    finger_ = touch.fingerId;
    input_.setPointer(position, true);
  } else if (event.type == SDL_FINGERMOTION && owner) {
    // Finger motion exists only while touching, so the pointer stays down.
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
    // releaseAll has already let go of the left button, so setCapture finds no fire to cut short.
    if (captured_) setCapture(false);
    // Input is told at once instead of at the next beginFrame.
    input_.setPointerCaptured(captured_);
    // Set even if nothing was captured, so a request made after focus returns waits for a click
    // too.
    waitForClick_ = true;
  }
}

// --- Gamepads -------------------------------------------------------------------------------

void SdlInput::padAdded(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  // The "added" event carries a device index, while the later events carry the instance id, so the
  // pad is stored under the latter.
  const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (!pads_.try_emplace(instance, Pad{.controller = controller, .axes = {}, .buttons = {}})
           .second) {
    SDL_GameControllerClose(controller);  // reported twice: keep one handle open
  }
}

void SdlInput::padRemoved(int instance) {
  auto it = pads_.find(instance);
  if (it == pads_.end()) return;
  // The release must come before the erase, because padButton and padAxis look the pad up in
  // pads_.
  releasePad(instance, it->second);
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
}

void SdlInput::releasePad(int instance, Pad& pad) {
  // A copy again, as padButton erases from the set. Zeroing the axes afterwards lets go of the
  // triggers and takes this pad's sticks out of the movement and look.
  const std::vector<int> held(pad.buttons.begin(), pad.buttons.end());
  for (int button : held) padButton(instance, button, false);
  for (int axis = 0; axis < static_cast<int>(pad.axes.size()); ++axis)
    padAxis(instance, axis, 0.0f);
}

void SdlInput::padAxis(int instance, int axis, float value) {
  auto it = pads_.find(instance);
  // Events for a pad that is not open, or for an axis beyond the stored six, are dropped.
  if (it == pads_.end() || axis < 0 || axis >= static_cast<int>(it->second.axes.size())) return;
  it->second.axes[static_cast<std::size_t>(axis)] = value;
  const int source = kPadSource + 100 * instance;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY:
      // The new value is already stored, and the sum over all pads and keys is taken afresh.
      updateMovement();
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
    case SDL_CONTROLLER_AXIS_RIGHTY:
      writeLook();
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      // A trigger acts as a button: it holds above half travel and lets go at exactly 0.5 or
      // below.
      hold(false, "Zoom", source + kLeftTriggerSource, value > kTriggerThreshold);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      hold(false, "Fire", source + kRightTriggerSource, value > kTriggerThreshold);
      break;
    default:
      break;
  }
}

void SdlInput::padButton(int instance, int button, bool down) {
  auto it = pads_.find(instance);
  if (it == pads_.end()) return;
  std::set<int>& held = it->second.buttons;
  // Only real changes pass, so one bumper press scrolls one step even if it is reported twice.
  if (down == held.contains(button)) return;
  if (down) {
    held.insert(button);
  } else {
    held.erase(button);
  }
  if (down && button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) scroll(-1.0f);
  if (down && button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) scroll(1.0f);
  // The binding depends on the button alone, so a release reaches the same names that the press
  // held.
  const PadBinding binding = padBinding(button);
  const int source = kPadSource + 100 * instance + button;
  if (binding.key) hold(true, binding.key, source, down);
  if (binding.secondKey) hold(true, binding.secondKey, source, down);
  if (binding.button) hold(false, binding.button, source, down);
}

// All pads' sticks added up, each past its dead zone; y points down as SDL reports it.
Vec2 SdlInput::padStick(int xAxis, int yAxis) const {
  Vec2 sum(0.0f);
  for (const auto& [instance, pad] : pads_) {
    sum += deadZoned(
        Vec2(pad.axes[static_cast<std::size_t>(xAxis)], pad.axes[static_cast<std::size_t>(yAxis)]));
  }
  // Two pads each pushed to 0.8 after the dead zone would sum to 1.6; each component is limited to
  // full deflection.
  return glm::clamp(sum, Vec2(-1.0f), Vec2(1.0f));
}

}  // namespace engine

/*
 * Values fed between frames collect in the fed fields, and beginFrame turns them into the state
 * the getters read for the whole frame. The pointer, buttons and keys share one Switch type, which
 * separates a steady state from its press and release edges. Touch controls are worked out from
 * the latched pointer: a stick claims it first, and touch buttons see it only when no stick has
 * it. Axes skip the latch, apart from the values a held touch stick lays over them.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::Switch::feed(bool on) {
  // Feeding the same state again leaves no edge, so a backend may repeat itself freely.
  if (on == fed) return;
  fed = on;
  (on ? fedPressed : fedReleased) = true;
}

void Input::Switch::latch(bool touched, bool touchTapped) {
  const bool wasHeld = held;
  held = fed || touched;
  // A press and its release both between two frames must still be seen once.
  const bool tapped = (fedPressed && fedReleased) || touchTapped;
  // A tap from rest gives down and up both true with held false. A release and new press while
  // held gives all three true.
  down = (!wasHeld && held) || tapped;
  up = (wasHeld && !held) || tapped;
  fedPressed = fedReleased = false;
}

const Input::Switch* Input::lookUp(const Switches& switches, std::string_view name) {
  auto it = switches.find(name);
  return it == switches.end() ? nullptr : &it->second;
}

void Input::beginFrame() {
  captureRequested_ = false;  // asked for again by every frame that wants it
  // The order matters: sticks read the latched pointer, and buttons read the stick chosen from it.
  latchPointer();
  latchSticks();
  latchButtons();
  for (auto& [name, key] : keys_) key.latch();
}

void Input::latchPointer() {
  pointer_.latch();
  pointerDelta_ = fedPointerPosition_ - pointerPosition_;
  pointerPosition_ = fedPointerPosition_;
  scroll_ = fedScroll_;
  fedScroll_ = 0.0f;
}

void Input::latchSticks() {
  const auto& sticks = touchControls_.sticks;
  if (!pointer_.held) {
    heldStick_ = -1;
  } else if (pointer_.down) {
    // A stick is picked only on the frame the pointer goes down, so sliding into one later does
    // not grab it.
    auto it = std::find_if(sticks.begin(), sticks.end(), [this](const TouchStick& s) {
      return s.rect.contains(pointerPosition_);
    });
    heldStick_ = it == sticks.end() ? -1 : static_cast<int>(it - sticks.begin());
  }
  stickAxes_.clear();
  // The upper bound matters because setTouchControls can install a shorter list while a stick is
  // held.
  if (heldStick_ < 0 || heldStick_ >= static_cast<int>(sticks.size())) return;
  const TouchStick& stick = sticks[static_cast<std::size_t>(heldStick_)];
  // The floor keeps an empty rect from dividing by zero. With a width of 200, half is 100, so a
  // pointer 50 right of centre reads 0.5 and one 300 away reads 1.
  const Vec2 half = glm::max(Vec2(stick.rect.width, stick.rect.height) * 0.5f, Vec2(1e-3f));
  const Vec2 offset =
      glm::clamp((pointerPosition_ - stick.rect.centre()) / half, Vec2(-1.0f), Vec2(1.0f));
  if (!stick.horizontalAxis.empty()) stickAxes_[stick.horizontalAxis] = offset.x;
  if (!stick.verticalAxis.empty())
    stickAxes_[stick.verticalAxis] = -offset.y;  // screen y points down
}

void Input::latchButtons() {
  // Gives buttons named only by a touch control a Switch to latch; existing ones keep their state.
  for (const auto& touch : touchControls_.buttons) buttons_.try_emplace(touch.button);
  const bool touchFree = heldStick_ < 0;  // a stick keeps its pointer to itself
  for (auto& [name, button] : buttons_) {
    bool touched = false;
    bool tapped = false;
    for (const auto& touch : touchControls_.buttons) {
      if (!touchFree || touch.button != name || !touch.rect.contains(pointerPosition_)) continue;
      touched = touched || pointer_.held;
      tapped = tapped || (pointer_.down && !pointer_.held);
    }
    button.latch(touched, tapped);
  }
}

float Input::getAxis(std::string_view name) const {
  if (auto it = stickAxes_.find(name); it != stickAxes_.end()) return it->second;
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::setAxis(std::string_view name, float value) {
  axes_.insert_or_assign(std::string(name), value);
}

bool Input::getButton(std::string_view name) const {
  const Switch* s = lookUp(buttons_, name);
  return s && s->held;
}

bool Input::getButtonDown(std::string_view name) const {
  const Switch* s = lookUp(buttons_, name);
  return s && s->down;
}

bool Input::getButtonUp(std::string_view name) const {
  const Switch* s = lookUp(buttons_, name);
  return s && s->up;
}

void Input::setButton(std::string_view name, bool down) {
  buttons_.try_emplace(std::string(name)).first->second.feed(down);
}

bool Input::getKey(std::string_view name) const {
  const Switch* s = lookUp(keys_, name);
  return s && s->held;
}

bool Input::getKeyDown(std::string_view name) const {
  const Switch* s = lookUp(keys_, name);
  return s && s->down;
}

bool Input::getKeyUp(std::string_view name) const {
  const Switch* s = lookUp(keys_, name);
  return s && s->up;
}

void Input::setKey(std::string_view name, bool down) {
  keys_.try_emplace(std::string(name)).first->second.feed(down);
}

void Input::setPointer(Vec2 position, bool down) {
  fedPointerPosition_ = position;
  pointer_.feed(down);
}

void Input::addScroll(float amount) { fedScroll_ += amount; }

}  // namespace engine

/*
 * Plays named states through a ClipPlayback and stores floats, bools and triggers by name. The
 * setters only store: none of them starts a state, which is left to play and crossFade.
 */
#include "engine/anim/state_animator.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"

namespace engine {

void StateAnimator::everyFrame() {
  playback_.advance(engine().time().deltaTime, engine().time().frameCount);
}

void StateAnimator::addState(std::string name, double length, WrapMode wrap, float speed) {
  states_[std::move(name)] = ClipSettings{length, wrap, std::max(0.0f, speed)};
}

bool StateAnimator::hasState(std::string_view name) const { return states_.contains(name); }

void StateAnimator::play(std::string_view state) {
  // An unknown state throws in require before the playback is touched, so the current state
  // carries on.
  playback_.play(state, require(state), engine().time().frameCount);
}

void StateAnimator::crossFade(std::string_view state, double duration) {
  playback_.crossFade(state, require(state), duration, engine().time().frameCount);
}

double StateAnimator::currentStateLength() const {
  const ClipSettings* clip = playback_.currentClip();
  if (!clip) return 0.0;
  // At speed 0 the state never ends. Otherwise a length of 2 at speed 0.5 takes 4 seconds of game
  // time.
  if (clip->speed <= 0.0f) return std::numeric_limits<double>::infinity();
  return clip->length / clip->speed;
}

void StateAnimator::setFloat(std::string_view name, float value) {
  floats_.insert_or_assign(std::string(name), value);
}

// A name not yet set reads as 0, and as false in getBool, without adding an entry; only states
// must exist beforehand.
float StateAnimator::getFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void StateAnimator::setBool(std::string_view name, bool value) {
  bools_.insert_or_assign(std::string(name), value);
}

bool StateAnimator::getBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

// Setting a trigger twice is the same as once. Reading it does not use it up; it stays set until
// resetTrigger.
void StateAnimator::setTrigger(std::string_view name) { triggers_.emplace(name); }

void StateAnimator::resetTrigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool StateAnimator::getTrigger(std::string_view name) const { return triggers_.contains(name); }

const ClipSettings& StateAnimator::require(std::string_view name) const {
  auto it = states_.find(name);
  // missing throws, so the end iterator is not dereferenced below.
  if (it == states_.end())
    missing("animator state", std::string(name) + " on " + gameObject().name());
  return it->second;
}

}  // namespace engine

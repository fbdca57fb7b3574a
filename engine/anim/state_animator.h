// StateAnimator: the state machine animator. A behaviour holding named states, each playing
// one clip with a length, a speed and a wrap mode, on a single layer (layer 0). play() jumps to
// a state at once; there are no authored transitions, so the parameters are a plain store that
// game code and kits read and write.
//
//   auto& animator = lion.addComponent<engine::StateAnimator>();
//   animator.addState("Run", 0.8, engine::WrapMode::Loop);
//   animator.addState("Attack", 1.5, engine::WrapMode::Once, 0.5f);
//   animator.play("Attack");
//   animator.invoke("LevelFailed", 2 * animator.currentStateLength());  // 2 x 3 s
//
// Time works as for ClipPlayer: game time x the state's speed, frozen at the time scale 0 and
// while disabled, counted from the frame after play(). A once state holds its last pose.
// Naming an unknown state throws EngineError ("missing animator state: <name> on <object>").
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/anim/playback.h"
#include "engine/core/object.h"

namespace engine {

class StateAnimator : public Behaviour {
 public:
  void everyFrame() override;

  // Adds a state, or replaces the settings of the state of that name. Speeds below 0 count as 0.
  void addState(std::string name, double length, WrapMode wrap, float speed = 1.0f);
  bool hasState(std::string_view name) const;

  void play(std::string_view state);  // from the start, also when it is the current state
  void crossFade(std::string_view state, double duration);  // as ClipPlayer::crossFade

  const std::string& currentStateName() const { return playback_.currentName(); }  // "" before
  // Game seconds the current state takes to play through once: its clip's length / its speed
  // (infinite at speed 0; 0 before any state played). Reflects play() at once.
  double currentStateLength() const;
  double normalizedTime() const { return playback_.normalizedTime(); }
  bool isPlaying() const { return playback_.playing(); }  // false once a once state has ended
  AnimationPose pose() const { return playback_.pose(); }

  // Parameters; a name never set reads 0 / false. A trigger stays set until reset.
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool getTrigger(std::string_view name) const;

 private:
  const ClipSettings& require(std::string_view name) const;

  std::map<std::string, ClipSettings, std::less<>> states_;
  ClipPlayback playback_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> bools_;
  std::set<std::string, std::less<>> triggers_;
};

}  // namespace engine

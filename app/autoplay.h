// The autoplay bot (--autoplay): plays the story from the main menu the way a player would,
// through the same buttons and input, and prints a line for every mission it clears or fails.
#pragma once

#include <iosfwd>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace app {

class AutoPlayer : public engine::Module {
 public:
  AutoPlayer(engine::Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}
  void afterUpdate() override;

  int missionsCleared() const { return cleared_; }

 private:
  bool press(const char* handler);
  bool pressMission();
  void hunt();
  void holdFire(bool held);
  void report(const char* outcome);
  engine::Vec3 leadFor(engine::GameObject& target, engine::Vec3 from);

  engine::Engine& engine_;
  std::ostream& out_;
  std::string scene_;
  long framesInScene_ = 0;
  int cleared_ = 0;
  bool reported_ = false;
  long outcomeFrames_ = 0;
  bool firing_ = false;
  int aimedFrames_ = 0;
  engine::Ref<engine::GameObject> tracked_;  // the target whose movement the lead is taken from
  engine::Vec3 trackedAt_{0.0f};
  double trackedTime_ = 0.0;
};

}  // namespace app

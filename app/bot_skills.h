// What both autoplay bots do the same way: press a retained UI button, wave a showing ad away,
// and hunt — aim at a target with the lead its movement needs, hold Fire once the aim has
// settled, walk towards a target out of sight, as a player would.
//
//   Marksman marksman(engine);
//   marksman.hunt(targets);  // each frame in a mission: the living targets still wanted
//   marksman.standDown();    // outside one: Fire released, the aim forgotten
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace app {

// False when the scene has no active button bound to `handler` or it cannot be pressed.
bool pressButton(engine::Engine& engine, const char* handler);
// Skips the top showing ad; false when none shows.
bool skipShowingAd(engine::Engine& engine);

// Which scene a bot is in and for how many frames: tick() once a frame; true when the scene
// changed since the last tick (then the count starts again from 1).
struct SceneClock {
  std::string scene;
  long frames = 0;
  bool tick(const engine::Engine& engine) {
    const bool changed = engine.activeSceneName() != scene;
    if (changed) {
      scene = engine.activeSceneName();
      frames = 0;
    }
    ++frames;
    return changed;
  }
};

class Marksman {
 public:
  explicit Marksman(engine::Engine& engine) : engine_(engine) {}

  // One frame of the hunt: aims at the nearest of `targets` in clear sight and holds Fire once
  // the aim has settled; with none in sight walks towards the nearest; with none stands still.
  // Nothing happens without a player with a first-person controller.
  void hunt(std::vector<engine::GameObject*> targets);
  void standDown();

 private:
  void holdFire(bool held);
  engine::Vec3 leadFor(engine::GameObject& target, engine::Vec3 from);
  float muzzleSpeed() const;

  engine::Engine& engine_;
  bool firing_ = false;
  int aimedFrames_ = 0;
  engine::Ref<engine::GameObject> tracked_;  // the target whose movement the lead is taken from
  engine::Vec3 trackedAt_{0.0f};
  double trackedTime_ = 0.0;
};

}  // namespace app

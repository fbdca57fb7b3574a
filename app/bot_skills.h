// What both autoplay bots do the same way: press a retained UI button, wave a showing ad away,
// and hunt — aim at a target with the lead its movement needs, the drop and the wind drift of
// the bullet's flight taken off, hold Fire once the aim has settled, reload between targets,
// turn and walk towards a target out of sight, as a player would.
//
//   Marksman marksman(engine);
//   marksman.hunt(targets, urgent);  // each frame in a mission: the living targets still
//                                    // wanted; `urgent` ones (a charging predator) go first
//   marksman.standDown();            // outside one: Fire released, the aim forgotten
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

// What a shot has to allow for. The bullet starts at `muzzleSpeed` along the aim, falls under
// `gravity` and drifts by windFactor x the wind's part across its path for its whole flight.
struct ShotConditions {
  float muzzleSpeed = 800.0f;
  engine::Vec3 gravity{0.0f, -9.81f, 0.0f};
  engine::Vec3 wind{0.0f};
  float windFactor = 0.0f;
};

// Where to aim from `eye` so a bullet meets a target now at `target` moving at `velocity`: the
// target ahead by its movement over the flight, raised by the drop and moved upwind by the
// drift over that flight. The flight time is solved again from the aim point found, which
// settles within a few rounds for any target slower than the bullet.
engine::Vec3 aimPointFor(engine::Vec3 eye, engine::Vec3 target, engine::Vec3 velocity,
                         const ShotConditions& shot);

class Marksman {
 public:
  explicit Marksman(engine::Engine& engine) : engine_(engine) {}

  // One frame of the hunt: aims at the nearest of `urgent` in clear sight, else the nearest of
  // `targets`, and holds Fire once the aim has settled; with none in sight reloads a part-empty
  // magazine, turns towards the nearest and walks to it (sidestepping when it gets stuck); with
  // none at all stands still. Nothing happens without a player with a first-person controller.
  void hunt(std::vector<engine::GameObject*> targets, std::vector<engine::GameObject*> urgent = {});
  void standDown();

 private:
  void holdFire(bool held);
  void pressReload(bool wanted);
  bool shoot(const std::vector<engine::GameObject*>& targets, engine::Vec3 eye);
  void approach(engine::GameObject& target, engine::Vec3 feet);
  engine::Vec3 velocityOf(engine::GameObject& target, engine::Vec3 centre);
  ShotConditions conditions() const;

  engine::Engine& engine_;
  bool firing_ = false;
  bool reloadHeld_ = false;
  int aimedFrames_ = 0;
  engine::Ref<engine::GameObject> tracked_;  // the target whose movement the lead is taken from
  engine::Vec3 trackedAt_{0.0f};
  engine::Vec3 trackedVelocity_{0.0f};  // smoothed: one frame's step is noisy on a turning path
  double trackedTime_ = 0.0;
  engine::Vec3 walkCheckAt_{0.0f};  // where the walk stood at the last progress check
  long walkFrames_ = 0;
  long sidestepFrames_ = 0;  // frames left of a sidestep round whatever blocks the way
  float sidestepSide_ = 1.0f;
};

}  // namespace app

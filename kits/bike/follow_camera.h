// A chase camera for the bike: it trails `target` from behind and above, easing towards its
// place, and looks at the bike. When the `crashed` hook turns true it stops following, shakes
// for a moment and keeps watching the bike from where it was.
//
//   auto& chase = camera.addComponent<kit::FollowCamera>();
//   chase.target = bike.body;
//   chase.crashed = [] { return Constants::hurdle; };
//
// The crash flag may stay set from an earlier ride for the rest of the run, so the camera takes
// the hook's value as a baseline and only a change from false to true after that counts as a
// crash. The baseline is taken when the hook is first seen, when a new target is snapped to and
// on "SnapToTarget" (a respawn: the bike was put back, follow it from there). "Resume" follows
// again from where the camera stands. All motion runs on game time: at time scale 0 the camera
// holds still.
#pragma once

#include <functional>

#include "engine/core/object.h"

namespace engine {
class Engine;
}  // namespace engine

namespace kit {

class FollowCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  float distance = 6.0f;    // metres behind the bike, along its heading
  float height = 2.5f;      // metres above it
  float lookHeight = 0.8f;  // the point looked at, above the bike's origin
  float followRate = 5.0f;  // 1/s: how quickly it closes on its place
  float shakeSeconds = 0.6f;
  float shakeAmplitude = 0.3f;  // metres at the start of a shake, fading to 0
  std::function<bool()> crashed;

  bool following() const { return following_; }
  bool shaking() const { return shakeLeft_ > 0.0f; }

  // Puts the camera at its place behind the bike at once and follows from there, taking the
  // crash flag as it stands as the new baseline.
  void SnapToTarget();
  void Resume();

  void beforeFirstFrame() override;
  void everyFrame() override;
  const engine::OperationTable& operations() const override;

 private:
  engine::Vec3 placeBehind() const;
  engine::Vec3 lookPoint() const;
  void takeBaseline();
  void watchForCrash();
  void follow(float dt);
  void shake(float dt);
  void lookAtTarget();

  bool following_ = true;
  bool wasCrashed_ = false;
  bool hasBaseline_ = false;  // wasCrashed_ came from the hook, not from its absence
  float shakeLeft_ = 0.0f;
  float shakeClock_ = 0.0f;
  engine::Vec3 heading_{0.0f, 0.0f, 1.0f};  // the last level heading of the bike
  engine::Vec3 rest_{0.0f};                 // where the camera stands while it shakes
  engine::Ref<engine::GameObject> snappedTo_;
};

}  // namespace kit

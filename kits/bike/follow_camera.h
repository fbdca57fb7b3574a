// A chase camera for the bike: it trails `target` from behind and above, easing towards its
// place, and looks at the bike. When the `crashed` hook turns true it stops following, shakes
// for a moment and keeps watching the bike from where it was.
//
//   auto& chase = camera.addComponent<kit::FollowCamera>();
//   chase.target = bike.body;
//   chase.crashed = [] { return Constants::hurdle; };
//
// Only a change of the hook from false to true counts as a crash, so a flag still set by an
// earlier ride does not freeze a fresh camera. "Resume" follows again. A new target puts the
// camera straight behind it. All motion runs on game time: at time scale 0 the camera holds
// still.
#pragma once

#include <functional>

#include "engine/core/engine.h"

namespace kit {

class FollowCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  float distance = 6.0f;       // metres behind the bike, along its heading
  float height = 2.5f;         // metres above it
  float lookHeight = 0.8f;     // the point looked at, above the bike's origin
  float followRate = 5.0f;     // 1/s: how quickly it closes on its place
  float shakeSeconds = 0.6f;
  float shakeAmplitude = 0.3f;  // metres at the start of a shake, fading to 0
  std::function<bool()> crashed;

  bool following() const { return following_; }
  bool shaking() const { return shakeLeft_ > 0.0f; }

  // Puts the camera at its place behind the bike at once.
  void SnapToTarget();
  void Resume();

  void beforeFirstFrame() override;
  void everyFrame() override;
  const engine::OperationTable& operations() const override;

 private:
  engine::Vec3 placeBehind() const;
  engine::Vec3 lookPoint() const;
  void watchForCrash();
  void follow(float dt);
  void shake(float dt);
  void lookAtTarget();

  bool following_ = true;
  bool wasCrashed_ = false;
  float shakeLeft_ = 0.0f;
  float shakeClock_ = 0.0f;
  engine::Vec3 heading_{0.0f, 0.0f, 1.0f};  // the last level heading of the bike
  engine::Vec3 rest_{0.0f};                 // where the camera stands while it shakes
  engine::Ref<engine::GameObject> snappedTo_;
};

}  // namespace kit

// The bullet-following camera: when a shot's look-ahead finds that the first thing in the bullet's
// path is a live damage receiver (the bullet's first target), its camera switches on and rides
// behind the bullet until it hits, then stays on the impact for lingerSeconds.
//
//   auto& cam = engine.createObject("BulletCam").addComponent<kit::BulletCamera>();  // + Camera
//   handler.bulletCamera = &cam;
//   cam.onTargetDetected.push_back([] { /* e.g. take the scope down */ });
//   cam.onTargetHit.push_back([] { ... });
//
// Only one bullet is followed at a time; shots fired meanwhile are not watched.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"

namespace engine {
class Camera;
}

namespace kit {

class Bullet;

class BulletCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> camera;  // on while following; the own object's when left empty
  float followDistance = 1.5f;         // metres behind the bullet
  float followHeight = 0.15f;          // metres above its line
  float lingerSeconds = 1.0f;          // on the impact after the hit, in game time
  // The look-ahead steps coarser than the bullet: a 0.1 s chord strays from the parabola by
  // g dt^2 / 8, about a centimetre, and a shot into the sky costs 40 rays instead of 200.
  float lookAheadStep = 0.1f;  // seconds

  std::vector<std::function<void()>> onTargetDetected;  // a watched bullet's first target found
  std::vector<std::function<void()>> onTargetHit;       // the followed bullet hit it

  bool following() const;
  bool showing() const;  // the camera is on (following or lingering)

  // Called by the weapon handler for every bullet it fires.
  void watch(Bullet& bullet);
  // Called by a followed bullet when it strikes.
  void bulletHit(Bullet& bullet);

  void whenCreated() override;
  void everyFrame() override;

 private:
  void notify(std::vector<std::function<void()>>& callbacks, const char* event);
  void placeBehind(engine::Vec3 position, engine::Vec3 velocity);
  void switchCamera(bool on);

  engine::Ref<Bullet> followed_;
  double lingerUntil_ = -1.0;
};

}  // namespace kit

/*
 * Carries a bullet from launch to its strike or the end of its lifetime. Each physics step gives
 * flight_ and the current air to stepFlight, then either stores the step's end or calls strike,
 * which tells the damage receiver, the follower and onImpact, in that order. launch has to come
 * first, because it fills flight_; once impact_ is set, later steps do nothing.
 */
#include "kits/weapons/bullet.h"

#include "engine/core/engine.h"
#include "kits/weapons/bullet_camera.h"

namespace kit {

void Bullet::launch(engine::Vec3 from, engine::Vec3 velocity) {
  flight_ = Flight{from, velocity, 0.0f};
  transform().setPosition(from);
  if (glm::length(velocity) > 0.0f) transform().setRotation(engine::lookRotation(velocity));
}

Air Bullet::air() const { return Air{wind ? wind() : engine::Vec3(0.0f), windFactor}; }

void Bullet::physicsStep() {
  if (impact_) return;
  auto& world = engine().service<engine::PhysicsWorld>();
  const auto dt = static_cast<float>(engine().time().fixedDeltaTime);
  FlightStep step =
      stepFlight(world, flight_, world.gravity(), dt, hitLayers, shooter.get(), air());
  if (step.hit) {
    strike(*step.hit);
    return;
  }
  flight_ = step.next;
  transform().setPosition(flight_.position);
  transform().setRotation(engine::lookRotation(flight_.velocity));
  age_ += dt;
  if (age_ >= lifetime) engine().destroyNow(gameObject());
}

void Bullet::strike(const engine::RayHit& ray) {
  BulletImpact struck;
  struck.ray = ray;
  engine::GameObject& object = ray.object.require();
  // hitOn supplies the zone and the multiplied damage; the other fields depend on the flight and
  // are filled in here.
  struck.hit = hitOn(object, damage);
  struck.hit.point = ray.point;
  struck.hit.direction = glm::normalize(flight_.velocity);
  // flight_ still stands at the step's start, so the ray's distance completes the path: 118.5
  // travelled plus 0.7 gives 119.2.
  struck.hit.distance = flight_.travelled + ray.distance;
  struck.receiver = receiverOf(object);
  // Stored before anyone is told, so impact() already answers inside the callbacks.
  impact_ = struck;
  transform().setPosition(ray.point);

  // The bullet is gone whatever the receiver or the camera do with the news.
  engine().destroyNow(gameObject());
  if (struck.receiver) {
    engine().guard(gameObject().path() + ": Bullet.strike",
                   [&] { struck.receiver->applyHit(struck.hit); });
  }
  if (follower) follower->bulletHit(*this);
  if (onImpact) {
    engine().guard(gameObject().path() + ": Bullet.onImpact", [&] { onImpact(struck); });
  }
}

}  // namespace kit

/*
 * Moves the camera between off, riding behind a bullet and lingering on the impact, with followed_
 * and lingerUntil_ as the state. watch forecasts the shot and takes the bullet, everyFrame keeps
 * the camera behind it, and bulletHit lets go of it and starts the linger, which everyFrame ends.
 */
#include "kits/weapons/bullet_camera.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "kits/weapons/bullet.h"

namespace kit {

void BulletCamera::whenCreated() {
  if (!camera) camera = getComponent<engine::Camera>();
  switchCamera(false);
}

bool BulletCamera::following() const { return static_cast<bool>(followed_); }

bool BulletCamera::showing() const { return camera && camera->enabled(); }

void BulletCamera::watch(Bullet& bullet) {
  // Only a bullet being followed blocks this; a shot fired during the linger can take the camera
  // over.
  if (following()) return;
  auto& world = engine().service<engine::PhysicsWorld>();
  // The forecast uses the wind of this moment for the whole flight, while the bullet asks again on
  // every step, so the real strike can differ.
  auto first = predictImpact(world, bullet.flight(), world.gravity(), lookAheadStep,
                             bullet.lifetime, bullet.hitLayers, bullet.shooter.get(), bullet.air());
  if (!first || !first->object) return;
  DamageReceiver* target = receiverOf(*first->object);
  if (!target || target->isDead()) return;

  followed_ = &bullet;
  bullet.follower = this;
  // Clears an earlier linger, so if this bullet expires without a hit the camera goes off at the
  // next frame without one.
  lingerUntil_ = -1.0;
  placeBehind(bullet.flight().position, bullet.flight().velocity);
  switchCamera(true);
  notify(onTargetDetected, "onTargetDetected");
}

void BulletCamera::bulletHit(Bullet& bullet) {
  if (bullet.follower.get() != this) return;
  followed_.reset();
  lingerUntil_ = engine().time().time + lingerSeconds;
  notify(onTargetHit, "onTargetHit");
}

void BulletCamera::everyFrame() {
  if (Bullet* bullet = followed_.get()) {
    placeBehind(bullet->flight().position, bullet->flight().velocity);
    return;
  }
  // The followed bullet expired without a hit, or the linger is over.
  if (showing() && engine().time().time >= lingerUntil_) switchCamera(false);
}

void BulletCamera::placeBehind(engine::Vec3 position, engine::Vec3 velocity) {
  // Without a speed there is no direction to stand behind, so the camera keeps its place.
  if (glm::length(velocity) <= 0.0f) return;
  const engine::Vec3 along = glm::normalize(velocity);
  transform().setPosition(position - along * followDistance + engine::kUp * followHeight);
  transform().setRotation(engine::lookRotation(along));
}

void BulletCamera::switchCamera(bool on) {
  if (camera) camera->setEnabled(on);
}

void BulletCamera::notify(std::vector<std::function<void()>>& callbacks, const char* event) {
  const auto copy = callbacks;  // a callback may add callbacks
  for (const auto& callback : copy) {
    engine().guard(gameObject().path() + ": BulletCamera." + event, callback);
  }
}

}  // namespace kit

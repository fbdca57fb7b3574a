// A bullet in flight: a scene object tagged "Bullet" that the weapon handler fires. Every physics
// step it moves along its parabola and tests the step's travel against colliders with one ray;
// the first collider struck takes the hit (damage receiver and hit zone, see damage.h) and the
// bullet is gone. It also goes once its lifetime is over. The wind is asked for on every step,
// so a gust that rises mid-flight carries the bullet from then on.
#pragma once

#include <functional>
#include <optional>

#include "engine/physics/physics_world.h"
#include "kits/weapons/ballistics.h"
#include "kits/weapons/damage.h"

namespace kit {

class BulletCamera;

struct BulletImpact {
  engine::RayHit ray;
  Hit hit;
  engine::Ref<DamageReceiver> receiver;  // empty when what was struck takes no damage
};

class Bullet : public engine::Behaviour {
 public:
  static constexpr const char* kTag = "Bullet";

  float damage = 0.0f;
  float lifetime = 4.0f;  // seconds of flight before it is dropped
  engine::LayerMask hitLayers = engine::kAllLayers;
  engine::Ref<engine::GameObject> shooter;  // its colliders are flown through
  engine::Ref<BulletCamera> follower;       // hears the impact when set
  float windFactor = 0.0f;                  // share of the crosswind taken as sideways speed
  std::function<engine::Vec3()> wind;       // the wind now, metres per second; still air if unset
  std::function<void(const BulletImpact&)> onImpact;  // told of the strike last; optional

  const Flight& flight() const { return flight_; }
  Air air() const;  // the wind this bullet flies through now
  void launch(engine::Vec3 from, engine::Vec3 velocity);
  const std::optional<BulletImpact>& impact() const { return impact_; }

  void physicsStep() override;

 private:
  void strike(const engine::RayHit& ray);

  Flight flight_;
  float age_ = 0.0f;
  std::optional<BulletImpact> impact_;
};

}  // namespace kit

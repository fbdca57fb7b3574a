// Damage: what a bullet does to what it strikes.
//
//   GameObject& head = engine.createObject("Head", &animal);
//   head.addComponent<engine::SphereCollider>(0.3f);
//   head.addComponent<kit::HitZone>(kit::HitZone::Kind::Head);   // double damage
//   animal.addComponent<kit::DamageReceiver>().hitPoints = 100;
//
// A strike on a collider finds the nearest DamageReceiver at or above the collider's object and
// the nearest HitZone on the way there (none: a body hit). Every DamageListener component on the
// receiver's object hears onHit for each hit on a living receiver; when a hit takes the receiver
// to 0 hit points or below, they hear onDeath once; hits on a receiver already at 0 or below
// change nothing and call nothing.
#pragma once

#include "engine/core/object.h"

namespace kit {

class HitZone : public engine::Behaviour {
 public:
  enum class Kind { Body, Head };

  explicit HitZone(Kind zoneKind = Kind::Body) : kind(zoneKind) {}

  Kind kind;

  float damageMultiplier() const { return kind == Kind::Head ? 2.0f : 1.0f; }
};

struct Hit {
  float damage = 0.0f;  // after the zone's multiplier
  HitZone::Kind zone = HitZone::Kind::Body;
  engine::Vec3 point{0.0f};
  engine::Vec3 direction{0.0f};  // the bullet's direction of travel, unit length
  float distance = 0.0f;         // from the muzzle to the point, along the flight
};

class DamageReceiver;

// Implemented by the game's components that react to a receiver's death.
class DamageListener {
 public:
  virtual ~DamageListener() = default;
  virtual void onDeath(DamageReceiver& receiver, const Hit& lethalHit) = 0;
  // Every hit that lands on a living receiver, the lethal one too (before onDeath).
  virtual void onHit(DamageReceiver& /*receiver*/, const Hit& /*hit*/) {}
};

class DamageReceiver : public engine::Behaviour {
 public:
  float hitPoints = 100.0f;

  bool isDead() const { return hitPoints <= 0.0f; }
  const Hit& lastHit() const { return lastHit_; }

  void applyHit(const Hit& hit);

 private:
  Hit lastHit_;
};

// The receiver a strike on `struck` damages: the nearest at or above it, or nullptr.
DamageReceiver* receiverOf(engine::GameObject& struck);
// The hit a bullet of `damage` makes when it strikes `struck`, zone and multiplier applied.
Hit hitOn(engine::GameObject& struck, float damage);

}  // namespace kit

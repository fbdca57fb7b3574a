/*
 * Fires hitscan rounds and keeps the hit points they reduce. Fire checks the rifle, casts a ray
 * from the muzzle, damages the creature found and then tells the listeners. Creatures die once and
 * are removed, while a player at zero only triggers a callback.
 */
#include "kits/assault/assault.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace kit {

namespace {

bool isDamage(float amount) { return amount > 0.0f; }  // false for NaN

// The search starts at the object itself, so the nearest CreatureHealth wins over one higher up.
CreatureHealth* healthOfObjectOrAncestor(engine::GameObject* object) {
  for (; object; object = object->parent()) {
    if (auto* health = object->getComponent<CreatureHealth>()) return health;
  }
  return nullptr;
}

}  // namespace

// --- AssaultRifle ---------------------------------------------------------------------------

bool AssaultRifle::Fire() {
  const double now = engine().time().time;
  if (!haveWeapon || ammo <= 0 || !isActiveAndEnabled() || now < nextRoundAt_) return false;
  ammo -= 1;
  // Counted from this shot, not from the previous due time: with an interval of 0.1, a round at
  // 1.13 allows the next at 1.23.
  nextRoundAt_ = now + fireInterval;
  CreatureHealth* creature = creatureAlongMuzzle();
  // Read before the damage, so the killing round still counts as a strike; a later round into the
  // dead creature reports false.
  const bool struck = creature && !creature->isDead();
  if (creature) creature->ApplyDamage(damage);
  for (const auto& callback : onRoundFired) {
    engine().guard(gameObject().path() + ": AssaultRifle.onRoundFired", [&] { callback(struck); });
  }
  return true;
}

CreatureHealth* AssaultRifle::creatureAlongMuzzle() const {
  const auto* physics = engine().findService<engine::PhysicsWorld>();
  // Without a physics world the round is still spent, but strikes nothing.
  if (!physics) return nullptr;
  const engine::Transform& from = muzzle ? muzzle->transform() : transform();
  const auto hit = physics->raycast(from.position(), from.forward(), range, hitLayers);
  return hit ? healthOfObjectOrAncestor(hit->object.get()) : nullptr;
}

const engine::OperationTable& AssaultRifle::operations() const {
  static const auto table = engine::Ops<AssaultRifle>().add("Fire", &AssaultRifle::Fire).table();
  return table;
}

// --- AssaultPlayer --------------------------------------------------------------------------

void AssaultPlayer::ApplyDamage(float amount) {
  if (!isDamage(amount)) return;
  const bool wasAlive = !isDead();
  hitPoints -= amount;
  // Further damage below zero does not call onDied again; writing hitPoints above 0 arms it anew.
  if (wasAlive && isDead() && onDied) onDied();
}

// --- CreatureHealth -------------------------------------------------------------------------

void CreatureHealth::ApplyDamage(float amount) {
  if (dead_ || !isDamage(amount)) return;
  hitPoints -= amount;
  // The negated test also kills when hitPoints is NaN.
  if (!(hitPoints > 0.0f)) die();
}

void CreatureHealth::die() {
  dead_ = true;
  // Removal first: the creature leaves play even if the game's hook fails.
  if (removeAfter > 0.0) {
    engine().destroy(gameObject(), removeAfter);
  } else {
    engine().destroy(gameObject());
  }
  if (onAnyKilled) onAnyKilled(*this);
}

}  // namespace kit

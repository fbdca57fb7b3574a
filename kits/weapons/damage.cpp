/*
 * Climbs from the struck object through its parents to find what a strike means: hitOn looks for
 * the zone, receiverOf for the receiver, and applyHit takes off the points and tells the
 * listeners.
 */
#include "kits/weapons/damage.h"

namespace kit {

void DamageReceiver::applyHit(const Hit& hit) {
  if (isDead()) return;
  hitPoints -= hit.damage;
  lastHit_ = hit;
  const auto listeners = gameObject().getComponents<DamageListener>();
  for (DamageListener* listener : listeners) listener->onHit(*this, hit);
  // Asked again after onHit: a listener that lifts hitPoints above 0 there prevents onDeath.
  if (!isDead()) return;
  for (DamageListener* listener : listeners) listener->onDeath(*this, hit);
}

DamageReceiver* receiverOf(engine::GameObject& struck) {
  for (engine::GameObject* at = &struck; at; at = at->parent()) {
    if (auto* receiver = at->getComponent<DamageReceiver>()) return receiver;
  }
  return nullptr;
}

Hit hitOn(engine::GameObject& struck, float damage) {
  Hit hit;
  hit.damage = damage;
  for (engine::GameObject* at = &struck; at; at = at->parent()) {
    // Looked for before the receiver, so a zone on the receiver's own object still counts.
    if (auto* zone = at->getComponent<HitZone>()) {
      hit.zone = zone->kind;
      hit.damage = damage * zone->damageMultiplier();
      break;
    }
    if (at->getComponent<DamageReceiver>()) break;  // zones above the receiver are not its own
  }
  return hit;
}

}  // namespace kit

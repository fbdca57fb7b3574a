// What makes an animal shootable: the weapon kit's damage receiver, and AnimalDeathRelay, which
// hears the receiver's death, counts the kill shot as a head or a body shot
// (DragonCounter::headshoots / bodyshoots, and the hunter's log) and then calls
// AnimalController::OnDeath. Every hit on a living animal goes into the hunter's log.
//
//   engine.templates().add("Animals/Stag", [](engine::GameObject& root) {
//     ...                                      // agent, clips, outline, AnimalController
//     game::controls::makeShootable(root, 100.0f);
//     head.addComponent<kit::HitZone>(kit::HitZone::Kind::Head);  // on the own zone objects,
//     body.addComponent<kit::HitZone>(kit::HitZone::Kind::Body);  // or: addHitZones(root)
//   });
//
// Zone objects are tagged "Enemy" (the scope's target highlight looks for that tag) and carry a
// collider and a kit::HitZone; a head hit does double damage. A hit on a collider without a zone
// counts as a body hit.
#pragma once

#include "engine/core/object.h"
#include "kits/weapons/damage.h"

class AnimalDeathRelay : public engine::Behaviour, public kit::DamageListener {
 public:
  void onHit(kit::DamageReceiver& receiver, const kit::Hit& hit) override;  // the log's hits
  void onDeath(kit::DamageReceiver& receiver, const kit::Hit& lethalHit) override;
};

namespace game::controls {

// A box body and a sphere head, in the animal's local units (the head's in its parent's).
struct HitZoneShapes {
  engine::Vec3 bodySize{0.8f, 1.2f, 1.8f};
  engine::Vec3 bodyCentre{0.0f, 0.9f, 0.0f};
  float headRadius = 0.25f;
  engine::Vec3 headCentre{0.0f, 1.6f, 1.0f};
};

// The receiver with `hitPoints` and the relay, on the animal's root.
kit::DamageReceiver& makeShootable(engine::GameObject& root, float hitPoints);
// Children "Body" and "Head" on the root's layer, tagged "Enemy", with ray-only colliders (rays
// hit them; nothing collides with them) and zones. The head hangs off `headParent` when given
// (a model's head joint, so it moves with the head), else off the root.
void addHitZones(engine::GameObject& root, const HitZoneShapes& shapes = {},
                 engine::GameObject* headParent = nullptr);

}  // namespace game::controls

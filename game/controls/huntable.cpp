/*
 * Makes a game object shootable and turns what its damage receiver reports into scores.
 * AnimalDeathRelay hears the receiver's hits and deaths, writes to the hunter's log in the
 * preferences, bumps a DragonCounter tally and passes the death on to AnimalController.
 * makeShootable prepares the root, while addHitZones adds the child colliders whose zone kind
 * later decides which tally a kill goes to.
 */
#include "game/controls/huntable.h"

#include "engine/core/engine.h"
#include "engine/physics/colliders.h"
#include "engine/prefs/prefs.h"
#include "game/classic/mission_tallies.h"
#include "game/log/hunters_log.h"
#include "game/mission/animal_controller.h"
#include "kits/weapons/weapon_handler.h"

void AnimalDeathRelay::onHit(kit::DamageReceiver& /*receiver*/, const kit::Hit& /*hit*/) {
  game::hunters_log::recordHit(engine().service<engine::Prefs>());
}

void AnimalDeathRelay::onDeath(kit::DamageReceiver& /*receiver*/, const kit::Hit& lethalHit) {
  auto& animal = gameObject().requireComponent<AnimalController>();
  // Any zone other than Head falls into the body tally, and only head kills get a separate entry
  // in the log.
  if (lethalHit.zone == kit::HitZone::Kind::Head) {
    DragonCounter::headshoots += 1;
    game::hunters_log::recordHeadShot(engine().service<engine::Prefs>(), animal.AnimalType);
  } else {
    DragonCounter::bodyshoots += 1;
  }
  // Comes last, so the tally and the log already hold this kill when the animal's own death
  // handling starts.
  animal.OnDeath();
}

namespace game::controls {
namespace {

engine::GameObject& zone(engine::GameObject& root, engine::GameObject& parent, const char* name,
                         kit::HitZone::Kind kind) {
  engine::GameObject& object = root.engine().createObject(name, &parent);
  object.setTag(kit::kEnemyTag);
  // The layer comes from the root even when the parent is a head joint, so a layer mask treats
  // both zones alike.
  object.setLayer(root.layer());
  object.addComponent<kit::HitZone>(kind);
  return object;
}

}  // namespace

kit::DamageReceiver& makeShootable(engine::GameObject& root, float hitPoints) {
  auto& receiver = root.addComponent<kit::DamageReceiver>();
  receiver.hitPoints = hitPoints;
  root.addComponent<AnimalDeathRelay>();
  return receiver;
}

// Ray-only: the zones follow a walking animal every step, and nothing but a shot or an aim
// needs them, so they cost no collision work at all.
void addHitZones(engine::GameObject& root, const HitZoneShapes& shapes,
                 engine::GameObject* headParent) {
  zone(root, root, "Body", kit::HitZone::Kind::Body)
      .addComponent<engine::BoxCollider>(shapes.bodySize, shapes.bodyCentre)
      .setRayOnly(true);
  zone(root, headParent ? *headParent : root, "Head", kit::HitZone::Kind::Head)
      .addComponent<engine::SphereCollider>(shapes.headRadius, shapes.headCentre)
      .setRayOnly(true);
}

}  // namespace game::controls

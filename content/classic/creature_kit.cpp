/*
 * Registers two templates for each creature kind, the living animal and its dead body. The figures
 * in buildOf feed the model's scale, the hit zones, the mover and the speed, so a size changed
 * there carries through to all of them. A hit passes from the hit zones to the DamageReceiver,
 * from there to StatusHits and on to Status, which holds the name of the dead body template. Both
 * templates show the same model at the same scale, which the hand-over of the pose relies on.
 */
#include "content/classic/creature_kit.h"

#include <algorithm>
#include <cctype>

#include "content/art/creature_models.h"
#include "content/classic/level_rules.h"
#include "content/templates/layers.h"
#include "content/templates/play_on_start.h"
#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/physics/character_mover.h"
#include "game/controls/huntable.h"
#include "game/mission/hit_reactions.h"
#include "game/props/enemy.h"
#include "kits/outline/outline.h"

namespace content::classic {
namespace {

// These names are given to Enemy and PlayOnStart and must match the clips that addCreatureClips
// puts on the ClipPlayer.
constexpr const char* kRun = "Run";
constexpr const char* kIdle = "Idle";
constexpr const char* kFly = "fly";
constexpr const char* kGlide = "fly glide";
constexpr const char* kDeath = "Death";

// For ground creatures body.z is the length. Birds leave y and z at 0, so code that reads the body
// must ask flies() first.
struct Build {
  engine::Vec3 body;  // ground creatures: box size; birds: x = body length
  float fileLength;   // the body length the model file was built to (the hunt's)
  float speed;        // metres per second
};

Build buildOf(Creature kind) {
  switch (kind) {
    case Creature::Stag:
      return {{0.6f, 1.1f, 1.6f}, 1.8f, 4.0f};
    case Creature::Rabbit:
      return {{0.3f, 0.35f, 0.5f}, 0.45f, 5.0f};
    case Creature::Wolf:
      return {{0.45f, 0.75f, 1.2f}, 1.3f, 5.0f};
    case Creature::Boar:
      return {{0.6f, 0.7f, 1.2f}, 1.4f, 3.5f};
    case Creature::Eagle:
      return {{0.9f, 0.0f, 0.0f}, 0.8f, 8.0f};
    case Creature::Duck:
      return {{0.5f, 0.0f, 0.0f}, 0.5f, 6.0f};
  }
  // Reached only by a value that none of the cases name.
  return {{0.6f, 1.0f, 1.4f}, 1.4f, 3.0f};
}

// Wanted length over file length: a stag gets 1.6 / 1.8, about 0.89, and an eagle 0.9 / 0.8 =
// 1.125.
float modelScale(Creature kind) {
  const Build b = buildOf(kind);
  return (flies(kind) ? b.body.x : b.body.z) / b.fileLength;
}

std::string modelName(Creature kind) {
  std::string name(nameOf(kind));
  // tolower is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// A ground creature stands on its root; a bird's root is its centre. The head zone sits on the
// model's head joint, in the joint's (scaled) units.
game::controls::HitZoneShapes hitZonesOf(Creature kind) {
  const Build b = buildOf(kind);
  // A bird's box is derived from its length alone: an eagle of 0.9 gets 0.54 x 0.36 x 0.9.
  const engine::Vec3 body =
      flies(kind) ? engine::Vec3(b.body.x * 0.6f, b.body.x * 0.4f, b.body.x) : b.body;
  const float lift = flies(kind) ? 0.0f : body.y / 2.0f;
  game::controls::HitZoneShapes shapes;
  shapes.bodySize = body;
  shapes.bodyCentre = engine::Vec3(0.0f, lift, 0.0f);
  // Still in world units here, 0.21 for a stag; buildCreature converts it for the joint.
  shapes.headRadius = 0.35f * std::min(body.x, body.y);
  shapes.headCentre = engine::Vec3(0.0f);
  return shapes;
}

void addMovement(engine::GameObject& root, Creature kind) {
  const Build b = buildOf(kind);
  const game::controls::HitZoneShapes zones = hitZonesOf(kind);
  // Very flat bodies get a minimum height: a duck's box is 0.2 high, its mover 0.3.
  const float height = std::max(zones.bodySize.y, 0.3f);
  // Half the narrower side, but no more than half the height, so the shape is never wider than it
  // is tall. For an eagle the height decides: 0.18 instead of 0.27.
  const float radius = std::min(0.5f * std::min(zones.bodySize.x, zones.bodySize.z), 0.5f * height);
  auto& mover = root.addComponent<engine::CharacterMover>(radius, height, zones.bodyCentre);
  mover.collisionMask = layers::kWalkable;  // creatures pass through each other

  auto& enemy = root.addComponent<Enemy>();
  enemy.Speed = b.speed;
  enemy.PatolDistance = kWanderRange;
  enemy.AiDelayMin = 2.0f;
  enemy.AiDelayMax = 8.0f;
  if (flies(kind)) {
    enemy.RunPose = kFly;
    enemy.IdlePose = kGlide;
    enemy.GravityMult = 0.0f;  // birds hold the height they were put at
  } else {
    enemy.RunPose = kRun;
    enemy.IdlePose = kIdle;
  }
}

void buildCreature(engine::GameObject& root, Creature kind) {
  root.setTag(tags::kEnemy);
  root.setLayer(layers::kAnimals);
  // The model comes first, because the clips and the head zone below are attached to it.
  engine::MeshModel& model = showCreature(root, kind);
  art::addCreatureClips(root.addComponent<engine::ClipPlayer>(), model);
  addMovement(root, kind);
  root.addComponent<kit::OutlineHighlighter>();
  auto& status = root.addComponent<Status>();
  status.deadbody = {deadBodyTemplate(kind)};
  // The receiver is kept at the brink so that a hit reaches StatusHits::onDeath; the real health
  // is counted in Status.
  root.addComponent<kit::DamageReceiver>().hitPoints = StatusHits::kOneHitFromDeath;
  root.addComponent<StatusHits>();
  game::controls::HitZoneShapes zones = hitZonesOf(kind);
  // For a stag 0.21 / 0.89 gives about 0.236, which the joint's scale brings back to 0.21.
  zones.headRadius /= modelScale(kind);  // the joint carries the model's scale
  game::controls::addHitZones(root, zones, &art::headJoint(model));
}

// The same joints by name as the living model, so the dead body takes its pose bone by bone.
void buildDeadBody(engine::GameObject& root, Creature kind) {
  // No mover, Enemy or hit zones are added, so the body neither wanders nor takes hits of its own.
  engine::MeshModel& model = showCreature(root, kind);
  art::addCreatureClips(root.addComponent<engine::ClipPlayer>(), model);
  root.addComponent<PlayOnStart>().clip = kDeath;
}

}  // namespace

engine::MeshModel& showCreature(engine::GameObject& root, Creature kind) {
  return art::showCreature(root, modelName(kind), modelScale(kind));
}

// Registration, placeCreatures and Status all get their names from these two functions, so a
// renamed template stays consistent.
std::string creatureTemplate(Creature kind) { return "Classic/" + std::string(nameOf(kind)); }
std::string deadBodyTemplate(Creature kind) { return "Classic/Dead/" + std::string(nameOf(kind)); }

void addCreatureTemplates(engine::Templates& templates) {
  for (Creature kind : kCreatures) {
    // The kind is captured by value, since the builder is kept and outlives the loop variable.
    templates.add(creatureTemplate(kind),
                  [kind](engine::GameObject& root) { buildCreature(root, kind); });
    templates.add(deadBodyTemplate(kind),
                  [kind](engine::GameObject& root) { buildDeadBody(root, kind); });
  }
}

}  // namespace content::classic

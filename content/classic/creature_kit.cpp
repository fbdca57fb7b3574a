#include "content/classic/creature_kit.h"

#include <algorithm>

#include "content/art/animal_looks.h"
#include "content/classic/level_rules.h"
#include "content/templates/layers.h"
#include "content/templates/play_on_start.h"
#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/physics/character_mover.h"
#include "engine/render/procedural_model.h"
#include "game/controls/huntable.h"
#include "game/mission/hit_reactions.h"
#include "game/props/enemy.h"
#include "kits/outline/outline.h"

namespace content::classic {
namespace {

constexpr const char* kRun = "Run";
constexpr const char* kIdle = "Idle";
constexpr const char* kFly = "fly";
constexpr const char* kGlide = "fly glide";
constexpr const char* kDeath = "Death";

struct Build {
  engine::Vec3 body;  // ground creatures: box size; birds: x = body length
  engine::Vec4 coat;
  float speed;  // metres per second
};

Build buildOf(Creature kind) {
  switch (kind) {
    case Creature::Stag:
      return {{0.6f, 1.1f, 1.6f}, {0.55f, 0.38f, 0.22f, 1.0f}, 4.0f};
    case Creature::Rabbit:
      return {{0.3f, 0.35f, 0.5f}, {0.78f, 0.75f, 0.70f, 1.0f}, 5.0f};
    case Creature::Wolf:
      return {{0.45f, 0.75f, 1.2f}, {0.42f, 0.42f, 0.45f, 1.0f}, 5.0f};
    case Creature::Boar:
      return {{0.6f, 0.7f, 1.2f}, {0.3f, 0.22f, 0.18f, 1.0f}, 3.5f};
    case Creature::Eagle:
      return {{0.9f, 0.0f, 0.0f}, {0.32f, 0.22f, 0.14f, 1.0f}, 8.0f};
    case Creature::Duck:
      return {{0.5f, 0.0f, 0.0f}, {0.22f, 0.45f, 0.25f, 1.0f}, 6.0f};
  }
  return {{0.6f, 1.0f, 1.4f}, {0.5f, 0.5f, 0.5f, 1.0f}, 3.0f};
}

// A ground creature stands on its root; a bird's root is its centre.
game::controls::HitZoneShapes hitZonesOf(Creature kind) {
  const Build b = buildOf(kind);
  const engine::Vec3 body =
      flies(kind) ? engine::Vec3(b.body.x * 0.6f, b.body.x * 0.4f, b.body.x) : b.body;
  const float lift = flies(kind) ? 0.0f : body.y / 2.0f;
  game::controls::HitZoneShapes shapes;
  shapes.bodySize = body;
  shapes.bodyCentre = engine::Vec3(0.0f, lift, 0.0f);
  shapes.headRadius = 0.35f * std::min(body.x, body.y);
  shapes.headCentre =
      engine::Vec3(0.0f, lift + 0.4f * body.y, 0.5f * body.z + 0.5f * shapes.headRadius);
  return shapes;
}

void addMovement(engine::GameObject& root, Creature kind) {
  const Build b = buildOf(kind);
  const game::controls::HitZoneShapes zones = hitZonesOf(kind);
  const float height = std::max(zones.bodySize.y, 0.3f);
  const float radius = std::min(0.5f * std::min(zones.bodySize.x, zones.bodySize.z), 0.5f * height);
  auto& mover = root.addComponent<engine::CharacterMover>(radius, height, zones.bodyCentre);
  mover.collisionMask = layers::kWalkable;  // creatures pass through each other

  auto& clips = root.addComponent<engine::ClipPlayer>();
  auto& enemy = root.addComponent<Enemy>();
  enemy.Speed = b.speed;
  enemy.PatolDistance = kWanderRange;
  enemy.AiDelayMin = 2.0f;
  enemy.AiDelayMax = 8.0f;
  if (flies(kind)) {
    clips.addClip(kFly, 0.6, engine::WrapMode::Loop);
    clips.addClip(kGlide, 1.6, engine::WrapMode::Loop);
    enemy.RunPose = kFly;
    enemy.IdlePose = kGlide;
    enemy.GravityMult = 0.0f;  // birds hold the height they were put at
  } else {
    clips.addClip(kRun, 0.7, engine::WrapMode::Loop);
    clips.addClip(kIdle, 2.0, engine::WrapMode::Loop);
  }
}

void buildCreature(engine::GameObject& root, Creature kind) {
  root.setTag(tags::kEnemy);
  root.setLayer(layers::kAnimals);
  addMovement(root, kind);
  root.addComponent<kit::OutlineHighlighter>();
  root.addComponent<engine::ProceduralModel>().parts = creatureModel(kind);
  auto& status = root.addComponent<Status>();
  status.deadbody = {deadBodyTemplate(kind)};
  root.addComponent<kit::DamageReceiver>().hitPoints = StatusHits::kOneHitFromDeath;
  root.addComponent<StatusHits>();
  game::controls::addHitZones(root, hitZonesOf(kind));
}

void buildDeadBody(engine::GameObject& root, Creature kind) {
  root.addComponent<engine::ProceduralModel>().parts = creatureModel(kind);
  root.addComponent<engine::ClipPlayer>().addClip(kDeath, 1.0, engine::WrapMode::Once);
  root.addComponent<PlayOnStart>().clip = kDeath;
}

}  // namespace

std::vector<engine::ModelPart> creatureModel(Creature kind) {
  const Build b = buildOf(kind);
  return flies(kind) ? art::bird(b.body.x, b.coat) : art::quadruped(b.body, b.coat);
}

std::string creatureTemplate(Creature kind) { return "Classic/" + std::string(nameOf(kind)); }
std::string deadBodyTemplate(Creature kind) { return "Classic/Dead/" + std::string(nameOf(kind)); }

void addCreatureTemplates(engine::Templates& templates) {
  for (Creature kind : kCreatures) {
    templates.add(creatureTemplate(kind),
                  [kind](engine::GameObject& root) { buildCreature(root, kind); });
    templates.add(deadBodyTemplate(kind),
                  [kind](engine::GameObject& root) { buildDeadBody(root, kind); });
  }
}

}  // namespace content::classic

#include "content/templates/animal_templates.h"

#include <algorithm>

#include "content/art/animal_looks.h"
#include "content/templates/layers.h"
#include "content/templates/play_on_start.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/state_animator.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/render/procedural_model.h"
#include "game/controls/huntable.h"
#include "game/mission/animal_controller.h"
#include "game/mission/petrol.h"
#include "kits/outline/outline.h"
#include "kits/spline/spline_follower.h"

namespace content {
namespace {

constexpr const char* kIdle = "Idle1";
constexpr const char* kWalk = "Walk";
constexpr const char* kRun = "Run";
constexpr const char* kDeath = "Death";
constexpr const char* kAttack = "Attack";

void addClips(engine::GameObject& root, const Species& species) {
  const ClipLengths& c = species.clips;
  if (species.type == Animals::LION) {
    auto& states = root.addComponent<engine::StateAnimator>();
    states.addState(kIdle, c.idle, engine::WrapMode::Loop);
    states.addState(kWalk, c.walk, engine::WrapMode::Loop);
    states.addState(kRun, c.run, engine::WrapMode::Loop);
    states.addState(kDeath, c.death, engine::WrapMode::Once);
    if (c.attack > 0.0) states.addState(kAttack, c.attack, engine::WrapMode::Once);
    return;
  }
  auto& clips = root.addComponent<engine::ClipPlayer>();
  clips.addClip(kIdle, c.idle, engine::WrapMode::Loop);
  clips.addClip(kWalk, c.walk, engine::WrapMode::Loop);
  clips.addClip(kRun, c.run, engine::WrapMode::Loop);
  clips.addClip(kDeath, c.death, engine::WrapMode::Once);
  if (c.attack > 0.0) clips.addClip(kAttack, c.attack, engine::WrapMode::Once);
}

// A ground animal stands on its root (the agent keeps the root on the ground); a bird's root is
// its centre. The head sits at the front top of the body.
game::controls::HitZoneShapes hitZonesOf(const Species& species) {
  const engine::Vec3 body = species.body;
  const float lift = species.movement == Movement::Ground ? body.y / 2.0f : 0.0f;
  game::controls::HitZoneShapes shapes;
  shapes.bodySize = body;
  shapes.bodyCentre = engine::Vec3(0.0f, lift, 0.0f);
  shapes.headRadius = 0.35f * std::min(body.x, body.y);
  shapes.headCentre =
      engine::Vec3(0.0f, lift + 0.4f * body.y, 0.5f * body.z + 0.5f * shapes.headRadius);
  return shapes;
}

void addMovement(engine::GameObject& root, const Species& species) {
  if (species.movement == Movement::Flying) {
    root.transform().localPosition = engine::Vec3(0.0f, kBirdStartHeight, 0.0f);
    auto& follower = root.addComponent<kit::SplineFollower>();
    follower.speed = species.speed;
    follower.endOfPath = kit::EndOfPath::Stop;  // an open flight path ends in an escape
    return;
  }
  auto& agent = root.addComponent<engine::NavAgent>();
  agent.speed = species.speed;
  agent.angularSpeed = species.turnSpeed;
  root.addComponent<Petrol>().Loop = species.loopsRoute;
  root.addComponent<PlayOnStart>().clip = kWalk;
}

// Each species recognisable by its build and colour.
engine::Vec4 coatOf(Animals type) {
  switch (type) {
    case Animals::STAG:
      return {0.55f, 0.38f, 0.22f, 1.0f};
    case Animals::LION:
      return {0.82f, 0.64f, 0.32f, 1.0f};
    case Animals::TIGER:
      return {0.93f, 0.48f, 0.12f, 1.0f};
    case Animals::EAGLE:
      return {0.32f, 0.22f, 0.14f, 1.0f};
    case Animals::DUCK:
      return {0.22f, 0.45f, 0.25f, 1.0f};
    case Animals::RABBIT:
      return {0.78f, 0.75f, 0.70f, 1.0f};
  }
  return {0.5f, 0.5f, 0.5f, 1.0f};
}

void addModel(engine::GameObject& root, const Species& species) {
  auto& model = root.addComponent<engine::ProceduralModel>();
  const engine::Vec4 coat = coatOf(species.type);
  model.parts = species.movement == Movement::Flying ? art::bird(species.body.z, coat)
                                                     : art::quadruped(species.body, coat);
}

void addAnimalComponent(engine::GameObject& root, const Species& species) {
  auto& animal = root.addComponent<AnimalController>();
  animal.AnimalType = species.type;
  animal.IsFlying = species.movement == Movement::Flying;
  animal.IsGrounded = species.movement == Movement::Ground;
  animal.IsAttackable = species.predator;
  animal.Idle1 = kIdle;
  animal.Walk = kWalk;
  animal.Run = kRun;
  animal.Death = kDeath;
  animal.Attack = kAttack;
}

}  // namespace

void buildAnimal(engine::GameObject& root, const Species& species) {
  root.setTag(tags::kEnemy);
  root.setLayer(layers::kAnimals);
  addMovement(root, species);
  addClips(root, species);
  root.addComponent<kit::OutlineHighlighter>();
  addModel(root, species);
  addAnimalComponent(root, species);
  game::controls::makeShootable(root, static_cast<float>(species.hitPoints));
  game::controls::addHitZones(root, hitZonesOf(species));  // "Body" and "Head", on the root's layer
}

void addAnimalTemplates(engine::Templates& templates, const std::vector<Species>& species) {
  for (const Species& s : species) {
    templates.add(s.templatePath, [s](engine::GameObject& root) { buildAnimal(root, s); });
  }
}

}  // namespace content

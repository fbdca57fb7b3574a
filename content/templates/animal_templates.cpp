/*
 * Registers one template per species and assembles the animal when that template is built.
 * buildAnimal runs the helpers in a fixed order: movement first, then the model, then whatever
 * depends on the model, namely the clips and the head's hit zone. The helpers share the clip names
 * below, so the mission component, the start-up clip and the death check all refer to the same
 * strings. checkAnimalModels builds nothing; it looks at the model assets and throws on the first
 * species whose death clip cannot work.
 */
#include "content/templates/animal_templates.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <string>

#include "content/art/creature_models.h"
#include "content/templates/layers.h"
#include "content/templates/play_on_start.h"
#include "content/templates/world_sounds.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/state_animator.h"
#include "engine/core/engine.h"
#include "engine/model/model_library.h"
#include "engine/nav/nav_agent.h"
#include "game/controls/huntable.h"
#include "game/mission/animal_controller.h"
#include "game/mission/petrol.h"
#include "kits/outline/outline.h"
#include "kits/spline/spline_follower.h"

namespace content {
namespace {

// These names must match the clips in the model files exactly. AnimalController receives them as
// its fields, and checkAnimalModels looks up kDeath under the same name.
constexpr const char* kIdle = "Idle1";
constexpr const char* kWalk = "Walk";
constexpr const char* kRun = "Run";
constexpr const char* kDeath = "Death";
constexpr const char* kAttack = "Attack";

// The model's name is the species type in lower case, so STAG gives "stag". The lambda takes an
// unsigned char because tolower is undefined for negative values, which a plain char can hold.
std::string modelOf(Animals type) {
  std::string name(toString(type));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

// The lion's behaviour drives an animator; the others a clip player.
void addClips(engine::GameObject& root, const Species& species, const engine::MeshModel& model) {
  if (species.type == Animals::LION) {
    art::addCreatureClips(root.addComponent<engine::StateAnimator>(), model);
  } else {
    art::addCreatureClips(root.addComponent<engine::ClipPlayer>(), model);
  }
}

// A ground animal stands on its root (the agent keeps the root on the ground); a bird's root is
// its centre. The head zone is centred on the model's head joint.
game::controls::HitZoneShapes hitZonesOf(const Species& species) {
  const engine::Vec3 body = species.body;
  // The root of a ground animal is at its feet, so its box is raised by half its height: a body
  // 1.2 m tall gets its centre at 0.6 m. A bird's box stays on the root.
  const float lift = species.movement == Movement::Ground ? body.y / 2.0f : 0.0f;
  game::controls::HitZoneShapes shapes;
  shapes.bodySize = body;
  shapes.bodyCentre = engine::Vec3(0.0f, lift, 0.0f);
  // The smaller of width and height sets the head's size, so a tall, narrow animal does not get an
  // oversized head zone. A body 0.6 m wide and 1.2 m tall gives a radius of 0.21 m.
  shapes.headRadius = 0.35f * std::min(body.x, body.y);
  // Zero because the offset is measured from the head joint passed to addHitZones, not from the
  // root.
  shapes.headCentre = engine::Vec3(0.0f);
  return shapes;
}

void addMovement(engine::GameObject& root, const Species& species) {
  // Birds return early, so they never get a NavAgent, a Petrol or a starting walk clip; the spline
  // alone moves them.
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
  // The returned model is needed twice below: for its clips, and for the head joint that carries
  // the head zone.
  engine::MeshModel& model = art::showCreature(root, modelOf(species.type));
  addClips(root, species, model);
  root.addComponent<kit::OutlineHighlighter>();
  addAnimalComponent(root, species);
  addAnimalVoice(root, species.type);
  game::controls::makeShootable(root, static_cast<float>(species.hitPoints));
  // "Body" on the root, "Head" on the head joint; both on the root's layer.
  game::controls::addHitZones(root, hitZonesOf(species), &art::headJoint(model));
}

void checkAnimalModels(const engine::ModelLibrary& models, const std::vector<Species>& species) {
  for (const Species& s : species) {
    const std::shared_ptr<const engine::ModelAsset> asset = models.get(modelOf(s.type));
    const engine::ModelClip* death = asset->findClip(kDeath);
    const std::string file = asset->name + ".glb";
    if (!death) throw engine::ModelError(file, "has no \"Death\" clip");
    // The limit itself is refused: with removal at 4 s, a clip of 3.9 s passes and one of exactly
    // 4 s throws.
    if (death->length >= kBodyRemovedAfter) {
      std::ostringstream problem;
      problem << "\"Death\" clip lasts " << death->length
              << " s: it must end before the body is removed " << kBodyRemovedAfter
              << " s after death";
      throw engine::ModelError(file, problem.str());
    }
  }
}

void addAnimalTemplates(engine::Templates& templates, const std::vector<Species>& species) {
  for (const Species& s : species) {
    // The species is captured by value, so the template stays valid after the caller's vector is
    // gone.
    templates.add(s.templatePath, [s](engine::GameObject& root) { buildAnimal(root, s); });
  }
}

}  // namespace content

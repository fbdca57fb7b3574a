/*
 * Builds the animals and zombies of the free modes from one table of figures. addCreatureTemplates
 * registers a template per row, and buildCreature turns a row into a moving, chasing creature with
 * health, clips, a voice and a box to be hit. The two path lists pick their rows by position in
 * the table, so its order matters to them.
 */
#include "content/templates/creature_templates.h"

#include <limits>

#include "content/art/creature_models.h"
#include "content/templates/layers.h"
#include "content/templates/world_sounds.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/colliders.h"
#include "kits/assault/assault.h"
#include "kits/spawners/chasing_creature.h"

namespace content {
namespace {

// With an infinite range no finite distance is ever out of sight.
constexpr float kNoSightLimit = std::numeric_limits<float>::infinity();

struct Creature {
  const char* path;
  const char* model;
  const char* chaseClip;  // "Walk" for a shambler, "Run" for the quick ones
  float speed;            // metres per second
  float hitPoints;
  float sightRange;    // metres; a zombie always knows where the player is
  float attackDamage;  // per blow, one blow a second
  engine::Vec3 body;
  const char* call;  // now and then, from the creature; none for the dead that walk
};

// The order is relied on below: contractCreatures takes rows 0 and 1, zombieCreatures rows 2 and
// 3. A row inserted or moved here means changing those indices as well. Both zombies share the
// "person" model and differ in clip, speed, hit points and blow.
constexpr Creature kCreatures[] = {
    {"Creatures/Boar", "boar", "Run", 3.5f, 80.0f, 30.0f, 8.0f, {0.7f, 0.8f, 1.4f}, "boar_grunt"},
    {"Creatures/Wolf", "wolf", "Run", 5.0f, 60.0f, 45.0f, 10.0f, {0.5f, 0.8f, 1.3f}, "wolf_howl"},
    {"Zombies/Walker",
     "person",
     "Walk",
     1.4f,
     100.0f,
     kNoSightLimit,
     10.0f,
     {0.6f, 1.8f, 0.4f},
     ""},
    {"Zombies/Runner", "person", "Run", 3.2f, 70.0f, kNoSightLimit, 6.0f, {0.6f, 1.8f, 0.4f}, ""},
};

void buildCreature(engine::GameObject& root, const Creature& creature) {
  root.setLayer(layers::kCreatures);
  root.addComponent<engine::NavAgent>().speed = creature.speed;
  auto& health = root.addComponent<kit::CreatureHealth>();
  health.hitPoints = creature.hitPoints;
  // Seconds.
  health.removeAfter = 2.0;  // the body lies a moment before it goes
  engine::MeshModel& model = art::showCreature(root, creature.model);
  art::addCreatureClips(root.addComponent<engine::ClipPlayer>(), model);
  auto& chase = root.addComponent<kit::ChasingCreature>();
  chase.sightRange = creature.sightRange;
  chase.attackDamage = creature.attackDamage;
  // The chase clip comes from the row because it has to suit the speed: the Walker shambles at 1.4
  // m/s with "Walk", the others run at 3.2 m/s or more.
  chase.clips = {
      .chase = creature.chaseClip, .stand = "Idle", .attack = "Attack", .death = "Death"};
  engine::GameObject& body = root.engine().createObject("Body", &root);
  // kAssaultTargets includes this layer while kShootable does not, so moving the body to another
  // layer changes which weapons' masks find it.
  body.setLayer(layers::kCreatures);
  // The root is at the creature's feet, so the box is raised by half its height: 0.9 m for the 1.8
  // m zombies.
  body.addComponent<engine::BoxCollider>(creature.body,
                                         engine::Vec3(0.0f, creature.body.y / 2.0f, 0.0f));
  addCreatureVoice(root, creature.call);
}

// There is no bounds check: first + count must not exceed the number of rows in the table.
std::vector<std::string> pathsFrom(std::size_t first, std::size_t count) {
  std::vector<std::string> paths;
  for (std::size_t i = first; i < first + count; ++i) paths.emplace_back(kCreatures[i].path);
  return paths;
}

}  // namespace

std::vector<std::string> contractCreatures() { return pathsFrom(0, 2); }
std::vector<std::string> zombieCreatures() { return pathsFrom(2, 2); }

// Each row is copied into its template. Its strings are literals, so the copied pointers stay
// valid for the whole run.
void addCreatureTemplates(engine::Templates& templates) {
  for (const Creature& creature : kCreatures) {
    templates.add(creature.path,
                  [creature](engine::GameObject& root) { buildCreature(root, creature); });
  }
}

}  // namespace content

#include "kits/spawners/spawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "kits/assault/assault.h"
#include "kits/spawners/chasing_creature.h"

namespace kit {

namespace {

// Tries per frame to find a point of the ring on the surface (the ring may cross its edge).
constexpr int kSpawnTries = 4;
// How far up and down from the player's height a spawn point may lie on rolling ground.
constexpr float kSnapHeight = 50.0f;
constexpr float kSnapAcross = 1.0f;

bool isGone(const engine::Ref<engine::GameObject>& creature) {
  if (!creature) return true;
  const auto* health = creature->getComponent<CreatureHealth>();
  return health && health->isDead();
}

// Facing the player, so a creature does not turn on the spot before it sets out.
engine::Quat facing(engine::Vec3 from, engine::Vec3 to) {
  const engine::Vec3 towards(to.x - from.x, 0.0f, to.z - from.z);
  if (glm::length(towards) < 1e-3f) return engine::kIdentity;
  return engine::lookRotation(towards);
}

}  // namespace

float groundDistance(engine::Vec3 a, engine::Vec3 b) {
  return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

void Spawner::beforeFirstFrame() {
  if (!player) player = engine().findObjectOfType<AssaultPlayer>();
}

void Spawner::everyFrame() {
  forgetGone();
  if (!player) return;
  const engine::Vec3 centre = player->transform().position();
  despawnFar(centre);
  const double now = engine().time().time;
  if (population() >= maxCount || templates.empty() || now < nextSpawnAt_) return;
  // The next try waits its interval even when this one fails, so a bad set-up cannot make every
  // frame pay for (and log) a failed spawn.
  nextSpawnAt_ = now + spawnInterval;
  spawnOne(centre);
}

int Spawner::population() const {
  int alive = 0;
  for (const auto& creature : creatures_) alive += isGone(creature) ? 0 : 1;
  return alive;
}

std::vector<engine::GameObject*> Spawner::creatures() const {
  std::vector<engine::GameObject*> out;
  for (const auto& creature : creatures_) {
    if (!isGone(creature)) out.push_back(creature.get());
  }
  return out;
}

void Spawner::forgetGone() { std::erase_if(creatures_, isGone); }

void Spawner::despawnFar(engine::Vec3 centre) {
  std::erase_if(creatures_, [&](const engine::Ref<engine::GameObject>& creature) {
    if (groundDistance(creature->transform().position(), centre) <= despawnRadius) return false;
    engine().destroy(*creature);
    return true;
  });
}

void Spawner::spawnOne(engine::Vec3 centre) {
  engine::Vec3 point;
  if (!findSpawnPoint(centre, point)) return;
  const auto& path = templates[static_cast<std::size_t>(
      engine().random().range(0, static_cast<int>(templates.size())))];
  engine::GameObject& creature =
      engine().instantiate(path, {.position = point, .rotation = facing(point, centre)});
  creatures_.emplace_back(creature);
  if (auto* agent = creature.getComponent<engine::NavAgent>()) agent->warp(point);
  if (auto* chaser = creature.getComponent<ChasingCreature>()) {
    chaser->target = player;
    chaser->holdWhile = holdWhile;
  }
}

bool Spawner::findSpawnPoint(engine::Vec3 centre, engine::Vec3& point) {
  auto* nav = engine().findService<engine::NavWorld>();
  if (!nav || !nav->hasSurface()) {
    warnOnce("no navigation surface to spawn on");
    return false;
  }
  const float inner = std::max(0.0f, std::min(spawnRadiusMin, spawnRadiusMax));
  const float outer = std::max(inner, std::max(spawnRadiusMin, spawnRadiusMax));
  engine::Random& random = engine().random();
  for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
    // Uniform over the ring's area, not bunched at its inner edge.
    const float radius = std::sqrt(random.range(inner * inner, outer * outer));
    const float angle = random.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const engine::Vec3 wanted =
        centre + engine::Vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
    const auto snapped =
        nav->nearestPoint(wanted, engine::Vec3(kSnapAcross, kSnapHeight, kSnapAcross));
    if (!snapped) continue;
    const float distance = groundDistance(*snapped, centre);
    if (distance < inner || distance > outer) continue;
    point = *snapped;
    return true;
  }
  return false;
}

void Spawner::warnOnce(const char* what) {
  if (warned_) return;
  warned_ = true;
  engine().log().warning(gameObject().path() + ": " + typeName() + ": " + what);
}

AnimalSpawner::AnimalSpawner() {
  maxCount = 8;
  spawnRadiusMin = 35.0f;
  spawnRadiusMax = 60.0f;
  despawnRadius = 90.0f;
  spawnInterval = 1.0;
}

ZombieSpawner::ZombieSpawner() {
  maxCount = 12;
  spawnRadiusMin = 20.0f;
  spawnRadiusMax = 40.0f;
  despawnRadius = 60.0f;
  spawnInterval = 0.5;
}

}  // namespace kit

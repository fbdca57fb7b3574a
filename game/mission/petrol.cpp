#include "game/mission/petrol.h"

#include "engine/core/engine.h"
#include "engine/nav/nav_agent.h"
#include "game/classic/mission_tallies.h"
#include "game/mission/animal_controller.h"
#include "game/mission/level_loader.h"

namespace {

constexpr double kSetOutDelay = 1.0;
constexpr double kRemoveAfterEscape = 2.0;
constexpr float kArrivedWithin = 0.5f;

}  // namespace

void Petrol::FillPoints(engine::Transform& parent) {
  engine().log().line("Filling");
  points.clear();
  for (const auto& child : parent.gameObject().children()) points.emplace_back(child.get());
  setOut_ = false;
  invoke("GotoNextPoint", kSetOutDelay);
}

void Petrol::GotoNextPoint() {
  setOut_ = true;
  const int count = static_cast<int>(points.size());
  if (count == 0) return;
  // Past the end of a one-way route (or a route refilled shorter) there is no point to head for.
  const bool inRange = destPoint >= 0 && destPoint < count;
  if (inRange && onSurface()) {
    agent->setDestination(points[static_cast<std::size_t>(destPoint)]->transform().position());
  }
  if (Loop) {
    destPoint = (destPoint + 1) % count;
    return;
  }
  destPoint += 1;
  if (destPoint == count) escape();
}

// The destination just set was the last point: the animal got away.
void Petrol::escape() {
  // Removal first, so the animal leaves play even if its replacement cannot be spawned.
  engine().destroy(gameObject(), kRemoveAfterEscape);
  DragonCounter::Missedanimals += 1;
  const bool randomSpawn = gameObject().requireComponent<AnimalController>().IsRandomSpawn;
  if (LevelLoader* loader = LevelLoader::spawnerOf(randomSpawn)) loader->EnemyDead();
}

void Petrol::beforeFirstFrame() {
  agent = &gameObject().requireComponent<engine::NavAgent>();
  agent->autoBraking = false;  // no slowing down at every point
}

void Petrol::everyFrame() {
  // An agent never sent anywhere reports no distance left; the route starts with the
  // scheduled call, one second after it was filled.
  if (!setOut_ || !onSurface()) return;
  if (!agent->pathPending() && agent->remainingDistance() < kArrivedWithin) GotoNextPoint();
}

// A disabled agent (a dead animal's) stands still; counting it as off the surface keeps its
// route from moving on.
bool Petrol::onSurface() const { return agent->enabled() && agent->isOnNavMesh(); }

const engine::OperationTable& Petrol::operations() const {
  static const auto table =
      engine::Ops<Petrol>().add("GotoNextPoint", &Petrol::GotoNextPoint).table();
  return table;
}

#include "content/ride/ride_build.h"

#include <memory>

#include "content/ride/on_foot.h"
#include "content/ride/ride_data.h"
#include "content/ride/ride_scenes.h"
#include "content/templates/creature_templates.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"
#include "game/props/player_props.h"
#include "game/ride/game_manager.h"
#include "game/state/constants.h"
#include "kits/assault/assault.h"

namespace content::ride {
namespace {

// The app provides the platform; the worlds the play scene needs are provided here when not.
void provideWorlds(engine::Engine& engine) {
  if (!engine.findService<engine::PhysicsWorld>()) {
    engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
  }
  if (!engine.findService<engine::NavWorld>()) {
    engine.provide(std::make_unique<engine::NavWorld>(engine.log()));
  }
}

// The rider is put at its level's start point from the running manager's levelpos; every
// creature the rifles kill lowers the legacy EnemyCounter and counts in TotalKills.
void wireRide() {
  PlayerController::levelStartPoint = [](int level) -> engine::GameObject& {
    return GameManager::instance.require().levelpos.at(static_cast<std::size_t>(level)).require();
  };
  kit::CreatureHealth::onAnyKilled = [](kit::CreatureHealth&) {
    Constants::EnemyCounter -= 1;
    Constants::TotalKills += 1;
  };
}

engine::SceneTable scenes(const RideData& data) {
  auto shared = std::make_shared<const RideData>(data);
  return {{kSplash, [shared](engine::Engine& e) { buildSplash(e, *shared); }},
          {kMenu, [shared](engine::Engine& e) { buildMenuScene(e, *shared); }},
          {kGamePlay, [shared](engine::Engine& e) { buildPlayScene(e, *shared); }}};
}

}  // namespace

void install(engine::Engine& engine, const std::filesystem::path& contentDir) {
  const RideData data = loadRideData(contentDir / "data");
  provideWorlds(engine);
  engine.setBuild("ride", scenes(data));
  addMenuTemplates(engine.templates(), data);
  addResultTemplates(engine.templates());
  addBikeTemplates(engine.templates(), data);
  addLevelTemplates(engine.templates());
  addCreatureTemplates(engine.templates());
  wireRide();
}

}  // namespace content::ride

#include "content/classic/classic_build.h"

#include <memory>
#include <string>
#include <utility>

#include "content/classic/classic_data.h"
#include "content/classic/classic_scenes.h"
#include "content/classic/creature_kit.h"
#include "content/data_files/checked_json.h"
#include "engine/device/device.h"
#include "engine/physics/physics_world.h"
#include "game/mission/hit_reactions.h"
#include "kits/weapons/bullet_camera.h"

namespace content::classic {
namespace {

struct ClassicContent {
  ClassicData data;
  WebPages web;
};

engine::SceneTable scenes(std::shared_ptr<const ClassicContent> content) {
  engine::SceneTable table;
  table.push_back(
      {kMenuScene, [content](engine::Engine& e) { buildMenu(e, content->web, content->data); }});
  for (int level = 1; level <= kLevelCount; ++level) {
    table.push_back({levelSceneName(level),
                     [content, level](engine::Engine& e) { buildLevel(e, content->data, level); }});
  }
  table.push_back(
      {kLevelPagesScene, [content](engine::Engine& e) { buildLevelPages(e, content->data); }});
  table.push_back({kNewMenuScene, buildNewMenu});
  table.push_back({kAnimalChoiceScene, buildAnimalChoice});
  table.push_back({kGunShopScene, buildGunShop});
  table.push_back(
      {kAnimalGameScene, [content](engine::Engine& e) { buildAnimalGame(e, content->data); }});
  table.push_back(
      {kSnowGameScene, [content](engine::Engine& e) { buildSnowGame(e, content->data); }});
  return table;
}

// The classic scenes shoot, walk and press 3D buttons on physics; the app does not provide it.
void provideWorlds(engine::Engine& engine) {
  if (!engine.findService<engine::PhysicsWorld>()) {
    engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
  }
}

// The menus show the platform's busy indicator while they load the next scene; nothing else
// takes it down, so the end of every load does (on a phone it would spin on over the new scene).
class LoadEndsBusyIndicator : public engine::Module {
 public:
  explicit LoadEndsBusyIndicator(engine::Engine& engine) : engine_(engine) {}
  void sceneLoaded() override {
    if (auto* device = engine_.findService<engine::Device>()) device->setBusyIndicator(false);
  }

 private:
  engine::Engine& engine_;
};

}  // namespace

void install(engine::Engine& engine, const std::filesystem::path& contentDir) {
  auto content = std::make_shared<ClassicContent>();
  content->data = loadClassicData(contentDir / "data");
  content->web = parseWeb(checked::readFile(contentDir / "data" / "web.json", "web.json"));
  provideWorlds(engine);
  if (!engine.findService<LoadEndsBusyIndicator>()) {
    engine.provide(std::make_unique<LoadEndsBusyIndicator>(engine));
  }
  engine.setBuild("classic", scenes(content));
  addCreatureTemplates(engine.templates());
  addResultOverlays(engine.templates());
  Status::findActionCam = []() -> engine::Behaviour* {
    return engine::Engine::current().findObjectOfType<kit::BulletCamera>(true);
  };
}

}  // namespace content::classic

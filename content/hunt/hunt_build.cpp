/*
 * Turns one ordered list of scene names and build functions into the engine's scene table and the
 * name lists, so that they agree on order. The mission entries are derived from an array of site
 * functions, which are called again whenever a name, a check or a scene needs the site. install()
 * ties it together: it loads the data, then hands the engine its services, scenes and templates
 * and connects the ad and kill-count hooks.
 */
#include "content/hunt/hunt_build.h"

#include <functional>
#include <memory>
#include <utility>

#include "content/hunt/menu_scenes.h"
#include "content/hunt/mission_scenes.h"
#include "content/templates/animal_templates.h"
#include "content/templates/creature_templates.h"
#include "content/templates/menu_overlays.h"
#include "content/templates/mission_button.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics_world.h"
#include "game/ads/adds_mobile_control.h"
#include "game/menus/main_menus.h"
#include "game/mission/gameover.h"
#include "game/mission/level_environment.h"

namespace content::hunt {
namespace {

struct HuntScene {
  std::string name;
  std::function<void(engine::Engine&, const HuntData&)> build;
};

// The order here fixes the build indices: the six screens take 0 to 5, so pineForest is 6 and
// autumnForest 11. Inserting a site shifts those after it.
constexpr MissionSite (*kMissionSites[])() = {pineForest, savanna,    marshland,
                                              redCanyon,  snowyRidge, autumnForest};

std::vector<HuntScene> huntScenes() {
  std::vector<HuntScene> table = {
      {kSplash, buildSplash},           {kMainMenu, buildMainMenu},
      {kSniperMainMenu, buildMainMenu}, {kMissionList, buildMissionList},
      {kWeaponShop, buildWeaponShop},   {kFreeHunting, buildFreeHunting},
  };
  // The site is made here just for its name. The lambda keeps the function pointer and makes a
  // fresh site each time the scene is built.
  for (MissionSite (*site)() : kMissionSites) {
    table.push_back({site().name, [site](engine::Engine& e, const HuntData& data) {
                       buildMissionScene(e, site(), data);
                     }});
  }
  return table;
}

// The app provides the platform services every build uses; the worlds only the hunt's
// mission scenes need are provided here when it has not.
void provideWorlds(engine::Engine& engine) {
  // A world the app has already provided is kept, not replaced.
  if (!engine.findService<engine::PhysicsWorld>()) {
    engine.provide(std::make_unique<engine::PhysicsWorld>(engine));
  }
  if (!engine.findService<engine::NavWorld>()) {
    engine.provide(std::make_unique<engine::NavWorld>(engine.log()));
  }
}

// The menus reach the ad manager the splash started through its instance; once that is gone
// (or was never started) the call ends its handler with the engine's missing-object error.
void wireAdManager() {
  using Ads = SniperMode::AddsMobileControl;
  // The instance is looked up when the hook is called, not now, since the splash scene has not run
  // at install time.
  Gameover::requestInterstitial = [] { Ads::instance->RequestInterstitial(); };
  SniperMode::MainMenus::showRewardVideoAd = [] { Ads::instance->ShowRewardVideoAd(); };
}

}  // namespace

std::vector<std::string> sceneNames() {
  std::vector<std::string> names;
  for (const HuntScene& scene : huntScenes()) names.push_back(scene.name);
  return names;
}

std::vector<std::string> missionSceneNames() {
  std::vector<std::string> names;
  for (const MissionScene& scene : missionScenes()) names.push_back(scene.name);
  return names;
}

std::vector<MissionScene> missionScenes() {
  std::vector<MissionScene> scenes;
  for (MissionSite (*make)() : kMissionSites) {
    const MissionSite site = make();
    // The two flags say whether ground animals and flying ones have paths to follow: a site with
    // routes but no flight paths gives true, false.
    scenes.push_back({site.name, !site.routes.empty(), !site.flightPaths.empty()});
  }
  return scenes;
}

engine::SceneTable scenes(const HuntData& data) {
  // One copy of the data is shared by all the build functions, so they stay valid after the
  // caller's object is gone, and later changes to that object do not reach them.
  auto shared = std::make_shared<const HuntData>(data);
  engine::SceneTable table;
  for (HuntScene& scene : huntScenes()) {
    table.push_back({scene.name, [shared, build = std::move(scene.build)](engine::Engine& e) {
                       build(e, *shared);
                     }});
  }
  return table;
}

void addTemplates(engine::Templates& templates, const HuntData& data) {
  addAnimalTemplates(templates, data.species);
  addCreatureTemplates(templates);
  addMenuOverlays(templates, data.catalogue);
  addMissionButton(templates);
}

HuntData install(engine::Engine& engine, const std::filesystem::path& contentDir) {
  // Loading comes first so that a bad file throws before the engine has been changed. The mission
  // scenes are passed in for the catalogue to be checked against.
  HuntData data = loadHuntData(contentDir / "data", missionScenes());
  provideWorlds(engine);
  engine.setBuild("hunt", scenes(data));
  addTemplates(engine.templates(), data);
  wireAdManager();
  countAssaultKills();
  return data;
}

}  // namespace content::hunt

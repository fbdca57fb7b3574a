// "Free Hunting": the one scene of the three free modes (free hunting, contract killing, zombies).
// Its site is built as the story scenes' are (terrain, routes, flight paths, the sniper player,
// HUD, mission controller, SimpleDayNight); EnviroActive, the mode switch, then turns on what the
// chosen mode needs:
//
//   FreeHunting       hidden as built: a random LevelLoader over the whole catalogue, on the
//                     site's routes and flight paths
//   ContractKilling   the contract population: its AnimalSpawner (hidden as built) puts boars and
//                     wolves around the player; the whole population goes in free hunting
//   ZombieSpawner     hidden as built: walkers and runners
//   Player           AssaultPlayer (the spawners' centre and the creatures' target) and
//                     AssaultTrigger; its eye holds "AssaultRifles", one kit::AssaultRifle per
//                     rifle of weapons.json, each with its "Model" low on the right of the view,
//                     of which the mode switch arms the bought ones and shows the one in hand
//   HUD/HudPanel/SniperGear  holds the scope button, so the mode switch can hide it (with the
//                     sniper's model, zoom dial and slider, vision button and touch scope pad)
//                     where an assault rifle is played
#include <cmath>
#include <string>

#include "content/art/models.h"
#include "content/hunt/hud_controls.h"
#include "content/hunt/menu_scenes.h"
#include "content/hunt/mission_site.h"
#include "content/templates/creature_templates.h"
#include "content/templates/layers.h"
#include "content/templates/weapon_table.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/procedural_model.h"
#include "engine/ui/widgets.h"
#include "game/classic/mission_tallies.h"
#include "game/mission/level_environment.h"
#include "game/mission/level_loader.h"
#include "game/state/saved_keys.h"
#include "kits/assault/assault.h"
#include "kits/spawners/spawner.h"
#include "kits/weapons/weapon_handler.h"

namespace content::hunt {
namespace {

constexpr const char* kFireInput = "Fire";
constexpr const char* kHudFireButton = "HUD/HudPanel/Fire";

// Fires the assault rifle in hand (equippedAssaultRifle). A rifle the player has not bought, or
// one the mode switch keeps hidden, never fires, so in the sniper modes this does nothing.
class AssaultTrigger : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> rifles;  // the mode switch's holder

  void everyFrame() override {
    const auto& input = engine().service<engine::Input>();
    if (input.getButton(kFireInput) || input.getButtonDown(kFireInput))
      Fire();  // a quick click too
  }

  void Fire() {
    const engine::GameObject& holder = *rifles;
    if (holder.childCount() == 0) return;
    holder.child(equippedAssaultRifle(engine().service<engine::Prefs>(), holder.childCount()))
        .requireComponent<kit::AssaultRifle>()
        .Fire();
  }

  const engine::OperationTable& operations() const override {
    static const auto table =
        engine::Ops<AssaultTrigger>().add("Fire", &AssaultTrigger::Fire).table();
    return table;
  }
};

float meadowsAndWoods(float x, float z) {
  return 3.5f * std::sin(x / 31.0f) * std::cos(z / 27.0f) + 1.8f * std::cos((x - z) / 47.0f) +
         0.5f * std::sin(x / 11.0f + z / 17.0f);
}

MissionSite freeHuntingSite() {
  MissionSite site;
  site.name = kFreeHunting;
  site.height = meadowsAndWoods;
  site.scatter = {{ObstacleKind::Tree, 110, 6.0f, 11.0f},
                  {ObstacleKind::Rock, 30, 1.0f, 3.0f},
                  {ObstacleKind::Reed, 40, 1.2f, 1.8f}};
  site.scatterPhase = 0.53f;
  site.water = {{{46, -90}, {20, 20}, -4.5f}};  // a pond below the brook
  site.look.ground.sandLine = -4.1f;            // lush meadow green otherwise
  site.routes = {
      {"MeadowLoop", {{-20, 20}, {5, 40}, {30, 30}, {25, 5}, {0, -5}}},
      {"WoodLoop", {{-60, -20}, {-40, 0}, {-55, 25}, {-80, 5}}},
      {"BrookLoop", {{40, -40}, {65, -25}, {75, -55}, {50, -70}}},
      {"ValleyTrail", {{-100, 80}, {-60, 60}, {-20, 70}, {20, 60}, {60, 80}, {64, 84}}},
      {"HillTrail", {{95, 20}, {70, 40}, {45, 65}, {20, 95}, {17, 99}}},
  };
  site.flightPaths = {
      {"WideCircle", {{50, 32, 20}, {0, 35, 70}, {-50, 32, 20}, {0, 30, -30}}, true},
      {"LowCircle", {{30, 22, -50}, {60, 24, -20}, {90, 22, -50}, {60, 20, -80}}, true},
      {"Crossing", {{-115, 25, -60}, {-40, 28, -10}, {40, 26, 20}, {115, 25, 70}}, false},
  };
  site.playerAt = {0, -30};
  site.playerFaces = {0, 30};
  site.activeAtOnce = 5;
  site.sunHeading = 10.0f;
  site.sunColour = {1.0f, 0.95f, 0.85f, 1.0f};
  site.ambient = {0.22f, 0.25f, 0.22f, 1.0f};
  site.skyTint = {1.0f, 1.0f, 1.0f, 1.0f};
  return site;
}

// Where the sniper's rifle sits in view; each assault rifle shows its own file.
constexpr engine::Vec3 kCarbineInView{0.21f, -0.23f, 0.45f};
constexpr engine::Vec3 kCarbineTurn{-2.0f, -4.0f, 0.0f};

void addCarbineModels(engine::GameObject& rifles) {
  for (const auto& rifle : rifles.children()) {
    engine::GameObject& model = rifles.engine().createObject("Model", rifle.get());
    model.setLayer(layers::kPlayer);
    model.transform().localPosition = kCarbineInView;
    model.transform().setLocalEulerAngles(kCarbineTurn);
    art::showModel(model, rifleFile(rifle->name()));
  }
}

engine::GameObject& at(engine::Engine& engine, const char* path) {
  engine::GameObject* found = engine.objectAtPath(path);
  if (!found) engine::missing("object", path);
  return *found;
}

// The sniper's model and HUD controls, for the mode switch to put away with the sniper rifle.
// The scope button goes under its own "SniperGear": the touch controls show and hide the button
// itself, so only a hidden parent keeps it hidden.
void sniperGearForTheModeSwitch(engine::Engine& engine, const SiteParts& parts,
                                EnviroActive& modeSwitch) {
  engine::GameObject& panel = at(engine, "HUD/HudPanel");
  engine::GameObject& gear = engine.createObject("SniperGear", &panel);
  at(engine, "HUD/HudPanel/Zoom").setParent(&gear, false);
  modeSwitch.sniperGear = {gear,
                           at(engine, "HUD/HudPanel/ZoomDial"),
                           at(engine, "HUD/HudPanel/ZoomSlider"),
                           at(engine, "HUD/HudPanel/Vision"),
                           at(engine, "HUD/HudPanel/VisionOnFace"),
                           at(engine, "HUD/HudPanel/TouchControls/ZoomPad"),
                           at(engine, "Player/MainCamera/Rifle")};
  modeSwitch.sniperControls = {
      engine::Ref<engine::Behaviour>(parts.player->requireComponent<kit::WeaponHandler>()),
      engine::Ref<engine::Behaviour>(panel.requireComponent<VisionSwitch>())};
}

engine::GameObject& hidden(engine::GameObject& object) {
  object.setActive(false);
  return object;
}

engine::GameObject& freeHuntingPopulation(engine::Engine& engine, const MissionSite& site,
                                          const HuntData& data, SiteParts& parts) {
  engine::GameObject& population = hidden(engine.createObject("FreeHunting"));
  auto& loader = population.addComponent<LevelLoader>();
  loader.IsRandomAI = true;
  loader.LevelMng = data.catalogue;
  loader.Delay = site.spawnDelay;
  loader.WavesController.ActiveAtOnce = site.activeAtOnce;
  loader.WavesController.GroundPaths = std::move(parts.routes);
  loader.WavesController.FlyPaths = std::move(parts.flightPaths);
  return population;
}

// The spawners and the creatures they chase the player with; a run ends when the creatures
// have worn the player down, as a predator's attack ends a hunt.
void assaultSide(engine::Engine& engine, const HuntData& data, const SiteParts& parts,
                 EnviroActive& modeSwitch) {
  engine::GameObject& contract = engine.createObject("ContractKilling");
  engine::GameObject& animals = hidden(engine.createObject("AnimalSpawner", &contract));
  animals.addComponent<kit::AnimalSpawner>().templates = contractCreatures();
  engine::GameObject& zombies = hidden(engine.createObject("ZombieSpawner"));
  zombies.addComponent<kit::ZombieSpawner>().templates = zombieCreatures();
  modeSwitch.ContractKilling = contract;
  modeSwitch.AnimalSpawner = animals;
  modeSwitch.ZombieSpawner = zombies;

  addAssaultRifles(*parts.assaultRifles, data.weapons, layers::kAssaultTargets);
  addCarbineModels(*parts.assaultRifles);
  sniperGearForTheModeSwitch(engine, parts, modeSwitch);
  engine::GameObject& player = *parts.player;
  player.addComponent<kit::AssaultPlayer>().onDied = [] { PlayerHealth::playerhealth = 0.0f; };
  auto& trigger = player.addComponent<AssaultTrigger>();
  trigger.rifles = *parts.assaultRifles;
  // The HUD panel stays hidden until Play, so the button is looked up inactive too.
  engine::GameObject* fire = engine.objectAtPath(kHudFireButton);
  if (!fire) engine::missing("object", kHudFireButton);
  fire->requireComponent<engine::Button>().onClick.push_back(
      {engine::Ref<engine::Behaviour>(trigger), "Fire", {}});
}

}  // namespace

void buildFreeHunting(engine::Engine& engine, const HuntData& data) {
  MissionSite site = freeHuntingSite();
  site.sky = data.freeHuntingSky;
  SiteParts parts = buildSite(engine, site, data);
  EnviroActive& modeSwitch = *parts.modeSwitch;
  assaultSide(engine, data, parts, modeSwitch);
  modeSwitch.FreeHunting = freeHuntingPopulation(engine, site, data, parts);
  bakeNavigation(engine);
}

}  // namespace content::hunt

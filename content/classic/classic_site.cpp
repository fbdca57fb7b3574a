/*
 * Builds the outdoor scene of a classic level from one ClassicSite. The height field is computed
 * first, because the scatter, the player, the creatures and the camera points take their height
 * from it. Light and sky follow, then the player, the mission controller and last the HUD, which
 * is wired to the player's fire and zoom controls. SiteObjects hands the main parts back, and its
 * ground is what placeCreatures and cameraPoint expect. Placement is computed from loop indices,
 * so renumbering a loop moves what it places.
 */
#include "content/classic/classic_site.h"

#include <cmath>
#include <string>

#include "content/art/scenery.h"
#include "content/classic/creature_kit.h"
#include "content/hunt/mission_hud.h"
#include "content/templates/layers.h"
#include "content/templates/scene_kit.h"
#include "content/templates/sniper_rig.h"
#include "engine/physics/colliders.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/procedural_model.h"
#include "engine/render/render_settings.h"
#include "engine/render/terrain_look.h"
#include "game/classic/mission_clock.h"
#include "game/classic/mission_tallies.h"
#include "game/controls/fps_input_controller.h"
#include "game/mission/level_environment.h"

namespace content::classic {
namespace {

constexpr float kPlayerHeight = 1.8f;
constexpr float kPlayerClearance = 10.0f;
// Keeps the scatter off the rim: with a halfSize of 110, trees and rocks stay within -104..104.
constexpr float kEdgeMargin = 6.0f;
// Added to the ground height under the bird, so a bird placed over a hill starts higher.
constexpr float kBirdHeight = 16.0f;
constexpr float kSunHeading = -30.0f;  // degrees, by day

// floor rather than truncation keeps negative input in the same range: -0.25 gives 0.75.
float fract(double v) { return static_cast<float>(v - std::floor(v)); }

// The R2 sequence: points spread evenly over the unit square without any random draw.
engine::Vec2 evenlySpread(int i, float phase) {
  // With phase 0, index 0 gives (0.5, 0.5) and index 1 gives (0.255, 0.070). Scaling the phase by
  // 0.61 on the second axis shifts the two axes by different amounts.
  return {fract(0.5 + phase + 0.7548776662466927 * i),
          fract(0.5 + 0.61 * phase + 0.5698402909980532 * i)};
}

// The waves add up to at most 1.5 times hillHeight either way, so a hillHeight of 4 stays within
// -6..6. The shape depends on x and z alone: sites differ in how steep the hills are, not in where
// they lie.
float hills(const ClassicSite& site, float x, float z) {
  return site.hillHeight *
         (std::sin(x / 27.0f) * std::cos(z / 21.0f) + 0.5f * std::sin((x + z) / 43.0f));
}

// Samples the hills on a square grid of 2 m cells centred on the world origin.
engine::HeightField terrainOf(const ClassicSite& site) {
  engine::HeightField field;
  field.cellSize = 2.0f;
  // One more sample than cells, so both edges get one: a halfSize of 110 gives 110 cells and 111
  // samples a side. Rounding keeps a quotient just under a whole number from losing a cell.
  field.columns = field.rows =
      static_cast<int>(std::lround(2.0f * site.halfSize / field.cellSize)) + 1;
  field.origin = engine::Vec3(-site.halfSize, 0.0f, -site.halfSize);
  field.heights.resize(static_cast<std::size_t>(field.columns) *
                       static_cast<std::size_t>(field.rows));
  // Rows run along z and columns along x. With 111 columns, x = 3 and z = 2 fill element 225, the
  // height at world (-104, -106).
  for (int z = 0; z < field.rows; ++z) {
    for (int x = 0; x < field.columns; ++x) {
      field.heights[static_cast<std::size_t>(z * field.columns + x)] =
          hills(site, field.origin.x + static_cast<float>(x) * field.cellSize,
                field.origin.z + static_cast<float>(z) * field.cellSize);
    }
  }
  return field;
}

// Meadow grass; the snow levels under a full cover, which also caps the trees and rocks.
engine::GroundPalette groundOf(const ClassicSite& site) {
  engine::GroundPalette palette{.grass = {0.27f, 0.43f, 0.17f}, .dirt = {0.38f, 0.3f, 0.2f}};
  if (site.snow) {
    palette.snowCover = 1.0f;
    palette.plantCover = 0.0f;
  }
  return palette;
}

// The y of a Vec2 is the world's z here, as in the other ground positions of this code.
engine::Vec3 onGround(const engine::HeightField& ground, engine::Vec2 at, float lift = 0.0f) {
  return {at.x, ground.heightAt(at.x, at.y) + lift, at.y};
}

// A pine or broadleaf (snow keeps only the pines and the dead trees), standing on the ground.
void addTree(engine::GameObject& parent, const engine::HeightField& ground, engine::Vec2 at,
             float height, bool snow, int i) {
  engine::GameObject& tree = parent.engine().createObject("Tree", &parent);
  tree.setLayer(layers::kObstacles);
  tree.transform().setPosition(onGround(ground, at));
  // The root stands at the foot of the tree, so the capsule's centre is raised by half the height.
  tree.addComponent<engine::CapsuleCollider>(0.35f, height,
                                             engine::Vec3(0.0f, height / 2.0f, 0.0f));
  std::string file = art::treeFile(art::Trees::Forest, i);
  // The swap has to come before the scale below, which divides by the height of the file that is
  // really shown.
  if (snow && file == "tree_broadleaf") file = "tree_pine";
  art::showPlaced(tree, file,
                  {.yaw = std::fmod(97.0f * static_cast<float>(i), 360.0f),
                   .scale = engine::Vec3(height / art::treeFileHeight(file))});
}

void addRock(engine::GameObject& parent, const engine::HeightField& ground, engine::Vec2 at,
             float size, float yaw, int i) {
  engine::GameObject& rock = parent.engine().createObject("Rock", &parent);
  rock.setLayer(layers::kObstacles);
  // The root sits a fifth of the size above the ground: 0.4 for a rock of size 2.
  rock.transform().setPosition(onGround(ground, at, 0.2f * size));
  // The yaw goes on the root, so the box turns with the model. A tree turns only its model, since
  // its capsule is round.
  rock.transform().setEulerAngles(engine::Vec3(0.0f, yaw, 0.0f));
  const engine::Vec3 box(size, 0.7f * size, 0.8f * size);
  rock.addComponent<engine::BoxCollider>(box);
  art::showPlaced(rock, art::rockFile(i), {.scale = engine::Vec3(size)});
}

// Trees and rocks take turns along one sequence, so they never pile onto the same spots.
void scatter(engine::GameObject& environment, engine::GameObject& rocks, const ClassicSite& site,
             const engine::HeightField& ground) {
  engine::GameObject& trees = environment.engine().createObject("Trees", &environment);
  const int total = site.trees + site.rocks;
  int treesLeft = site.trees;
  for (int i = 0; i < total; ++i) {
    // Maps the unit square to -1..1 and then to the terrain less its margin.
    const engine::Vec2 at =
        (evenlySpread(i, site.scatterPhase) * 2.0f - 1.0f) * (site.halfSize - kEdgeMargin);
    // A point too near the player is dropped, not drawn again, and still uses up its index. The
    // other points therefore stay where they are when playerAt changes, but fewer objects may be
    // built.
    if (glm::distance(at, site.playerAt) < kPlayerClearance) continue;
    // Indices 3, 7, 11 and so on go to rocks, unless the site has none. Once the trees are used
    // up, the remaining indices go to rocks too.
    const bool tree = treesLeft > 0 && (i % 4 != 3 || site.rocks == 0);
    // Golden ratio steps vary the size without repeating a short pattern: index 0 gives 0.618, a
    // tree 9.7 m tall, and index 1 gives 0.236, a tree 7.4 m tall.
    const float size = fract(0.618034 * (i + 1));
    if (tree) {
      addTree(trees, ground, at, 6.0f + 6.0f * size, site.snow, i);
      --treesLeft;
    } else {
      addRock(rocks, ground, at, 1.0f + 1.5f * size,
              std::fmod(137.5f * static_cast<float>(i), 360.0f), i);
    }
  }
}

engine::GameObject& buildLight(engine::Engine& engine, engine::GameObject& environment,
                               const ClassicSite& site, std::shared_ptr<engine::SkyMaterial> sky) {
  engine::GameObject& sun = engine.createObject("MainLight", &environment);
  auto& light = sun.addComponent<engine::Light>();
  light.colour =
      site.snow ? engine::Vec4(0.9f, 0.95f, 1.0f, 1.0f) : engine::Vec4(1.0f, 0.95f, 0.85f, 1.0f);
  // Without a RenderSettings service the ambient colour and the sky are not set there; the rest of
  // the light is still built.
  if (auto* settings = engine.findService<engine::RenderSettings>()) {
    settings->ambient.colour =
        site.snow ? engine::Vec4(0.32f, 0.34f, 0.38f, 1.0f) : engine::Vec4(0.2f, 0.25f, 0.2f, 1.0f);
    settings->skyMaterial = sky;
  }
  auto& probe =
      engine.createObject("ReflectionProbe", &environment).addComponent<engine::ReflectionProbe>();
  // The sun, sky and probe are assigned before lightOutdoors and applySky are given the component.
  // The sky material is the one in the render settings and in SiteObjects, so a change through one
  // holder shows in all of them.
  auto& daylight = environment.addComponent<SimpleDayNight>();
  daylight.lightSource = light;
  daylight.skysphereMat = sky;
  daylight.reflectionProbe = probe;
  lightOutdoors(daylight);
  applySky(engine, daylight, site.sky, kSunHeading);
  return sun;
}

// "Gun" numbers the classic rifles from 1; the handler indexes its list from 0.
std::vector<kit::WeaponData> handlerList(const std::vector<kit::WeaponData>& rifles) {
  // Rifles A, B, C become A, A, B, C, so index 2 is the second rifle. The input must not be empty,
  // because front() needs an element.
  std::vector<kit::WeaponData> list;
  list.push_back(rifles.front());
  list.insert(list.end(), rifles.begin(), rifles.end());
  return list;
}

// The root is placed half the player's height above the ground. The facing is the difference of
// two points and is not normalised: (0, 65) with the default site. The two points must differ to
// give a direction.
SniperRig buildPlayer(engine::Engine& engine, const ClassicSite& site,
                      const engine::HeightField& ground,
                      const std::vector<kit::WeaponData>& rifles) {
  return buildSniperRig(engine, {.position = onGround(ground, site.playerAt, kPlayerHeight / 2.0f),
                                 .facing = site.playerFaces - site.playerAt,
                                 .height = kPlayerHeight,
                                 .weapons = handlerList(rifles),
                                 .dressEye = {}});
}

GUI_Controller& buildController(engine::Engine& engine) {
  // Has to run first: the lookups below require the "GameController" object and its
  // GUI_Controller.
  hunt::buildMissionController(engine);
  engine::GameObject& controller = engine.require("GameController");
  controller.addComponent<Coins>();
  controller.addComponent<GUI_Score>();
  auto& clock = controller.requireComponent<GUI_Controller>();
  clock.paysEarnings = true;  // the classic results are the classic balance's income
  return clock;
}

}  // namespace

SiteObjects buildClassicSite(engine::Engine& engine, const ClassicSite& site,
                             const std::vector<kit::WeaponData>& rifles) {
  SiteObjects parts;
  parts.ground = terrainOf(site);
  engine::GameObject& terrain = engine.createObject("Terrain");
  terrain.setLayer(layers::kTerrain);
  terrain.addComponent<engine::TerrainCollider>(parts.ground);
  terrain.addComponent<engine::TerrainLook>().setPalette(groundOf(site));

  engine::GameObject& environment = engine.createObject("Environment");
  parts.rocks = &engine.createObject("Rocks", &environment);
  scatter(environment, *parts.rocks, site, parts.ground);
  parts.sky = std::make_shared<engine::SkyMaterial>();
  // The sky's colours follow the sun; the tint only cools a snowy sky a little.
  parts.sky->setTint(site.snow ? engine::Vec4(0.94f, 0.97f, 1.0f, 1.0f) : engine::Vec4(1.0f));
  parts.mainLight = &buildLight(engine, environment, site, parts.sky);
  // buildLight has just added this component to the environment, so it can't be fetched earlier.
  parts.daylight = environment.getComponent<SimpleDayNight>();

  const SniperRig player = buildPlayer(engine, site, parts.ground, rifles);
  parts.player = player.player;
  parts.controller = &buildController(engine);
  hunt::buildMissionHud(engine, *player.fire, *player.zoom);
  // The kill report belongs to the hunt's animals; classic creatures never raise it, and its
  // plate would stand empty on the screen.
  for (const char* path : {"HUD/HudPanel/InfoJpeg", "HUD/HudPanel/InfoText"}) {
    // A HUD without one of these objects is accepted and the path is passed over.
    if (engine::GameObject* report = engine.objectAtPath(path)) report->setActive(false);
  }
  addMenuMusic(engine, outdoorsAir(engine));
  parts.creatures = &engine.createObject("Creatures");
  return parts;
}

// The area is a square with sides of twice the spread, so a corner lies about 1.4 times the spread
// from the centre. A count of 0 places nothing.
void placeCreatures(engine::GameObject& parent, const engine::HeightField& ground, Creature kind,
                    int count, engine::Vec2 centre, float spread, int seed) {
  for (int i = 0; i < count; ++i) {
    // The seed shifts both the index and the phase, so groups with different seeds don't copy each
    // other's pattern. Seed 1 with i = 0 gives (0.154, 0.715); with a spread of 20 that is about
    // (-13.8, 8.6) from the centre.
    const engine::Vec2 unit = evenlySpread(seed * 7 + i, 0.37f * static_cast<float>(seed));
    const engine::Vec2 at = centre + (unit * 2.0f - 1.0f) * spread;
    const float lift = flies(kind) ? kBirdHeight : 0.0f;
    const float yaw = std::fmod(97.0f * static_cast<float>(i + seed), 360.0f);
    parent.engine().instantiate(creatureTemplate(kind),
                                {.position = onGround(ground, at, lift),
                                 .rotation = engine::fromEuler(engine::Vec3(0.0f, yaw, 0.0f)),
                                 .parent = &parent});
  }
}

engine::GameObject& cameraPoint(engine::Engine& engine, const std::string& name,
                                const engine::HeightField& ground, engine::Vec2 at,
                                engine::Vec2 faces) {
  engine::GameObject& point = engine.createObject(name);
  point.transform().setPosition(onGround(ground, at, kPlayerHeight / 2.0f));
  // The height difference is left out, so the point looks level even across a slope. `at` and
  // `faces` must differ, or there is no direction to turn to.
  const engine::Vec2 facing = faces - at;
  point.transform().setRotation(engine::lookRotation(engine::Vec3(facing.x, 0.0f, facing.y)));
  return point;
}

}  // namespace content::classic

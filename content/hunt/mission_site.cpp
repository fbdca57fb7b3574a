/*
 * Turns a MissionSite description into a playable scene. The height formula is sampled into a grid
 * first, and obstacles, routes, flight paths and the player are then set on that grid, so they
 * agree with the terrain the player walks on. Scattering draws no random numbers: the same site
 * gives the same layout on each load. buildSite makes the parts shared by the scenes, in an order
 * where later steps use objects from earlier ones; buildMissionScene chooses the sky before it,
 * then adds the level loader and the navigation surface.
 */
#include "content/hunt/mission_site.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/art/models.h"
#include "content/art/scenery.h"
#include "content/hunt/hud_controls.h"
#include "content/hunt/mission_hud.h"
#include "content/templates/layers.h"
#include "content/templates/scene_kit.h"
#include "content/templates/sniper_rig.h"
#include "content/templates/weapon_table.h"
#include "content/templates/world_sounds.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/colliders.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/render_queue.h"
#include "engine/render/render_settings.h"
#include "game/controls/fps_input_controller.h"
#include "game/controls/wall_vision_outline_effect.h"
#include "game/log/hunters_log.h"
#include "game/mission/level_environment.h"
#include "game/mission/level_loader.h"
#include "game/mission/scene_wind.h"
#include "game/state/constants.h"
#include "kits/spline/spline_path.h"

namespace content::hunt {
namespace {

constexpr float kPlayerHeight = 1.8f;  // the character mover's capsule; the player is its centre
constexpr float kEyeAboveCentre = 0.7f;
constexpr float kRouteClearance = 3.0f;  // metres kept free beside every route leg
// Free space in metres between the player's start and the edge of an obstacle, so the view is not
// blocked at the outset.
constexpr float kPlayerClearance = 8.0f;
constexpr float kEdgeMargin = 4.0f;
constexpr float kTreeRadius = 0.35f;
constexpr float kReedRadius = 0.2f;
// Where the rifle sits in the eye's space: right of and below the line of sight, pointing a
// little inward so its muzzle leads toward the crosshair.
constexpr engine::Vec3 kRifleInView{0.21f, -0.23f, 0.5f};
constexpr engine::Vec3 kRifleTurn{-2.0f, -4.0f, 0.0f};
constexpr float kEyeNearClip = 0.1f;  // the rifle's stock is close to the eye

// --- Placement helpers -------------------------------------------------------------------------

float fract(double v) { return static_cast<float>(v - std::floor(v)); }

// The R2 sequence: points spread evenly over the unit square without any random draw.
engine::Vec2 evenlySpread(int i, float phase) {
  constexpr double a1 = 0.7548776662466927;  // 1 / plastic number
  constexpr double a2 = 0.5698402909980532;  // its square
  // The phase shifts the whole pattern, by a different amount on each axis, so sites with
  // different phases get different layouts. With phase 0.73, point 0 is (0.23, 0.945) and point 1
  // is (0.985, 0.515), the second coordinate having wrapped round from 1.515.
  return {fract(0.5 + phase + a1 * i), fract(0.5 + 0.61 * phase + a2 * i)};
}

// Finds the point of the segment nearest to p and measures to that. For a = (0, 0), b = (10, 0)
// and p = (13, 4), t would be 1.3 and is clamped to 1, so the distance is taken from b and comes
// to 5.
float distanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  // A leg whose ends coincide has no length to divide by; t = 0 makes it count as a single point.
  const float t =
      lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + t * ab);
}

// Every leg, the one back to the start included: a looping animal walks that too.
float distanceToRoutes(const MissionSite& site, engine::Vec2 p) {
  // A site without routes keeps this huge value, so the clearance test in isClear passes
  // everywhere.
  float nearest = 1e9f;
  for (const Route& route : site.routes) {
    const std::size_t n = route.points.size();
    for (std::size_t i = 0; i < n; ++i) {
      // The remainder joins the last point to the first. A route of one point becomes a leg of
      // zero length, which distanceToSegment handles.
      nearest = std::min(nearest, distanceToSegment(p, route.points[i], route.points[(i + 1) % n]));
    }
  }
  return nearest;
}

// An obstacle already set down, kept so that later candidates can be tested against it. The
// position is on the ground plane, with the world's z in y.
struct Placed {
  engine::Vec2 at;
  float radius;
};

// Tests a candidate against the site's edge, the routes, the player's start and the obstacles
// placed so far. The radius is added each time, so the gaps are measured from the obstacle's edge
// and not from its centre.
bool isClear(const MissionSite& site, const std::vector<Placed>& placed, engine::Vec2 at,
             float radius) {
  // The centre must stay this far in for the whole footprint to keep the margin: with a halfSize
  // of 100 and a radius of 1.3, it may reach 94.7 on either axis.
  const float inside = site.halfSize - kEdgeMargin - radius;
  if (std::abs(at.x) > inside || std::abs(at.y) > inside) return false;
  if (distanceToRoutes(site, at) < radius + kRouteClearance) return false;
  if (glm::distance(at, site.playerAt) < radius + kPlayerClearance) return false;
  return std::none_of(placed.begin(), placed.end(), [&](const Placed& other) {
    return glm::distance(at, other.at) < radius + other.radius + 0.5f;
  });
}

// Lifts a ground-plane point to a world position; at.y becomes the world's z. The lift is height
// above the terrain, which callers use for an object's half height or a bird's altitude.
engine::Vec3 onGround(const engine::HeightField& ground, engine::Vec2 at, float lift = 0.0f) {
  return {at.x, ground.heightAt(at.x, at.y) + lift, at.y};
}

// --- Terrain and obstacles ---------------------------------------------------------------------

// The site's height formula sampled on its grid.
engine::HeightField terrainOf(const MissionSite& site) {
  engine::HeightField field;
  field.cellSize = site.cellSize;
  // One sample more than there are cells, since both edges need one: a halfSize of 100 with cells
  // of 2 gives 101 columns. Rounding keeps a quotient such as 99.9999 from losing a row; halfSize
  // * 2 should be a multiple of cellSize, or the last samples miss the site's edge.
  field.columns = field.rows =
      static_cast<int>(std::lround(2.0f * site.halfSize / site.cellSize)) + 1;
  field.origin = engine::Vec3(-site.halfSize, 0.0f, -site.halfSize);
  field.heights.resize(static_cast<std::size_t>(field.columns) *
                       static_cast<std::size_t>(field.rows));
  for (int z = 0; z < field.rows; ++z) {
    for (int x = 0; x < field.columns; ++x) {
      const float wx = field.origin.x + static_cast<float>(x) * field.cellSize;
      const float wz = field.origin.z + static_cast<float>(z) * field.cellSize;
      // Stored row by row, with x running fastest, over a square centred on the world's origin.
      field.heights[static_cast<std::size_t>(z * field.columns + x)] = site.height(wx, wz);
    }
  }
  return field;
}

void buildTerrain(engine::Engine& engine, const engine::HeightField& ground,
                  const engine::GroundPalette& palette) {
  engine::GameObject& terrain = engine.createObject("Terrain");
  terrain.setLayer(layers::kTerrain);
  terrain.addComponent<engine::TerrainCollider>(ground);
  terrain.addComponent<engine::TerrainLook>().setPalette(palette);
}

// The radius an obstacle takes up on the ground, used for spacing only. A tree counts as its
// trunk, so crowns may overlap each other and reach over a route.
float footprintOf(ObstacleKind kind, float size) {
  switch (kind) {
    case ObstacleKind::Rock:
      // In plan the box is size by 0.8 size, whose half diagonal is about 0.64 size. Rounded up,
      // it covers the rock at whatever yaw it gets: a rock of size 2 counts as 1.3.
      return 0.65f * size;  // half the box's diagonal
    case ObstacleKind::Tree:
      return kTreeRadius;
    case ObstacleKind::Reed:
      return kReedRadius;
  }
  return size;
}

// The tree file for the `i`-th tree of a site: the forest and savanna mixes come with the
// models; the pure stands keep their dead trees at the same rate.
std::string treeFileFor(TreeKind kind, int i) {
  switch (kind) {
    case TreeKind::Conifer:
      return art::treeFile(art::Trees::Forest, i);
    case TreeKind::Broad:
      return art::treeFile(art::Trees::Savanna, i);
    case TreeKind::Pines:
    case TreeKind::Leafy: {
      // The forest mix is asked only whether the i-th tree is a dead one; its other answers are
      // replaced by the stand's single species.
      const std::string mixed = art::treeFile(art::Trees::Forest, i);
      if (mixed == "tree_dead") return mixed;
      return kind == TreeKind::Pines ? "tree_pine" : "tree_broadleaf";
    }
  }
  return art::treeFile(art::Trees::Forest, i);
}

// Each obstacle shows its file inside its object's frame; the collider stays what shots and the
// navigation see. `i` is the obstacle's place in the scatter sequence: it picks among the files.
void placeObstacle(engine::GameObject& parent, const engine::HeightField& ground,
                   const SceneryLook& look, ObstacleKind kind, engine::Vec2 at, float size,
                   float yaw, int i) {
  engine::Engine& engine = parent.engine();
  // Every kind must set this in the switch, because the layer, the yaw and the model are applied
  // after it for all kinds alike.
  engine::GameObject* object = nullptr;
  std::string file;
  art::Placement placement;
  switch (kind) {
    case ObstacleKind::Rock: {
      const engine::Vec3 box(size, 0.7f * size, 0.8f * size);
      object = &engine.createObject("Rock", &parent);
      // The box is 0.7 size high but its centre is raised only 0.2 size, so it is partly sunk and
      // shows no gap on a slope. A rock of size 2 reaches 0.3 below the ground and 1.1 above it.
      object->transform().setPosition(onGround(ground, at, 0.2f * size));
      object->addComponent<engine::BoxCollider>(box);
      file = art::rockFile(i);
      placement.scale = engine::Vec3(size);
      break;
    }
    case ObstacleKind::Tree:
      object = &engine.createObject("Tree", &parent);
      // The object's origin is the middle of the capsule, so half the height puts its foot on the
      // ground.
      object->transform().setPosition(onGround(ground, at, 0.5f * size));
      object->addComponent<engine::CapsuleCollider>(kTreeRadius, size);
      file = treeFileFor(look.trees, i);
      // The model stands on the ground, half the collider below the object's centre.
      placement.offset = engine::Vec3(0.0f, -0.5f * size, 0.0f);
      // Brings the model to the collider's height: a file 4 units tall and a size of 6 give a
      // scale of 1.5.
      placement.scale = engine::Vec3(size / art::treeFileHeight(file));
      break;
    case ObstacleKind::Reed:
      object = &engine.createObject("Reed", &parent);
      object->transform().setPosition(onGround(ground, at, 0.5f * size));
      object->addComponent<engine::CapsuleCollider>(kReedRadius, size);
      file = "reeds";
      placement.offset = engine::Vec3(0.0f, -0.5f * size, 0.0f);
      placement.scale = engine::Vec3(size / art::kReedsFileHeight);
      break;
  }
  object->setLayer(layers::kObstacles);
  object->transform().setEulerAngles(engine::Vec3(0.0f, yaw, 0.0f));
  art::showPlaced(*object, file, placement);
}

// Each kind takes the next points of one sequence, so kinds never pile onto the same spots;
// a point too near a route, the player or another obstacle is skipped.
void scatterObstacles(engine::GameObject& environment, const MissionSite& site,
                      const engine::HeightField& ground) {
  engine::GameObject& parent = environment.engine().createObject("Obstacles", &environment);
  std::vector<Placed> placed;
  // Counts candidates, not obstacles: it also advances when a point is skipped, so a batch's count
  // is an upper limit. It drives position, size, yaw and model as well, so changing one batch's
  // count rearranges the batches after it.
  int next = 0;
  for (const Scatter& batch : site.scatter) {
    for (int k = 0; k < batch.count; ++k, ++next) {
      const engine::Vec2 unit = evenlySpread(next, site.scatterPhase);
      // Stretches the unit square over the site: a coordinate of 0.23 with a halfSize of 100 lands
      // at -54.
      const engine::Vec2 at = (unit * 2.0f - 1.0f) * site.halfSize;
      // Steps by the golden ratio's fraction spread the sizes evenly over the range without
      // repeating in a visible pattern. The first candidate gets 0.618 of the way: 2.118 for reeds
      // between 1.5 and 2.5.
      const float size =
          batch.smallest + (batch.largest - batch.smallest) * fract(0.618034 * (next + 1));
      const float radius = footprintOf(batch.kind, size);
      if (!isClear(site, placed, at, radius)) continue;
      // Only trees are kept out of the water; reeds and rocks may stand in it.
      if (batch.kind == ObstacleKind::Tree && underWater(site, at)) continue;
      placeObstacle(parent, ground, site.look, batch.kind, at, size,
                    std::fmod(137.5f * next, 360.0f), next);
      placed.push_back({at, radius});
    }
  }
}

void buildWater(engine::GameObject& environment, const MissionSite& site) {
  for (const Water& pond : site.water) {
    engine::GameObject& sheet = environment.engine().createObject("Water", &environment);
    // The sheet is a flat rectangle at the pond's level. Ground rising above that level hides it,
    // so the visible shore follows the terrain and not the rectangle's edge.
    sheet.transform().setPosition(engine::Vec3(pond.centre.x, pond.level, pond.centre.y));
    auto& surface = sheet.addComponent<engine::WaterSurface>();
    surface.halfSize = pond.halfSize;
    surface.colour = engine::Vec3(site.look.water);
  }
}

// --- Routes, flight paths, player --------------------------------------------------------------

std::vector<engine::Ref<engine::GameObject>> buildRoutes(engine::Engine& engine,
                                                         const MissionSite& site,
                                                         const engine::HeightField& ground) {
  // Created at the scene's root and not under Environment, so the routes remain when the
  // environment is switched off. The returned list keeps the order of site.routes.
  engine::GameObject& parent = engine.createObject("Routes");
  std::vector<engine::Ref<engine::GameObject>> routes;
  for (const Route& route : site.routes) {
    engine::GameObject& object = engine.createObject(route.name, &parent);
    for (std::size_t i = 0; i < route.points.size(); ++i) {
      // The points are children in walking order, numbered from 1, and sit on the terrain.
      engine::GameObject& point = engine.createObject("Point" + std::to_string(i + 1), &object);
      point.transform().setPosition(onGround(ground, route.points[i]));
    }
    routes.emplace_back(object);
  }
  return routes;
}

std::vector<engine::Ref<kit::SplinePath>> buildFlightPaths(engine::Engine& engine,
                                                           const MissionSite& site,
                                                           const engine::HeightField& ground) {
  engine::GameObject& parent = engine.createObject("FlightPaths");
  std::vector<engine::Ref<kit::SplinePath>> paths;
  for (const FlightPath& flight : site.flightPaths) {
    auto& path = engine.createObject(flight.name, &parent).addComponent<kit::SplinePath>();
    for (const engine::Vec3& p : flight.points) {
      // The y of a flight point is height above the ground below it, not world height. The first
      // point of Marshland's pond circle is (40, 10) with y = 10; the ground there is at about
      // -0.54, so the path passes at about 9.46.
      path.points.push_back(onGround(ground, {p.x, p.z}, p.y));
    }
    path.loop = flight.loop;
    paths.emplace_back(path);
  }
  return paths;
}

// What later steps need from the player. The pointers only refer to objects living in the scene;
// buildPlayer fills them in before returning this.
struct PlayerParts {
  engine::GameObject* player = nullptr;
  Buttons* fire = nullptr;
  Buttons* zoom = nullptr;
  engine::GameObject* assaultRifles = nullptr;
  WallVisionOutlineEffect* vision = nullptr;
};

// One model per weapon under a holder in the eye: the weapon handler shows the one in hand,
// and the holder goes while the scope is up (the scope view shows no rifle).
engine::GameObject& addRifleModels(engine::GameObject& eye, std::vector<kit::WeaponData>& weapons) {
  engine::GameObject& holder = eye.engine().createObject("Rifle", &eye);
  holder.setLayer(layers::kPlayer);
  holder.transform().localPosition = kRifleInView;
  holder.transform().setLocalEulerAngles(kRifleTurn);
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    engine::GameObject& model = eye.engine().createObject(weapons[i].name, &holder);
    model.setLayer(layers::kPlayer);
    art::showModel(model, rifleFile(weapons[i].name));
    // The list is taken by reference so that this link reaches the rig's own weapons; without it
    // the handler would have no model to show for the weapon in hand.
    weapons[i].model = model;
  }
  return holder;
}

void hideRifleWhileScoped(kit::WeaponHandler& gun, engine::GameObject& rifle) {
  // The callback is stored in the weapon handler, so it holds a checked reference to the holder
  // instead of the bare one passed in.
  gun.onScopeToggled.push_back([held = engine::Ref<engine::GameObject>(rifle)](bool scoped) {
    if (held) held->setActive(!scoped);
  });
}

// Silhouette vision, off until the player switches it on.
WallVisionOutlineEffect& addWallVision(engine::GameObject& eye) {
  auto& vision = eye.addComponent<WallVisionOutlineEffect>();
  vision.wallVisionLayer = layers::kWallVision;
  vision.occluderLayer = layers::kVisionOccluders;
  vision.occluderShader = engine::kDepthShader;  // the pass compares the occluders' depth
  vision.color = {1.0f, 0.62f, 0.18f, 1.0f};
  vision.glowStrength = 1.5f;
  vision.patternScale = 6.0f;
  vision.patternWeight = 0.35f;
  vision.setEnabled(false);
  return vision;
}

PlayerParts buildPlayer(engine::Engine& engine, const MissionSite& site,
                        const engine::HeightField& ground, const WeaponLists& weapons) {
  // Set by the dressEye callback, which must run inside buildSniperRig: the pointer is
  // dereferenced right after that call returns.
  engine::GameObject* rifle = nullptr;
  // The position is the capsule's centre, 0.9 above the ground, and the eye is 0.7 above that,
  // which gives an eye height of 1.6. The facing is a plain difference of two points and so is not
  // of unit length; in Marshland it is (0, 80).
  const SniperRig rig = buildSniperRig(
      engine, {.position = onGround(ground, site.playerAt, kPlayerHeight / 2.0f),
               .facing = site.playerFaces - site.playerAt,
               .height = kPlayerHeight,
               .eyeAboveCentre = kEyeAboveCentre,
               .nearClip = kEyeNearClip,
               .weapons = sniperRifles(weapons),
               .dressEye = [&rifle](engine::GameObject& eye, std::vector<kit::WeaponData>& rifles) {
                 rifle = &addRifleModels(eye, rifles);
               }});
  hideRifleWhileScoped(rig.player->requireComponent<kit::WeaponHandler>(), *rifle);

  PlayerParts parts;
  parts.player = rig.player;
  parts.vision = &addWallVision(*rig.eye);
  parts.fire = rig.fire;
  parts.zoom = rig.zoom;
  // Under the eye, so the rifles point where the player looks. Story missions are played with
  // the sniper rifles: there the holder stays empty.
  parts.assaultRifles = &engine.createObject("AssaultRifles", rig.eye);
  return parts;
}

// The sun and sky follow the site's time of day; EnviroActive switches the environment on.
EnviroActive& buildEnvironment(engine::Engine& engine, engine::GameObject& environment,
                               const MissionSite& site, engine::GameObject& assaultRifles) {
  engine::GameObject& sun = engine.createObject("Sun", &environment);
  auto& light = sun.addComponent<engine::Light>();
  light.colour = site.sunColour;
  // One material is shared by the render settings and the day-night component, so a change made
  // through either shows in the sky that is drawn.
  auto sky = std::make_shared<engine::SkyMaterial>();
  sky->setTint(site.skyTint);
  // Without render settings the ambient light and the drawn sky are left alone, and the rest of
  // the environment is still built.
  if (auto* settings = engine.findService<engine::RenderSettings>()) {
    settings->ambient.colour = site.ambient;
    settings->skyMaterial = sky;
  }
  auto& probe =
      engine.createObject("ReflectionProbe", &environment).addComponent<engine::ReflectionProbe>();

  // The light, sky and probe are assigned before lightOutdoors and applySky run, since both are
  // handed this component to work on.
  auto& daylight = environment.addComponent<SimpleDayNight>();
  daylight.lightSource = light;
  daylight.skysphereMat = sky;
  daylight.reflectionProbe = probe;
  lightOutdoors(daylight);
  applySky(engine, daylight, site.sky, site.sunHeading);

  // Stands at the root, outside the environment it controls, so switching the environment off does
  // not take the switch with it.
  auto& modeSwitch = engine.createObject("ModeSwitch").addComponent<EnviroActive>();
  modeSwitch.enviro = environment;
  modeSwitch.wapon = assaultRifles;
  return modeSwitch;
}

// Its own object, never switched off with the environment: bullets fly in it in every mode.
void buildWind(engine::Engine& engine) {
  engine::GameObject& wind = engine.createObject("Wind");
  wind.addComponent<AS_Environment>();
  wind.addComponent<SceneWind>();
}

void buildLoader(engine::Engine& engine, const MissionSite& site, const HuntData& data,
                 std::vector<engine::Ref<engine::GameObject>> routes,
                 std::vector<engine::Ref<kit::SplinePath>> flightPaths) {
  // The loader gets the routes and flight paths by move, so the lists it was called with are spent
  // afterwards. Timing and the number of animals active at once come from the site, the missions
  // from the catalogue.
  auto& loader = engine.createObject("LevelLoader").addComponent<LevelLoader>();
  loader.IsRandomAI = false;
  loader.LevelMng = data.catalogue;
  loader.Delay = site.spawnDelay;
  loader.WavesController.ActiveAtOnce = site.activeAtOnce;
  loader.WavesController.GroundPaths = std::move(routes);
  loader.WavesController.FlyPaths = std::move(flightPaths);
}

}  // namespace

// A point is under water when it lies within a pond's rectangle and the ground there is below the
// pond's level. In Marshland (0, 0) is at -2.0, below -1.75, and so is wet; (20, 0) is still
// inside the rectangle, but at about -1.56 it is dry. The height comes from the site's formula, so
// no terrain grid is needed.
bool underWater(const MissionSite& site, engine::Vec2 at) {
  return std::any_of(site.water.begin(), site.water.end(), [&](const Water& pond) {
    const engine::Vec2 from = glm::abs(at - pond.centre);
    return from.x <= pond.halfSize.x && from.y <= pond.halfSize.y &&
           site.height(at.x, at.y) < pond.level;
  });
}

// Points evenly spaced on a circle, starting on the +x side and turning toward +z. The first is
// not repeated at the end, since a route or looped path closes itself. ring({0, 0}, 40, 8) begins
// (40, 0), (28.3, 28.3), (0, 40); a count of zero gives an empty list.
std::vector<engine::Vec2> ring(engine::Vec2 centre, float radius, int points) {
  std::vector<engine::Vec2> out;
  for (int i = 0; i < points; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(points);
    out.push_back(centre + radius * engine::Vec2(std::cos(angle), std::sin(angle)));
  }
  return out;
}

SiteParts buildSite(engine::Engine& engine, const MissionSite& site, const HuntData& data) {
  const engine::HeightField ground = terrainOf(site);
  buildTerrain(engine, ground, site.look.ground);
  engine::GameObject& environment = engine.createObject("Environment");
  scatterObstacles(environment, site, ground);
  buildWater(environment, site);
  SiteParts parts;
  parts.routes = buildRoutes(engine, site, ground);
  parts.flightPaths = buildFlightPaths(engine, site, ground);
  // The player comes before the environment, whose mode switch needs the assault rifle holder, and
  // before the HUD, whose buttons need the fire and zoom relays.
  const PlayerParts player = buildPlayer(engine, site, ground, data.weapons);
  parts.player = player.player;
  parts.assaultRifles = player.assaultRifles;
  parts.modeSwitch = &buildEnvironment(engine, environment, site, *player.assaultRifles);
  buildWind(engine);
  buildMissionController(engine);
  auto& log = engine.createObject("HuntersLog").addComponent<HuntersLogKeeper>();
  log.rifle = parts.player->requireComponent<kit::WeaponHandler>();
  log.assaultRifles = *player.assaultRifles;
  // Returned as a reference because the vision button is added to the same HUD once it stands.
  UiReference& hud = buildMissionHud(engine, *player.fire, *player.zoom);
  addVisionSwitch(hud, *player.vision);
  addMenuMusic(engine, outdoorsAir(engine));
  addPlayerSounds(*parts.player, site);
  addAmbience(engine, site.sky);
  return parts;
}

// Limits the navigation surface to the walkable layers. Mission scenes call this last, when the
// terrain and the obstacles that shape the paths are in place.
void bakeNavigation(engine::Engine& engine) {
  auto& surface = engine.createObject("Navigation").addComponent<engine::NavSurface>();
  surface.layerMask = layers::kWalkable;
}

SkyChoice missionSky(const HuntData& data, const std::string& scene) {
  // Mission numbers start at 1, so 0 or less means no mission is chosen. The number must fit both
  // the sky list and the catalogue, as the two are read at the same index; anything else gets the
  // default sky.
  const int number = SniperMode::Constants::currentlevel;
  if (!data.catalogue || number < 1 ||
      static_cast<std::size_t>(number) > data.missionSkies.size() ||
      static_cast<std::size_t>(number) > data.catalogue->Levels.size())
    return {};
  const auto index = static_cast<std::size_t>(number - 1);
  // The sky applies only if the current mission is played in this scene: with mission 3 current,
  // entry 2 must name it. Otherwise a number left from another scene would bring the wrong sky
  // along.
  return data.catalogue->Levels[index].SceneName == scene ? data.missionSkies[index] : SkyChoice{};
}

void buildMissionScene(engine::Engine& engine, const MissionSite& described, const HuntData& data) {
  // Works on a copy because the description is constant and the sky depends on the mission. It has
  // to be set before buildSite, which reads it for the lighting and the ambient sounds.
  MissionSite site = described;
  site.sky = missionSky(data, site.name);
  SiteParts parts = buildSite(engine, site, data);
  buildLoader(engine, site, data, std::move(parts.routes), std::move(parts.flightPaths));
  bakeNavigation(engine);
}

}  // namespace content::hunt

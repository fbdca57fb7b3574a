// A mission scene of the hunt, described as data and built by one function. Each scene file
// (pine_forest.cpp, savanna.cpp, ...) describes its site; buildMissionScene makes the scene
// (buildSite, then the usual loader, then the navigation bake; "Free Hunting" adds its own
// populations between the two instead):
//
//   Terrain        HeightField from the site's height formula, TerrainCollider (terrain layer),
//                  TerrainLook in the site's ground palette
//   Obstacles      rocks, trees and reeds scattered by a fixed sequence, kept clear of routes
//                  and the player (obstacle layer); each drawn by its model file (trees by the
//                  site's look), trees never standing in water
//   Water          WaterSurfaces at the water level of the site's ponds (no collider)
//   Routes         one object per patrol route, its children the route points in order
//   FlightPaths    one SplinePath per flight path
//   Player         tagged "Player": character mover, weapon kit, FPSInputController, the Fire
//                  and Zoom relays; its "MainCamera" child has the Camera, the
//                  OutlineRenderer (off until the scope comes up), the WallVisionOutlineEffect
//                  (off until the player switches vision on), "Rifle" (one model per sniper
//                  rifle, low on the right of the view, hidden while the scope is up) and
//                  "AssaultRifles", the mode switch's rifle holder (empty in the story scenes)
//   HUD            the mission HUD (UiReference) with the overlay manager, its touch controls
//                  and the Vision switch
//   GameController GUI_Controller, DragonCounter, PlayerHealth
//   LevelLoader    the usual loader: the shared state's targets, the site's routes and paths
//   Wind           AS_Environment and SceneWind: the mission's wind from the start, in every mode
//   Environment    the obstacles and the sun, switched on by EnviroActive (the mode switch);
//                  SimpleDayNight lights the site for the time of day its data names (the
//                  mission being played, or free_modes.json's for "Free Hunting"), and the
//                  scene's weather is that data's
//   Music          tagged "menumusic": the outdoors drone the settings overlay switches
//   Navigation     NavSurface baked when created, from terrain and obstacles
//
// Nothing is random: the same site builds the same scene on every run.
#pragma once

#include <string>
#include <vector>

#include "content/data_files/hunt_data.h"
#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/render/terrain_look.h"
#include "kits/spline/spline_path.h"

class EnviroActive;

namespace content::hunt {

using HeightFormula = float (*)(float x, float z);

// A patrol route: points in the XZ plane, put on the ground.
struct Route {
  std::string name;
  std::vector<engine::Vec2> points;
};

// A flight path: x, height above the ground, z.
struct FlightPath {
  std::string name;
  std::vector<engine::Vec3> points;
  bool loop = false;  // circles for ever; an open path ends with the bird getting away
};

enum class ObstacleKind { Rock, Tree, Reed };
// Conifer: pines with broadleaves among them; Broad: the savanna's flat crowns; Pines: pines
// only (above the broadleaves' line); Leafy: broadleaves only. Dead trees stand in all.
enum class TreeKind { Conifer, Broad, Pines, Leafy };

// A pond: a flat sheet at `level` over the hollow it fills. The ground hides the sheet wherever
// it rises above the level, so the shore follows the terrain; the sheet only bounds the hollow.
struct Water {
  engine::Vec2 centre{0.0f};
  engine::Vec2 halfSize{10.0f};
  float level = 0.0f;
};

// How a site's scenery looks: which trees it grows, its ponds' and its ground's colours.
struct SceneryLook {
  TreeKind trees = TreeKind::Conifer;
  engine::Vec4 water{0.16f, 0.34f, 0.46f, 1.0f};  // looking straight down into a pond
  engine::GroundPalette ground;                   // the terrain's colours, sand and snow
};

// How many obstacles of a kind the scatter tries to place, and their size range in metres.
struct Scatter {
  ObstacleKind kind = ObstacleKind::Rock;
  int count = 0;
  float smallest = 1.0f;
  float largest = 2.0f;
};

struct MissionSite {
  std::string name;
  HeightFormula height = nullptr;
  float halfSize = 120.0f;  // the terrain spans -halfSize..halfSize in x and z
  float cellSize = 2.0f;
  std::vector<Scatter> scatter;
  float scatterPhase = 0.0f;  // shifts the scatter sequence, so sites differ
  SceneryLook look;
  std::vector<Water> water;
  std::vector<Route> routes;
  std::vector<FlightPath> flightPaths;
  engine::Vec2 playerAt{0.0f};
  engine::Vec2 playerFaces{0.0f, 1.0f};  // a point the player looks toward
  int activeAtOnce = 3;                  // animals of the opening
  int spawnDelay = 2;                    // seconds between them
  SkyChoice sky;                         // set from the data when the scene is built
  float sunHeading = 0.0f;               // degrees, by day and by night
  engine::Vec4 sunColour{1.0f};
  engine::Vec4 ambient{0.21f, 0.23f, 0.26f, 1.0f};
  engine::Vec4 skyTint{1.0f};  // the sky's colours follow the sun; this only gives them a cast
};

// `points` points evenly round a circle, for circling routes and flights.
std::vector<engine::Vec2> ring(engine::Vec2 centre, float radius, int points);

// True where the ground at `at` lies under one of the site's ponds.
bool underWater(const MissionSite& site, engine::Vec2 at);

// What buildSite made that a scene's population is wired to.
struct SiteParts {
  std::vector<engine::Ref<engine::GameObject>> routes;
  std::vector<engine::Ref<kit::SplinePath>> flightPaths;
  engine::GameObject* player = nullptr;
  engine::GameObject* assaultRifles = nullptr;  // the mode switch's rifle holder
  EnviroActive* modeSwitch = nullptr;           // enviro and wapon set; populations are the scene's
};

// Everything of the list above but the loader and the navigation surface.
SiteParts buildSite(engine::Engine& engine, const MissionSite& site, const HuntData& data);
// Last in a scene's builder, so every collider is in the scene when the surface bakes.
void bakeNavigation(engine::Engine& engine);

// The time of day and weather of the story mission being played (SniperMode::Constants::
// currentlevel) when it is set at `scene`; day and clear for a scene opened without one.
SkyChoice missionSky(const HuntData& data, const std::string& scene);

void buildMissionScene(engine::Engine& engine, const MissionSite& site, const HuntData& data);

}  // namespace content::hunt

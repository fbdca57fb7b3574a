// The ground every classic gameplay scene stands on, built by one function from a short
// description:
//
//   Terrain          HeightField from the site's hills (terrain layer)
//   Environment      Obstacles: trees (trunk and crown) and rocks scattered by a fixed sequence,
//                    kept clear of the player; "Rocks" holds the rocks on their own, so a night
//                    level can take them away; MainLight (the sun), SimpleDayNight
//   Player           tagged "Player": the sniper controls over the classic rifles ("Gun" 1..7
//                    indexes the handler's list directly; index 0 repeats rifle 1), the Fire and
//                    Zoom relays
//   HUD              the mission HUD: objective, Play, clock, health, quota, scope
//   GameController   GUI_Controller, DragonCounter, PlayerHealth, Coins, GUI_Score
//   Creatures        filled by the scene: classic creature templates put down on the ground
//   Navigation       none: classic creatures wander with their own movers
//
// Nothing is random in the build: the same site builds the same scene on every run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/classic/classic_data.h"
#include "content/data_files/sky_names.h"
#include "engine/core/engine.h"
#include "engine/core/geometry.h"

class GUI_Controller;

namespace engine {
class SkyMaterial;
}

namespace content::classic {

struct ClassicSite {
  float halfSize = 110.0f;  // the terrain spans -halfSize..halfSize in x and z
  float hillHeight = 4.0f;
  int trees = 120;
  int rocks = 30;
  float scatterPhase = 0.0f;  // shifts the scatter, so sites differ
  SkyChoice sky;              // its time of day and weather
  bool snow = false;          // pale ground cover, cold light
  engine::Vec2 playerAt{0.0f, -45.0f};
  engine::Vec2 playerFaces{0.0f, 20.0f};
};

struct SiteObjects {
  engine::HeightField ground;
  engine::GameObject* player = nullptr;
  engine::GameObject* mainLight = nullptr;
  SimpleDayNight* daylight = nullptr;  // the site's light by time of day
  engine::GameObject* rocks = nullptr;
  engine::GameObject* creatures = nullptr;  // the parent the scene's creatures go under
  GUI_Controller* controller = nullptr;
  std::shared_ptr<engine::SkyMaterial> sky;
};

SiteObjects buildClassicSite(engine::Engine& engine, const ClassicSite& site,
                             const std::vector<kit::WeaponData>& rifles);

// Puts `count` creatures of `kind` under `parent`, spread round `centre` within `spread` metres,
// on the ground (birds well above it).
void placeCreatures(engine::GameObject& parent, const engine::HeightField& ground, Creature kind,
                    int count, engine::Vec2 centre, float spread, int seed);

// A point on a camera's spot: its position on the ground at `at`, looking toward `faces`.
engine::GameObject& cameraPoint(engine::Engine& engine, const std::string& name,
                                const engine::HeightField& ground, engine::Vec2 at,
                                engine::Vec2 faces);

}  // namespace content::classic

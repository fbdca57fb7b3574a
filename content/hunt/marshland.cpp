// "Marshland": a shallow basin thick with reeds; ducks circle the pond, rabbits keep to the
// dykes.
#include <cmath>

#include "content/hunt/mission_scenes.h"

namespace content::hunt {
namespace {

float basin(float x, float z) {
  return 0.0009f * (x * x + z * z) + 0.3f * std::sin(x / 7.0f) * std::cos(z / 9.0f) - 2.0f;
}

}  // namespace

MissionSite marshland() {
  MissionSite site;
  site.name = kMarshland;
  site.height = basin;
  site.scatter = {{ObstacleKind::Reed, 220, 1.5f, 2.5f},
                  {ObstacleKind::Rock, 12, 1.0f, 2.0f},
                  {ObstacleKind::Tree, 15, 5.0f, 9.0f}};
  site.scatterPhase = 0.73f;
  site.look.water = {0.2f, 0.33f, 0.36f, 1.0f};  // peaty
  site.water = {{{-4, 0}, {24, 27}, -1.75f}};    // the pond at the bottom of the basin
  // Green-brown marsh grass and peat, a muddy shore.
  site.look.ground = {.grass = {0.27f, 0.35f, 0.15f},
                      .dirt = {0.3f, 0.25f, 0.16f},
                      .rock = {0.44f, 0.45f, 0.41f},
                      .sand = {0.4f, 0.35f, 0.25f},
                      .sandLine = -1.3f,
                      .dryness = 0.35f,
                      .flowers = {0.62f, 0.45f, 0.72f}};
  site.routes = {
      {"ShoreLoop", ring({0, 0}, 40.0f, 8)},
      {"ReedLoop", {{-60, 20}, {-40, 50}, {-20, 40}, {-35, 15}}},
      {"DykeTrail", {{90, -30}, {60, -20}, {40, 10}, {20, 50}, {-10, 70}, {-14, 74}}},
      {"MarshTrail", {{-90, -40}, {-60, -30}, {-45, -5}, {-20, 20}, {0, 30}, {3, 34}}},
  };
  std::vector<engine::Vec3> pond;
  for (engine::Vec2 p : ring({10, 10}, 30.0f, 6)) pond.emplace_back(p.x, 10.0f, p.y);
  site.flightPaths = {
      {"PondCircle", pond, true},
      {"Flyway", {{-115, 18, 60}, {-40, 20, 20}, {30, 18, 40}, {115, 16, -10}}, true},
  };
  site.playerAt = {0, -80};
  site.playerFaces = {0, 0};
  site.sunHeading = 160.0f;
  site.sunColour = {0.8f, 0.85f, 0.9f, 1.0f};
  site.ambient = {0.25f, 0.28f, 0.3f, 1.0f};
  site.skyTint = {0.95f, 0.98f, 1.0f, 1.0f};
  return site;
}

}  // namespace content::hunt

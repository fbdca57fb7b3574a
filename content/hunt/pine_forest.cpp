// "Pine Forest": rolling hills under pines round a woodland pond; stags and rabbits on the
// paths, eagles overhead.
#include <cmath>

#include "content/hunt/mission_scenes.h"

namespace content::hunt {
namespace {

float hills(float x, float z) {
  return 5.0f * std::sin(x / 29.0f) * std::cos(z / 23.0f) + 2.5f * std::sin((x + z) / 41.0f) +
         0.6f * std::cos(x / 9.0f - z / 13.0f);
}

}  // namespace

MissionSite pineForest() {
  MissionSite site;
  site.name = kPineForest;
  site.height = hills;
  site.scatter = {{ObstacleKind::Tree, 160, 6.0f, 12.0f}, {ObstacleKind::Rock, 30, 1.0f, 2.5f}};
  site.scatterPhase = 0.1f;
  site.water = {{{-47, -5}, {24, 18}, -6.0f}};  // a pond in the hollow west of the meadow
  // Mossy grass on needle-brown forest floor, grey rock, a strip of gravel round the pond.
  site.look.ground = {.grass = {0.22f, 0.37f, 0.14f},
                      .dirt = {0.33f, 0.25f, 0.16f},
                      .rock = {0.45f, 0.45f, 0.43f},
                      .sand = {0.52f, 0.48f, 0.38f},
                      .sandLine = -5.5f,
                      .dryness = 0.2f,
                      .flowers = {0.85f, 0.85f, 0.9f}};
  site.routes = {
      {"MeadowLoop", {{-30, 10}, {-10, 30}, {15, 25}, {20, 0}, {-5, -10}}},
      {"CreekLoop", {{30, 40}, {55, 55}, {70, 30}, {50, 10}}},
      {"RidgeTrail", {{-90, 60}, {-60, 45}, {-35, 55}, {-10, 70}, {20, 85}, {24, 90}}},
      {"HollowTrail", {{80, -20}, {55, -10}, {35, 15}, {10, 45}, {-15, 60}, {-18, 64}}},
  };
  site.flightPaths = {
      {"HighCircle", {{40, 30, 40}, {0, 32, 80}, {-40, 30, 40}, {0, 28, 0}}, true},
      {"PassOver", {{-110, 25, 100}, {-40, 30, 60}, {30, 28, 50}, {110, 25, 90}}, true},
  };
  site.playerAt = {0, -60};
  site.playerFaces = {0, 20};
  site.sunHeading = -30.0f;
  site.sunColour = {1.0f, 0.95f, 0.85f, 1.0f};
  site.ambient = {0.2f, 0.25f, 0.2f, 1.0f};
  site.skyTint = {0.97f, 1.0f, 1.0f, 1.0f};
  return site;
}

}  // namespace content::hunt

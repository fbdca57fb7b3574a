// "Savanna": open, gently swelling grassland with rock outcrops and lone trees; lions and
// tigers stalk the herds round the waterhole.
#include <cmath>

#include "content/hunt/mission_scenes.h"

namespace content::hunt {
namespace {

float plain(float x, float z) {
  // The three amplitudes add up to 2.4, so heights stay between -2.4 and 2.4; at the origin the
  // terms give 0 + 0.8 + 0 = 0.8.
  return 1.2f * std::sin(x / 53.0f) + 0.8f * std::cos(z / 37.0f) + 0.4f * std::sin((x - z) / 19.0f);
}

}  // namespace

MissionSite savanna() {
  MissionSite site;
  site.name = kSavanna;
  site.height = plain;
  site.scatter = {{ObstacleKind::Rock, 22, 2.0f, 4.0f}, {ObstacleKind::Tree, 30, 4.0f, 7.0f}};
  site.scatterPhase = 0.37f;
  // The default is Conifer, so without this line pines would grow here.
  site.look.trees = TreeKind::Broad;
  // Dry, sandy grassland: straw-coloured grass over red-brown earth.
  site.look.ground = {.grass = {0.56f, 0.5f, 0.25f},
                      .dirt = {0.56f, 0.4f, 0.25f},
                      .rock = {0.62f, 0.52f, 0.4f},
                      .sand = {0.78f, 0.68f, 0.48f},
                      .dryness = 0.65f,
                      .plantCover = 0.8f,
                      .flowers = {0.92f, 0.86f, 0.62f}};
  // In straight lines, the nearest leg passes about 42 m from the player at (-50, -50):
  // MigrationTrail, between (0, -40) and (-30, -10), at (-20, -20).
  site.routes = {
      {"WaterholeLoop", {{0, 0}, {20, -10}, {35, 10}, {20, 30}, {0, 20}}},
      {"GrassLoop", {{-40, 30}, {-20, 60}, {10, 70}, {-10, 40}}},
      {"MigrationTrail", {{100, -80}, {60, -40}, {30, -20}, {0, -40}, {-30, -10}, {-34, -6}}},
      {"RiverTrail", {{-100, 90}, {-60, 80}, {-20, 95}, {30, 85}, {70, 100}, {73, 104}}},
  };
  // Both paths are closed, so Crossing has a long return leg from x = 115 back to x = -115.
  site.flightPaths = {
      {"ThermalCircle", {{60, 35, 40}, {20, 38, 80}, {-20, 35, 40}, {20, 32, 0}}, true},
      {"Crossing", {{-115, 22, 20}, {-50, 26, 50}, {20, 24, 30}, {115, 22, 60}}, true},
  };
  site.playerAt = {-50, -50};
  // A point, not a direction: from (-50, -50) it lies 60 along x and 60 along z, a diagonal look.
  site.playerFaces = {10, 10};
  site.sunHeading = 20.0f;
  site.sunColour = {1.0f, 0.9f, 0.7f, 1.0f};
  site.ambient = {0.3f, 0.27f, 0.2f, 1.0f};
  site.skyTint = {1.0f, 0.97f, 0.92f, 1.0f};
  return site;
}

}  // namespace content::hunt

// "Snowy Ridge": a wide snowbound valley under a long ridge; the player looks down it from the
// southern slope, so the herds on the far side make the longest shots of the story. Pines and
// dead trees, boulders, eagles riding along the ridge.
#include <cmath>

#include "content/hunt/mission_scenes.h"

namespace content::hunt {
namespace {

// The valley floor runs east to west; both sides climb gently (under about 20 degrees), so a
// charging predator can still cross to the player.
float ridge(float x, float z) {
  return 0.0006f * z * z + 4.0f * std::sin(x / 37.0f) * std::cos(z / 31.0f) +
         1.5f * std::sin((x - z) / 23.0f) - 3.0f;
}

}  // namespace

MissionSite snowyRidge() {
  MissionSite site;
  site.name = kSnowyRidge;
  site.height = ridge;
  site.halfSize = 140.0f;
  site.scatter = {{ObstacleKind::Tree, 130, 7.0f, 13.0f}, {ObstacleKind::Rock, 45, 1.2f, 3.2f}};
  site.scatterPhase = 0.29f;
  site.look.trees = TreeKind::Pines;
  // Frozen grass showing through the snow, dark earth and rock; white above the snow line and
  // on every upward face.
  site.look.ground = {.grass = {0.5f, 0.55f, 0.5f},
                      .dirt = {0.36f, 0.33f, 0.3f},
                      .rock = {0.5f, 0.5f, 0.52f},
                      .snow = {0.92f, 0.94f, 0.98f},
                      .snowLine = 4.0f,
                      .dryness = 0.1f,
                      .snowCover = 0.65f,
                      .plantCover = 0.3f,
                      .flowers = {0.8f, 0.82f, 0.9f}};
  // All far from the player: 70 m to the nearest leg, 200 m to the farthest.
  site.routes = {
      {"ValleyLoop", {{-40, 0}, {-10, 20}, {30, 15}, {45, -10}, {5, -25}}},
      {"FarSlopeLoop", {{-70, 60}, {-30, 80}, {20, 85}, {60, 65}, {10, 50}}},
      {"EastLoop", {{70, -20}, {100, 10}, {110, 50}, {80, 40}}},
      {"WestTrail", {{-110, -30}, {-90, 10}, {-70, 30}, {-40, 35}, {-60, 0}}},
  };
  site.flightPaths = {
      {"RidgeSoar",
       {{-120, 35, 70}, {-40, 40, 90}, {40, 38, 80}, {120, 35, 60}, {0, 36, 40}},
       true},
      {"ValleyCircle", {{50, 30, 20}, {0, 34, 60}, {-50, 30, 20}, {0, 28, -20}}, true},
  };
  site.playerAt = {0, -95};
  site.playerFaces = {0, 30};
  site.sunHeading = -50.0f;
  site.sunColour = {0.95f, 0.95f, 1.0f, 1.0f};
  site.ambient = {0.27f, 0.29f, 0.33f, 1.0f};
  site.skyTint = {0.94f, 0.97f, 1.0f, 1.0f};
  return site;
}

}  // namespace content::hunt

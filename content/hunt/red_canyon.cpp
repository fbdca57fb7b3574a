// "Red Canyon": a boulder-strewn valley floor between long slopes that end in sheer cliffs; the
// player watches from the western slope as tigers walk the floor and eagles glide along it.
#include <algorithm>
#include <cmath>

#include "content/hunt/mission_scenes.h"

namespace content::hunt {
namespace {

float smoothstep(float from, float to, float v) {
  const float t = std::clamp((v - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// The slopes stay under about 20 degrees, so animals can climb them to the player; the cliffs
// at the rim are far too steep to walk.
float canyon(float x, float z) {
  const float side = std::abs(x);
  return 13.0f * smoothstep(15.0f, 95.0f, side) + 25.0f * smoothstep(100.0f, 118.0f, side) +
         1.5f * std::sin(z / 27.0f) + 0.8f * std::cos((x + z) / 15.0f);
}

}  // namespace

MissionSite redCanyon() {
  MissionSite site;
  site.name = kRedCanyon;
  site.height = canyon;
  site.scatter = {{ObstacleKind::Rock, 70, 1.5f, 3.5f}, {ObstacleKind::Tree, 12, 3.0f, 5.0f}};
  site.scatterPhase = 0.51f;
  // Red rock and red dust, a little tough grass on the floor.
  site.look.ground = {.grass = {0.42f, 0.4f, 0.2f},
                      .dirt = {0.56f, 0.33f, 0.2f},
                      .rock = {0.62f, 0.32f, 0.2f},
                      .sand = {0.74f, 0.5f, 0.33f},
                      .dryness = 0.65f,
                      .plantCover = 0.5f,
                      .flowers = {0.9f, 0.55f, 0.25f}};
  site.routes = {
      {"FloorLoop", {{-8, -40}, {8, -20}, {10, 10}, {-6, 30}, {-12, 0}}},
      {"NorthLoop", {{-10, 50}, {10, 60}, {12, 90}, {-8, 80}}},
      {"CanyonTrail", {{0, -110}, {5, -70}, {-5, -30}, {6, 10}, {-4, 50}, {2, 100}, {2, 105}}},
      {"LedgeTrail", {{30, -60}, {25, -30}, {12, -5}, {8, 20}, {25, 45}, {40, 70}, {42, 74}}},
  };
  site.flightPaths = {
      {"CanyonGlide", {{0, 25, -115}, {10, 28, -40}, {-8, 26, 30}, {0, 25, 115}}, true},
      {"RimCircle", {{55, 30, 0}, {20, 32, 35}, {-15, 30, 0}, {20, 28, -35}}, true},
  };
  site.playerAt = {-60, -20};
  site.playerFaces = {10, 20};
  site.sunHeading = 60.0f;
  site.sunColour = {1.0f, 0.7f, 0.5f, 1.0f};
  site.ambient = {0.3f, 0.2f, 0.15f, 1.0f};
  site.skyTint = {1.0f, 0.93f, 0.88f, 1.0f};
  return site;
}

}  // namespace content::hunt

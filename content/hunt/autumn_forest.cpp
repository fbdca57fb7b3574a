// "Autumn Forest": broadleaf woods on low hills round a still pond, the ground deep in fallen
// leaves; stags and rabbits in the clearings, lions and tigers in the thickets, ducks on the
// pond and eagles over the crowns.
#include <cmath>

#include "content/hunt/mission_scenes.h"

namespace content::hunt {
namespace {

float woods(float x, float z) {
  return 4.0f * std::sin(x / 33.0f + 0.7f) * std::cos(z / 27.0f) +
         2.0f * std::cos((x - z) / 45.0f) + 0.5f * std::sin(x / 8.0f + z / 11.0f);
}

}  // namespace

MissionSite autumnForest() {
  MissionSite site;
  site.name = kAutumnForest;
  site.height = woods;
  site.halfSize = 130.0f;
  site.scatter = {{ObstacleKind::Tree, 170, 6.0f, 11.0f}, {ObstacleKind::Rock, 25, 1.0f, 2.2f}};
  site.scatterPhase = 0.83f;
  site.look.trees = TreeKind::Leafy;
  site.look.water = {0.18f, 0.3f, 0.32f, 1.0f};
  site.water = {{{33, -88}, {34, 30}, -4.0f}};  // the hollow south-east of the clearing
  // Fallen leaves over the grass: rust, ochre and brown, with red-berried undergrowth.
  site.look.ground = {.grass = {0.55f, 0.36f, 0.13f},
                      .dirt = {0.38f, 0.24f, 0.13f},
                      .rock = {0.46f, 0.43f, 0.4f},
                      .sand = {0.45f, 0.38f, 0.28f},
                      .sandLine = -3.6f,
                      .dryness = 0.45f,
                      .plantCover = 0.7f,
                      .flowers = {0.75f, 0.18f, 0.12f}};
  site.routes = {
      {"ClearingLoop", {{-40, -10}, {-20, 15}, {5, 5}, {0, -25}, {-25, -30}}},
      {"PondLoop", {{0, 60}, {30, 70}, {70, 55}, {75, 20}, {60, 0}}},
      {"ThicketLoop", {{-80, 35}, {-55, 65}, {-25, 55}, {-45, 25}}},
      {"BrookTrail", {{100, -20}, {80, 5}, {95, 35}, {115, 10}}},
  };
  std::vector<engine::Vec3> pond;
  for (engine::Vec2 p : ring({33, -88}, 24.0f, 6)) pond.emplace_back(p.x, 12.0f, p.y);
  site.flightPaths = {
      {"PondCircle", pond, true},
      {"CrownGlide",
       {{-110, 30, -20}, {-40, 34, 40}, {30, 32, 90}, {110, 30, 40}, {0, 30, 0}},
       true},
  };
  site.playerAt = {-55, -55};
  site.playerFaces = {20, 0};
  site.sunHeading = 40.0f;
  site.sunColour = {1.0f, 0.85f, 0.65f, 1.0f};
  site.ambient = {0.28f, 0.23f, 0.18f, 1.0f};
  site.skyTint = {1.0f, 0.96f, 0.9f, 1.0f};
  return site;
}

}  // namespace content::hunt

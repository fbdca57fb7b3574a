// The ten ride levels, laid out from their number: level n is a straight road along +Z at
// x = (n - 1) * kLevelSpacing, harder as n grows.
//
//   buildLevel(storyMode, n)      "Level<n>": the road and its guards, the parking zone at the
//                                 end, obstacles ("hurdle"), a run of falling tiles, bombs, a
//                                 bird zone, a flip ramp, a falling tree; each level's two
//                                 mode decorations under a sceneenabler; moving scenery off
//                                 the riding line (giant tyres, a rising balloon, helicopters,
//                                 one dropping its cargo, turrets, a lift tower, floodlights
//                                 with their LIGHTS button); a RideStarter that puts the chosen
//                                 bike down when the level is shown
//   "Level0<n>" (template)        the level's checkpoints, in riding order, then its items
#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace content::ride {

inline constexpr float kLevelSpacing = 60.0f;

struct LevelLayout {
  float x = 0.0f;                  // the road's centre line
  float length = 0.0f;             // from z = 0 to the end wall
  std::vector<float> checkpoints;  // z, in riding order
  float parkingZ = 0.0f;
  engine::Vec3 start{0.0f};  // the rider's start point
};

LevelLayout layoutOf(int level);

// "Level<n>" under storyMode (hidden as built); returns its start point, made under startPoints.
engine::GameObject& buildLevel(engine::GameObject& storyMode, engine::GameObject& startPoints,
                               int level);

}  // namespace content::ride

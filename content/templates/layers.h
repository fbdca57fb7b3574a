// Physics layers and tags of the hunt's scenes and templates. The numbers are content: the
// navigation bake and the weapon's detection mask are set from them.
#pragma once

#include "engine/physics/physics_world.h"
#include "game/state/scene_names.h"

namespace content {

namespace layers {
inline constexpr int kTerrain = 8;
inline constexpr int kObstacles = 9;  // rocks, trees, reeds
inline constexpr int kAnimals = 10;   // the animals' hit zones
inline constexpr int kPlayer = 11;
inline constexpr int kCreatures = 12;  // what the free modes' spawners put down

// What the navigation surface is baked from: animals and the player never block it.
inline constexpr engine::LayerMask kWalkable = engine::layerMask({kTerrain, kObstacles});
// What a shot can strike (the weapon handler's detection layers, once the weapon kit is in).
inline constexpr engine::LayerMask kShootable = engine::layerMask({kTerrain, kObstacles, kAnimals});
// Silhouette vision: animals show through what terrain, rocks and trees hide them behind.
inline constexpr engine::LayerMask kWallVision = engine::layerMask({kAnimals});
inline constexpr engine::LayerMask kVisionOccluders = engine::layerMask({kTerrain, kObstacles});
// What an assault rifle's round can strike: never the player's own capsule.
inline constexpr engine::LayerMask kAssaultTargets =
    engine::layerMask({kTerrain, kObstacles, kCreatures});
}  // namespace layers

namespace tags {
using namespace game::names::tags;
}  // namespace tags

}  // namespace content

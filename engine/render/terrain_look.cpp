/*
 * Picks the first enabled look found, else one shared static, so the returned reference never
 * points at a temporary.
 */
#include "engine/render/terrain_look.h"

#include "engine/core/engine.h"

namespace engine {

const TerrainLook& sceneTerrainLook(const Engine& engine) {
  static const TerrainLook defaults;
  for (const TerrainLook* look : engine.findObjectsOfType<TerrainLook>()) {
    if (look->enabled()) return *look;
  }
  return defaults;
}

}  // namespace engine

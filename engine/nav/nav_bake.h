// Internal to engine/nav: bakes triangle geometry into a tiled Detour mesh with Recast.
#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/nav/nav_world.h"

class dtNavMesh;

namespace engine::nav_internal {

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// The polygon flag every walkable polygon carries; queries include only flagged polygons.
inline constexpr unsigned short kWalkableFlag = 1;

// A tiled Detour mesh baked from `geometry`, or null with `error` saying why.
NavMeshPtr bakeNavMesh(const TriangleMesh& geometry, const NavBakeSettings& settings,
                       std::string& error);

}  // namespace engine::nav_internal

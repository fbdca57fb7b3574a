// The world's static geometry as triangles, for bakes such as navigation surfaces.
#pragma once

#include <cstdint>

#include "engine/core/geometry.h"

namespace engine {

class Engine;

// World-space triangles of every active, enabled, non-trigger collider on a layer in
// `layerMask` that no dynamic rigid body moves (one on its object or an ancestor). Boxes give
// 12 triangles, terrain its height field, meshes themselves, spheres and capsules coarse
// meshes. Character movers are left out: they walk, they are not geometry. Needs no physics
// world.
TriangleMesh collectStaticGeometry(const Engine& engine, std::uint32_t layerMask);

}  // namespace engine

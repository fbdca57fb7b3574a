// NavSurface: bakes the scene's static geometry into the NavWorld.
//
//   auto& surface = world.addComponent<engine::NavSurface>();
//   surface.layerMask = 1u << kTerrainLayer;   // what counts as ground and obstacles
//   // bakes when created (bakeOnCreate), or later through bake() / the "bake" operation
//
// The geometry is whatever the physics module reports as static (collectStaticGeometry).
#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "engine/nav/nav_world.h"

namespace engine {

class NavSurface : public Behaviour {
 public:
  NavBakeSettings settings;
  std::uint32_t layerMask = 0xFFFFFFFFu;  // layers whose static colliders are baked
  bool bakeOnCreate = true;

  // Collects the static geometry and bakes it into the NavWorld service (an error when there
  // is none). False, with a warning in the log, when the bake fails.
  bool bake();

  void whenCreated() override;
  const OperationTable& operations() const override;
};

}  // namespace engine

/*
 * Feeds the static colliders on the chosen layers to the NavWorld service, on creation or on
 * request; the baked surface lives there, not in the component.
 */
#include "engine/nav/nav_surface.h"

#include "engine/core/engine.h"
#include "engine/physics/static_geometry.h"

namespace engine {

bool NavSurface::bake() {
  NavWorld& nav = engine().service<NavWorld>();
  return nav.bake(collectStaticGeometry(engine(), layerMask), settings);
}

void NavSurface::whenCreated() {
  if (bakeOnCreate) bake();
}

const OperationTable& NavSurface::operations() const {
  static const OperationTable table = Ops<NavSurface>().add("bake", &NavSurface::bake).table();
  return table;
}

}  // namespace engine

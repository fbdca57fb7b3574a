// Navigation: a walkable surface baked from the scene's static geometry (Recast), paths across
// it (Detour) and agents that walk them.
//
//   engine.provide(std::make_unique<engine::NavWorld>(engine.log()));
//   ground.addComponent<engine::NavSurface>();         // bakes the static colliders
//   deer.addComponent<engine::NavAgent>().setDestination(target);
//
// Game code sees only these types; Recast and Detour stay inside engine/nav's sources.
#pragma once

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_world.h"

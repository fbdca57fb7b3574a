// Stand-ins for the hunt's menu scenes that are still being written ("MainMenuSniper",
// "LevelSelection", "WeaponSelection", "Free Hunting"): a canvas with the scene's name, so the
// scene table has its final order and every name the game loads exists.
#pragma once

#include <string_view>

#include "engine/core/engine.h"

namespace content::hunt {

void buildStandIn(engine::Engine& engine, std::string_view title);

}  // namespace content::hunt

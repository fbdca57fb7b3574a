// The class-wide game state by the game's own field names, for the driver's "state" command.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace app {

nlohmann::json describeGameState(engine::Engine& engine);

}  // namespace app

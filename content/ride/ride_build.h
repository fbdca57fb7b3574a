// The ride build: its scene table, templates and data.
#pragma once

#include <filesystem>

#include "engine/core/engine.h"

namespace content::ride {

void install(engine::Engine& engine, const std::filesystem::path& contentDir);

}  // namespace content::ride

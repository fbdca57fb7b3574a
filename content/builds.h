// The three builds the executable can start: "hunt" (default), "classic" and "ride".
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/engine.h"

namespace content {

// Registers the build's scene table and templates; data files are read from contentDir.
// Throws std::runtime_error for an unknown build or a bad data file, engine::ModelError
// "file: problem" for a bad model file or a hunt animal whose "Death" clip outlasts its body.
void installBuild(engine::Engine& engine, std::string_view build,
                  const std::filesystem::path& contentDir);

}  // namespace content

// The game's models: the glTF files of <content dir>/models, read once when a build is
// installed and shown on scene objects by name.
//
//   content::art::installModels(engine, contentDir / "models");  // throws "file: problem"
//   content::art::showModel(deer, "stag");                        // the file's nodes under deer
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/model/mesh_model.h"

namespace engine {
class Engine;
}

namespace content::art {

// Provides the ModelLibrary service from every .glb of `folder`; a bad or missing file stops
// with engine::ModelError "file: problem".
void installModels(engine::Engine& engine, const std::filesystem::path& folder);
// Instantiates the named model on `root` (its nodes become children of `root`); a name the
// library does not have is a missing-content error naming it.
engine::MeshModel& showModel(engine::GameObject& root, std::string_view name);

}  // namespace content::art

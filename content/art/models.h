// The game's models: the glTF files of <content dir>/models, read once when a build is
// installed and shown on scene objects by name.
//
//   content::art::installModels(engine, contentDir / "models");  // throws "file: problem"
//   content::art::showModel(deer, "stag");                        // the file's nodes under deer
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "engine/model/mesh_model.h"

namespace engine {
class Engine;
}

namespace content::art {

// The models the builds show by a fixed name (the rifles and bikes are named by their data).
std::span<const std::string_view> shippedModels();
// Provides the ModelLibrary service from every .glb of `folder`; a bad file, or a shipped model
// without its file, stops with engine::ModelError "file: problem".
void installModels(engine::Engine& engine, const std::filesystem::path& folder);
// Instantiates the named model on `root` (its nodes become children of `root`); a name the
// library does not have is a missing-content error naming it.
engine::MeshModel& showModel(engine::GameObject& root, std::string_view name);

}  // namespace content::art

/*
 * Keeps the list of model names the builds rely on, loads the model folder into one engine service
 * and puts a named model on a scene object. installModels has to run before showModel, which asks
 * the engine for the library on each call. The name check sits between loading and providing, so a
 * library that lacks a listed file never reaches the engine.
 */
#include "content/art/models.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/model/model_library.h"

namespace content::art {

namespace {

// The size is written out, so a new name needs it raised too. A size larger than the list still
// compiles and pads it with empty names, which installModels would then look up.
constexpr std::array<std::string_view, 26> kShipped{"stag",
                                                    "rabbit",
                                                    "lion",
                                                    "tiger",
                                                    "eagle",
                                                    "duck",
                                                    "wolf",
                                                    "boar",
                                                    "person",
                                                    "rider",
                                                    "tree_pine",
                                                    "tree_broadleaf",
                                                    "tree_savanna",
                                                    "tree_dead",
                                                    "bush",
                                                    "rock_1",
                                                    "rock_2",
                                                    "rock_3",
                                                    "reeds",
                                                    "classic_rifle_1",
                                                    "classic_rifle_2",
                                                    "classic_rifle_3",
                                                    "classic_rifle_4",
                                                    "classic_rifle_5",
                                                    "classic_rifle_6",
                                                    "classic_rifle_7"};

}  // namespace

// The span points at an array that lives as long as the program, so callers may keep it.
std::span<const std::string_view> shippedModels() { return kShipped; }

void installModels(engine::Engine& engine, const std::filesystem::path& folder) {
  auto library = std::make_unique<engine::ModelLibrary>(folder.string());
  // At start-up, not when a scene first shows the model.
  for (std::string_view name : kShipped) {
    // The error names the file, as in "stag.glb", and the unique_ptr frees the library as the
    // exception leaves.
    if (!library->has(name)) throw engine::ModelError(std::string(name) + ".glb", "missing");
  }
  engine.provide(std::move(library));
}

engine::MeshModel& showModel(engine::GameObject& root, std::string_view name) {
  return engine::instantiateModel(root, root.engine().service<engine::ModelLibrary>().get(name));
}

}  // namespace content::art

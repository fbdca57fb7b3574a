#include "content/art/models.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/model/model_library.h"

namespace content::art {

void installModels(engine::Engine& engine, const std::filesystem::path& folder) {
  engine.provide(std::make_unique<engine::ModelLibrary>(folder.string()));
}

engine::MeshModel& showModel(engine::GameObject& root, std::string_view name) {
  return engine::instantiateModel(root, root.engine().service<engine::ModelLibrary>().get(name));
}

}  // namespace content::art

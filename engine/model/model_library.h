// ModelLibrary: every .glb of a folder, read once at start-up and shared by name (the file's
// stem: "content/models/deer.glb" is "deer"). The content provides it as an engine service.
//
//   engine::ModelLibrary models("content/models");   // throws ModelError "file: problem"
//   auto deer = models.get("deer");                   // throws EngineError "missing model: deer"
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/module.h"
#include "engine/model/model_asset.h"

namespace engine {

class ModelLibrary : public Module {
 public:
  ModelLibrary() = default;
  // Reads the folder's .glb files in name order, stopping at the first bad one. A missing
  // folder is a ModelError naming it.
  explicit ModelLibrary(const std::string& folder);

  void add(std::string name, std::shared_ptr<const ModelAsset> asset);
  bool has(std::string_view name) const;
  std::shared_ptr<const ModelAsset> get(std::string_view name) const;
  std::vector<std::string> names() const;
  std::size_t size() const { return models_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const ModelAsset>, std::less<>> models_;
};

}  // namespace engine

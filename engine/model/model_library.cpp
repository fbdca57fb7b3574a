/*
 * Loads a folder's models into a map keyed by file stem and hands out shared pointers to them. The
 * constructor fills the map through add, which callers can also use directly, and get reports an
 * unknown name through missing().
 */
#include "engine/model/model_library.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/error.h"

namespace engine {

ModelLibrary::ModelLibrary(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw ModelError(folder, "no such folder");
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".glb")
      files.push_back(entry.path());
  }
  if (ec) throw ModelError(folder, "cannot list the folder (" + ec.message() + ")");
  // Directory order is unspecified; sorting makes the same bad file the first to be reported on
  // each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) add(file.stem().string(), loadModel(file.string()));
}

void ModelLibrary::add(std::string name, std::shared_ptr<const ModelAsset> asset) {
  // A name added twice keeps the later asset; holders of the earlier one still own theirs.
  models_[std::move(name)] = std::move(asset);
}

bool ModelLibrary::has(std::string_view name) const { return models_.contains(name); }

std::shared_ptr<const ModelAsset> ModelLibrary::get(std::string_view name) const {
  auto it = models_.find(name);
  if (it == models_.end()) missing("model", name);
  return it->second;
}

std::vector<std::string> ModelLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, asset] : models_) out.push_back(name);
  return out;
}

}  // namespace engine

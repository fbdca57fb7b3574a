/*
 * Keeps builder functions by path and turns one into a detached object when its prototype is first
 * asked for; later requests return that same object.
 */
#include "engine/core/scene.h"

#include "engine/core/engine.h"

namespace engine {

Templates::~Templates() = default;

void Templates::add(std::string path, ObjectBuilder build) {
  // Drops the object made by a replaced builder, so the next prototype call builds afresh.
  prototypes_.erase(path);
  builders_[std::move(path)] = std::move(build);
}

bool Templates::has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

std::vector<std::string> Templates::paths() const {
  std::vector<std::string> out;
  for (const auto& [path, build] : builders_) out.push_back(path);
  return out;
}

const ObjectBuilder& Templates::builder(std::string_view path) const {
  auto it = builders_.find(path);
  if (it == builders_.end()) missing("template", path);
  return it->second;
}

const GameObject& Templates::prototype(std::string_view path) {
  if (auto it = prototypes_.find(path); it != prototypes_.end()) return *it->second;
  const ObjectBuilder& build = builder(path);
  const std::size_t slash = path.rfind('/');
  // The object is named after the last path segment: "Menus/PauseMenu" gives "PauseMenu".
  GameObject& root = engine_.createDetached(
      std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
  auto keep = std::static_pointer_cast<GameObject>(root.weakSelf().lock());
  build(root);
  // Stored only after the builder returns, so one that throws leaves no half-built prototype
  // behind.
  prototypes_.emplace(std::string(path), keep);
  return root;
}

}  // namespace engine

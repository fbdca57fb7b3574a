// Builds and templates: what an editor would author, as C++ builder functions.
//
//   engine::SceneTable hunt = {{"Splash", buildSplash}, {"MainMenu", buildMainMenu}};
//   engine.setBuild("hunt", hunt);
//   engine.templates().add("Menus/PauseMenu", buildPauseMenu);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;

struct SceneEntry {
  std::string name;
  std::function<void(Engine&)> build;  // creates the scene's root objects
};
using SceneTable = std::vector<SceneEntry>;

// A background scene load: progress runs 0..1 and the switch happens once it is done.
struct LoadOperation {
  std::string sceneName;
  int sceneIndex = -1;
  float progress = 0.0f;
  bool isDone = false;
  int framesLeft = 0;
  int framesTotal = 0;
};

using ObjectBuilder = std::function<void(GameObject& root)>;

// Object templates under resource paths ("Menus/PauseMenu", "Bikes/bike1").
class Templates {
 public:
  explicit Templates(Engine& engine) : engine_(engine) {}
  ~Templates();
  void add(std::string path, ObjectBuilder build);
  bool has(std::string_view path) const;
  std::vector<std::string> paths() const;
  // The template built once and kept outside the scene, to read its component fields;
  // none of its hooks ever run. Throws EngineError for an unknown path.
  const GameObject& prototype(std::string_view path);
  const ObjectBuilder& builder(std::string_view path) const;  // throws EngineError

 private:
  Engine& engine_;
  std::map<std::string, ObjectBuilder, std::less<>> builders_;
  std::map<std::string, std::shared_ptr<GameObject>, std::less<>> prototypes_;
};

}  // namespace engine

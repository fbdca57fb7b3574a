// The classic flow's animal carousel and per-animal level groups.
//
//   AnimalSecletion  several animal models stand in the scene, one shown at a time with its
//                    name. The scene sets `Animals` in the order stag, rabbit, wolf, boar,
//                    eagle, duck (the order of "SelectedAnimal") and `AnimalName`; the step
//                    buttons bind OnClick(-1) / OnClick(+1). Showing an animal stores its index
//                    under "AnimalSelection" and under "SelectedAnimal", so the level scene
//                    shows that animal's levels. The carousel does not wrap.
//   LevelsChoice     before its first frame switches on the level group of "SelectedAnimal"
//                    (the others off) and clears all 48 per-animal level flags. Each level
//                    button binds PlayLevel with its flag key ("Wolflevel3", "RabbitLevel2",
//                    ...): the flag is stored as 1 and the level's gameplay scene loads,
//                    `gameplayScene` unless `levelScenes` names another one for that key.
//
//   auto& choice = levels.addComponent<LevelsChoice>();
//   choice.staglevel = stagGroup;  ...  choice.ducklevel = duckGroup;
//   choice.gameplayScene = "ClassicGamePlay";
//   choice.levelScenes = {{"Staglevel1", "SnowGamePlay"}, {"Wolflevel5", "SnowGamePlay"}};
//   button.onClick.push_back({choice, "PlayLevel", std::string("Wolflevel3")});
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/ui/widgets.h"
#include "game/state/scene_names.h"

class AnimalSecletion : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> Animals;  // one model per animal, scene order
  engine::Ref<engine::Text> AnimalName;                  // the shown object's name

  // Names the animal stored under "AnimalSelection"; a stored index outside `Animals` shows
  // nothing new.
  void SetAnimal();
  // Steps the carousel by btn_input; a step past either end does nothing and saves nothing.
  void OnClick(int btn_input);

  int shownIndex() const;  // "AnimalSelection"

  const engine::OperationTable& operations() const override;

 private:
  void show(int index);
};

// A level played in a scene other than LevelsChoice::gameplayScene.
struct LevelScene {
  std::string levelKey;  // a per-animal level flag, e.g. "Staglevel1"
  std::string scene;     // the scene that plays it, by name
};

class LevelsChoice : public engine::Behaviour {
 public:
  // The six groups of level buttons, one per animal.
  engine::Ref<engine::GameObject> staglevel;
  engine::Ref<engine::GameObject> rabbitlevel;
  engine::Ref<engine::GameObject> wolflevel;
  engine::Ref<engine::GameObject> boarlevel;
  engine::Ref<engine::GameObject> eaglelevel;
  engine::Ref<engine::GameObject> ducklevel;

  std::string gameplayScene =
      game::names::ride::kGamePlay;  // where a level is played unless listed below
  std::vector<LevelScene> levelScenes;

  void beforeFirstFrame() override;

  // Marks the level with its flag key and loads its scene. A key that is not one of the 48
  // flags is refused with a warning, so a mistyped binding never stores a stray key.
  void PlayLevel(const std::string& levelKey);

  // The scene PlayLevel loads for that key.
  const std::string& sceneFor(std::string_view levelKey) const;

  const engine::OperationTable& operations() const override;

 private:
  void showSelectedGroup();
  void clearLevelFlags();
};

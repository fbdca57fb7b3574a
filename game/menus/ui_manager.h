// The menu overlay manager: opens overlays from the "Menus/" templates, switches menu panels by
// tag or by name, starts the scene load the shared game state names, and owns the button sound.
// One manager sits in every scene whose menus play the button sound.
//
//   SniperMode::UIManager::InstantitatePrefab("Settings");   // static: no manager needed
//   SniperMode::UIManager::Instance->btnsound();             // error when the scene has none
//   caller.startSequence(SniperMode::UIManager::Instance->InstantitatePrefabWithDelay(1,
//   "Loading"));
//
// Two twins share one body: SniperMode::UIManager serves the current game, ::UIManager the
// classic flow and the stunt-ride template. SceneToLoad reads the twin's own shared game state,
// and only the current twin clears Instance when destroyed. Instance is an engine::Ref, so a
// destroyed manager reads as gone in both twins.
#pragma once

#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "game/menus/overlays.h"
#include "game/state/constants.h"

namespace game {

enum class InstanceOnDestroy { Clear, Keep };

template <class Self, class State, InstanceOnDestroy kOnDestroy>
class OverlayManager : public engine::Behaviour {
 public:
  // The manager of the running scene: the last one created.
  static inline engine::Ref<Self> Instance;

  engine::Ref<engine::GameObject> hudmenu;       // the in-mission HUD panel
  engine::Ref<engine::AudioSource> buttonsound;  // every menu button plays it

  static void InstantitatePrefab(const std::string& InstantiateObject) {
    overlays::open(InstantiateObject);
  }
  // The caller starts the returned sequence on one of its own behaviours.
  engine::Sequence InstantitatePrefabWithDelay(float Delay, std::string InstantiateObject) {
    return overlays::openAfter(Delay, std::move(InstantiateObject));
  }
  static void EnableMenuusingtag(const std::string& enableObject) {
    overlays::setTaggedActive(enableObject, true);
  }
  static void DisableMenuusingtag(const std::string& DisableObject) {
    overlays::setTaggedActive(DisableObject, false);
  }
  // `name` is a container that stays active; the panel is its first child.
  static void EnableMenuusingname(const std::string& name) {
    overlays::setFirstChildActive(name, true);
  }
  static void DisableMenuusingname(const std::string& name) {
    overlays::setFirstChildActive(name, false);
  }
  void Enablehudmenu() { overlays::setHudActive(hudmenu, true); }
  void DisableHudmenu() { overlays::setHudActive(hudmenu, false); }
  // Background load of build index `scenetoload` of this twin's shared game state.
  static void SceneToLoad() { overlays::loadSceneInBackground(State::scenetoload); }
  void btnsound() { overlays::playFromStart(buttonsound); }

  void whenCreated() override { Instance = static_cast<Self*>(this); }
  void whenDestroyed() override {
    // Only this manager's own entry: destroying an older manager must not orphan the live one.
    if (kOnDestroy == InstanceOnDestroy::Clear && Instance == static_cast<Self*>(this)) {
      Instance.reset();
    }
  }

  const engine::OperationTable& operations() const override {
    static const auto table =
        engine::Ops<OverlayManager>()
            .add("InstantitatePrefab", &OverlayManager::InstantitatePrefab)
            .add("EnableMenuusingtag", &OverlayManager::EnableMenuusingtag)
            .add("DisableMenuusingtag", &OverlayManager::DisableMenuusingtag)
            .add("EnableMenuusingname", &OverlayManager::EnableMenuusingname)
            .add("DisableMenuusingname", &OverlayManager::DisableMenuusingname)
            .add("Enablehudmenu", &OverlayManager::Enablehudmenu)
            .add("DisableHudmenu", &OverlayManager::DisableHudmenu)
            .add("SceneToLoad", &OverlayManager::SceneToLoad)
            .add("btnsound", &OverlayManager::btnsound)
            .table();
    return table;
  }

  static void reset() { Instance.reset(); }  // test fixtures only
};

}  // namespace game

namespace SniperMode {

class UIManager
    : public game::OverlayManager<UIManager, Constants, game::InstanceOnDestroy::Clear> {};

}  // namespace SniperMode

class UIManager : public game::OverlayManager<UIManager, Constants, game::InstanceOnDestroy::Keep> {
};

// Each twin's instance is its own class-wide field.
inline const bool kUIManagerResetsRegistered =
    engine::registerReset(&SniperMode::UIManager::reset) &&
    engine::registerReset(&::UIManager::reset);

// GameMode: the ride template's mode menu overlay. Mode 1 opens the level list "LevelSelection",
// mode 2 "LevelSelection1"; the choice is stored under "Mode" and stays until the menu is used
// again. Back returns to the "MainMenu" overlay. Each way out destroys the menu's own object.
//
// Twins share one body: ::GameMode opens overlays and plays the button sound through the legacy
// ::UIManager, SniperMode::GameMode through SniperMode::UIManager.
#pragma once

#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "game/menus/ui_manager.h"
#include "game/state/scene_names.h"

namespace game {

template <class Manager>
class RideModeMenu : public engine::Behaviour {
 public:
  static constexpr const char* kModeOneList = game::names::overlays::kLevelList;
  static constexpr const char* kModeTwoList = game::names::overlays::kSecondLevelList;
  static constexpr const char* kMainMenu = game::names::overlays::kMainMenu;

  void Mode1();
  void Mode2();
  void Back();  // no button sound

  const engine::OperationTable& operations() const override;

 private:
  void choose(int mode, const char* levelList);
};

extern template class RideModeMenu<::UIManager>;
extern template class RideModeMenu<SniperMode::UIManager>;

}  // namespace game

class GameMode : public game::RideModeMenu<::UIManager> {};

namespace SniperMode {

class GameMode : public game::RideModeMenu<SniperMode::UIManager> {};

}  // namespace SniperMode

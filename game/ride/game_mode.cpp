/*
 * Handles the ride's mode menu: both modes go through choose, which stores the mode and opens its
 * level list, while Back leaves the stored mode alone.
 */
#include "game/ride/game_mode.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/state/saved_keys.h"

namespace game {

template <class Manager>
void RideModeMenu<Manager>::Mode1() {
  choose(1, kModeOneList);
}

template <class Manager>
void RideModeMenu<Manager>::Mode2() {
  choose(2, kModeTwoList);
}

template <class Manager>
void RideModeMenu<Manager>::Back() {
  Manager::InstantitatePrefab(kMainMenu);
  engine().destroy(gameObject());
}

template <class Manager>
void RideModeMenu<Manager>::choose(int mode, const char* levelList) {
  // Stored before the list opens, so whatever the list starts already reads the new mode.
  engine().service<engine::Prefs>().setInt(game::keys::kMode, mode);
  Manager::Instance->btnsound();
  Manager::InstantitatePrefab(levelList);
  engine().destroy(gameObject());
}

template <class Manager>
const engine::OperationTable& RideModeMenu<Manager>::operations() const {
  static const auto table = engine::Ops<RideModeMenu>()
                                .add("Mode1", &RideModeMenu::Mode1)
                                .add("Mode2", &RideModeMenu::Mode2)
                                .add("Back", &RideModeMenu::Back)
                                .table();
  return table;
}

// The bodies live here, so each manager type needs its line to link.
template class RideModeMenu<::UIManager>;
template class RideModeMenu<SniperMode::UIManager>;

}  // namespace game

/*
 * Keeps the click and the cash format in one place for the menu screens.
 */
#include "game/menus/menu_buttons.h"

#include "engine/prefs/prefs.h"
#include "game/menus/ui_manager.h"
#include "game/state/saved_keys.h"

namespace game::menus {

void playButtonSound() { SniperMode::UIManager::Instance->btnsound(); }

std::string cashText(const engine::Prefs& prefs) {
  // A stored 3000 gives "$3000", without separators.
  return "$" + std::to_string(prefs.getInt(game::keys::kScore));
}

}  // namespace game::menus

// Finds a behaviour by its readable type name ("SniperMode.MainMenus"), for screens that reach
// another subsystem's component without linking against it (the pause menu and the ad manager,
// the ad manager and the menus' cash texts). The type names are the ones the automation driver
// reports.
#pragma once

#include <string_view>

#include "engine/core/engine.h"

namespace game {

// The first behaviour of that type on an active object, in scene order, or nullptr.
inline engine::Behaviour* findBehaviourOfType(const engine::Engine& engine, std::string_view type) {
  engine::Behaviour* found = nullptr;
  engine.forEachObject([&](engine::GameObject& object) {
    for (const auto& component : object.components()) {
      if (found || !component->alive() || component->typeName() != type) continue;
      found = dynamic_cast<engine::Behaviour*>(component.get());
    }
  });
  return found;
}

}  // namespace game

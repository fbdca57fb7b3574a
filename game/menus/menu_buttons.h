// Small pieces every current-game menu screen shares: the button sound and the cash text.
#pragma once

#include <string>

namespace engine {
class Prefs;
}

namespace game::menus {

// The running scene's overlay manager plays it; a scene without one ends the handler.
void playButtonSound();

// Cash as the player sees it: "$" and the plain decimal value of "score".
std::string cashText(const engine::Prefs& prefs);

}  // namespace game::menus

// The start-up steps both main-menu twins take before their first frame.
#pragma once

#include "engine/core/engine.h"

namespace engine {
class AudioSource;
class Prefs;
}  // namespace engine

namespace game::menus {

// The audio source on the object tagged "menumusic"; without one the handler ends.
engine::AudioSource& findMenuMusic(engine::Engine& engine);
// The engine's canvases draw in screen space and need no render camera: what remains of binding
// a menu to the main camera is that the menu must sit under a canvas.
void requireCanvasAbove(engine::GameObject& menu);
// Only switches the player has set: with no key the volumes stay as the scene set them.
void applyStoredVolumes(engine::Engine& engine, const engine::Prefs& prefs,
                        engine::AudioSource& music);

}  // namespace game::menus

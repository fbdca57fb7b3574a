/*
 * Checks what a main menu needs from its scene and applies the saved volumes. The two lookups end
 * the caller with a named error, while absent volume keys are simply skipped.
 */
#include "game/menus/menu_start.h"

#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/error.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/widgets.h"
#include "game/state/saved_keys.h"
#include "game/state/scene_names.h"

namespace game::menus {

namespace {
constexpr const char* kMenuMusicTag = game::names::tags::kMenuMusic;
}  // namespace

engine::AudioSource& findMenuMusic(engine::Engine& engine) {
  engine::GameObject* music = engine.findWithTag(kMenuMusicTag);
  if (!music) engine::missing("object with tag", kMenuMusicTag);
  return music->requireComponent<engine::AudioSource>();
}

void requireCanvasAbove(engine::GameObject& menu) {
  // The walk starts at the menu itself, so a canvas on the same object counts. It ends at the
  // root, whose parent is null.
  for (engine::GameObject* object = &menu; object; object = object->parent()) {
    if (object->getComponent<engine::Canvas>()) return;
  }
  engine::missing("component", "engine::Canvas on " + menu.name());
}

void applyStoredVolumes(engine::Engine& engine, const engine::Prefs& prefs,
                        engine::AudioSource& music) {
  // The key test matters because a missing key would read as 0 and mute the music.
  if (prefs.hasKey(game::keys::kMusic))
    music.setVolume(static_cast<float>(prefs.getInt(game::keys::kMusic)));
  // This value goes to the mixer's master volume, not to the music source.
  if (prefs.hasKey(game::keys::kSound)) {
    engine.service<engine::AudioMixer>().setMasterVolume(
        static_cast<float>(prefs.getInt(game::keys::kSound)));
  }
}

}  // namespace game::menus

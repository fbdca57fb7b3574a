/*
 * Both props take their orders from saved integers: the music one reads its setting every frame,
 * so a change acts while the scene runs, but the water one reads its setting only once.
 */
#include "game/props/audio_props.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/state/saved_keys.h"

namespace {

int savedInt(const engine::Behaviour& behaviour, std::string_view key) {
  return behaviour.engine().service<engine::Prefs>().getInt(key);
}

}  // namespace

void bgmusic::everyFrame() {
  const int music = savedInt(*this, game::keys::kClassicMusic);
  if (music != 1 && music != 2) return;
  engine::AudioSource& source = gameObject().requireComponent<engine::AudioSource>();
  if (music == 2) {
    source.stop();
    return;
  }
  if (source.isPlaying()) return;
  // Reached only while the source is silent; otherwise one-shots would pile up each frame.
  source.playOneShot(bgmusicaud);
  source.play();
}

void waterSound::beforeFirstFrame() { source->setEnabled(savedInt(*this, game::keys::kFx) == 1); }
